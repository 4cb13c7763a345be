#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/blocs/comments/comment_blocs.h"
#include "app/screens/routes/comments_routes.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QScrollArea;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace app {

class LazyListView;

// A comment: the avatar letter, the capitalised name and "hh:mm AM", the text, and (with the reply
// entry) "Reply" with the count of replies; a tap then opens the comment's replies.
class CommonCommentCard : public QWidget {
    Q_OBJECT
public:
    // `threads`: where the reply screen reads and writes.
    CommonCommentCard(CommonCommentData comment, QString title, CommentThread thread, bool showReplyEntry,
                      CommentThreads threads = CommentThreads(), QWidget* parent = nullptr);

    // The upper-case first letter of the trimmed name ("" without a name).
    static QString avatarLetter(const std::optional<std::string>& name);
    // Each blank-separated word with an upper-case first letter and the rest in lower case.
    static QString shownName(const std::optional<std::string>& name);
    // "hh:mm AP" of the local time; "" without a time.
    static QString timeText(const std::optional<std::int64_t>& postedAt);

    QString repliesText() const;
    QPushButton* replyButton() const { return m_reply; }
    void openReplies();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CommentThreads m_threads;
    CommonCommentData m_comment;
    QString m_title;
    CommentThread m_thread;
    bool m_showReplyEntry;
    QPushButton* m_reply = nullptr;
    QLabel* m_count = nullptr;
};

// A reply, indented under its comment.
class CommonCommentReplyCard : public QWidget {
    Q_OBJECT
public:
    explicit CommonCommentReplyCard(const CommonCommentReply& reply, QWidget* parent = nullptr);
};

// The comments of a recorded video or feed post: embedded under a player (with "View all") or
// full screen (every comment). In review mode it takes no space and reads nothing.
class CommonCommentsScreen : public QWidget {
    Q_OBJECT
public:
    using Params = CommonCommentsRoute;

    explicit CommonCommentsScreen(Params params, CommentThreads threads = CommentThreads(),
                                  QWidget* parent = nullptr);
    ~CommonCommentsScreen() override;

    CommonCommentsBloc* bloc() const { return m_bloc.get(); }
    const std::vector<CommonCommentData>& shown() const { return m_shown; }
    std::vector<CommonCommentCard*> cards() const;
    QLineEdit* input() const { return m_input; }
    QToolButton* sendButton() const { return m_send; }
    QPushButton* viewAllButton() const { return m_viewAll; }
    LazyListView* list() const { return m_list; }
    void send();

private:
    void apply(const comments::CommonCommentsState& state);
    void showList(std::vector<CommonCommentData> comments);

    Params m_params;
    CommentThreads m_threads;
    std::shared_ptr<CommonCommentsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_listHolder = nullptr;
    LazyListView* m_list = nullptr;
    QLineEdit* m_input = nullptr;
    QToolButton* m_send = nullptr;
    QPushButton* m_viewAll = nullptr;
    std::vector<CommonCommentData> m_shown;
    bool m_sending = false;
};

// One comment with its replies and a field to add one.
class CommonCommentReplyWidget : public QWidget {
    Q_OBJECT
public:
    CommonCommentReplyWidget(QString title, CommonCommentData comment, CommentThread thread,
                             CommentThreads threads = CommentThreads(), QWidget* parent = nullptr);
    ~CommonCommentReplyWidget() override;

    CommentRepliesBloc* bloc() const { return m_bloc.get(); }
    const std::vector<CommonCommentReply>& shown() const { return m_shown; }
    std::vector<CommonCommentReplyCard*> cards() const;
    QLineEdit* input() const { return m_input; }
    QToolButton* sendButton() const { return m_send; }
    // What the next reply's index is sent as: the number of replies shown.
    QString replyIndex() const { return QString::number(m_shown.size()); }
    void send();

private:
    void apply(const comments::CommentRepliesState& state);

    QString m_title;
    CommonCommentData m_comment;
    CommentThread m_thread;
    std::shared_ptr<CommentRepliesBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_replies = nullptr;
    QVBoxLayout* m_replyColumn = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_input = nullptr;
    QToolButton* m_send = nullptr;
    std::vector<CommonCommentReply> m_shown;
    bool m_sending = false;
};

}  // namespace app
