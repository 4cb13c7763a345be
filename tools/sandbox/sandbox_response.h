#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "tools/sandbox/recorded_request.h"

namespace sandbox {

// What a route answers.
struct SandboxResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Fields headers;  // a "Content-Type" here replaces contentType
    std::chrono::milliseconds delay{0};

    // A JSON body, members in the order given.
    static SandboxResponse json(const nlohmann::ordered_json& body, int status = 200);
    static SandboxResponse text(std::string body, std::string contentType = "text/plain; charset=utf-8",
                                int status = 200);
    // The API's envelope: {"status": status, "message": message, "data": data}, sent with that
    // HTTP status.
    static SandboxResponse envelope(int status, const std::string& message,
                                    const nlohmann::ordered_json& data);
};

}  // namespace sandbox
