/*
 * Builds the debug text of a request with secret values masked. line() sends the body, the query
 * and the headers through redacted() before turning them into text, and both forms of redacted()
 * rely on isSecret() to judge a field by its name.
 */
#include "app/api/request_log.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

const QString kMask = u"***"_qs;

// Masks nothing itself, so it must be given a map that has already been redacted.
QString mapText(const TextMap& map) {
    QString out = u"{"_qs;
    for (std::size_t i = 0; i < map.entries.size(); ++i) {
        if (i) out += u", "_qs;
        out += map.entries[i].first + u": "_qs + map.entries[i].second;
    }
    return out + u'}';
}

}  // namespace

// Parts of names match too: "X-Recaptcha-Token" is secret because it contains "token".
bool RequestLog::isSecret(const QString& name) {
    const QString n = name.toLower();
    // The identity document's address is a public bucket address: it must not reach a log either.
    return n.contains(u"password") || n.contains(u"token") || n.contains(u"otp") || n == u"authorization" ||
           n.contains(u"aadhar_image") || n == u"auth-key" || n == u"x-auth-token";
}

TextMap RequestLog::redacted(const TextMap& fields) {
    TextMap out = fields;
    for (auto& [name, value] : out.entries)
        if (isSecret(name)) value = kMask;
    return out;
}

nlohmann::ordered_json RequestLog::redacted(const nlohmann::ordered_json& body) {
    if (body.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : body) out.push_back(redacted(item));
        return out;
    }
    // A bare value has no name to judge and comes back as it is.
    if (!body.is_object()) return body;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A secret name masks its whole value, even an object: {"user": {"otp": 5, "id": 1}} keeps the
    // id and masks the otp.
    for (const auto& [key, value] : body.items())
        out[key] = isSecret(QString::fromStdString(key)) ? nlohmann::ordered_json(kMask.toStdString())
                                                         : redacted(value);
    return out;
}

// Strings in the body must be valid UTF-8, because dump() throws otherwise.
QString RequestLog::line(const QString& address, const nlohmann::ordered_json& body, const TextMap& query,
                         const TextMap& headers, bool disableAuthorization) {
    return u"API Called => "_qs + address + u" \n body => "_qs +
           QString::fromStdString(redacted(body).dump()) + u" \n query => "_qs + mapText(redacted(query)) +
           u" \n headers => "_qs + mapText(redacted(headers)) + u" \n "_qs +
           (disableAuthorization ? u"true"_qs : u"false"_qs);
}

}  // namespace app
