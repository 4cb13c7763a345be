#pragma once

#include <string>

#include <QString>
#include <qcoro/qcorotask.h>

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

    static constexpr const char* kPresenceNote = "LIVE_PRESENCE_NODES";
    static QString presencePath(const std::string& classKey, const std::string& userId);
};

}  // namespace app
