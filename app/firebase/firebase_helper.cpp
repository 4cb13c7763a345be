/*
 * Turns ids from the app into database nodes and reads, follows or writes them. Live class
 * features (chat, presence, quick polls, hand raise) go to the dynamic database, which may belong
 * to a linked institute; help chats, group chats, comments, community polls and app values go to
 * the static one. Ids pass through key(), so a bad one throws before its node is touched. Methods
 * hand back a query or reference for the caller to use, a Subscription that feeds handlers, or a
 * coroutine that finishes with the read or write. Presence also leaves notes in the local
 * preferences, from which removeStalePresence cleans up marks an earlier run left behind.
 */
#include "app/firebase/firebase_helper.h"

#include <algorithm>

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <QLocale>

#include "app/base/logging_helper.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/notification_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_database_list.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/realtime_database.h"
#include "platform/cloud/server_value.h"
#include "platform/cloud/transaction_result.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace firebase_helper {

using platform::DatabasePath;
using platform::DatabaseQuery;
using platform::DatabaseReference;
using Keys = DatabasePath::Keys;

// These sizes go to limitToLast, so each one keeps the newest entries of its ordering and drops
// the older ones. The help chat has two: the window for the live view and the smaller page for
// scrolling back (chatStream).
constexpr int kLiveChatWindow = 30;
constexpr int kHelpChatWindow = 100;
constexpr int kHelpChatPage = 50;
constexpr int kBroadcastWindow = 50;
constexpr int kGroupChatPage = 20;
constexpr int kCommentWindow = 50;
constexpr int kLeaderBoardSize = 10;

// Node names holding a "/" name several levels.
Keys split(const char* path) { return DatabasePath::parse(std::string(path)); }

// `head` is taken by value, so the caller's keys stay as they were and the grown copy is returned.
Keys concat(Keys head, const Keys& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A list that was never stored reads as an empty one, so callers need no separate first-run case.
QStringList presenceNotes() {
    return LocalRepo::sharedPreferences()
        .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
        .value_or(QStringList());
}

// Replaces the whole stored list. A caller that changes one note must read the list just before
// and write it back without a co_await in between, or a note added meanwhile is lost.
void writePresenceNotes(const QStringList& notes) {
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote), notes);
}

// The helper lives as long as its write.
QCoro::Task<> writePresence(std::string classKey, bool present) {
    // It lives in the coroutine frame, so the pointers and user lookups of addLiveUser and
    // removeLiveUser stay valid across their suspensions.
    FirebaseHelper presence;
    if (present)
        co_await presence.addLiveUser(std::move(classKey));
    else
        co_await presence.removeLiveUser(std::move(classKey));
}

}  // namespace firebase_helper

using namespace firebase_helper;

// Without a linked URL both pointers name the same database, so the live class methods need no
// special case. The URL is kept in m_dynamicRoot because presence notes must say which database
// they belong to.
FirebaseHelper::FirebaseHelper() {
    CloudServices& services = CloudServices::instance();
    m_static = &services.database();
    const QString linked = FlavorConfig::exists() ? FlavorConfig::instance().temporaryFirebaseUrl : QString();
    m_dynamic = linked.isEmpty() ? m_static : &services.database(QUrl(linked));
    m_dynamicRoot = linked;
}

// Takes both databases and, optionally, the user from the caller instead of the app's services and
// storage. m_dynamicRoot is not set here, so presence notes written through such a helper carry a
// path only.
FirebaseHelper::FirebaseHelper(platform::RealtimeDatabase& staticDatabase,
                               platform::RealtimeDatabase& dynamicDatabase, std::optional<SignInData> user)
    : m_dynamic(&dynamicDatabase), m_static(&staticDatabase), m_user(std::move(user)) {}

QCoro::Task<> FirebaseHelper::getFirebaseToken() { co_return; }

// A user given at construction wins. Otherwise the store is read at each call, so a long-lived
// helper follows a change of user, and a call after the session's data is gone throws "no-user"
// instead of writing under an old id.
SignInData FirebaseHelper::user() const {
    if (m_user) return *m_user;
    std::optional<SignInData> stored = LocalRepo::getUserData();
    if (!stored) throw platform::DatabaseError(u"no-user"_qs, u"no signed-in user"_qs);
    return *stored;
}

// The gate between ids and paths: the result is exactly one path step. An id such as "a/b" would
// otherwise reach a node one level deeper than meant, so it throws "invalid-path". In a coroutine
// the throw surfaces when the task is awaited, in a plain method at the call itself.
std::string FirebaseHelper::key(const QString& id) {
    std::string text = id.toStdString();
    if (!DatabasePath::isValidKey(text))
        throw platform::DatabaseError(u"invalid-path"_qs, u"not a single node name"_qs);
    return text;
}

// The listener's life is tied to the returned Subscription, so the caller has to keep it for as
// long as it wants events.
platform::Subscription FirebaseHelper::follow(const DatabaseQuery& query, ValueHandler onValue,
                                              ErrorHandler onError) {
    return query.onValue(std::move(onValue), std::move(onError));
}

// Live class chat.

platform::Subscription FirebaseHelper::getLiveChatStatus(const QString& chatId, ValueHandler onValue,
                                                         ErrorHandler onError) const {
    // key() runs while the reference is built, so a bad chatId throws here and never arrives
    // through onError.
    return follow(DatabaseReference(m_dynamic, {FirebaseNodes::chatSwitcher, key(chatId)}),
                  std::move(onValue), std::move(onError));
}

platform::Subscription FirebaseHelper::getLiveChatPrivacyStatus(const QString& chatId, ValueHandler onValue,
                                                                ErrorHandler onError) const {
    return follow(DatabaseReference(m_dynamic, {FirebaseNodes::data, "live_chat_switcher", key(chatId)}),
                  std::move(onValue), std::move(onError));
}

namespace firebase_helper {
// The start is inclusive and the limit counts from the newest end. With startAt 1000, limit 30 and
// 45 messages from that time on, the newest 30 match and the 15 oldest are left out. Without a
// start the query is simply the last `limit` messages.
DatabaseQuery lastByPostedAt(const DatabaseReference& node, std::optional<std::int64_t> startAt, int limit) {
    DatabaseQuery query = node.orderByChild(u"postedAt"_qs);
    // Query calls return a new query and leave the old one unchanged, hence the assignment.
    if (startAt) query = query.startAt(*startAt);
    return query.limitToLast(limit);
}
}  // namespace firebase_helper

DatabaseQuery FirebaseHelper::getStudentsLiveComments(const QString& chatId,
                                                      std::optional<std::int64_t> startAt) const {
    return lastByPostedAt(DatabaseReference(m_dynamic, {FirebaseNodes::youtubedata, key(chatId)}), startAt,
                          kLiveChatWindow);
}

DatabaseQuery FirebaseHelper::getAdminLiveComments(const QString& chatId,
                                                   std::optional<std::int64_t> startAt) const {
    return lastByPostedAt(DatabaseReference(m_dynamic, {FirebaseNodes::adminMessages, key(chatId)}), startAt,
                          kLiveChatWindow);
}

// Matches the text "1" only: a pin status stored as the number 1 is a different value to the
// database and is not found. No limit is set, so all pinned messages match.
DatabaseQuery FirebaseHelper::getPinnedAdminMessages(const QString& chatId) const {
    return DatabaseReference(m_dynamic, {FirebaseNodes::adminMessages, key(chatId)})
        .orderByChild(u"pinstatus"_qs)
        .equalTo("1");
}

QCoro::Task<> FirebaseHelper::sendLiveClassComment(QString chatId, LiveCommentModel comment) const {
    // push() makes a child with a fresh key, so two students who send at the same moment never
    // overwrite each other.
    const DatabaseReference node =
        DatabaseReference(m_dynamic, {FirebaseNodes::youtubedata, key(chatId)}).push();
    co_await node.set(comment.toJson());
}

// Presence.

QString FirebaseHelper::presencePath(const std::string& classKey, const std::string& userId) {
    // The text form of the node that addLiveUser marks. removeStalePresence later splits it at the
    // slashes again, so its steps must stay the same as those of the references built in
    // addLiveUser and removeLiveUser.
    return QString::fromStdString(std::string(FirebaseNodes::liveViewData) + "/" + classKey + "/" + userId);
}

// Joins path and database URL with a tab, which removeStalePresence splits on. A note for the
// app's own database is the bare path. Adding and removing must build the identical text, since
// the list is searched by equality.
QString FirebaseHelper::presenceNote(const QString& path, const QString& databaseRoot) {
    return databaseRoot.isEmpty() ? path : path + u'\t' + databaseRoot;
}

// Marks the signed-in user as present in a class. The two safety nets, the server's disconnect
// action and the local note, are set up before the mark itself, so an app that dies at any point
// after the write can still be cleaned up.
QCoro::Task<> FirebaseHelper::addLiveUser(std::string classKey) {
    const std::string userId = user().userid;
    // An empty key would name a node outside every class.
    if (classKey.empty()) co_return;
    const DatabaseReference node(m_dynamic,
                                 {FirebaseNodes::liveViewData, key(QString::fromStdString(classKey)),
                                  key(QString::fromStdString(userId))});
    // Asks the server to delete the mark when the connection drops. Registered after set(), a drop
    // between the two would leave the student shown as present.
    node.onDisconnect().remove();
    const QString note = presenceNote(presencePath(classKey, userId), m_dynamicRoot);
    QStringList notes = presenceNotes();
    // The contains() check keeps a class that is joined repeatedly to one note. Reading and
    // writing the list happen without a suspension in between, so no other coroutine on this
    // thread can change it midway.
    if (!notes.contains(note)) writePresenceNotes(notes << note);
    co_await node.set(true);
}

// Undoes addLiveUser in an order that tolerates failure: if remove() throws, neither the
// disconnect action nor the note has been dropped, and both can still delete the mark later.
QCoro::Task<> FirebaseHelper::removeLiveUser(std::string classKey) {
    const std::string userId = user().userid;
    if (classKey.empty()) co_return;
    const DatabaseReference node(m_dynamic,
                                 {FirebaseNodes::liveViewData, key(QString::fromStdString(classKey)),
                                  key(QString::fromStdString(userId))});
    co_await node.remove();
    // Once the mark is gone the disconnect action has nothing left to do. Left in place, it could
    // delete a mark that a later addLiveUser sets for the same class.
    node.onDisconnect().cancel();
    QStringList notes = presenceNotes();
    notes.removeAll(presenceNote(presencePath(classKey, userId), m_dynamicRoot));
    writePresenceNotes(notes);
}

// For callers that cannot wait, such as a screen being closed. The write runs on a helper of its
// own (writePresence), so it does not need the caller's objects to stay alive, and it uses the
// app's configured databases.
void FirebaseHelper::markPresence(std::string classKey, bool present) {
    platform::fireAndForget(writePresence(std::move(classKey), present),
                            present ? u"Add live presence"_qs : u"Remove live presence"_qs);
}

// Deletes the marks named by the stored notes, one after another. The list is emptied only after
// the last removal, so a failure on the way throws and leaves the notes for the next call;
// removing an already missing node again does no harm.
QCoro::Task<> FirebaseHelper::removeStalePresence() {
    const QStringList notes = presenceNotes();
    if (notes.isEmpty()) co_return;
    CloudServices& services = CloudServices::instance();
    for (const QString& note : notes) {
        // A linked institute's class was marked in that institute's database, which the dynamic
        // reference of this start (on the own database) does not name.
        const QString path = note.section(u'\t', 0, 0);
        // A note without a tab has no second field, so section() gives an empty text and the own
        // database is used. For "path<tab>url" the root is the url.
        const QString root = note.section(u'\t', 1);
        platform::RealtimeDatabase& database =
            root.isEmpty() ? services.database() : services.database(QUrl(root));
        co_await DatabaseReference(&database, {}).child(path).remove();
    }
    writePresenceNotes({});
}

// Live quick polls.

namespace firebase_helper {
// Builds polls root, then chat id, then leaf. The root constant may hold several levels and is
// split, while the chat id must be a single step and is checked.
DatabaseReference quickPoll(platform::RealtimeDatabase* database, const QString& chatId, const char* node) {
    return DatabaseReference(
        database, concat(split(FirebaseNodes::liveQuickPolls), {FirebaseHelper::key(chatId), node}));
}
}  // namespace firebase_helper

platform::Subscription FirebaseHelper::getPollForLiveClass(const QString& chatId, ValueHandler onValue,
                                                           ErrorHandler onError) const {
    return follow(quickPoll(m_dynamic, chatId, FirebaseNodes::activePoll), std::move(onValue),
                  std::move(onError));
}

// Follows the counters that markPollVote raises, so a vote by anyone in the class reaches the
// handler.
platform::Subscription FirebaseHelper::getPollResponses(const QString& chatId, ValueHandler onValue,
                                                        ErrorHandler onError) const {
    return follow(quickPoll(m_dynamic, chatId, FirebaseNodes::activePollAnswer), std::move(onValue),
                  std::move(onError));
}

QCoro::Task<bool> FirebaseHelper::isPollingAllowed(QString chatId) const {
    const platform::DataSnapshot snapshot =
        co_await quickPoll(m_dynamic, chatId, FirebaseNodes::startPolling).get();
    // Only a numeric 1 allows polling. A missing node reads as null and compares unequal, and so
    // do the text "1" and the boolean true.
    co_return snapshot.rawValue() == 1;
}

// The snapshot is handed on as it is, even if the node is missing; markPollVote checks that it
// holds a whole number before using it.
QCoro::Task<platform::DataSnapshot> FirebaseHelper::getPositiveMarksforPoll(QString chatId) const {
    co_return co_await quickPoll(m_dynamic, chatId, "positive_marks").get();
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getNegativeMarksForPoll(QString chatId) const {
    co_return co_await quickPoll(m_dynamic, chatId, "negative_marks").get();
}

platform::Subscription FirebaseHelper::getPollTimer(const QString& chatId, ValueHandler onValue,
                                                    ErrorHandler onError) const {
    // The countdown sits under a root of its own, apart from the poll data, so its frequent
    // changes do not wake those who follow the poll.
    const DatabaseReference node(m_dynamic, concat(split(FirebaseNodes::liveQuickPollTimer),
                                                   {key(chatId), FirebaseNodes::remainingTimer}));
    return follow(node, std::move(onValue), std::move(onError));
}

platform::Subscription FirebaseHelper::isPollLeaderBoardEnabled(const QString& chatId, ValueHandler onValue,
                                                                ErrorHandler onError) const {
    return follow(quickPoll(m_dynamic, chatId, "enable_leaderboard"), std::move(onValue), std::move(onError));
}

// Ordering is ascending, so the last ten are the highest scores. A caller that shows the best
// student first has to reverse them.
DatabaseQuery FirebaseHelper::getPollLeaderBoard(const QString& chatId) const {
    return quickPoll(m_dynamic, chatId, "leaderboard")
        .orderByChild(u"score"_qs)
        .limitToLast(kLeaderBoardSize);
}

namespace firebase_helper {
// The student's entry after one vote worth `marks`.
nlohmann::ordered_json leaderBoardEntryAfter(const nlohmann::ordered_json& stored, const std::string& name,
                                             std::int64_t marks, std::int64_t timeConsumed) {
    // Starts from the stored entry, so fields this code does not know survive the write. A missing
    // or non-integer score counts as 0: a first vote worth 4 gives 4, and a later wrong one worth
    // -1 gives 3. Name and time are replaced, not added up.
    nlohmann::ordered_json entry = stored.is_object() ? stored : nlohmann::ordered_json::object();
    const auto score = entry.find("score");
    const std::int64_t before =
        score != entry.end() && score->is_number_integer() ? score->get<std::int64_t>() : 0;
    entry["name"] = name;
    entry["score"] = before + marks;
    entry["time_consumed"] = timeConsumed;
    return entry;
}
}  // namespace firebase_helper

// Counts one vote, then updates the student's leaderboard entry if one is given. The result tells
// whether the vote was counted, not whether the leaderboard changed. A failure while counting is
// thrown; one after that is only reported.
QCoro::Task<bool> FirebaseHelper::markPollVote(std::optional<PollLeaderBoardEntry> entry,
                                               std::int64_t pollBuiltAt, QString counter,
                                               QString chatId) const {
    // Checked before the first read, so a bad option name leaves the database untouched.
    const std::string counterKey = key(counter);
    const DatabaseReference answers = quickPoll(m_dynamic, chatId, FirebaseNodes::activePollAnswer);
    // update() would create a missing node, so the existence check has to come before it.
    const platform::DataSnapshot counts = co_await answers.get();
    // Without a counts node there is no poll to count for.
    if (!counts.exists()) co_return false;
    nlohmann::ordered_json raise = nlohmann::ordered_json::object();
    // The server does the adding, so votes that arrive together all count. Writing back a number
    // read from `counts` would lose some of them.
    raise[counterKey] = platform::ServerValue::increment(std::int64_t{1});
    co_await answers.update(raise);
    if (!entry) co_return true;
    try {
        const std::string entryKey = key(QString::fromStdString(entry->key));
        platform::DataSnapshot marksNode;
        if (entry->correct)
            marksNode = co_await getPositiveMarksforPoll(chatId);
        else
            marksNode = co_await getNegativeMarksForPoll(chatId);
        // Marks that are not a whole number leave the entry as it is.
        if (!marksNode.rawValue().is_number_integer()) co_return true;
        // The penalty is stored as a positive number and negated here: negative_marks 2 takes a
        // score of 8 down to 6.
        const std::int64_t marks = entry->correct ? marksNode.rawValue().get<std::int64_t>()
                                                  : -marksNode.rawValue().get<std::int64_t>();
        const std::string name = entry->name;
        const DatabaseReference leaderBoard =
            quickPoll(m_dynamic, chatId, "leaderboard").child(QString::fromStdString(entryKey));
        // A transaction may run its handler again when another write got in first. The handler
        // therefore owns copies of its inputs and works out the score from `current` each time, so
        // a rerun does not add the marks twice.
        const platform::TransactionHandler apply =
            [name, marks,
             pollBuiltAt](const platform::DataSnapshot& current) -> std::optional<nlohmann::ordered_json> {
            return leaderBoardEntryAfter(current.value(), name, marks,
                                         QDateTime::currentMSecsSinceEpoch() - pollBuiltAt);
        };
        co_await leaderBoard.runTransaction(apply);
    } catch (const std::exception& error) {
        // The vote is already counted at this point. Letting the error out would invite a caller
        // to vote again and raise the counter twice.
        platform::reportError(u"Poll leaderboard update"_qs, QString::fromUtf8(error.what()));
    }
    // Reached after a leaderboard failure as well, since the count above stands either way.
    co_return true;
}

// Community polls.

DatabasePath::Keys FirebaseHelper::communityPollPath(const QString& pollId) {
    // The common root of a community poll's data, counters and user answers. Starting from one
    // root lets markCommunityPollVote write several of them in one update.
    return {FirebaseNodes::data, "polls_course_room", key(pollId), "poll"};
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getCommunityPollData(QString pollId) const {
    const DatabaseReference node(m_static,
                                 concat(communityPollPath(pollId), {"activePoll", "activePollData"}));
    co_return co_await node.get();
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getCommunityPollUserAnswer(QString pollId) const {
    // The user id is checked before the "user_" prefix is put on: user 7 is looked up as "user_7".
    // A vote is found here only if markCommunityPollVote was given an answer keyed in the same
    // form.
    const DatabaseReference node(m_static,
                                 concat(communityPollPath(pollId),
                                        {"userAnswers", "user_" + key(QString::fromStdString(user().userid)),
                                         "selectedOptionAnswers"}));
    co_return co_await node.get();
}

namespace firebase_helper {
// Parameters are taken by value because the coroutine outlives the call that started it. `alive`
// is looked at after the await, since the subscription may be dropped while the read is under way.
QCoro::Task<> deliverOnce(DatabaseReference node, FirebaseHelper::ValueHandler onValue,
                          FirebaseHelper::ErrorHandler onError, std::shared_ptr<bool> alive) {
    try {
        const platform::DataSnapshot snapshot = co_await node.get();
        if (*alive) onValue(snapshot);
    } catch (const platform::DatabaseError& error) {
        // onError may be empty, and only database errors go to it. The handler itself runs inside
        // the try, so a DatabaseError thrown by onValue arrives here too.
        if (*alive && onError) onError(error);
    }
}

// Hands the current value over once; a subscription dropped before the answer hears nothing.
platform::Subscription readOnce(DatabaseReference node, FirebaseHelper::ValueHandler onValue,
                                FirebaseHelper::ErrorHandler onError) {
    // The flag is shared by the coroutine and the subscription, so whichever ends first leaves it
    // valid for the other. Dropping the subscription silences the handlers; the read itself still
    // runs to its end.
    auto alive = std::make_shared<bool>(true);
    platform::fireAndForget(deliverOnce(std::move(node), std::move(onValue), std::move(onError), alive),
                            u"one-time database read"_qs);
    return platform::Subscription([alive] { *alive = false; });
}
}  // namespace firebase_helper

// Both ways return a Subscription, so the caller holds and drops it alike whether it gets every
// change or a single value.
platform::Subscription FirebaseHelper::getCommunityPollAnswers(const QString& pollId, bool live,
                                                               ValueHandler onValue,
                                                               ErrorHandler onError) const {
    const DatabaseReference node(m_static, concat(communityPollPath(pollId), {"activePollAnswer"}));
    if (live) return follow(node, std::move(onValue), std::move(onError));
    return readOnce(node, std::move(onValue), std::move(onError));
}

QCoro::Task<> FirebaseHelper::markCommunityPollVote(nlohmann::ordered_json answer, QString optionKey,
                                                    QString pollId) const {
    const std::string option = key(optionKey);
    const DatabaseReference poll(m_static, communityPollPath(pollId));
    // The names are paths below the poll node, so one update carries the counter and the answer
    // together and neither is stored without the other. For option "b" and an answer keyed
    // "user_7" it writes activePollAnswer/b and userAnswers/user_7, leaving other users' answers
    // alone.
    nlohmann::ordered_json children = nlohmann::ordered_json::object();
    children["activePollAnswer/" + option] = platform::ServerValue::increment(std::int64_t{1});
    for (const auto& [answerKey, value] : answer.items())
        children["userAnswers/" + key(QString::fromStdString(answerKey))] = value;
    co_await poll.update(children);
}

// Hand raise.

DatabaseReference FirebaseHelper::handRaiseNode(const QString& chatId) const {
    return DatabaseReference(m_dynamic, {FirebaseNodes::data, FirebaseNodes::handRaise, key(chatId)});
}

// Files a pending request and returns its key, which raiseHandStream, handRaiseMuteStream and
// endHandRaiseCall need to find it again. The room id and call token start out empty.
QCoro::Task<std::string> FirebaseHelper::raiseHand(QString chatId) const {
    const SignInData signedIn = user();
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["created_at"] = QDateTime::currentMSecsSinceEpoch();
    request["request_status"] = "Pending";
    request["room_id"] = "";
    request["user_id"] = signedIn.userid;
    request["user_name"] = signedIn.name;
    request["voice_call_token"] = "";
    // push() chooses the key on this side without writing anything, so the key is known before the
    // request exists.
    const DatabaseReference node =
        handRaiseNode(chatId).child(QString::fromUtf8(FirebaseNodes::users)).push();
    const std::string requestKey = node.key().toStdString();
    // Stored before the write is awaited, so the key of a request under way can still be found if
    // the app closes in the meantime.
    LocalRepo::setLiveClassHandRaiseKey(chatId.toStdString(), requestKey);
    co_await node.set(request);
    co_return requestKey;
}

namespace firebase_helper {
// Each step is one checked key, so child() cannot split it.
DatabaseReference keyChild(const DatabaseReference& node, const QString& id) {
    return node.child(QString::fromStdString(FirebaseHelper::key(id)));
}

// The current call is filed under the user's id, not under the request key as in requestNode.
// Without a signed-in user this throws "no-user".
DatabaseReference currentCall(const FirebaseHelper& helper, const QString& chatId, const char* leaf) {
    const DatabaseReference call =
        helper.handRaiseNode(chatId).child(QString::fromUtf8(FirebaseNodes::currentLiveCall));
    return keyChild(call, QString::fromStdString(helper.user().userid)).child(QString::fromUtf8(leaf));
}

// The request key is the one raiseHand returned. It is checked as a single step, so a text with a
// slash in it cannot reach another student's request.
DatabaseReference requestNode(const FirebaseHelper& helper, const QString& chatId, const QString& requestKey,
                              const char* leaf) {
    const DatabaseReference users =
        helper.handRaiseNode(chatId).child(QString::fromUtf8(FirebaseNodes::users));
    return keyChild(users, requestKey).child(QString::fromUtf8(leaf));
}
}  // namespace firebase_helper

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getHandraiseRoomId(QString chatId) const {
    co_return co_await currentCall(*this, chatId, "room_id").get();
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getHandraiseVoiceCallToken(QString chatId) const {
    co_return co_await currentCall(*this, chatId, "voice_call_token").get();
}

platform::Subscription FirebaseHelper::raiseHandStream(const QString& chatId, const QString& requestKey,
                                                       ValueHandler onValue, ErrorHandler onError) const {
    return follow(requestNode(*this, chatId, requestKey, "request_status"), std::move(onValue),
                  std::move(onError));
}

QCoro::Task<> FirebaseHelper::endHandRaiseCall(QString chatId, QString requestKey) const {
    // Writes only the status leaf and keeps the rest of the request. It is the leaf
    // raiseHandStream follows, so those listening there see "Ended".
    co_await requestNode(*this, chatId, requestKey, "request_status").set("Ended");
}

platform::Subscription FirebaseHelper::handRaiseMuteStream(const QString& chatId, const QString& requestKey,
                                                           ValueHandler onValue, ErrorHandler onError) const {
    // raiseHand does not write this leaf, so the node is empty until another writer sets it and
    // onValue must cope with an empty snapshot.
    return follow(requestNode(*this, chatId, requestKey, "is_admin_muted"), std::move(onValue),
                  std::move(onError));
}

// Help chats and broadcasts.

DatabaseQuery FirebaseHelper::chatStream(const QString& userId, std::optional<std::int64_t> endAt) const {
    // Without `endAt` this is the live window of the newest messages; with it, one page of older
    // ones. endAt() is inclusive, so 1 ms is taken off: a page before 5000 ends at 4999 and does
    // not repeat the message already shown.
    const DatabaseQuery byTime = DatabaseReference(m_static, {FirebaseNodes::helpChats, key(userId), "chats"})
                                     .orderByChild(u"postedAt"_qs);
    if (endAt) return byTime.endAt(*endAt - 1).limitToLast(kHelpChatPage);
    return byTime.limitToLast(kHelpChatWindow);
}

// Holds the time up to which broadcasts were copied into this user's help chat.
// pushBroadcastMessagesToHelpChats reaches the same node through its userId.
DatabaseReference FirebaseHelper::lastSyncedBroadcastTimestampNode() const {
    return DatabaseReference(m_static, {FirebaseNodes::helpChats, key(QString::fromStdString(user().userid)),
                                        FirebaseNodes::lastSyncedBroadcastTimestamp});
}

// With no orderByChild the database orders by key, so these are the 50 last keys, not necessarily
// the 50 latest times. readBroadcastMessages sorts by time itself.
DatabaseQuery FirebaseHelper::getBroadcastMessages() const {
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::broadcast})
        .limitToLast(kBroadcastWindow);
}

namespace firebase_helper {

std::int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The clock text of a message: its time as local time in the default locale.
std::string clockText(std::int64_t postedAt) {
    // fromMSecsSinceEpoch gives local time, and AP switches hh to the 12-hour clock with two
    // digits: 14:05 becomes "02:05 PM" in an English locale.
    const QTime time = QDateTime::fromMSecsSinceEpoch(postedAt).time();
    return QLocale().toString(time, u"hh:mm AP"_qs).toStdString();
}

// Missing and empty text count as the same, so the fallback also replaces a stored "".
std::string orDefault(const std::optional<std::string>& text, const std::string& fallback) {
    return text && !text->empty() ? *text : fallback;
}

void putIfNotEmpty(nlohmann::ordered_json& out, const char* key, const std::optional<std::string>& text) {
    if (text && !text->empty()) out[key] = *text;
}

// The room ids of a user node: a list, which the database may give back as a map of its indexes.
// Anything else is refused; empty slots are skipped.
std::vector<std::string> roomIdList(const nlohmann::json& node) {
    std::vector<std::string> ids;
    // No node means no rooms were assigned, which is a normal answer and not an error;
    // getChatRooms then falls back to the General room.
    if (node.is_null()) return ids;
    const std::optional<std::vector<json::Json>> entries = json::databaseList(nlohmann::ordered_json(node));
    if (!entries) throw platform::DatabaseError(u"invalid-data"_qs, u"the room list is no list"_qs);
    for (const json::Json& entry : *entries) {
        if (entry.is_null()) continue;
        if (!entry.is_string()) throw platform::DatabaseError(u"invalid-data"_qs, u"a room id is no text"_qs);
        ids.push_back(entry.get<std::string>());
    }
    return ids;
}

// Writes `value` only while the node holds nothing: a read and a write that gives up when another
// writer got there first.
QCoro::Task<> writeIfMissing(DatabaseReference node, nlohmann::ordered_json value) {
    // The check sits inside the transaction, so it is made against the value the write would
    // replace. The handler keeps its own copy of `value` because it may run more than once.
    const platform::TransactionHandler onlyWhenMissing =
        [value](const platform::DataSnapshot& current) -> std::optional<nlohmann::ordered_json> {
        if (current.exists()) return std::nullopt;
        return value;
    };
    co_await node.runTransaction(onlyWhenMissing);
}

}  // namespace firebase_helper

// Gives the messages oldest first. A snapshot that is no object, such as that of an empty chat,
// gives an empty list, and a child that ChatData::fromRTDB cannot read is left out without failing
// the rest.
std::vector<ChatData> FirebaseHelper::readChatMessages(const platform::DataSnapshot& snapshot) {
    std::vector<ChatData> messages;
    if (!snapshot.rawValue().is_object()) return messages;
    messages.reserve(snapshot.rawValue().size());
    for (const auto& [key, child] : snapshot.rawValue().items()) {
        (void)key;
        // The window's raw JSON is unordered: converting only the children keeps a 100-message
        // event cheap, and the sort below gives the order.
        if (std::optional<ChatData> message = ChatData::fromRTDB(nlohmann::ordered_json(child)))
            messages.push_back(std::move(*message));
    }
    // The stable sort keeps messages with the same time in the order the snapshot listed them, so
    // they do not swap places in the result.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const ChatData& a, const ChatData& b) { return a.postedAt < b.postedAt; });
    return messages;
}

// Stores the name only if the help chat has no details yet. Later calls leave the node alone, so
// they can be repeated freely, but a changed name is not carried over.
QCoro::Task<> FirebaseHelper::setUserDetails() const {
    const SignInData signedIn = user();
    const DatabaseReference node(
        m_static,
        {FirebaseNodes::helpChats, key(QString::fromStdString(signedIn.userid)), FirebaseNodes::userDetails});
    nlohmann::ordered_json details = nlohmann::ordered_json::object();
    details["name"] = signedIn.name;
    co_await writeIfMissing(node, std::move(details));
}

// Gives the broadcasts newest first, the reverse of readChatMessages, and keeps each child's key,
// because the copy in a help chat is filed under that same key.
QCoro::Task<std::vector<FirebaseHelper::Broadcast>> FirebaseHelper::readBroadcastMessages() const {
    const platform::DataSnapshot snapshot = co_await getBroadcastMessages().get();
    std::vector<Broadcast> broadcasts;
    if (!snapshot.rawValue().is_object()) co_return broadcasts;
    for (const auto& [childKey, child] : snapshot.rawValue().items()) {
        if (std::optional<ChatData> message = ChatData::fromRTDB(nlohmann::ordered_json(child)))
            broadcasts.push_back({childKey, std::move(*message)});
    }
    std::stable_sort(broadcasts.begin(), broadcasts.end(), [](const Broadcast& a, const Broadcast& b) {
        return a.message.postedAt > b.message.postedAt;
    });
    co_return broadcasts;
}

QCoro::Task<std::optional<std::int64_t>> FirebaseHelper::getLastSyncedBroadcastTimestamp() const {
    const platform::DataSnapshot snapshot = co_await lastSyncedBroadcastTimestampNode().get();
    // A missing mark and one that is no whole number both come back as nullopt, so a caller has
    // one case for "no usable mark".
    if (!snapshot.rawValue().is_number_integer()) co_return std::nullopt;
    co_return snapshot.rawValue().get<std::int64_t>();
}

QCoro::Task<> FirebaseHelper::updateLastSyncedBroadcastTimestamp(std::int64_t timestamp) const {
    co_await lastSyncedBroadcastTimestampNode().set(timestamp);
}

// Builds the form a broadcast takes in a help chat. The first seven fields are always written,
// with "0" or an empty text standing in for missing ones and the clock text worked out from
// postedAt. Image, type and url appear only when they hold something.
nlohmann::ordered_json FirebaseHelper::broadcastCopy(const ChatData& message) {
    nlohmann::ordered_json copy = nlohmann::ordered_json::object();
    copy["userComment"] = message.userComment.value_or("");
    copy["readStatus"] = orDefault(message.readStatus, "0");
    copy["postedAt"] = message.postedAt;
    copy["userFlag"] = orDefault(message.userFlag, "0");
    copy["userId"] = message.userId.value_or("");
    copy["userName"] = message.userName.value_or("");
    copy["userTime"] = orDefault(message.userTime, clockText(message.postedAt));
    putIfNotEmpty(copy, "image", message.image);
    putIfNotEmpty(copy, "type", message.type);
    putIfNotEmpty(copy, "url", message.url);
    return copy;
}

// Copies broadcasts in batches, moving the sync mark after each. Since copies keep their
// broadcast's key, sending one again overwrites it instead of doubling it. An empty list writes
// nothing and leaves the mark alone.
QCoro::Task<> FirebaseHelper::pushBroadcastMessagesToHelpChats(QString userId,
                                                               std::vector<Broadcast> messages) const {
    const DatabaseReference chats(m_static, {FirebaseNodes::helpChats, key(userId), "chats"});
    const DatabaseReference mark =
        chats.parent().child(QString::fromUtf8(FirebaseNodes::lastSyncedBroadcastTimestamp));
    for (std::size_t begin = 0; begin < messages.size(); begin += kBroadcastBatch) {
        const std::size_t end = std::min(messages.size(), begin + kBroadcastBatch);
        nlohmann::ordered_json batch = nlohmann::ordered_json::object();
        // Taken over this batch alone, so the mark follows the order of `messages` and climbs only
        // if they come oldest first. With batches of two and times 10, 20 and 30, it is set to 20
        // and then to 30.
        std::int64_t newest = messages[begin].message.postedAt;
        for (std::size_t i = begin; i < end; ++i) {
            batch[key(QString::fromStdString(messages[i].key))] = broadcastCopy(messages[i].message);
            newest = std::max(newest, messages[i].message.postedAt);
        }
        co_await chats.update(batch);
        // Set only after the batch is stored. The other way round, a failed update would leave
        // messages marked as copied that never arrived.
        co_await mark.set(newest);
    }
}

// Fills in sender, time and flags itself, overwriting what the caller put there, and returns the
// time used so that updateUnreadNode can record the same one. Help chats go to the signed-in
// user's own node; target.roomId matters only for group chats.
QCoro::Task<std::int64_t> FirebaseHelper::writeChatMessage(ChatTarget target, ChatData message) const {
    const SignInData signedIn = user();
    const DatabaseReference node =
        target.isGroupChat
            ? groupChatNode(target.isFolderCourse, target.roomId)
            : DatabaseReference(m_static, {FirebaseNodes::helpChats,
                                           key(QString::fromStdString(signedIn.userid)), "chats"});
    // Read once, so the sort key, the displayed clock text and the returned value all agree.
    const std::int64_t postedAt = nowMs();
    message.postedAt = postedAt;
    // Only help chat messages carry a read status.
    message.readStatus = target.isGroupChat ? std::nullopt : std::optional<std::string>("0");
    message.userFlag = "0";
    message.userId = signedIn.userid;
    message.userName = signedIn.username;
    message.userTime = clockText(postedAt);
    // Empty texts are not stored.
    nlohmann::ordered_json value = message.toJson();
    // erase() already returns the next element, so the iterator moves on only when nothing was
    // removed; advancing in both cases would skip the entry after each removed one. end() is asked
    // for again at each step because erasing changes it.
    for (auto it = value.begin(); it != value.end();) {
        if (it->is_string() && it->get_ref<const std::string&>().empty())
            it = value.erase(it);
        else
            ++it;
    }
    co_await node.push().set(value);
    co_return postedAt;
}

QCoro::Task<> FirebaseHelper::onSendButtonPressed(QString text, ChatTarget target) const {
    ChatData message;
    message.userComment = text.toStdString();
    // If this throws, the unread counters are not touched, so they never announce a message that
    // was not stored.
    const std::int64_t postedAt = co_await writeChatMessage(target, message);
    if (!target.isGroupChat) co_await updateUnreadNode(text, postedAt, QString::fromStdString(user().userid));
}

// Runs after the message is stored, so failures, a bad userId among them, are logged and kept from
// the caller. Thrown on, they would look like a failed send and could lead to the message being
// sent twice.
QCoro::Task<> FirebaseHelper::updateUnreadNode(QString text, std::int64_t timestamp, QString userId) const {
    try {
        const DatabaseReference unread(m_static,
                                       {FirebaseNodes::helpChats, key(userId), FirebaseNodes::unread});
        nlohmann::ordered_json counters = nlohmann::ordered_json::object();
        // One update raises the admin's counter on the server, so quick messages in a row all
        // count, and sets the user's own counter back to 0.
        counters["admin"] = platform::ServerValue::increment(std::int64_t{1});
        counters["lastMessage"] = text.toStdString();
        counters["lastMessageTime"] = timestamp;
        counters["user"] = 0;
        co_await unread.update(counters);
    } catch (const std::exception& e) {
        dLog(u"Error updating unread node: "_qs + QString::fromUtf8(e.what()));
    }
}

// Course group chats.

DatabaseReference FirebaseHelper::roomRoot(bool isFolderCourse) const {
    // Folder courses have a root of their own, while other courses sit one level deeper. The
    // methods for rooms take isFolderCourse for this choice, and mixing the two up reads another
    // course's tree.
    if (isFolderCourse) return DatabaseReference(m_static, {FirebaseNodes::folderCourseRoom});
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::courseRoom});
}

// Returns exactly one room: the stored General room, or a freshly built one if there is none. The
// new one is returned before its write ends, so a failed write does not reach the caller.
QCoro::Task<std::vector<GroupChatRoomModel>> FirebaseHelper::setGeneralRoom(QString courseId,
                                                                            bool isFolderCourse) const {
    const std::string course = key(courseId);
    const DatabaseReference node =
        roomRoot(isFolderCourse)
            .child(QString::fromStdString(course))
            .child(QString::fromStdString(GroupChatRoomModel::generalRoomKey(course)));
    const platform::DataSnapshot existing = co_await node.get();
    if (existing.exists())
        co_return std::vector<GroupChatRoomModel>{GroupChatRoomModel::fromRTDB(existing.value())};
    const GroupChatRoomModel general = GroupChatRoomModel::general(course, nowMs());
    // Written without waiting, and only while no node is there: a room another student or the
    // admins made in between is kept as it is.
    const nlohmann::ordered_json value = general.toJson();
    // `value` is copied into the coroutine, which may still be running after this method has
    // returned.
    platform::fireAndForget(writeIfMissing(node, value), u"Writing the General room"_qs);
    co_return std::vector<GroupChatRoomModel>{general};
}

// Finds the rooms assigned to the signed-in user. With assignments it reads the General room and
// each assigned one; without, it falls back to setGeneralRoom, which also creates that room.
// Either way the topic subscriptions are brought in line before the list is returned.
QCoro::Task<std::vector<GroupChatRoomModel>> FirebaseHelper::getChatRooms(QString courseId,
                                                                          QString courseSlug,
                                                                          bool isFolderCourse) const {
    const std::string course = key(courseId);
    const DatabaseReference root = roomRoot(isFolderCourse);
    const platform::DataSnapshot assigned =
        co_await root.child(u"user"_qs)
            .child(QString::fromStdString(course))
            .child(QString::fromStdString(key(QString::fromStdString(user().userid))))
            .get();
    std::vector<GroupChatRoomModel> rooms;
    const std::vector<std::string> list = roomIdList(assigned.rawValue());
    if (!list.empty()) {
        // The General room is not part of the assigned list, so it is put in by hand; being first
        // here, it also comes first in the result. In this branch it is only read, not created.
        std::vector<std::string> keys{GroupChatRoomModel::generalRoomKey(course)};
        for (const std::string& entry : list) {
            // Blank entries are dropped after trimming, so " r1 " counts as "r1". An id that is
            // still no valid key throws and ends the whole call.
            const QString id = QString::fromStdString(entry).trimmed();
            if (!id.isEmpty()) keys.push_back(key(id));
        }
        // All reads start before the first is awaited.
        std::vector<QCoro::Task<platform::DataSnapshot>> reads;
        reads.reserve(keys.size());
        const DatabaseReference courseRooms = root.child(QString::fromStdString(course));
        for (const std::string& roomKey : keys)
            reads.push_back(courseRooms.child(QString::fromStdString(roomKey)).get());
        for (auto& read : reads) {
            // Awaited in the order they were started, so `rooms` follows `keys` whichever answer
            // arrives first. An assigned room that no longer exists is left out.
            const platform::DataSnapshot room = co_await std::move(read);
            if (room.exists()) rooms.push_back(GroupChatRoomModel::fromRTDB(room.value()));
        }
    } else {
        rooms = co_await setGeneralRoom(courseId, isFolderCourse);
    }
    // Awaited after the list is complete, so an error from it reaches the caller in place of the
    // rooms.
    co_await NotificationHelper::syncGroupChatRoomSubscriptions(rooms, courseSlug);
    co_return rooms;
}

// Messages are kept apart from the room records under roomRoot and are filed by room key alone,
// without the course.
DatabaseReference FirebaseHelper::groupChatNode(bool isFolderCourse, const QString& roomKey) const {
    if (isFolderCourse)
        return DatabaseReference(m_static, {FirebaseNodes::folderCourseRoomChat, key(roomKey)});
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::courseRoomChat, key(roomKey)});
}

DatabaseQuery FirebaseHelper::groupChatPinnedMessageStream(bool isFolderCourse,
                                                           const QString& roomKey) const {
    // Pinned messages have their own branch beside the rooms' messages, so the message queries do
    // not see them. Only the latest one is asked for.
    const Keys node =
        isFolderCourse
            ? Keys{FirebaseNodes::folderCourseRoomChat, "pinnedMessages", key(roomKey)}
            : Keys{FirebaseNodes::data, FirebaseNodes::courseRoomChat, "pinnedMessages", key(roomKey)};
    return DatabaseReference(m_static, node).orderByChild(u"postedAt"_qs).limitToLast(1);
}

DatabaseQuery FirebaseHelper::groupChatRealTimeMessagesStream(bool isFolderCourse, const QString& roomKey,
                                                              std::optional<std::int64_t> after) const {
    // `after` is exclusive and startAt() is not, hence the added 1: after 1000 the stream begins
    // at 1001. There is no limit, so without `after` the whole chat is followed; pass the time of
    // the newest message already loaded.
    const DatabaseQuery byTime = groupChatNode(isFolderCourse, roomKey).orderByChild(u"postedAt"_qs);
    return after ? byTime.startAt(*after + 1) : byTime;
}

DatabaseQuery FirebaseHelper::fetchGroupChatMessages(bool isFolderCourse, const QString& roomKey,
                                                     std::optional<std::int64_t> endAtTimestamp) const {
    // The counterpart for scrolling back: up to 20 messages strictly before the given time, or the
    // newest 20 without one. If the oldest message shown is from 5000, the next page ends at 4999.
    DatabaseQuery byTime = groupChatNode(isFolderCourse, roomKey).orderByChild(u"postedAt"_qs);
    if (endAtTimestamp) byTime = byTime.endAt(*endAtTimestamp - 1);
    return byTime.limitToLast(kGroupChatPage);
}

// Comments.

namespace firebase_helper {
// With `all` the query has no limit and covers the entire thread, which costs more the longer the
// thread is.
DatabaseQuery commentWindow(const DatabaseReference& node, bool all) {
    const DatabaseQuery byTime = node.orderByChild(u"postedAt"_qs);
    return all ? byTime : byTime.limitToLast(kCommentWindow);
}
}  // namespace firebase_helper

DatabaseQuery FirebaseHelper::recordedVideoCommentsStream(const QString& videoKey, bool flag,
                                                          bool all) const {
    // The flag picks a separate comment thread for the same video: "v12" becomes "v12_f". The key
    // is checked with the suffix already on it.
    const QString node = flag ? videoKey + u"_f"_qs : videoKey;
    return commentWindow(DatabaseReference(m_static, {FirebaseNodes::recordedComments, key(node)}), all);
}

DatabaseQuery FirebaseHelper::feedCommentsStream(const QString& postId, bool all) const {
    return commentWindow(DatabaseReference(m_static, {FirebaseNodes::feedComments, key(postId)}), all);
}

// The app shell's and the sign-in's values.

DatabaseReference FirebaseHelper::versionNode() const {
    // These app values are returned as plain references, so the caller decides between one read
    // and following changes. The macOS ones lie under the same branch as the iOS ones.
    return DatabaseReference(m_static,
                             {FirebaseNodes::data, FirebaseNodes::ios, FirebaseNodes::versionMacos});
}

DatabaseReference FirebaseHelper::enforceUpdateAtNode() const {
    return DatabaseReference(
        m_static, {FirebaseNodes::data, FirebaseNodes::ios, FirebaseNodes::enforceCompulsoryUpdateAtMacos});
}

DatabaseReference FirebaseHelper::guestVersionNode() const {
    return DatabaseReference(m_static,
                             {FirebaseNodes::data, FirebaseNodes::ios, FirebaseNodes::guestVersion});
}

DatabaseReference FirebaseHelper::guestLoginNode() const {
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::ios, FirebaseNodes::guestLogin});
}

// CloudSession writes this device's id here at login. The node holds a single value, so a login
// elsewhere replaces it.
DatabaseReference FirebaseHelper::userLoginNode(const QString& userId) const {
    return DatabaseReference(m_static, {FirebaseNodes::userLogins, key(userId)});
}

// The video-site node.

namespace firebase_helper {
// The helper is a temporary that only serves to look up the static database. The reference holds
// on to that database and not to the helper, so it can be used after the helper is gone.
DatabaseReference ytNodeReference(const QString& ytNode) {
    return DatabaseReference(FirebaseHelper().staticReference().database(),
                             {FirebaseNodes::ytData, FirebaseHelper::key(ytNode)});
}
}  // namespace firebase_helper

platform::Subscription FirebaseHelper::ytConnectionStream(
    const QString& ytNode, std::function<void(const nlohmann::json&)> onValue) {
    // Passes the bare JSON on, so the receiver needs no snapshot type. A missing or removed node
    // arrives as null, which is also what clearYtData causes. No error handler is given.
    return ytNodeReference(ytNode).onValue(
        [onValue = std::move(onValue)](const platform::DataSnapshot& snapshot) {
            onValue(snapshot.rawValue());
        });
}

QCoro::Task<> FirebaseHelper::clearYtData(QString ytNode) {
    // The reference is a local of the coroutine, so it stays alive until the removal has finished.
    const DatabaseReference node = ytNodeReference(ytNode);
    co_await node.remove();
}

}  // namespace app
