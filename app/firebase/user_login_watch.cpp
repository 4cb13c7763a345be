#include "app/firebase/user_login_watch.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/firebase/firebase_helper.h"
#include "platform/bloc/error_reporter.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/realtime_database.h"

namespace app {

UserLoginWatch::UserLoginWatch(platform::RealtimeDatabase& database, QString userId, QString deviceId,
                               std::function<void()> onSessionEnd)
    : m_userId(std::move(userId)), m_deviceId(std::move(deviceId)), m_onSessionEnd(std::move(onSessionEnd)) {
    m_subscription =
        database.ref(loginNodePath(m_userId))
            .onValue([this](const platform::DataSnapshot& snapshot) { onValue(snapshot); },
                     [this](const platform::DatabaseError& error) {
                         platform::reportError(u"device watch of user "_qs + m_userId, error.message());
                     });
}

QString UserLoginWatch::loginNodePath(const QString& userId) {
    return QString::fromUtf8(FirebaseNodes::userLogins) + u'/' + userId;
}

void UserLoginWatch::onValue(const platform::DataSnapshot& snapshot) {
    m_synced = true;
    if (m_ended) return;
    // Only a record that names another device ends the session: an absent record (never written,
    // or removed) or one that is not a device id says nothing about where the student signed in.
    if (!snapshot.exists() || !snapshot.rawValue().is_string()) return;
    const QString device = snapshot.text();
    if (device.trimmed().isEmpty() || device == m_deviceId) return;
    m_ended = true;
    QTimer::singleShot(0, QCoreApplication::instance(), m_onSessionEnd);
}

}  // namespace app
