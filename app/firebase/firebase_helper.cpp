#include "app/firebase/firebase_helper.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include "app/firebase/cloud_services.h"
#include "app/flavors/flavor_config.h"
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

constexpr int kLiveChatWindow = 30;
constexpr int kHelpChatWindow = 100;
constexpr int kHelpChatPage = 50;
constexpr int kBroadcastWindow = 50;
constexpr int kGroupChatPage = 20;
constexpr int kCommentWindow = 50;
constexpr int kLeaderBoardSize = 10;

// Node names holding a "/" name several levels.
Keys split(const char* path) { return DatabasePath::parse(std::string(path)); }

Keys concat(Keys head, const Keys& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

QStringList presenceNotes() {
    return LocalRepo::sharedPreferences()
        .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
        .value_or(QStringList());
}

void writePresenceNotes(const QStringList& notes) {
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote), notes);
}

// The helper lives as long as its write.
QCoro::Task<> writePresence(std::string classKey, bool present) {
    FirebaseHelper presence;
    if (present)
        co_await presence.addLiveUser(std::move(classKey));
    else
        co_await presence.removeLiveUser(std::move(classKey));
}

}  // namespace firebase_helper

using namespace firebase_helper;

FirebaseHelper::FirebaseHelper() {
    CloudServices& services = CloudServices::instance();
    m_static = &services.database();
    const QString linked = FlavorConfig::exists() ? FlavorConfig::instance().temporaryFirebaseUrl : QString();
    m_dynamic = linked.isEmpty() ? m_static : &services.database(QUrl(linked));
}

FirebaseHelper::FirebaseHelper(platform::RealtimeDatabase& staticDatabase,
                               platform::RealtimeDatabase& dynamicDatabase, std::optional<SignInData> user)
    : m_dynamic(&dynamicDatabase), m_static(&staticDatabase), m_user(std::move(user)) {}

QCoro::Task<> FirebaseHelper::getFirebaseToken() { co_return; }

SignInData FirebaseHelper::user() const {
    if (m_user) return *m_user;
    std::optional<SignInData> stored = LocalRepo::getUserData();
    if (!stored) throw platform::DatabaseError(u"no-user"_qs, u"no signed-in user"_qs);
    return *stored;
}

std::string FirebaseHelper::key(const QString& id) {
    std::string text = id.toStdString();
    if (!DatabasePath::isValidKey(text))
        throw platform::DatabaseError(u"invalid-path"_qs, u"not a single node name"_qs);
    return text;
}

platform::Subscription FirebaseHelper::follow(const DatabaseQuery& query, ValueHandler onValue,
                                              ErrorHandler onError) {
    return query.onValue(std::move(onValue), std::move(onError));
}

// Live class chat.

platform::Subscription FirebaseHelper::getLiveChatStatus(const QString& chatId, ValueHandler onValue,
                                                         ErrorHandler onError) const {
    return follow(DatabaseReference(m_dynamic, {FirebaseNodes::chatSwitcher, key(chatId)}),
                  std::move(onValue), std::move(onError));
}

platform::Subscription FirebaseHelper::getLiveChatPrivacyStatus(const QString& chatId, ValueHandler onValue,
                                                                ErrorHandler onError) const {
    return follow(DatabaseReference(m_dynamic, {FirebaseNodes::data, "live_chat_switcher", key(chatId)}),
                  std::move(onValue), std::move(onError));
}

namespace firebase_helper {
DatabaseQuery lastByPostedAt(const DatabaseReference& node, std::optional<std::int64_t> startAt, int limit) {
    DatabaseQuery query = node.orderByChild(u"postedAt"_qs);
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

DatabaseQuery FirebaseHelper::getPinnedAdminMessages(const QString& chatId) const {
    return DatabaseReference(m_dynamic, {FirebaseNodes::adminMessages, key(chatId)})
        .orderByChild(u"pinstatus"_qs)
        .equalTo("1");
}

QCoro::Task<> FirebaseHelper::sendLiveClassComment(QString chatId, LiveCommentModel comment) const {
    const DatabaseReference node =
        DatabaseReference(m_dynamic, {FirebaseNodes::youtubedata, key(chatId)}).push();
    co_await node.set(comment.toJson());
}

// Presence.

QString FirebaseHelper::presencePath(const std::string& classKey, const std::string& userId) {
    return QString::fromStdString(std::string(FirebaseNodes::liveViewData) + "/" + classKey + "/" + userId);
}

QCoro::Task<> FirebaseHelper::addLiveUser(std::string classKey) {
    const std::string userId = user().userid;
    // An empty key would name a node outside every class.
    if (classKey.empty()) co_return;
    const DatabaseReference node(m_dynamic,
                                 {FirebaseNodes::liveViewData, key(QString::fromStdString(classKey)),
                                  key(QString::fromStdString(userId))});
    node.onDisconnect().remove();
    const QString path = presencePath(classKey, userId);
    QStringList notes = presenceNotes();
    if (!notes.contains(path)) writePresenceNotes(notes << path);
    co_await node.set(true);
}

QCoro::Task<> FirebaseHelper::removeLiveUser(std::string classKey) {
    const std::string userId = user().userid;
    if (classKey.empty()) co_return;
    const DatabaseReference node(m_dynamic,
                                 {FirebaseNodes::liveViewData, key(QString::fromStdString(classKey)),
                                  key(QString::fromStdString(userId))});
    co_await node.remove();
    node.onDisconnect().cancel();
    QStringList notes = presenceNotes();
    notes.removeAll(presencePath(classKey, userId));
    writePresenceNotes(notes);
}

void FirebaseHelper::markPresence(std::string classKey, bool present) {
    platform::fireAndForget(writePresence(std::move(classKey), present),
                            present ? u"Add live presence"_qs : u"Remove live presence"_qs);
}

QCoro::Task<> FirebaseHelper::removeStalePresence() {
    const QStringList notes = presenceNotes();
    if (notes.isEmpty()) co_return;
    const FirebaseHelper helper;
    for (const QString& path : notes) {
        const DatabaseReference node = helper.dynamicReference().child(path);
        co_await node.remove();
    }
    writePresenceNotes({});
}

// Live quick polls.

namespace firebase_helper {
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

platform::Subscription FirebaseHelper::getPollResponses(const QString& chatId, ValueHandler onValue,
                                                        ErrorHandler onError) const {
    return follow(quickPoll(m_dynamic, chatId, FirebaseNodes::activePollAnswer), std::move(onValue),
                  std::move(onError));
}

QCoro::Task<bool> FirebaseHelper::isPollingAllowed(QString chatId) const {
    const platform::DataSnapshot snapshot =
        co_await quickPoll(m_dynamic, chatId, FirebaseNodes::startPolling).get();
    co_return snapshot.rawValue() == 1;
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getPositiveMarksforPoll(QString chatId) const {
    co_return co_await quickPoll(m_dynamic, chatId, "positive_marks").get();
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getNegativeMarksForPoll(QString chatId) const {
    co_return co_await quickPoll(m_dynamic, chatId, "negative_marks").get();
}

platform::Subscription FirebaseHelper::getPollTimer(const QString& chatId, ValueHandler onValue,
                                                    ErrorHandler onError) const {
    const DatabaseReference node(m_dynamic, concat(split(FirebaseNodes::liveQuickPollTimer),
                                                   {key(chatId), FirebaseNodes::remainingTimer}));
    return follow(node, std::move(onValue), std::move(onError));
}

platform::Subscription FirebaseHelper::isPollLeaderBoardEnabled(const QString& chatId, ValueHandler onValue,
                                                                ErrorHandler onError) const {
    return follow(quickPoll(m_dynamic, chatId, "enable_leaderboard"), std::move(onValue), std::move(onError));
}

DatabaseQuery FirebaseHelper::getPollLeaderBoard(const QString& chatId) const {
    return quickPoll(m_dynamic, chatId, "leaderboard")
        .orderByChild(u"score"_qs)
        .limitToLast(kLeaderBoardSize);
}

namespace firebase_helper {
// The student's entry after one vote worth `marks`.
nlohmann::ordered_json leaderBoardEntryAfter(const nlohmann::ordered_json& stored, const std::string& name,
                                             std::int64_t marks, std::int64_t timeConsumed) {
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

QCoro::Task<bool> FirebaseHelper::markPollVote(std::optional<PollLeaderBoardEntry> entry,
                                               std::int64_t pollBuiltAt, QString counter,
                                               QString chatId) const {
    const std::string counterKey = key(counter);
    const DatabaseReference answers = quickPoll(m_dynamic, chatId, FirebaseNodes::activePollAnswer);
    const platform::DataSnapshot counts = co_await answers.get();
    // Without a counts node there is no poll to count for.
    if (!counts.exists()) co_return false;
    nlohmann::ordered_json raise = nlohmann::ordered_json::object();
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
        const std::int64_t marks = entry->correct ? marksNode.rawValue().get<std::int64_t>()
                                                  : -marksNode.rawValue().get<std::int64_t>();
        const std::string name = entry->name;
        const DatabaseReference leaderBoard =
            quickPoll(m_dynamic, chatId, "leaderboard").child(QString::fromStdString(entryKey));
        const platform::TransactionHandler apply =
            [name, marks,
             pollBuiltAt](const platform::DataSnapshot& current) -> std::optional<nlohmann::ordered_json> {
            return leaderBoardEntryAfter(current.value(), name, marks,
                                         QDateTime::currentMSecsSinceEpoch() - pollBuiltAt);
        };
        co_await leaderBoard.runTransaction(apply);
    } catch (const std::exception& error) {
        platform::reportError(u"Poll leaderboard update"_qs, QString::fromUtf8(error.what()));
    }
    co_return true;
}

// Community polls.

DatabasePath::Keys FirebaseHelper::communityPollPath(const QString& pollId) {
    return {FirebaseNodes::data, "polls_course_room", key(pollId), "poll"};
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getCommunityPollData(QString pollId) const {
    const DatabaseReference node(m_static,
                                 concat(communityPollPath(pollId), {"activePoll", "activePollData"}));
    co_return co_await node.get();
}

QCoro::Task<platform::DataSnapshot> FirebaseHelper::getCommunityPollUserAnswer(QString pollId) const {
    const DatabaseReference node(m_static,
                                 concat(communityPollPath(pollId),
                                        {"userAnswers", "user_" + key(QString::fromStdString(user().userid)),
                                         "selectedOptionAnswers"}));
    co_return co_await node.get();
}

namespace firebase_helper {
QCoro::Task<> deliverOnce(DatabaseReference node, FirebaseHelper::ValueHandler onValue,
                          FirebaseHelper::ErrorHandler onError, std::shared_ptr<bool> alive) {
    try {
        const platform::DataSnapshot snapshot = co_await node.get();
        if (*alive) onValue(snapshot);
    } catch (const platform::DatabaseError& error) {
        if (*alive && onError) onError(error);
    }
}

// Hands the current value over once; a subscription dropped before the answer hears nothing.
platform::Subscription readOnce(DatabaseReference node, FirebaseHelper::ValueHandler onValue,
                                FirebaseHelper::ErrorHandler onError) {
    auto alive = std::make_shared<bool>(true);
    platform::fireAndForget(deliverOnce(std::move(node), std::move(onValue), std::move(onError), alive),
                            u"one-time database read"_qs);
    return platform::Subscription([alive] { *alive = false; });
}
}  // namespace firebase_helper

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

QCoro::Task<std::string> FirebaseHelper::raiseHand(QString chatId) const {
    const SignInData signedIn = user();
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["created_at"] = QDateTime::currentMSecsSinceEpoch();
    request["request_status"] = "Pending";
    request["room_id"] = "";
    request["user_id"] = signedIn.userid;
    request["user_name"] = signedIn.name;
    request["voice_call_token"] = "";
    const DatabaseReference node =
        handRaiseNode(chatId).child(QString::fromUtf8(FirebaseNodes::users)).push();
    const std::string requestKey = node.key().toStdString();
    LocalRepo::setLiveClassHandRaiseKey(chatId.toStdString(), requestKey);
    co_await node.set(request);
    co_return requestKey;
}

namespace firebase_helper {
// Each step is one checked key, so child() cannot split it.
DatabaseReference keyChild(const DatabaseReference& node, const QString& id) {
    return node.child(QString::fromStdString(FirebaseHelper::key(id)));
}

DatabaseReference currentCall(const FirebaseHelper& helper, const QString& chatId, const char* leaf) {
    const DatabaseReference call =
        helper.handRaiseNode(chatId).child(QString::fromUtf8(FirebaseNodes::currentLiveCall));
    return keyChild(call, QString::fromStdString(helper.user().userid)).child(QString::fromUtf8(leaf));
}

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
    co_await requestNode(*this, chatId, requestKey, "request_status").set("Ended");
}

platform::Subscription FirebaseHelper::handRaiseMuteStream(const QString& chatId, const QString& requestKey,
                                                           ValueHandler onValue, ErrorHandler onError) const {
    return follow(requestNode(*this, chatId, requestKey, "is_admin_muted"), std::move(onValue),
                  std::move(onError));
}

// Help chats and broadcasts.

DatabaseQuery FirebaseHelper::chatStream(const QString& userId, std::optional<std::int64_t> endAt) const {
    const DatabaseQuery byTime = DatabaseReference(m_static, {FirebaseNodes::helpChats, key(userId), "chats"})
                                     .orderByChild(u"postedAt"_qs);
    if (endAt) return byTime.endAt(*endAt - 1).limitToLast(kHelpChatPage);
    return byTime.limitToLast(kHelpChatWindow);
}

DatabaseReference FirebaseHelper::lastSyncedBroadcastTimestampNode() const {
    return DatabaseReference(m_static, {FirebaseNodes::helpChats, key(QString::fromStdString(user().userid)),
                                        FirebaseNodes::lastSyncedBroadcastTimestamp});
}

DatabaseQuery FirebaseHelper::getBroadcastMessages() const {
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::broadcast})
        .limitToLast(kBroadcastWindow);
}

// Course group chats.

DatabaseReference FirebaseHelper::groupChatNode(bool isFolderCourse, const QString& roomKey) const {
    if (isFolderCourse)
        return DatabaseReference(m_static, {FirebaseNodes::folderCourseRoomChat, key(roomKey)});
    return DatabaseReference(m_static, {FirebaseNodes::data, FirebaseNodes::courseRoomChat, key(roomKey)});
}

DatabaseQuery FirebaseHelper::groupChatPinnedMessageStream(bool isFolderCourse,
                                                           const QString& roomKey) const {
    const Keys node =
        isFolderCourse
            ? Keys{FirebaseNodes::folderCourseRoomChat, "pinnedMessages", key(roomKey)}
            : Keys{FirebaseNodes::data, FirebaseNodes::courseRoomChat, "pinnedMessages", key(roomKey)};
    return DatabaseReference(m_static, node).orderByChild(u"postedAt"_qs).limitToLast(1);
}

DatabaseQuery FirebaseHelper::groupChatRealTimeMessagesStream(bool isFolderCourse, const QString& roomKey,
                                                              std::optional<std::int64_t> after) const {
    const DatabaseQuery byTime = groupChatNode(isFolderCourse, roomKey).orderByChild(u"postedAt"_qs);
    return after ? byTime.startAt(*after + 1) : byTime;
}

DatabaseQuery FirebaseHelper::fetchGroupChatMessages(bool isFolderCourse, const QString& roomKey,
                                                     std::optional<std::int64_t> endAtTimestamp) const {
    DatabaseQuery byTime = groupChatNode(isFolderCourse, roomKey).orderByChild(u"postedAt"_qs);
    if (endAtTimestamp) byTime = byTime.endAt(*endAtTimestamp - 1);
    return byTime.limitToLast(kGroupChatPage);
}

// Comments.

namespace firebase_helper {
DatabaseQuery commentWindow(const DatabaseReference& node, bool all) {
    const DatabaseQuery byTime = node.orderByChild(u"postedAt"_qs);
    return all ? byTime : byTime.limitToLast(kCommentWindow);
}
}  // namespace firebase_helper

DatabaseQuery FirebaseHelper::recordedVideoCommentsStream(const QString& videoKey, bool flag,
                                                          bool all) const {
    const QString node = flag ? videoKey + u"_f"_qs : videoKey;
    return commentWindow(DatabaseReference(m_static, {FirebaseNodes::recordedComments, key(node)}), all);
}

DatabaseQuery FirebaseHelper::feedCommentsStream(const QString& postId, bool all) const {
    return commentWindow(DatabaseReference(m_static, {FirebaseNodes::feedComments, key(postId)}), all);
}

// The app shell's and the sign-in's values.

DatabaseReference FirebaseHelper::versionNode() const {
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

DatabaseReference FirebaseHelper::userLoginNode(const QString& userId) const {
    return DatabaseReference(m_static, {FirebaseNodes::userLogins, key(userId)});
}

// The video-site node.

namespace firebase_helper {
DatabaseReference ytNodeReference(const QString& ytNode) {
    return DatabaseReference(FirebaseHelper().staticReference().database(),
                             {FirebaseNodes::ytData, FirebaseHelper::key(ytNode)});
}
}  // namespace firebase_helper

platform::Subscription FirebaseHelper::ytConnectionStream(
    const QString& ytNode, std::function<void(const nlohmann::json&)> onValue) {
    return ytNodeReference(ytNode).onValue(
        [onValue = std::move(onValue)](const platform::DataSnapshot& snapshot) {
            onValue(snapshot.rawValue());
        });
}

QCoro::Task<> FirebaseHelper::clearYtData(QString ytNode) {
    const DatabaseReference node = ytNodeReference(ytNode);
    co_await node.remove();
}

}  // namespace app
