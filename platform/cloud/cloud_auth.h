#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace platform {

// The signed-in cloud user. The tokens are secrets: never logged or shown.
struct CloudUser {
    QString uid;
    QString idToken;
    QString refreshToken;
    QDateTime expiresAt;
};

// Sign-in to the cloud backend with a custom token through the identity service's REST API
// ("<identityUrl>accounts:signInWithCustomToken", "<tokenUrl>token", both with "?key=<apiKey>"),
// and the ID token kept fresh: idToken() refreshes it once less than `refreshMargin` is left.
class CloudAuth {
public:
    using Clock = std::function<QDateTime()>;

    CloudAuth(
        QNetworkAccessManager* network, QString apiKey, QUrl identityUrl, QUrl tokenUrl,
        Clock clock = [] { return QDateTime::currentDateTimeUtc(); });

    const std::optional<CloudUser>& currentUser() const { return m_user; }
    // Throws DatabaseError ("auth-failed") with the service's message, e.g. INVALID_CUSTOM_TOKEN.
    QCoro::Task<CloudUser> signInWithCustomToken(QString customToken);
    void signOut();
    // The current ID token, refreshed first when near its end or when `forceRefresh`; "" when
    // nobody is signed in.
    QCoro::Task<QString> idToken(bool forceRefresh);

    static constexpr int kRefreshMarginSeconds = 300;

private:
    QCoro::Task<nlohmann::json> post(QUrl url, QByteArray contentType, QByteArray body);

    QNetworkAccessManager* m_network;
    QString m_apiKey;
    QUrl m_identityUrl;
    QUrl m_tokenUrl;
    Clock m_clock;
    std::optional<CloudUser> m_user;
};

}  // namespace platform
