/*
 * Issues and checks sandbox sign-in tokens held in memory. A client posts an accepted custom
 * token, or later a refresh token, to the mounted handler; both ways end in issue, which records a
 * new ID token and a new refresh token. Other endpoints then ask check and uidOf about the ID
 * token. The token maps, the lifetime and the counters are shared between server threads and
 * callers under one mutex.
 */
#include "tools/sandbox/rtdb/identity_endpoint.h"

#include "tools/sandbox/sandbox_server.h"

#include <QByteArray>
#include <QUrlQuery>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sandbox {
namespace {

// Uses the URL alphabet without "=" padding, the form JWT parts take.
std::string base64Url(const std::string& text) {
    return QByteArray::fromStdString(text)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

// The status goes out twice, as the HTTP status and as "code" in the body.
void answerIdentityError(httplib::Response& res, int status, const std::string& message) {
    nlohmann::json body = {{"error", {{"code", status}, {"message", message}}}};
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

IdentityEndpoint::IdentityEndpoint(std::string apiKey) : m_apiKey(std::move(apiKey)) {}

// Accepting the same custom token again replaces its uid. Signing in does not use the token up.
void IdentityEndpoint::acceptCustomToken(const std::string& customToken, const std::string& uid) {
    std::lock_guard lock(m_mutex);
    m_customTokens[customToken] = uid;
}

// Applies to tokens issued from now on; those already issued keep the expiry stored with them. A
// lifetime of zero gives tokens that are expired from the start.
void IdentityEndpoint::setTokenLifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(m_mutex);
    m_lifetime = lifetime;
}

void IdentityEndpoint::revokeIdTokens() {
    std::lock_guard lock(m_mutex);
    // The entries are removed, so check then reports these tokens as Unknown, not Expired.
    m_idTokens.clear();
}

// Expired tokens stay in the map, which is how they can be told from unknown ones. The exact
// moment of expiry already counts as expired.
IdentityEndpoint::TokenState IdentityEndpoint::check(const std::string& idToken) const {
    std::lock_guard lock(m_mutex);
    auto it = m_idTokens.find(idToken);
    if (it == m_idTokens.end()) return TokenState::Unknown;
    return std::chrono::system_clock::now() < it->second.expires ? TokenState::Valid : TokenState::Expired;
}

std::string IdentityEndpoint::uidOf(const std::string& idToken) const {
    std::lock_guard lock(m_mutex);
    auto it = m_idTokens.find(idToken);
    // An expired token still yields its uid; only an unknown one yields an empty text. Use check
    // to learn whether it is still valid.
    return it == m_idTokens.end() ? std::string() : it->second.uid;
}

int IdentityEndpoint::signIns() const {
    std::lock_guard lock(m_mutex);
    return m_signIns;
}

int IdentityEndpoint::refreshes() const {
    std::lock_guard lock(m_mutex);
    return m_refreshes;
}

// The caller must hold m_mutex. Locking it here as well would lock a non-recursive mutex twice on
// one thread.
std::string IdentityEndpoint::issue(const std::string& uid, std::string* refreshToken) {
    auto expires = std::chrono::system_clock::now() + m_lifetime;
    // Cut down to whole seconds for the payload, so "exp" can lie up to a second before the stored
    // expiry that check uses.
    long long exp = std::chrono::duration_cast<std::chrono::seconds>(expires.time_since_epoch()).count();
    // The serial keeps tokens distinct when one uid gets two within the same second; without it
    // the second would overwrite the first in the map. The first refresh token for uid "u7" is
    // "refresh-1-u7".
    ++m_serial;
    nlohmann::json payload = {{"user_id", uid}, {"sub", uid}, {"exp", exp}, {"serial", m_serial}};
    std::string token =
        base64Url(R"({"alg":"none","typ":"JWT"})") + "." + base64Url(payload.dump()) + ".sandbox";
    m_idTokens[token] = {uid, expires};
    *refreshToken = "refresh-" + std::to_string(m_serial) + "-" + uid;
    // Earlier refresh tokens of the uid stay in the map and can be presented again.
    m_refreshTokens[*refreshToken] = uid;
    return token;
}

void IdentityEndpoint::mountOn(SandboxServer& server, const std::string& prefix) {
    // The handler keeps this pointer, so the endpoint must outlive the server's use of the mount.
    server.mount(prefix + "v1/", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "POST") return answerIdentityError(res, 405, "METHOD_NOT_ALLOWED");
        // Read without the lock because the key is set only in the constructor.
        if (req.get_param_value("key") != m_apiKey) return answerIdentityError(res, 400, "API_KEY_INVALID");
        // Held to the end of the handler, so lookup, counting and issue form one step and the
        // iterators stay valid.
        std::lock_guard lock(m_mutex);
        std::string refreshToken;
        if (req.path.ends_with("/v1/accounts:signInWithCustomToken")) {
            // With exceptions off, malformed JSON gives a discarded value, which is not an object
            // and so ends in the same 400 as a missing token.
            nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("token") || !body["token"].is_string())
                return answerIdentityError(res, 400, "MISSING_CUSTOM_TOKEN");
            auto known = m_customTokens.find(body["token"].get<std::string>());
            if (known == m_customTokens.end()) return answerIdentityError(res, 400, "INVALID_CUSTOM_TOKEN");
            // Counted only after the token was found, so refused attempts do not show in signIns.
            ++m_signIns;
            std::string idToken = issue(known->second, &refreshToken);
            // The lifetime is sent as text in seconds, "3600" by default.
            nlohmann::json answer = {{"kind", "identitytoolkit#VerifyCustomTokenResponse"},
                                     {"idToken", idToken},
                                     {"refreshToken", refreshToken},
                                     {"expiresIn", std::to_string(m_lifetime.count())},
                                     {"isNewUser", false}};
            res.set_content(answer.dump(), "application/json");
            return;
        }
        if (req.path.ends_with("/v1/token")) {
            // This call takes a form-encoded body, unlike the JSON of the sign-in. A missing field
            // reads as empty and so fails the grant check or the lookup.
            QUrlQuery form(QString::fromStdString(req.body));
            std::string grant = form.queryItemValue("grant_type", QUrl::FullyDecoded).toStdString();
            std::string presented = form.queryItemValue("refresh_token", QUrl::FullyDecoded).toStdString();
            if (grant != "refresh_token") return answerIdentityError(res, 400, "INVALID_GRANT_TYPE");
            auto known = m_refreshTokens.find(presented);
            if (known == m_refreshTokens.end()) return answerIdentityError(res, 400, "INVALID_REFRESH_TOKEN");
            ++m_refreshes;
            std::string uid = known->second;
            std::string idToken = issue(uid, &refreshToken);
            // The member names here use underscores where the sign-in answer uses camel case, so
            // the two answers cannot share one builder.
            nlohmann::json answer = {{"expires_in", std::to_string(m_lifetime.count())},
                                     {"token_type", "Bearer"},
                                     {"refresh_token", refreshToken},
                                     {"id_token", idToken},
                                     {"user_id", uid}};
            res.set_content(answer.dump(), "application/json");
            return;
        }
        // Reached by a POST with the right key to another path; a wrong method or key was answered
        // before the path was looked at.
        answerIdentityError(res, 404, "NOT_FOUND");
    });
}

}  // namespace sandbox
