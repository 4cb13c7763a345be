#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace app {

// One HTTP answer as operations see it: the body decoded from JSON when the answer declares a
// JSON content type, else the body text as a JSON string; absent when the answer had no body.
struct HttpAnswer {
    int statusCode = 0;
    std::optional<QString> statusText;
    QUrl url;
    std::optional<nlohmann::ordered_json> body;
};

}  // namespace app
