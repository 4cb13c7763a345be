/*
 * Merges three message lists, the admins', the students' and the device's own, into the one list
 * the chat panel draws. Database callbacks and sends each change one list and then call
 * emitCombinedMessages, which builds the visible list anew. The chosen mode decides which
 * subscriptions are open and which lists are merged, so a mode change reopens the listeners.
 * Sending shows the device's copy first and touches it again only if the send fails.
 */
#include "app/blocs/live/live_chat_bloc.h"

#include <algorithm>

#include <QDateTime>
#include <QTime>
#include <QTimer>

#include "app/models/json_node_list.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/server_value.h"

namespace app {
namespace live_chat_bloc {

const QString kSelf = QString::fromUtf8(kSelfChats);
const QString kAll = QString::fromUtf8(kAllChats);

std::vector<LiveCommentModel> readMessages(const nlohmann::ordered_json& node) {
    return json::readNodeChildren<LiveCommentModel>(
        node, [](const nlohmann::ordered_json& child) { return LiveCommentModel::tryFromJson(child); });
}

// Takes copies so the failure mark can be cleared on both sides: a message still matches its
// stored copy after one of them was marked.
bool sameMessage(LiveCommentModel a, LiveCommentModel b) {
    a.sendFailed.reset();
    b.sendFailed.reset();
    return a == b;
}

}  // namespace live_chat_bloc

using namespace live_chat_bloc;

LiveChatBloc::LiveChatBloc(Options options, FirebaseHelper database)
    : Bloc(LiveChatState{}), m_options(std::move(options)), m_database(std::move(database)) {
    // Set before the first use of now() a few lines below.
    if (!m_options.now) m_options.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    try {
        m_userId = m_database.user().userid;
    } catch (const std::exception&) {
        // Nobody signed in: nothing is the student's own, and sending fails.
    }
    // In "Self Chats" admin messages are read from this moment on; it is renewed when privacy
    // forces the mode.
    m_selfChatsInitializationTime = now();
    update([&](LiveChatState& s) { s.showDropdown = m_options.chatStatus != u"2"; });

    on<ChangeChatMode>([this](const ChangeChatMode& event, Emit) {
        // An unknown option is dropped here, as a mode that is neither text would be treated as
        // "All Chats".
        if (event.option != kSelf && event.option != kAll) return;
        // While private the menu is locked to "Self Chats".
        if (state().privacyOn && event.option != kSelf) return;
        // Back in "Self Chats" the admins' messages since the panel opened stay: only the privacy
        // switch forcing the mode moves its start.
        update([&](LiveChatState& s) { s.selectedOption = event.option; });
        onDropdownChange();
    });
    on<ChatOverlayOpened>([this](const ChatOverlayOpened&, Emit) {
        if (m_options.overlay && !m_listening) setupListeners();
    });
    on<ChatOverlayClosed>([this](const ChatOverlayClosed&, Emit) {
        if (m_options.overlay) pauseListeners();
    });
    on<SendLiveComment>([this](const SendLiveComment& event, Emit) -> QCoro::Task<> {
        const QString text = event.text.trimmed();
        if (text.isEmpty()) {
            update([](LiveChatState& s) {
                s.notice = u"Message cannot be empty"_qs;
                ++s.noticeSerial;
            });
            co_return;
        }
        const LiveCommentModel message = newMessage(text);
        std::optional<LiveCommentModel> localCopy;
        if (showSelfChats()) {
            // The device's copy carries the device's time: the server's is not known yet.
            localCopy = message;
            localCopy->postedAt = now();
            // Stored and shown before the send is awaited, so the student sees the message at once
            // even on a slow connection.
            m_local.push_back(*localCopy);
            saveLocalUserMessages();
            emitCombinedMessages();
        }
        co_await send(message, localCopy);
    });
    on<ResendLiveComment>([this](const ResendLiveComment& event, Emit) -> QCoro::Task<> {
        // Only a message still marked failed is found. A second tap during the resend finds the
        // mark cleared and does nothing.
        const auto found = std::find_if(m_local.begin(), m_local.end(), [&](const LiveCommentModel& m) {
            return m.sendFailed == true && sameMessage(m, event.message);
        });
        if (found == m_local.end()) co_return;
        found->sendFailed.reset();
        // Copied before saving, because saving may erase from the front of `m_local` and make
        // `found` invalid.
        const LiveCommentModel localCopy = *found;
        saveLocalUserMessages();
        emitCombinedMessages();
        LiveCommentModel message = localCopy;
        // Only the outgoing message gets the server's time. The device's copy keeps its old one,
        // which holds its place in the list and lets send() find it again.
        message.postedAt = platform::ServerValue::timestamp();
        co_await send(message, localCopy);
    });

    loadLocalUserMessages();
    m_status = m_database.getLiveChatStatus(
        m_options.chatKey, [this](const platform::DataSnapshot& s) { onStatus(s); },
        [](const platform::DatabaseError&) {});
    m_privacy = m_database.getLiveChatPrivacyStatus(
        m_options.chatKey, [this](const platform::DataSnapshot& s) { onPrivacy(s); },
        [](const platform::DatabaseError&) {});
    m_pinned =
        m_database.getPinnedAdminMessages(m_options.chatKey).onValue([this](const platform::DataSnapshot& s) {
            onPinned(s);
        });
    // The panel form listens from the start; an overlay waits for ChatOverlayOpened.
    if (!m_options.overlay) setupListeners();
}

LiveChatBloc::~LiveChatBloc() = default;

void LiveChatBloc::close() {
    m_status.reset();
    m_privacy.reset();
    m_pinned.reset();
    m_adminSubscription.reset();
    m_studentSubscription.reset();
    // Cleared so that a resubscription still waiting on its timer does nothing.
    m_listening = false;
    Bloc::close();
}

std::int64_t LiveChatBloc::now() const { return m_options.now(); }

// Changes a copy of the whole state and emits it. Two calls in a row emit twice, and the second
// builds on the first.
void LiveChatBloc::update(const std::function<void(LiveChatState&)>& change) {
    LiveChatState next = state();
    change(next);
    emit(std::move(next));
}

void LiveChatBloc::setupListeners() {
    if (isClosed()) return;
    // Both old subscriptions go before new ones open, so a repeated call replaces them and never
    // doubles them.
    m_adminSubscription.reset();
    m_studentSubscription.reset();
    const std::optional<std::int64_t> start =
        showSelfChats() ? std::optional<std::int64_t>(m_selfChatsInitializationTime) : std::nullopt;
    // Losing either subscription restarts both after the delay.
    const auto lost = [this](const platform::DatabaseError&) { resubscribeLater(); };
    m_adminSubscription = m_database.getAdminLiveComments(m_options.chatKey, start)
                              .onValue(
                                  [this](const platform::DataSnapshot& snapshot) {
                                      // Each snapshot replaces the whole list, so a message
                                      // deleted in the database also leaves the panel.
                                      m_admin = readMessages(snapshot.value());
                                      emitCombinedMessages();
                                  },
                                  lost);
    if (showSelfChats()) {
        // Without a students' subscription the old list would go stale, so it is emptied.
        m_students.clear();
    } else {
        m_studentSubscription =
            m_database.getStudentsLiveComments(m_options.chatKey, std::nullopt)
                .onValue(
                    [this](const platform::DataSnapshot& snapshot) {
                        std::vector<LiveCommentModel> students = readMessages(snapshot.value());
                        // Admins' messages are read from their own node only.
                        std::erase_if(students, [](const LiveCommentModel& m) { return m.isAdmin(); });
                        m_students = std::move(students);
                        emitCombinedMessages();
                    },
                    lost);
    }
    m_listening = true;
}

void LiveChatBloc::pauseListeners() {
    if (!m_listening) return;
    // The lists already read are kept, so the messages stay in the state while the overlay is
    // closed.
    m_adminSubscription.reset();
    m_studentSubscription.reset();
    m_listening = false;
}

void LiveChatBloc::resubscribeLater() {
    // A lost window is read again whole, so nothing is shown twice.
    QTimer::singleShot(kResubscribeDelayMs, &m_timers, [this] {
        // Checked when the timer fires: an overlay closed during the delay must not start
        // listening again.
        if (m_listening) setupListeners();
    });
}

void LiveChatBloc::onDropdownChange() {
    // The stored copy is kept in memory in both modes: "All Chats" shows only its failed sends.
    loadLocalUserMessages();
    // A closed overlay starts listening only when it opens.
    if (!m_options.overlay || m_listening) setupListeners();
}

void LiveChatBloc::loadLocalUserMessages() {
    std::vector<nlohmann::ordered_json> stored =
        LocalRepo::getLocalChatMessages(m_options.chatKey.toStdString());
    std::vector<LiveCommentModel> messages = readMessages(nlohmann::ordered_json(std::move(stored)));
    // An empty store leaves `m_local` as it is and emits nothing, so loading alone does not set
    // `messagesArrived`.
    if (messages.empty()) return;
    m_local = std::move(messages);
    emitCombinedMessages();
}

void LiveChatBloc::saveLocalUserMessages() {
    // The oldest entries are at the front and go first: with 103 messages the first 3 are erased
    // and 100 remain.
    if (m_local.size() > kLocalCopyLimit)
        m_local.erase(m_local.begin(), m_local.end() - static_cast<std::ptrdiff_t>(kLocalCopyLimit));
    std::vector<nlohmann::ordered_json> stored;
    stored.reserve(m_local.size());
    for (const LiveCommentModel& message : m_local) stored.push_back(message.toJson());
    const std::string key = m_options.chatKey.toStdString();
    LocalRepo::saveLocalChatMessages(key, stored);
    LocalRepo::trimLocalChatMessages(key);
}

// "Self Chats" starts from the device's copies, "All Chats" from the students' list plus the
// failed sends, which the database does not hold. The admins' messages are then added and the
// whole is sorted by time.
void LiveChatBloc::emitCombinedMessages() {
    std::vector<LiveCommentModel> merged;
    if (showSelfChats()) {
        merged = m_local;
    } else {
        merged = m_students;
        for (const LiveCommentModel& message : m_local)
            if (message.sendFailed == true) merged.push_back(message);
    }
    merged.insert(merged.end(), m_admin.begin(), m_admin.end());
    // Stable, so messages with the same time keep their merge order, the admins' last.
    std::stable_sort(merged.begin(), merged.end(), [](const LiveCommentModel& a, const LiveCommentModel& b) {
        return a.postedAtMillis() < b.postedAtMillis();
    });
    // The filter also covers the device's copies: one stored under another user id is left out of
    // the view but stays in `m_local`.
    if (state().privacyOn || showSelfChats())
        std::erase_if(merged,
                      [&](const LiveCommentModel& m) { return !m.isAdmin() && m.userId != m_userId; });
    update([&](LiveChatState& s) {
        s.messages = std::move(merged);
        s.messagesArrived = true;
    });
}

void LiveChatBloc::onStatus(const platform::DataSnapshot& snapshot) {
    // Only the boolean false turns the chat off; no node or any other value leaves it on.
    const bool disabled = snapshot.rawValue().is_boolean() && !snapshot.rawValue().get<bool>();
    update([&](LiveChatState& s) { s.chatDisabled = disabled; });
}

void LiveChatBloc::onPrivacy(const platform::DataSnapshot& snapshot) {
    const nlohmann::json& raw = snapshot.rawValue();
    // Only an integer counts; the text "2" is no value.
    const std::optional<std::int64_t> value =
        raw.is_number_integer() ? std::optional<std::int64_t>(raw.get<std::int64_t>()) : std::nullopt;
    // Both are read before the updates below, which change the values they are taken from.
    const bool wasPrivate = state().privacyOn;
    const bool wasSelf = showSelfChats();
    // 2 turns privacy on and hides the menu. 1 turns it off and shows the menu even when the class
    // record's status is "2".
    if (value == 1 || value == 2) {
        update([&](LiveChatState& s) {
            s.privacyOn = value == 2;
            s.showDropdown = value != 2;
            if (value == 1 && wasPrivate) s.selectedOption = kSelf;
        });
        if (value == 2 && !wasSelf) {
            // Must precede onDropdownChange, which reopens the admin listener from this time.
            // Switched to private in "All Chats" at time T, the panel then shows only admin
            // messages from T on.
            m_selfChatsInitializationTime = now();
            update([](LiveChatState& s) { s.selectedOption = kSelf; });
            onDropdownChange();
        }
    } else {
        // With no usable value privacy is off, and the menu follows the class record again.
        update([&](LiveChatState& s) {
            s.privacyOn = false;
            s.showDropdown = m_options.chatStatus != u"2";
        });
        if (wasPrivate && !wasSelf) {
            update([](LiveChatState& s) { s.selectedOption = kSelf; });
            onDropdownChange();
        }
    }
    // The visible list depends on the privacy flag.
    if (m_listening || !m_local.empty()) emitCombinedMessages();
}

void LiveChatBloc::onPinned(const platform::DataSnapshot& snapshot) {
    std::vector<LiveCommentModel> pinned = readMessages(snapshot.value());
    std::erase_if(pinned, [](const LiveCommentModel& m) { return m.pinstatus != "1"; });
    std::optional<LiveCommentModel> newest;
    for (const LiveCommentModel& message : pinned)
        if (!newest || message.postedAtMillis() > newest->postedAtMillis()) newest = message;
    // With nothing pinned `newest` is empty, which removes the earlier pin from the panel.
    update([&](LiveChatState& s) { s.pinned = newest; });
}

LiveCommentModel LiveChatBloc::newMessage(const QString& text) const {
    LiveCommentModel message;
    message.pinstatus = "0";
    // A placeholder the server fills in, not a time; a copy kept on the device needs its own time
    // for sorting.
    message.postedAt = platform::ServerValue::timestamp();
    message.userComment = text.toStdString();
    message.userFlag = "0";
    try {
        // Read again for each message and not taken from `m_userId`, which is set only once at
        // construction.
        const SignInData user = m_database.user();
        message.userId = user.userid;
        message.userName = user.name;
    } catch (const std::exception&) {
        // Sent without a sender, the database refuses it and the message is marked failed.
    }
    message.userTime = QTime::currentTime().toString(u"h:mm AP"_qs).toStdString();
    return message;
}

// Both arguments are taken by value because they are used again after the wait for the database.
QCoro::Task<> LiveChatBloc::send(LiveCommentModel message, std::optional<LiveCommentModel> localCopy) {
    bool failed = false;
    try {
        // An empty sender takes the same path as a failed write, without calling the database.
        if (message.userId.empty()) throw std::runtime_error("no signed-in user");
        co_await m_database.sendLiveClassComment(m_options.chatKey, message);
    } catch (const std::exception&) {
        failed = true;
    }
    // A successful send leaves the device's copy untouched. After closing, a failure is no longer
    // recorded.
    if (!failed || isClosed()) co_return;
    // Searched by value, since `m_local` may have been reloaded or trimmed during the wait. Going
    // from the back, the newest equal copy is the one marked.
    const auto kept =
        localCopy ? std::find_if(m_local.rbegin(), m_local.rend(),
                                 [&](const LiveCommentModel& m) { return sameMessage(m, *localCopy); })
                  : m_local.rend();
    if (kept != m_local.rend()) {
        kept->sendFailed = true;
    } else {
        // "All Chats" keeps no copy of a sent message; a failed one is kept to be sent again.
        LiveCommentModel failedCopy = message;
        // Replaces the server placeholder with a real time, so the copy can be sorted and later
        // matched for a resend.
        failedCopy.postedAt = now();
        failedCopy.sendFailed = true;
        m_local.push_back(failedCopy);
    }
    // Saved with the mark, so a failed message can still be resent after the panel is made anew.
    saveLocalUserMessages();
    emitCombinedMessages();
}

}  // namespace app
