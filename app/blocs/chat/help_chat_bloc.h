#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/timer_seam.h"
#include "app/blocs/chat/chat_message_window.h"
#include "app/blocs/chat/help_chat_state.h"
#include "app/firebase/firebase_helper.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// One open help chat: the user-details node, the first page (the last 100, or the welcome message
// alone), older pages of 50, and the live window of the last 100 merged in. Made by its screen
// (held by a shared_ptr) and closed with it; always on the institute's own database.
class HelpChatBloc : public platform::Bloc<HelpChatEvent, HelpChatState> {
public:
    static constexpr std::chrono::milliseconds kRetryDelay{5000};

    // `now`: milliseconds since the epoch, the wall clock unless a test gives its own.
    explicit HelpChatBloc(FirebaseHelper database = FirebaseHelper(), std::function<std::int64_t()> now = {});
    ~HelpChatBloc() override;
    void close() override;

    // The welcome message shown in an empty chat; never written.
    static ChatData adminMessage(std::int64_t nowMs);

private:
    QCoro::Task<> open();
    QCoro::Task<> loadOlder();
    void startRealTimeListener();
    void onWindow(const platform::DataSnapshot& snapshot);
    void publish(const std::function<void(HelpChatState&)>& change);

    FirebaseHelper m_database;
    std::function<std::int64_t()> m_now;
    std::string m_userId;
    ChatMessageWindow m_window;
    std::optional<std::int64_t> m_cursor;  // "postedAt" of the oldest loaded message
    bool m_paused = false;
    platform::Subscription m_live;
    TimerSeam m_retry;
};

}  // namespace app
