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
// device's id. The session here ends once: when the node shows another device's non-empty id, or
// when a node that was there is removed. A node that was never written ends nothing (its login
// record may have failed to arrive). `onSessionEnd` runs on a later turn of the event loop,
// outside the database's event, so it may cancel the watch.
class UserLoginWatch {
public:
    UserLoginWatch(platform::RealtimeDatabase& database, QString userId, QString deviceId,
                   std::function<void()> onSessionEnd);

    const QString& userId() const { return userId_; }
    bool hasEnded() const { return ended_; }
    bool isListening() const { return subscription_.active(); }
    // Whether the node's current value has arrived.
    bool isSynced() const { return synced_; }
    void cancel() { subscription_.reset(); }

    static QString loginNodePath(const QString& userId);

private:
    void onValue(const platform::DataSnapshot& snapshot);

    QString userId_;
    QString deviceId_;
    std::function<void()> onSessionEnd_;
    bool synced_ = false;
    bool present_ = false;
    bool ended_ = false;
    platform::Subscription subscription_;
};

}  // namespace app
