#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/api/text_map.h"

namespace app {

// The debug line of one request. Secrets never reach a log, whatever the log does with its
// lines: passwords, one-time passwords, tokens, the API keys and the identity document's
// address are written as "***".
class RequestLog {
public:
    // Whether a field or header of this name holds a secret (names compare without case).
    static bool isSecret(const QString& name);

    // A map with every secret value masked, nested objects included.
    static TextMap redacted(const TextMap& fields);
    static nlohmann::ordered_json redacted(const nlohmann::ordered_json& body);

    // "API Called => <address> \n body => ... \n query => ... \n headers => ... \n <flag>"
    static QString line(const QString& address, const nlohmann::ordered_json& body, const TextMap& query,
                        const TextMap& headers, bool disableAuthorization);
};

}  // namespace app
