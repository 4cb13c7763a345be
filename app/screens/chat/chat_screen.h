#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/chat/help_chat_bloc.h"
#include "app/blocs/chat/chat_input_bloc.h"
#include "app/screens/chat/chat_machine_hold.h"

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
    ChatMessageList* m_list = nullptr;
    ChatInputField* m_input = nullptr;
    ChatMachineHold<HelpChatBloc> m_bloc;
    bool m_paused = false;
};

}  // namespace app
