/*
 * Builds a failure's text from its optional prefix and message, and lends the same text to callers
 * of what().
 */
#include "app/api/custom_network_exception.h"

#include "app/models/json_read.h"

namespace app {

CustomNetworkException::CustomNetworkException(std::optional<nlohmann::ordered_json> message,
                                               std::optional<QString> prefix)
    : m_message(std::move(message)), m_prefix(std::move(prefix)) {}

QString CustomNetworkException::text() const {
    // With neither part, the text is the word "null".
    if (!m_message) return m_prefix ? *m_prefix : u"null"_qs;
    const QString body = QString::fromStdString(json::textForm(*m_message));
    if (!m_prefix) return body;
    // An empty prefix still adds the blank: "" and "Not Found" give " Not Found".
    return *m_prefix + u' ' + body;
}

const char* CustomNetworkException::what() const noexcept {
    // Kept in a member so that the returned pointer outlives this call; the next what() on the
    // same object rewrites it.
    m_what = text().toStdString();
    return m_what.c_str();
}

}  // namespace app
