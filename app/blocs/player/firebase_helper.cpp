/*
 * Keeps a database node that marks a student as present in a live class, and reads or clears a
 * student's "ytData" node. Adding a presence registers its removal on disconnect, notes the path
 * in the preferences and then writes the node; removing takes back the node, the registration and
 * the note in that order. The noted paths are what the cleanup of stale presence works through.
 */
#include "app/blocs/player/firebase_helper.h"

#include <stdexcept>

#include <QStringList>

#include "app/firebase/cloud_services.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/on_disconnect.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/realtime_database.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {

QStringList presenceNotes() {
    return LocalRepo::sharedPreferences()
        .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
        .value_or(QStringList());
}

void writePresenceNotes(const QStringList& notes) {
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote), notes);
}

platform::DatabaseReference ytNodeReference(const QString& ytNode) {
    // One key: a node name with a "/" must not reach another student's node.
    const std::string key = ytNode.toStdString();
    if (!platform::DatabasePath::isValidKey(key))
        throw platform::DatabaseError(QStringLiteral("invalid-path"), QStringLiteral("not a node name"));
    return platform::DatabaseReference(&CloudServices::instance().database(), {"ytData", key});
}

std::string signedInUserId() {
    const std::optional<SignInData> user = LocalRepo::getUserData();
    if (!user) throw std::runtime_error("no signed-in user");
    return user->userid;
}

// The helper lives as long as its write.
QCoro::Task<> writePresence(std::string classKey, bool present) {
    // The key is a by-value parameter for the same reason: the caller does not wait, so a
    // reference could dangle.
    FirebaseHelper presence;
    if (present)
        co_await presence.addLiveUser(std::move(classKey));
    else
        co_await presence.removeLiveUser(std::move(classKey));
}

}  // namespace

// An exception such as a missing user stays inside the task, and the label tells which of the two
// writes failed.
void FirebaseHelper::markPresence(std::string classKey, bool present) {
    platform::fireAndForget(writePresence(std::move(classKey), present),
                            present ? u"Add live presence"_qs : u"Remove live presence"_qs);
}

// Class "12" and user "34" give "LiveViewData/12/34".
QString FirebaseHelper::presencePath(const std::string& classKey, const std::string& userId) {
    return QString::fromStdString("LiveViewData/" + classKey + "/" + userId);
}

QCoro::Task<> FirebaseHelper::addLiveUser(std::string classKey) {
    // Looked up before the key is tested, so a missing user fails even with an empty key.
    const std::string userId = signedInUserId();
    // An empty key would name a node outside every class.
    if (classKey.empty()) co_return;
    const QString path = presencePath(classKey, userId);
    platform::DatabaseReference node = CloudServices::instance().database().ref(path);
    // Registered before the node is written, so a connection lost right after the write does not
    // leave the student present.
    node.onDisconnect().remove();
    QStringList notes = presenceNotes();
    // Noted before the awaited write, so a crash during it still leaves the path to clean up. A
    // class entered twice is noted once.
    if (!notes.contains(path)) writePresenceNotes(notes << path);
    co_await node.set(true);
}

QCoro::Task<> FirebaseHelper::removeLiveUser(std::string classKey) {
    const std::string userId = signedInUserId();
    if (classKey.empty()) co_return;
    const QString path = presencePath(classKey, userId);
    platform::DatabaseReference node = CloudServices::instance().database().ref(path);
    co_await node.remove();
    // Reached only when the removal succeeded; if it throws, the registration and the note both
    // stay as a second chance.
    node.onDisconnect().cancel();
    // Read after the await, so paths noted for other classes in the meantime are kept.
    QStringList notes = presenceNotes();
    notes.removeAll(path);
    writePresenceNotes(notes);
}

QCoro::Task<> FirebaseHelper::removeStalePresence() {
    const QStringList notes = presenceNotes();
    if (notes.isEmpty()) co_return;
    platform::RealtimeDatabase& database = CloudServices::instance().database();
    for (const QString& path : notes) {
        platform::DatabaseReference node = database.ref(path);
        // A failed removal leaves the loop before the list is cleared, so the next call tries
        // every path again.
        co_await node.remove();
    }
    // The whole list is replaced, so this belongs at the start, before a class adds a path of its
    // own.
    writePresenceNotes({});
}

platform::Subscription FirebaseHelper::ytConnectionStream(
    const QString& ytNode, std::function<void(const nlohmann::json&)> onValue) {
    return ytNodeReference(ytNode).onValue(
        [onValue = std::move(onValue)](const platform::DataSnapshot& snapshot) {
            onValue(snapshot.rawValue());
        });
}

QCoro::Task<> FirebaseHelper::clearYtData(QString ytNode) {
    // A bad node name throws inside the coroutine, so the failure reaches whoever awaits the task.
    const platform::DatabaseReference node = ytNodeReference(ytNode);
    co_await node.remove();
}

}  // namespace app
