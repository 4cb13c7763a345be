#pragma once

#include <chrono>
#include <cstdint>

#include <QString>

#include "app/base/timer_seam.h"
#include "app/blocs/chat/chat_message_window.h"
#include "app/blocs/chat/group_chat_state.h"
#include "app/firebase/firebase_helper.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// One open group-chat room: the last 20 messages, older pages of 20, every later message live and
// the pinned message. The live query has no limit, so it is followed by its added children: an
// event costs its own message, however long the room has been open. Made by its screen (held by
// a shared_ptr) and closed with it.
class GroupChatBloc : public platform::Bloc<GroupChatEvent, GroupChatState> {
public:
    static constexpr std::chrono::milliseconds kRetryDelay{5000};

    GroupChatBloc(bool isFolderCourse, QString roomId, FirebaseHelper database = FirebaseHelper());
    ~GroupChatBloc() override;
    void close() override;

    // Children read from live events so far (each event's own, never the whole room again).
    std::size_t liveChildrenRead() const { return m_liveChildrenRead; }

private:
    QCoro::Task<> open();
    QCoro::Task<> loadOlder();
    void startRealTimeListener();
    void onPinned(const platform::DataSnapshot& snapshot);
    void fail(const QString& text);
    void publish(const std::function<void(GroupChatState&)>& change);

    bool m_isFolderCourse;
    QString m_roomId;
    FirebaseHelper m_database;
    ChatMessageWindow m_window;
    std::size_t m_liveChildrenRead = 0;
    platform::Subscription m_live;
    platform::Subscription m_pinned;
    TimerSeam m_retry;
};

}  // namespace app
