#include "app/api/custom_network_exception.h"

#include "app/models/json_read.h"

namespace app {

CustomNetworkException::CustomNetworkException(std::optional<nlohmann::ordered_json> message,
                                               std::optional<QString> prefix)
    : message_(std::move(message)), prefix_(std::move(prefix)) {}

QString CustomNetworkException::text() const {
    if (!message_)
        return prefix_ ? *prefix_ : u"null"_qs;
    const QString body = QString::fromStdString(json::textForm(*message_));
    if (!prefix_)
        return body;
    return *prefix_ + u' ' + body;
}

const char* CustomNetworkException::what() const noexcept {
    what_ = text().toStdString();
    return what_.c_str();
}

}  // namespace app
