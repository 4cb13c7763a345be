#pragma once

#include <exception>
#include <optional>

#include <QString>

#include "app/api/http_answer.h"
#include "app/api/network_failure.h"

namespace app {

// The HTTP client's own failure: no answer (answer absent), or one outside 200 to 299.
struct HttpClientError : std::exception {
    std::optional<HttpAnswer> answer;
    QString errorText;
    // Without an answer: what kind of failure Qt reported (its own text is only logged).
    NetworkFailureKind kind = NetworkFailureKind::serverFault;
    const char* what() const noexcept override { return "HTTP request failed"; }
};

}  // namespace app
