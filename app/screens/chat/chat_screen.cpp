#include "app/screens/chat/chat_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/blocs/chat/chat_days.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/chat/chat_input_field.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/ui/custom_scaffold.h"

namespace app {

ChatScreen::ChatScreen(bool showAppBar, FirebaseHelper database, ChatInputBloc::Options input,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"ChatScreen"_qs);
    m_bloc = std::make_shared<HelpChatBloc>(database);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list = new ChatMessageList(ChatBubbleSelector::context(false, std::nullopt), body);
    column->addWidget(m_list, 1);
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

    connect(m_list, &ChatMessageList::scrolled, this, [this] {
        const HelpChatState& state = m_bloc->state();
        if (!m_placed || state.loadingOlder || state.startReached) return;
        if (m_list->offsetFromOldest() <= 0) m_bloc->add(LoadOlderHelpMessages{});
    });
    connect(m_input, &ChatInputField::sent, this, [this] { m_list->scrollToNewest(true); });
    m_subscription = m_bloc->listen([this](const HelpChatState& state) { apply(state); });
    apply(m_bloc->state());
}

ChatScreen::~ChatScreen() {
    m_subscription.reset();
    m_bloc->close();
}

void ChatScreen::apply(const HelpChatState& state) {
    const bool near = shouldAutoScrollToNewest(m_list->offsetFromNewest());
    m_list->setLoadingOlder(state.loadingOlder);
    m_list->setMessages(state.messages);
    if (state.initialLoadDone && !m_placed) {
        m_list->scrollToNewest(false);
        m_placed = true;
    }
    if (state.arrivals != m_arrivals) {
        m_arrivals = state.arrivals;
        // After the new rows are laid out.
        if (near) QTimer::singleShot(0, m_list, [list = m_list] { list->scrollToNewest(true); });
    }
    if (state.noticeSerial != m_noticeSerial) {
        m_noticeSerial = state.noticeSerial;
        if (isVisible()) UIHelper::showMessage(this, state.notice);
    }
}

void ChatScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_paused) {
        m_paused = false;
        m_bloc->add(HelpChatResumed{});
    }
}

void ChatScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!m_paused) {
        m_paused = true;
        m_bloc->add(HelpChatPaused{});
    }
}

}  // namespace app
