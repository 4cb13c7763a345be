#pragma once

#include <QDate>
#include <QScrollArea>
#include <memory>
#include <vector>

#include "app/blocs/chat/chat_message_window.h"
#include "app/screens/chat/chat_bubbles.h"

class QLabel;
class QVBoxLayout;
class QPropertyAnimation;

namespace app {

// The messages of a chat, oldest at the top, grouped under day separators, with a loader above
// them while an older page is on its way. Offsets are counted from the newest end (0 = the
// bottom), as the chat screens reason about them.
class ChatMessageList : public QScrollArea {
    Q_OBJECT
public:
    explicit ChatMessageList(ChatBubbleSelector::Context context, QWidget* parent = nullptr);

    // Shows `messages` (oldest first). New messages at the end are added to what is shown; an
    // older page or any other change redraws the list and keeps the reader's distance from the
    // newest end.
    void setMessages(const ChatMessageWindow::List& messages);
    void setLoadingOlder(bool loading);
    void setContext(ChatBubbleSelector::Context context);

    double offsetFromNewest() const;
    double offsetFromOldest() const;
    // Brings the newest message into view, in 300 ms easing out when animated.
    void scrollToNewest(bool animated);
    // The reader scrolled to `offset` from the oldest end.
    void scrollToOldest();

    std::vector<ChatBubbleSelector*> bubbles() const;
    std::vector<QLabel*> daySeparators() const;
    QWidget* loader() const { return m_loader; }

Q_SIGNALS:
    // The position changed (by the reader or by the list).
    void scrolled();

private:
    void rebuild();
    void append(std::size_t from);
    void prepend(std::size_t count);
    QLabel* daySeparator(const QDate& day);
    void addDayIfNew(const ChatData& message);

    ChatBubbleSelector::Context m_context;
    ChatMessageWindow::List m_messages = std::make_shared<const std::vector<ChatData>>();
    QWidget* m_column = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_loader = nullptr;
    QDate m_lastDay;
    QPropertyAnimation* m_animation = nullptr;
    int m_fromNewest = 0;
    bool m_adjusting = false;
};

}  // namespace app
