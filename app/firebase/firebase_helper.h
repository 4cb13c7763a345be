#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/models/chat_data.h"
#include "app/models/group_chat_room_model.h"
#include "app/models/live_comment_model.h"
#include "app/models/sign_in_data.h"
#include "platform/bloc/subscription.h"
#include "platform/cloud/database_reference.h"

namespace app {

// The realtime database's node names, each spelled once; every path below is made of them.
struct FirebaseNodes {
    static constexpr const char* ytData = "ytData";
    static constexpr const char* adminMessages = "adminMessages";
    static constexpr const char* userDetails = "userDetails";
    static constexpr const char* youtubedata = "youtubedata";
    static constexpr const char* helpChats = "helpChats";
    static constexpr const char* userLogins = "userLogins";
    static constexpr const char* data = "data";
    static constexpr const char* versionMacos = "version_macos";
    static constexpr const char* enforceCompulsoryUpdateAtMacos = "enforce_compulsory_update_at_macos";
    static constexpr const char* guestLogin = "guest_login";
    static constexpr const char* ios = "ios";
    static constexpr const char* guestVersion = "guest_version";
    static constexpr const char* chatSwitcher = "chat_switcher";
    static constexpr const char* liveQuickPolls = "data/live_quick_polls";
    static constexpr const char* activePoll = "active_poll";
    static constexpr const char* activePollAnswer = "active_poll_answer";
    static constexpr const char* liveQuickPollTimer = "data/live_quick_poll_timer";
    static constexpr const char* remainingTimer = "remainingTimer";
    static constexpr const char* startPolling = "start_polling";
    static constexpr const char* folderCourseRoom = "folderCourseRoom";
    static constexpr const char* folderCourseRoomChat = "folderCourseRoomChat";
    static constexpr const char* courseRoom = "CourseRoom";
    static constexpr const char* courseRoomChat = "CourseRoomChat";
    static constexpr const char* liveViewData = "LiveViewData";
    static constexpr const char* lastSyncedBroadcastTimestamp = "lastSyncedBroadcastTimestamp";
    static constexpr const char* broadcast = "broadcast";
    static constexpr const char* unread = "unread";
    static constexpr const char* recordedComments = "recordedComments";
    static constexpr const char* replies = "replies";
    static constexpr const char* handRaise = "handRaise";
    static constexpr const char* users = "users";
    static constexpr const char* currentLiveCall = "current_live_call";
    static constexpr const char* feedComments = "feedComments";
    static constexpr const char* feedLikeCount = "feedLikeCount";
    static constexpr const char* userPostLikes = "userPostLikes";
};

// The one access layer to the realtime database. Made per use: its two root references are fixed
// when it is made. The static one names the institute's own database; the dynamic one the linked
// institute's while one is open (FlavorConfig::temporaryFirebaseUrl), else the same as the static
// one, so an instance kept past a switch back still reaches the database it was made for.
//
// Ids that come from server data are single keys: one a database would split or refuse fails the
// operation with DatabaseError "invalid-path", and nothing is read or written.
class FirebaseHelper {
public:
    using ValueHandler = std::function<void(const platform::DataSnapshot&)>;
    using ErrorHandler = platform::DatabaseErrorHandler;

    // The cloud services' clients of firebaseUrl and of temporaryFirebaseUrl (or firebaseUrl),
    // and the stored signed-in user.
    FirebaseHelper();
    // Given clients and, optionally, the user (tests hold several students at once).
    FirebaseHelper(platform::RealtimeDatabase& staticDatabase, platform::RealtimeDatabase& dynamicDatabase,
                   std::optional<SignInData> user = std::nullopt);

    platform::DatabaseReference staticReference() const { return {m_static, {}}; }
    platform::DatabaseReference dynamicReference() const { return {m_dynamic, {}}; }
    static const char* data() { return FirebaseNodes::data; }

    // Completes at once; nothing is read or written.
    static QCoro::Task<> getFirebaseToken();

    // The signed-in user; fails when nobody is signed in.
    SignInData user() const;

    // Live class chat.
    platform::Subscription getLiveChatStatus(const QString& chatId, ValueHandler onValue,
                                             ErrorHandler onError = {}) const;
    platform::Subscription getLiveChatPrivacyStatus(const QString& chatId, ValueHandler onValue,
                                                    ErrorHandler onError = {}) const;
    // The last 30 by "postedAt", from `startAt` on when one is given.
    platform::DatabaseQuery getStudentsLiveComments(const QString& chatId,
                                                    std::optional<std::int64_t> startAt) const;
    platform::DatabaseQuery getAdminLiveComments(const QString& chatId,
                                                 std::optional<std::int64_t> startAt) const;
    platform::DatabaseQuery getPinnedAdminMessages(const QString& chatId) const;
    QCoro::Task<> sendLiveClassComment(QString chatId, LiveCommentModel comment) const;

    // Presence in a live class.
    QCoro::Task<> addLiveUser(std::string classKey);
    QCoro::Task<> removeLiveUser(std::string classKey);

    // Live quick polls of a class.
    platform::Subscription getPollForLiveClass(const QString& chatId, ValueHandler onValue,
                                               ErrorHandler onError = {}) const;
    platform::Subscription getPollResponses(const QString& chatId, ValueHandler onValue,
                                            ErrorHandler onError = {}) const;
    QCoro::Task<bool> isPollingAllowed(QString chatId) const;
    QCoro::Task<platform::DataSnapshot> getPositiveMarksforPoll(QString chatId) const;
    QCoro::Task<platform::DataSnapshot> getNegativeMarksForPoll(QString chatId) const;
    platform::Subscription getPollTimer(const QString& chatId, ValueHandler onValue,
                                        ErrorHandler onError = {}) const;
    platform::Subscription isPollLeaderBoardEnabled(const QString& chatId, ValueHandler onValue,
                                                    ErrorHandler onError = {}) const;
    platform::DatabaseQuery getPollLeaderBoard(const QString& chatId) const;
    // One student's vote: the counter named `counter` ("option_<i>") raised by the server when
    // the counts node exists, then, for a poll with correct options, the marks added to (or taken
    // from) the student's leaderboard entry in a transaction. Answers whether the counter was
    // raised; a failed counter write fails the call. A failed leaderboard update is reported and
    // leaves the vote counted. `pollBuiltAt` (milliseconds since the epoch) is when the poll was
    // first shown; the entry's "time_consumed" runs from it.
    struct PollLeaderBoardEntry {
        std::string key;  // "user_<userid>"
        std::string name;
        bool correct = false;
    };
    QCoro::Task<bool> markPollVote(std::optional<PollLeaderBoardEntry> entry, std::int64_t pollBuiltAt,
                                   QString counter, QString chatId) const;

    // Community polls of a help chat.
    static platform::DatabasePath::Keys communityPollPath(const QString& pollId);
    QCoro::Task<platform::DataSnapshot> getCommunityPollData(QString pollId) const;
    QCoro::Task<platform::DataSnapshot> getCommunityPollUserAnswer(QString pollId) const;
    // Followed when `live`, else read once and handed over a single time.
    platform::Subscription getCommunityPollAnswers(const QString& pollId, bool live, ValueHandler onValue,
                                                   ErrorHandler onError = {}) const;
    // One update of the poll node: the option's count raised by the server (a missing count or
    // counts node starts from 0) together with the student's answer under "user_<userId>".
    QCoro::Task<> markCommunityPollVote(nlohmann::ordered_json answer, QString optionKey,
                                        QString pollId) const;

    // Hand raise. Every node of it is on the dynamic reference, so that a linked institute's
    // class keeps its request, room and status in one database.
    platform::DatabaseReference handRaiseNode(const QString& chatId) const;
    // Writes the request record under a new key, stores the key, and answers it.
    QCoro::Task<std::string> raiseHand(QString chatId) const;
    QCoro::Task<platform::DataSnapshot> getHandraiseRoomId(QString chatId) const;
    QCoro::Task<platform::DataSnapshot> getHandraiseVoiceCallToken(QString chatId) const;
    platform::Subscription raiseHandStream(const QString& chatId, const QString& requestKey,
                                           ValueHandler onValue, ErrorHandler onError = {}) const;
    QCoro::Task<> endHandRaiseCall(QString chatId, QString requestKey) const;
    platform::Subscription handRaiseMuteStream(const QString& chatId, const QString& requestKey,
                                               ValueHandler onValue, ErrorHandler onError = {}) const;

    // Help chats and broadcasts: the last 100 by "postedAt"; with `endAt`, the 50 before it.
    platform::DatabaseQuery chatStream(const QString& userId,
                                       std::optional<std::int64_t> endAt = std::nullopt) const;
    platform::DatabaseReference lastSyncedBroadcastTimestampNode() const;
    platform::DatabaseQuery getBroadcastMessages() const;
    // The messages of a window or page, oldest first; children that are no message are skipped.
    static std::vector<ChatData> readChatMessages(const platform::DataSnapshot& snapshot);
    // Writes {"name"} under the user's help chat only when no details node is there yet.
    QCoro::Task<> setUserDetails() const;

    // One broadcast with the key it was posted under.
    struct Broadcast {
        std::string key;
        ChatData message;
        bool operator==(const Broadcast&) const = default;
    };
    // The last 50 broadcasts, newest first.
    QCoro::Task<std::vector<Broadcast>> readBroadcastMessages() const;
    QCoro::Task<std::optional<std::int64_t>> getLastSyncedBroadcastTimestamp() const;
    QCoro::Task<> updateLastSyncedBroadcastTimestamp(std::int64_t timestamp) const;
    // Copies the broadcasts in batches of kBroadcastBatch, each one update of the chats node
    // followed by the mark. A copy lives under its broadcast's own key, so two devices syncing at
    // once write every copy once.
    QCoro::Task<> pushBroadcastMessagesToHelpChats(QString userId, std::vector<Broadcast> messages) const;
    static constexpr std::size_t kBroadcastBatch = 250;
    // The help-chat copy of a broadcast.
    static nlohmann::ordered_json broadcastCopy(const ChatData& message);

    // Sending. Where a message goes: the user's help chat, or a room of a folder or other course.
    struct ChatTarget {
        bool isFolderCourse = false;
        bool isGroupChat = false;
        QString roomId;
    };
    // Writes `message` (its time, user and clock text filled in here) under a new key of the
    // target and answers its time stamp; for the help chat "readStatus" is "0".
    QCoro::Task<std::int64_t> writeChatMessage(ChatTarget target, ChatData message) const;
    // A text message; in the help chat also the unread counters. A failed message write fails.
    QCoro::Task<> onSendButtonPressed(QString text, ChatTarget target) const;
    // One update of "helpChats/<userId>/unread": "admin" raised by the server. Never fails.
    QCoro::Task<> updateUnreadNode(QString text, std::int64_t timestamp, QString userId) const;

    // Course group chats.
    platform::DatabaseReference groupChatNode(bool isFolderCourse, const QString& roomKey) const;
    platform::DatabaseQuery groupChatPinnedMessageStream(bool isFolderCourse, const QString& roomKey) const;
    platform::DatabaseQuery groupChatRealTimeMessagesStream(bool isFolderCourse, const QString& roomKey,
                                                            std::optional<std::int64_t> after) const;
    platform::DatabaseQuery fetchGroupChatMessages(bool isFolderCourse, const QString& roomKey,
                                                   std::optional<std::int64_t> endAtTimestamp) const;
    // The room root of a course kind: "folderCourseRoom" or "data/CourseRoom".
    platform::DatabaseReference roomRoot(bool isFolderCourse) const;
    // The student's rooms of the course, the General room first; the General room alone (written
    // when missing) when none is assigned. The push topics of the rooms are brought in line.
    QCoro::Task<std::vector<GroupChatRoomModel>> getChatRooms(QString courseId, QString courseSlug,
                                                              bool isFolderCourse) const;
    // The General room of the course; the default one is written only when no node is there.
    QCoro::Task<std::vector<GroupChatRoomModel>> setGeneralRoom(QString courseId, bool isFolderCourse) const;

    // Comments on recorded videos ("_f" appended to the key for `flag`) and feed posts: the last
    // 50 by "postedAt" unless `all`.
    platform::DatabaseQuery recordedVideoCommentsStream(const QString& videoKey, bool flag, bool all) const;
    platform::DatabaseQuery feedCommentsStream(const QString& postId, bool all) const;

    // The institute's own values of the app shell and the sign-in.
    platform::DatabaseReference versionNode() const;
    platform::DatabaseReference enforceUpdateAtNode() const;
    platform::DatabaseReference guestVersionNode() const;
    platform::DatabaseReference guestLoginNode() const;
    platform::DatabaseReference userLoginNode(const QString& userId) const;

    // A student's video-site membership outcome at "ytData/<ytNode>" of the institute's own
    // database: its value now and at every change (null while it holds nothing).
    static platform::Subscription ytConnectionStream(const QString& ytNode,
                                                     std::function<void(const nlohmann::json&)> onValue);
    // Removes that node once its outcome was handled.
    static QCoro::Task<> clearYtData(QString ytNode);

    // Writes (or removes) the presence without waiting; a failure is reported, never thrown.
    static void markPresence(std::string classKey, bool present);
    // Removes the presence nodes a previous run left behind (it ended without leaving its classes),
    // each in the database it was written to.
    static QCoro::Task<> removeStalePresence();

    // One note per presence node: its path, and after a tab the root of a linked institute's
    // database when it was written there (none: the institute's own).
    static constexpr const char* kPresenceNote = "LIVE_PRESENCE_NODES";
    static QString presencePath(const std::string& classKey, const std::string& userId);
    static QString presenceNote(const QString& path, const QString& databaseRoot);

    // `id` as one key of a path; DatabaseError "invalid-path" for anything else.
    static std::string key(const QString& id);

private:
    static platform::Subscription follow(const platform::DatabaseQuery& query, ValueHandler onValue,
                                         ErrorHandler onError);

    platform::RealtimeDatabase* m_dynamic;
    platform::RealtimeDatabase* m_static;
    // The linked institute's database root the dynamic reference follows; empty for the own one.
    QString m_dynamicRoot;
    std::optional<SignInData> m_user;
};

}  // namespace app
