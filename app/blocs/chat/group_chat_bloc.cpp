/*
 * Runs one open chat room: a first page, older pages on request, and live subscriptions for new
 * messages and the pinned one. Messages gather in m_window, and publish() copies that list into
 * the state, so the window has to be changed before publishing. The constructor queues the opening
 * event; open() fills the window and then starts the live listener, which continues from the
 * newest message held. A room may be closed while a request runs, so isClosed() is checked after
 * each await.
 */
#include "app/blocs/chat/group_chat_bloc.h"

#include "platform/cloud/database_error.h"

namespace app {

// Fractions are cut (1700.9 gives 1700) and text is trimmed before parsing, so " 1700 " gives
// 1700, while "12.5" gives 0.
std::int64_t pinnedPostedAt(const PinnedComment& pinned) {
    const nlohmann::ordered_json& value = pinned.postedAt;
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return static_cast<std::int64_t>(value.get<double>());
    if (!value.is_string()) return 0;
    bool ok = false;
    const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

GroupChatBloc::GroupChatBloc(bool isFolderCourse, QString roomId, FirebaseHelper database)
    : Bloc(GroupChatState{}),
      m_isFolderCourse(isFolderCourse),
      m_roomId(std::move(roomId)),
      m_database(std::move(database)) {
    on<OpenGroupChat>([this](const OpenGroupChat&, Emit) -> QCoro::Task<> {
        try {
            co_await open();
        } catch (const std::exception& e) {
            if (!isClosed()) fail(QString::fromUtf8(e.what()));
        }
    });
    on<LoadOlderRoomMessages>([this](const LoadOlderRoomMessages&, Emit) -> QCoro::Task<> {
        try {
            co_await loadOlder();
        } catch (const std::exception& e) {
            if (isClosed()) co_return;
            // The flag has to come down here: left up, the guard in loadOlder() would refuse all
            // later pages.
            publish([](GroupChatState& s) { s.loadingOlder = false; });
            fail(QString::fromUtf8(e.what()));
        }
    });
    // Added last, when the handler that receives it is already registered.
    add(OpenGroupChat{});
}

GroupChatBloc::~GroupChatBloc() = default;

void GroupChatBloc::close() {
    // Timer and subscriptions go before the base closes, so that none of them is left to call into
    // a closed bloc.
    m_retry.stop();
    m_live.reset();
    m_pinned.reset();
    Bloc::close();
}

void GroupChatBloc::publish(const std::function<void(GroupChatState&)>& change) {
    GroupChatState next = state();
    change(next);
    next.messages = m_window.list();
    emit(std::move(next));
}

void GroupChatBloc::fail(const QString& text) {
    publish([&](GroupChatState& s) {
        s.notice = text;
        // The serial is part of the state's comparison, so the same text twice in a row still
        // makes a different state.
        ++s.noticeSerial;
    });
}

QCoro::Task<> GroupChatBloc::open() {
    if (state().initialLoadDone) co_return;
    // Subscribed before the first page is awaited, so the card does not depend on how long that
    // page takes.
    m_pinned = m_database.groupChatPinnedMessageStream(m_isFolderCourse, m_roomId)
                   .onValue([this](const platform::DataSnapshot& snapshot) { onPinned(snapshot); },
                            [](const platform::DatabaseError&) {});
    const platform::DataSnapshot first =
        co_await m_database.fetchGroupChatMessages(m_isFolderCourse, m_roomId, std::nullopt).get();
    if (isClosed()) co_return;
    m_window.reset(FirebaseHelper::readChatMessages(first));
    publish([](GroupChatState& s) { s.initialLoadDone = true; });
    // Comes after the window is filled, because newest() sets where the live query begins.
    startRealTimeListener();
}

QCoro::Task<> GroupChatBloc::loadOlder() {
    const std::optional<std::int64_t> oldest = m_window.oldest();
    if (state().loadingOlder || !oldest) co_return;
    // Raised before the await, so another scroll event arriving meanwhile stops at the guard
    // above.
    publish([](GroupChatState& s) { s.loadingOlder = true; });
    const platform::DataSnapshot page =
        co_await m_database.fetchGroupChatMessages(m_isFolderCourse, m_roomId, oldest).get();
    if (isClosed()) co_return;
    // An empty page changes nothing: a later scroll asks again.
    m_window.prepend(FirebaseHelper::readChatMessages(page));
    publish([](GroupChatState& s) { s.loadingOlder = false; });
}

void GroupChatBloc::startRealTimeListener() {
    if (isClosed()) return;
    m_retry.stop();
    m_live = m_database.groupChatRealTimeMessagesStream(m_isFolderCourse, m_roomId, m_window.newest())
                 .onChildAdded(
                     [this](const platform::DatabaseEvent& event) {
                         ++m_liveChildrenRead;
                         std::optional<ChatData> message = ChatData::fromRTDB(event.snapshot.value());
                         // An unreadable child, or one that adds nothing to the window, leaves the
                         // state alone and sets off no auto-scroll check.
                         if (!message || m_window.merge({std::move(*message)}) == 0) return;
                         publish([](GroupChatState& s) { ++s.arrivals; });
                     },
                     [this](const platform::DatabaseError&) {
                         publish([](GroupChatState& s) { s.listening = false; });
                         // From the newest message held: nothing is missed, nothing doubled.
                         m_retry.startSingleShot(kRetryDelay, [this] { startRealTimeListener(); });
                     });
    publish([](GroupChatState& s) { s.listening = true; });
}

void GroupChatBloc::onPinned(const platform::DataSnapshot& snapshot) {
    std::optional<PinnedComment> pinned;
    const std::vector<platform::DataSnapshot> children = snapshot.children();
    // Without children `pinned` stays empty, which also removes a card shown earlier.
    if (!children.empty()) {
        try {
            pinned = PinnedComment::fromJson(children.front().value());
        } catch (const std::exception&) {
            // A pinned node that is no message shows no card.
        }
    }
    publish([&](GroupChatState& s) { s.pinned = std::move(pinned); });
}

}  // namespace app
