#include "app/firebase/user_login_watch.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/bloc/error_reporter.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/realtime_database.h"

namespace app {

UserLoginWatch::UserLoginWatch(platform::RealtimeDatabase& database, QString userId, QString deviceId,
                               std::function<void()> onSessionEnd)
    : userId_(std::move(userId)), deviceId_(std::move(deviceId)), onSessionEnd_(std::move(onSessionEnd)) {
    subscription_ = database.ref(loginNodePath(userId_))
                        .onValue([this](const platform::DataSnapshot& snapshot) { onValue(snapshot); },
                                 [this](const platform::DatabaseError& error) {
                                     platform::reportError(u"device watch of user "_qs + userId_, error.message());
                                 });
}

QString UserLoginWatch::loginNodePath(const QString& userId) { return u"userLogins/"_qs + userId; }

void UserLoginWatch::onValue(const platform::DataSnapshot& snapshot) {
    synced_ = true;
    if (ended_) return;
    if (!snapshot.exists()) {
        if (!present_) return;
    } else {
        present_ = true;
        const QString device = snapshot.text();
        if (device.trimmed().isEmpty() || device == deviceId_) return;
    }
    ended_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), onSessionEnd_);
}

}  // namespace app
