/*
 * Runs one help chat: it loads the first page, pages backwards from a cursor, and merges a live
 * window of recent messages into m_window. publish() puts the window's list into each new state,
 * so the window is changed first and published after. Listening depends on the chat being open,
 * not paused, and past its first load; startRealTimeListener() checks all of this itself, so
 * open(), resume and the retry timer can call it at any moment.
 */
#include "app/blocs/chat/help_chat_bloc.h"

#include <QDateTime>

#include "app/flavors/flavor_config.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/database_error.h"

namespace app {

ChatData HelpChatBloc::adminMessage(std::int64_t nowMs) {
    ChatData welcome;
    welcome.userId = "-1";
    welcome.userName = "Admin";
    welcome.userComment = FlavorConfig::instance().customHelpChatMessage.toStdString();
    welcome.readStatus = "0";
    welcome.postedAt = nowMs;
    return welcome;
}

HelpChatBloc::HelpChatBloc(FirebaseHelper database, std::function<std::int64_t()> now)
    : Bloc(HelpChatState{}), m_database(std::move(database)), m_now(std::move(now)) {
    if (!m_now) m_now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    on<OpenHelpChat>([this](const OpenHelpChat&, Emit) -> QCoro::Task<> {
        try {
            co_await open();
        } catch (const std::exception& e) {
            if (isClosed()) co_return;
            const QString text = QString::fromUtf8(e.what());
            publish([&](HelpChatState& s) {
                s.notice = text;
                ++s.noticeSerial;
            });
        }
    });
    // No try block is needed here, as loadOlder() catches its own failures to lower its loading
    // flag.
    on<LoadOlderHelpMessages>(
        [this](const LoadOlderHelpMessages&, Emit) -> QCoro::Task<> { co_await loadOlder(); });
    on<HelpChatPaused>([this](const HelpChatPaused&, Emit) {
        // The flag outlives this handler: if the first page arrives during the pause, open() still
        // calls the listener, which then declines to start.
        m_paused = true;
        m_retry.stop();
        m_live.reset();
        publish([](HelpChatState& s) { s.listening = false; });
    });
    on<HelpChatResumed>([this](const HelpChatResumed&, Emit) {
        m_paused = false;
        m_live.reset();
        // Resuming before the first page is in does nothing yet; open() starts the listener once
        // it is.
        startRealTimeListener();
    });
    add(OpenHelpChat{});
}

HelpChatBloc::~HelpChatBloc() = default;

void HelpChatBloc::close() {
    m_retry.stop();
    m_live.reset();
    Bloc::close();
}

void HelpChatBloc::publish(const std::function<void(HelpChatState&)>& change) {
    HelpChatState next = state();
    change(next);
    next.messages = m_window.list();
    emit(std::move(next));
}

QCoro::Task<> HelpChatBloc::open() {
    if (state().initialLoadDone) co_return;
    m_userId = m_database.user().userid;
    // Not waited for: the chat does not depend on it.
    platform::fireAndForget(m_database.setUserDetails(), u"Writing the help chat's user details"_qs);
    const platform::DataSnapshot first =
        co_await m_database.chatStream(QString::fromStdString(m_userId)).get();
    if (isClosed()) co_return;
    std::vector<ChatData> messages = FirebaseHelper::readChatMessages(first);
    if (messages.empty()) {
        // The welcome message sets no cursor, so loadOlder() has nothing to page back from and
        // returns at once.
        m_window.reset({adminMessage(m_now())});
    } else {
        // Lists run oldest first, so the front message marks where the next older page begins.
        m_cursor = messages.front().postedAt;
        m_window.reset(std::move(messages));
    }
    // Published before the listener starts, because the listener refuses to run until
    // initialLoadDone is set.
    publish([](HelpChatState& s) { s.initialLoadDone = true; });
    startRealTimeListener();
}

QCoro::Task<> HelpChatBloc::loadOlder() {
    const HelpChatState& now = state();
    // Three reasons to ask for nothing: a page is on its way, the start was reached, or no stored
    // message was loaded.
    if (now.loadingOlder || now.startReached || !m_cursor) co_return;
    publish([](HelpChatState& s) { s.loadingOlder = true; });
    try {
        const platform::DataSnapshot page =
            co_await m_database.chatStream(QString::fromStdString(m_userId), m_cursor).get();
        if (isClosed()) co_return;
        std::vector<ChatData> older = FirebaseHelper::readChatMessages(page);
        if (older.empty()) {
            publish([](HelpChatState& s) {
                // This flag is not lowered again, so further scrolling sends no more requests.
                s.startReached = true;
                s.loadingOlder = false;
            });
            co_return;
        }
        // Moves back page by page: with the cursor at 900 and a page holding 400 to 850, the next
        // request starts from 400. A failed request leaves it in place, so the same page can be
        // asked for again.
        m_cursor = older.front().postedAt;
        m_window.prepend(std::move(older));
        publish([](HelpChatState& s) { s.loadingOlder = false; });
    } catch (const std::exception& e) {
        if (isClosed()) co_return;
        const QString text = QString::fromUtf8(e.what());
        publish([&](HelpChatState& s) {
            s.loadingOlder = false;
            s.notice = text;
            ++s.noticeSerial;
        });
    }
}

void HelpChatBloc::startRealTimeListener() {
    if (isClosed() || m_paused || m_userId.empty() || !state().initialLoadDone) return;
    m_retry.stop();
    // Each event carries the whole window, not just what is new; onWindow() leaves it to merge()
    // to sort that out.
    m_live = m_database.chatStream(QString::fromStdString(m_userId))
                 .onValue([this](const platform::DataSnapshot& snapshot) { onWindow(snapshot); },
                          [this](const platform::DatabaseError&) {
                              publish([](HelpChatState& s) { s.listening = false; });
                              // Tried again while the chat is open and shown.
                              m_retry.startSingleShot(kRetryDelay, [this] { startRealTimeListener(); });
                          });
    publish([](HelpChatState& s) { s.listening = true; });
}

void HelpChatBloc::onWindow(const platform::DataSnapshot& snapshot) {
    // An empty chat has no node, and returning here keeps the welcome message on screen.
    if (!snapshot.exists()) return;
    // A window that merely repeats loaded messages adds none and publishes nothing. Otherwise
    // arrivals rises by one per event, even if three messages came together.
    if (m_window.merge(FirebaseHelper::readChatMessages(snapshot)) == 0) return;
    publish([](HelpChatState& s) { ++s.arrivals; });
}

}  // namespace app
