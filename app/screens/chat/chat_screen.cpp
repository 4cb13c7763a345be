/*
 * Puts a message list above an input row in a scaffold and connects them to a HelpChatBloc. States
 * flow from the machine into the list's draw(); the list asks the machine for older pages when
 * scrolled to its oldest end, and hiding or showing the screen pauses or resumes it. The input row
 * runs its own machine.
 */
#include "app/screens/chat/chat_screen.h"

#include <QVBoxLayout>

#include "app/screens/chat/chat_input_field.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/ui/custom_scaffold.h"

namespace app {

ChatScreen::ChatScreen(bool showAppBar, FirebaseHelper database, ChatInputBloc::Options input,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"ChatScreen"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list = new ChatMessageList(ChatBubbleSelector::context(false, std::nullopt), body);
    column->addWidget(m_list, 1);
    // Replaces any target the caller put in the options.
    input.target = FirebaseHelper::ChatTarget{};
    m_input = new ChatInputField(std::move(input), database, body);
    column->addWidget(m_input);
    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = showAppBar;
    frame.title = u"Chats"_qs;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(frame, this));

    // The oldest end itself asks for the page before it.
    m_list->loadOlderWithin(0, [this] { m_bloc->add(LoadOlderHelpMessages{}); });
    // Scrolls from any position, unlike live arrivals, which the list follows only near the newest
    // end.
    connect(m_input, &ChatInputField::sent, this, [this] { m_list->scrollToNewest(true); });
    // Made last because the hold draws the current state at once, into a list that must exist.
    m_bloc = ChatMachineHold<HelpChatBloc>(
        std::make_shared<HelpChatBloc>(database), [this](const HelpChatState& state) {
            // Filled by position in ChatListState's order; startReached is negated to become
            // olderLeft.
            m_list->draw({state.messages, state.initialLoadDone, state.loadingOlder, !state.startReached,
                          state.arrivals, state.notice, state.noticeSerial});
        });
}

ChatScreen::~ChatScreen() = default;

void ChatScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_paused) {
        m_paused = false;
        m_bloc->add(HelpChatResumed{});
    }
}

// The flag pairs the events: repeated hides send one pause, and showEvent() resumes only after it.
void ChatScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!m_paused) {
        m_paused = true;
        m_bloc->add(HelpChatPaused{});
    }
}

}  // namespace app
