/*
 * Builds ready-made answers for routes: JSON from a document, plain text, and an envelope that
 * goes through the JSON builder.
 */
#include "tools/sandbox/sandbox_response.h"

#include <nlohmann/json.hpp>

namespace sandbox {

SandboxResponse SandboxResponse::json(const nlohmann::ordered_json& body, int status) {
    SandboxResponse response;
    response.status = status;
    // dump() throws on a string that isn't valid UTF-8, so such a body never becomes a response.
    response.body = body.dump();
    return response;
}

SandboxResponse SandboxResponse::text(std::string body, std::string contentType, int status) {
    SandboxResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

SandboxResponse SandboxResponse::envelope(int status, const std::string& message,
                                          const nlohmann::ordered_json& data) {
    // The status goes in twice, as a member and as the HTTP status.
    return json({{"status", status}, {"message", message}, {"data", data}}, status);
}

}  // namespace sandbox
