#pragma once

#include <QString>
#include <functional>

#include "platform/bloc/subscription.h"
#include "platform/cloud/data_snapshot.h"

namespace platform {
class RealtimeDatabase;
}

namespace app {

// Watches one user's login node, "userLogins/<userId>", which every sign-in sets to the signing
// device's id. The session here ends once: when the node shows another device's non-empty id.
// An absent node (never written, its login record may have failed to arrive, or removed) and a
// value that is no device id end nothing: the student is never signed out on a guess. `onSessionEnd` runs on
// a later turn of the event loop, outside the database's event, so it may cancel the watch.
class UserLoginWatch {
public:
    UserLoginWatch(platform::RealtimeDatabase& database, QString userId, QString deviceId,
                   std::function<void()> onSessionEnd);

    const QString& userId() const { return m_userId; }
    bool hasEnded() const { return m_ended; }
    bool isListening() const { return m_subscription.active(); }
    // Whether the node's current value has arrived.
    bool isSynced() const { return m_synced; }
    void cancel() { m_subscription.reset(); }

    static QString loginNodePath(const QString& userId);

private:
    void onValue(const platform::DataSnapshot& snapshot);

    QString m_userId;
    QString m_deviceId;
    std::function<void()> m_onSessionEnd;
    bool m_synced = false;
    bool m_ended = false;
    platform::Subscription m_subscription;
};

}  // namespace app
