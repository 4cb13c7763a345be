#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/blocs/chat/chat_message_window.h"
#include "app/screens/chat/chat_bubbles.h"
#include "app/ui/lazy_list_view.h"

class QLabel;
class QPropertyAnimation;

namespace app {

// What a chat machine's state says to its message list.
struct ChatListState {
    ChatMessageWindow::List messages;  // oldest first
    bool initialLoadDone = false;
    bool loadingOlder = false;
    bool olderLeft = true;       // an older page may still come
    std::uint64_t arrivals = 0;  // raised when live messages were added
    QString notice;              // a failure for the student; the serial tells repeats apart
    std::uint64_t noticeSerial = 0;
};

// The messages of a chat, oldest at the top, grouped under day separators, with a loader above
// them while an older page is on its way; a chat shorter than the view sits at its bottom. Only
// the rows in view are made: a row that leaves the view takes the next message of its kind that
// comes in. Offsets are counted from the newest end (0 = the bottom), as the chat screens reason
// about them.
class ChatMessageList : public LazyListView {
    Q_OBJECT
public:
    explicit ChatMessageList(ChatBubbleSelector::Context context, QWidget* parent = nullptr);

    // Shows `messages` (oldest first). New messages at the end are added to what is shown; an
    // older page or any other change redraws the list and keeps the reader's distance from the
    // newest end.
    void setMessages(const ChatMessageWindow::List& messages);
    void setLoadingOlder(bool loading);
    void setContext(ChatBubbleSelector::Context context);

    // Draws a machine's state: the messages and the loader, the first page brought to its newest
    // end, new live messages followed only by a reader near the newest end, and a new notice
    // shown while the list is on screen.
    void draw(const ChatListState& state);
    // Asks for an older page through `load` when the reader comes within `reach` of the oldest
    // end, once the first page is in, while none is on its way and one may be left.
    void loadOlderWithin(double reach, std::function<void()> load);

    double offsetFromNewest() const;
    double offsetFromOldest() const;
    // Brings the newest message into view, in 300 ms easing out when animated.
    void scrollToNewest(bool animated);
    // The reader scrolled to `offset` from the oldest end.
    void scrollToOldest();

    // The bubbles and day separators of the rows made for the view, top to bottom.
    std::vector<ChatBubbleSelector*> bubbles() const;
    std::vector<QLabel*> daySeparators() const;
    // The messages and day separators the list holds, in view or not.
    std::size_t messageCount() const;
    std::size_t dayCount() const;
    QWidget* loader() const;

Q_SIGNALS:
    // The position changed (by the reader or by the list).
    void scrolled();

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    // A row: message `message` of the list shown, or the separator of the day it starts.
    struct Row {
        int message = 0;
        bool day = false;
    };

    QWidget* buildRow(QWidget* parent, int position);
    int kindOf(int position) const;
    bool bindRow(QWidget* row, int position);
    QDate dayOf(std::size_t message) const;
    // Rows for messages [from, to) of the list shown, after a last day of `day`.
    std::vector<Row> rowsFor(std::size_t from, std::size_t to, QDate& day) const;
    void rebuild();
    void append(std::size_t from);
    void prepend(std::size_t count);

    ChatBubbleSelector::Context m_context;
    ChatListState m_shown;
    bool m_placed = false;  // the first page was brought to its newest end
    double m_olderReach = 0;
    std::function<void()> m_loadOlder;
    ChatMessageWindow::List m_messages = std::make_shared<const std::vector<ChatData>>();
    std::vector<Row> m_rows;
    QDate m_lastDay;
    QLabel* m_loader = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    int m_fromNewest = 0;
    bool m_adjusting = false;
    bool m_changing = false;  // the list's content is changing (not the rows' measures)
};

}  // namespace app
