#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/chat/help_chat_bloc.h"
#include "app/blocs/chat/chat_input_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class ChatInputField;
class ChatMessageList;

// The help chat with the institute's admins: the day-grouped messages over HelpChatBloc, older
// pages when scrolled to the oldest end, and the input row. Hidden or minimised, it tells the
// machine, which stops following the chat until it is shown again.
class ChatScreen : public QWidget {
    Q_OBJECT
public:
    ChatScreen(bool showAppBar, FirebaseHelper database = FirebaseHelper(), ChatInputBloc::Options input = {},
               QWidget* parent = nullptr);
    ~ChatScreen() override;

    HelpChatBloc* bloc() const { return m_bloc.get(); }
    ChatMessageList* list() const { return m_list; }
    ChatInputField* input() const { return m_input; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply(const HelpChatState& state);

    std::shared_ptr<HelpChatBloc> m_bloc;
    platform::Subscription m_subscription;
    ChatMessageList* m_list = nullptr;
    ChatInputField* m_input = nullptr;
    bool m_placed = false;  // the first page was brought to its newest end
    bool m_paused = false;
    std::uint64_t m_arrivals = 0;
    std::uint64_t m_noticeSerial = 0;
};

}  // namespace app
