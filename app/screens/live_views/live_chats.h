#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QWidget>

#include "app/blocs/live/live_chat_bloc.h"
#include "app/models/live_video_player_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace app {

class GrowingTextInput;
class Poll;
class PollLeaderBoard;

// The line under the panel's header while "Self Chats" is chosen.
inline constexpr const char* kSelfChatsNote = "  Admin's and self chats are visble";

// One chat message: an admin's in light green with its links open to a tap, a student's folded
// after five lines with "read more".
class CommentCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFoldedLines = 5;

    CommentCard(LiveCommentModel message, bool pinned, bool overlay, std::function<void()> onRetry = {},
                QWidget* parent = nullptr);

    // The fill: light green for an admin, else near-black over the player or white beside it;
    // half opaque over the player.
    static QColor tileColor(const LiveCommentModel& message, bool overlay);
    // An admin's text with its web links and e-mail addresses as links (the rest escaped).
    static QString linkedText(const QString& text);
    // The sender as shown: "Admin" for an admin, else the name with each word capitalised.
    static QString senderName(const LiveCommentModel& message);
    // How many lines `text` takes at `width` in `font`.
    static int lineCount(const QString& text, const QFont& font, int width);

    bool isFolded() const { return m_folded; }
    // The body's lines shown now (all of them while unfolded).
    int shownLines() const;
    QLabel* body() const { return m_body; }
    void setFolded(bool folded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refold();

    LiveCommentModel m_message;
    QLabel* m_body = nullptr;
    QLabel* m_toggle = nullptr;
    bool m_folded = true;
};

// A live class's chat: beside the player (panel) or as a toggle over it (overlay). The panel has
// its title, the leaderboard link, the mode menu (locked while private), the poll, the line that
// says what "Self Chats" shows, the pinned message, the messages and the send row; the overlay
// only the menu, the messages and the send row. All drawn from the class's LiveChatBloc.
class LiveChats : public QWidget {
    Q_OBJECT
public:
    struct Params {
        LiveVideoPlayerModel liveModel;
        std::optional<QString> chatKey;  // else the class's recordingSchedule
        bool overlay = false;
        Qt::Alignment alignment = Qt::AlignTop | Qt::AlignLeft;
    };
    explicit LiveChats(Params params, FirebaseHelper database = FirebaseHelper(), QWidget* parent = nullptr);
    ~LiveChats() override;

    QString chatKey() const { return m_chatKey; }
    const LiveChatState& state() const { return m_bloc->state(); }
    LiveChatBloc* bloc() const { return m_bloc.get(); }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    static constexpr int kInputMaxHeight = 300;

    QComboBox* modeMenu() const { return m_mode; }
    GrowingTextInput* input() const { return m_input; }
    QPushButton* sendButton() const { return m_send; }
    // The input and its button; hidden while the chat is disabled.
    QWidget* sendRow() const { return m_sendRow; }
    QLabel* disabledNote() const { return m_disabled; }
    QWidget* pinnedArea() const { return m_pinned; }
    QScrollArea* messageScroll() const { return m_scroll; }
    QToolButton* scrollToEndButton() const { return m_toEnd; }
    std::vector<CommentCard*> cards() const;

private:
    void apply(const LiveChatState& state);
    void send();
    void scrollToEnd();

    Params m_params;
    QString m_chatKey;
    std::shared_ptr<LiveChatBloc> m_bloc;
    platform::Subscription m_subscription;
    bool m_open = false;
    QPushButton* m_toggle = nullptr;
    QWidget* m_content = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_selfNote = nullptr;  // the panel's only
    bool m_toEndPending = false;    // new messages: to the end once the list has grown
    QLabel* m_disabled = nullptr;
    QWidget* m_pinned = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolButton* m_toEnd = nullptr;
    QWidget* m_sendRow = nullptr;
    GrowingTextInput* m_input = nullptr;
    QPushButton* m_send = nullptr;
    std::uint64_t m_noticeSerial = 0;
    std::vector<LiveCommentModel> m_shown;
    std::optional<LiveCommentModel> m_shownPinned;
};

}  // namespace app
