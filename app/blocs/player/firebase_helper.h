#pragma once

#include <functional>
#include <string>

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "platform/bloc/subscription.h"

namespace app {

// A student's presence in a live class: true at "LiveViewData/<class>/<user>" in the database that
// follows a linked institute. Its removal is registered for the connection's end as soon as it is
// written, and a local note of every written node lets the next start remove what a crash left.
class FirebaseHelper {
public:
    // Fails when no user is signed in; an empty class key writes nothing.
    QCoro::Task<> addLiveUser(std::string classKey);
    QCoro::Task<> removeLiveUser(std::string classKey);

    // Writes (or removes) the presence without waiting; a failure is reported, never thrown.
    static void markPresence(std::string classKey, bool present);

    // Removes the presence nodes a previous run left behind (it ended without leaving its classes).
    static QCoro::Task<> removeStalePresence();

    // A student's video-site membership outcome at "ytData/<ytNode>" of the institute's own
    // database (never a linked institute's): its value now and at every change (null while it
    // holds nothing). `ytNode` is one key; a key no database allows fails with DatabaseError.
    static platform::Subscription ytConnectionStream(const QString& ytNode,
                                                     std::function<void(const nlohmann::json&)> onValue);
    // Removes that node once its outcome was handled.
    static QCoro::Task<> clearYtData(QString ytNode);

    static constexpr const char* kPresenceNote = "LIVE_PRESENCE_NODES";
    static QString presencePath(const std::string& classKey, const std::string& userId);
};

}  // namespace app
