#pragma once

#include <exception>
#include <optional>

#include <QString>

#include "app/api/http_answer.h"

namespace app {

// The HTTP client's own failure: no answer (answer absent), or one outside 200 to 299.
struct HttpClientError : std::exception {
    std::optional<HttpAnswer> answer;
    QString errorText;
    const char* what() const noexcept override { return "HTTP request failed"; }
};

}  // namespace app
