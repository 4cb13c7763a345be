/*
 * Signs a user in at a REST identity service and keeps the tokens in m_user. Sign-in and refresh
 * both build a URL with the API key and send it through post(), which returns the JSON answer or
 * throws a DatabaseError. idToken() serves the stored token while enough time is left and
 * otherwise exchanges the refresh token for a new one. Since m_user can change during a co_await,
 * the refresh checks it again before storing anything.
 */
#include "platform/cloud/cloud_auth.h"

#include "platform/cloud/database_error.h"
#include "platform/cloud/reply_end.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The endpoint is appended to the path as it stands, so the base has to end with a slash: "/v1/"
// and "token" give "/v1/token". A query already in the base is replaced.
QUrl withKey(QUrl base, const QString& endpoint, const QString& apiKey) {
    base.setPath(base.path() + endpoint);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), apiKey);
    base.setQuery(query);
    return base;
}

// A missing key, a value that is not a string and a body that is not an object all give an empty
// string, so callers test for emptiness and need no catch.
QString textOf(const nlohmann::json& body, const char* key) {
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                       : QString();
}

// The user id inside an ID token's payload (the service checks the signature, not the client).
QString uidOf(const QString& idToken) {
    // A token reads header.payload.signature, so parts[1] is the payload, written in base64url.
    QStringList parts = idToken.split('.');
    if (parts.size() < 2) return {};
    QByteArray payload = QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding);
    // With exceptions turned off, malformed JSON gives a discarded value, which the is_object()
    // test turns into an empty uid.
    nlohmann::json claims = nlohmann::json::parse(payload.toStdString(), nullptr, false);
    if (!claims.is_object()) return {};
    QString uid = textOf(claims, "user_id");
    return uid.isEmpty() ? textOf(claims, "sub") : uid;
}

}  // namespace

CloudAuth::CloudAuth(QNetworkAccessManager* network, QString apiKey, QUrl identityUrl, QUrl tokenUrl,
                     Clock clock)
    : m_network(network),
      m_apiKey(std::move(apiKey)),
      m_identityUrl(std::move(identityUrl)),
      m_tokenUrl(std::move(tokenUrl)),
      m_clock(std::move(clock)) {}

QCoro::Task<nlohmann::json> CloudAuth::post(QUrl url, QByteArray contentType, QByteArray body) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setTransferTimeout(30000);
    // The network manager owns the reply and deletes it when it is destroyed itself. The QPointer
    // then turns null, which the check after the wait relies on.
    const QPointer<QNetworkReply> reply = m_network->post(request, body);
    // This limit lies one second beyond the 30-second transfer timeout, so when no data moves Qt's
    // own abort comes first.
    ReplyEnd end(reply, std::chrono::milliseconds(31000));
    co_await end.wait();
    if (!reply)
        throw DatabaseError(QStringLiteral("network-error"),
                            QStringLiteral("Sign-in service unreachable: its client was closed"));
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray answer = reply->readAll();
    QString networkError = reply->errorString();
    reply->deleteLater();
    nlohmann::json parsed = nlohmann::json::parse(answer.toStdString(), nullptr, false);
    // Without any HTTP response the status attribute is missing and reads as 0. This is tested
    // first because the empty body would otherwise be reported as auth-failed.
    if (status == 0)
        throw DatabaseError(QStringLiteral("network-error"),
                            QStringLiteral("Sign-in service unreachable: %1").arg(networkError));
    if (status < 200 || status >= 300 || !parsed.is_object()) {
        // A body like {"error": {"message": "X"}} gives "X"; an answer without an error object
        // gives the status number, such as "503".
        QString message = parsed.is_object() && parsed.contains("error") && parsed["error"].is_object()
                              ? textOf(parsed["error"], "message")
                              : QString::number(status);
        throw DatabaseError(QStringLiteral("auth-failed"),
                            QStringLiteral("Cloud sign-in failed: %1").arg(message));
    }
    co_return parsed;
}

QCoro::Task<CloudUser> CloudAuth::signInWithCustomToken(QString customToken) {
    nlohmann::json request = {{"token", customToken.toStdString()}, {"returnSecureToken", true}};
    QUrl url = withKey(m_identityUrl, QStringLiteral("accounts:signInWithCustomToken"), m_apiKey);
    nlohmann::json answer =
        co_await post(url, QByteArray("application/json"), QByteArray::fromStdString(request.dump()));
    CloudUser user;
    user.idToken = textOf(answer, "idToken");
    user.refreshToken = textOf(answer, "refreshToken");
    user.uid = uidOf(user.idToken);
    // The lifetime comes as text in seconds: "3600" sets the end one hour from now. A missing one
    // counts as 0, so the next idToken() call refreshes at once.
    user.expiresAt = m_clock().addSecs(textOf(answer, "expiresIn").toLongLong());
    // Checked before m_user is assigned, so an answer without tokens leaves the previous user
    // signed in.
    if (user.idToken.isEmpty() || user.refreshToken.isEmpty())
        throw DatabaseError(QStringLiteral("auth-failed"),
                            QStringLiteral("Cloud sign-in answered no tokens"));
    m_user = user;
    co_return user;
}

void CloudAuth::signOut() { m_user.reset(); }

QCoro::Task<QString> CloudAuth::idToken(bool forceRefresh) {
    if (!m_user) co_return QString();
    // With the margin of 300, a token with 300 seconds left is still returned and one with 299 is
    // refreshed.
    bool nearEnd = m_clock().secsTo(m_user->expiresAt) < kRefreshMarginSeconds;
    if (!forceRefresh && !nearEnd) co_return m_user->idToken;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), m_user->refreshToken);
    QUrl url = withKey(m_tokenUrl, QStringLiteral("token"), m_apiKey);
    // Copied before the wait, because signOut() or another sign-in may run while the request is
    // under way.
    QString signedIn = m_user->uid;
    nlohmann::json answer = co_await post(url, QByteArray("application/x-www-form-urlencoded"),
                                          form.query(QUrl::FullyEncoded).toUtf8());
    // The answer belongs to the user who asked. If another has signed in since, it is dropped and
    // the new user's token is returned; if nobody is signed in, the result is empty.
    if (!m_user || m_user->uid != signedIn)
        co_return m_user ? m_user->idToken : QString();  // signed out meanwhile
    m_user->idToken = textOf(answer, "id_token");
    m_user->refreshToken = textOf(answer, "refresh_token");
    m_user->expiresAt = m_clock().addSecs(textOf(answer, "expires_in").toLongLong());
    co_return m_user->idToken;
}

}  // namespace platform
