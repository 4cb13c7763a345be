/*
 * Shows an item's comments and, on a second screen, the replies to one of them. Each screen owns a
 * machine: it subscribes, asks for a load, and redraws in apply() from the states that come back.
 * Sending only posts an event; the field is cleared when the machine reports the write. Both keep
 * m_sending so that apply() can tell a failed write, which leaves the list and the text alone,
 * from a failed load, which empties the list. The comment cards lead from the first screen to the
 * second and hand on the CommentThreads.
 */
#include "app/screens/comments/common_comments_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/routes/comments_routes.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/lazy_list_view.h"

namespace app {
namespace common_comments_screen {

const QColor kCommentsBackground(0xF5, 0xF5, 0xF5);

QString commentText(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

// The avatar, the name and the time of a comment or reply.
QHBoxLayout* commentAuthorRow(const std::optional<std::string>& name,
                              const std::optional<std::int64_t>& postedAt, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* avatar = new QLabel(CommonCommentCard::avatarLetter(name), parent);
    avatar->setObjectName(u"avatarLetter"_qs);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(28, 28);
    avatar->setStyleSheet(u"background: #424242; color: white; border-radius: 14px; font-weight: bold;"_qs);
    auto* shownName = new QLabel(CommonCommentCard::shownName(name), parent);
    shownName->setObjectName(u"commentName"_qs);
    shownName->setStyleSheet(u"font-weight: bold;"_qs);
    auto* time = new QLabel(CommonCommentCard::timeText(postedAt), parent);
    time->setObjectName(u"commentTime"_qs);
    time->setStyleSheet(u"color: #757575; font-size: 11px;"_qs);
    row->addWidget(avatar);
    row->addWidget(shownName);
    row->addWidget(time);
    row->addStretch(1);
    return row;
}

QLabel* commentBodyLabel(const std::optional<std::string>& text, QWidget* parent) {
    auto* body = new QLabel(commentText(text), parent);
    body->setObjectName(u"commentText"_qs);
    // Keeps the text literal: by default a QLabel would render a comment that looks like HTML as
    // rich text.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    return body;
}

// The field and its send icon.
QHBoxLayout* commentInputRow(const QString& hint, QLineEdit*& field, QToolButton*& send, QWidget* parent) {
    // `field` and `send` are references to the caller's pointers, so this call also sets its
    // m_input and m_send, which the screens connect afterwards.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 6, 10, 6);
    field = new QLineEdit(parent);
    field->setObjectName(u"commentInput"_qs);
    field->setPlaceholderText(hint);
    send = new QToolButton(parent);
    send->setObjectName(u"commentSend"_qs);
    const QPixmap icon = AssetHelper::pixmap(AssetHelper::send(), QSize(24, 24));
    // Without the picture the button would be blank, so a glyph takes its place.
    if (icon.isNull())
        send->setText(u"➤"_qs);
    else
        send->setIcon(QIcon(icon));
    send->setAutoRaise(true);
    row->addWidget(field, 1);
    row->addWidget(send);
    return row;
}

// Glides the bar from its present value to its minimum in half a second; with easing at both ends,
// a bar going from 900 to 0 passes 450 after 250 ms. The animation deletes itself when it stops,
// and as a child of `owner` it also goes if that is destroyed first.
void scrollCommentsToStart(QScrollBar* bar, QObject* owner) {
    auto* animation = new QPropertyAnimation(bar, "value", owner);
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->minimum());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace common_comments_screen

using namespace common_comments_screen;

// The comment card.

QString CommonCommentCard::avatarLetter(const std::optional<std::string>& name) {
    // Trimmed first, so "  maria" gives "M"; a missing or blank name gives an empty avatar.
    const QString trimmed = commentText(name).trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
}

QString CommonCommentCard::shownName(const std::optional<std::string>& name) {
    // Skipping empty parts drops doubled spaces, and each word is recased: "aNNA  de VRIES"
    // becomes "Anna De Vries".
    QStringList words = commentText(name).trimmed().split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

// The time is in milliseconds since the epoch and is shown as local clock time without the date:
// 15:05 reads "03:05 PM". A missing time gives an empty label.
QString CommonCommentCard::timeText(const std::optional<std::int64_t>& postedAt) {
    if (!postedAt) return {};
    return QDateTime::fromMSecsSinceEpoch(*postedAt).toString(u"hh:mm AP"_qs);
}

// The same card serves both screens. With showReplyEntry off it ends after the text, without Reply
// button, count or tap, so the card at the top of the reply screen cannot open that screen again.
CommonCommentCard::CommonCommentCard(CommonCommentData comment, QString title, CommentThread thread,
                                     bool showReplyEntry, CommentThreads threads, QWidget* parent)
    : QWidget(parent),
      m_threads(std::move(threads)),
      m_comment(std::move(comment)),
      m_title(std::move(title)),
      m_thread(std::move(thread)),
      m_showReplyEntry(showReplyEntry) {
    setObjectName(u"CommonCommentCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 5);
    auto* box = new QWidget(this);
    box->setObjectName(u"commentBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background to the box; a bare rule would also reach the
    // labels inside it.
    box->setStyleSheet(
        u"#commentBox { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->addLayout(commentAuthorRow(m_comment.userName, m_comment.postedAt, box));
    column->addWidget(commentBodyLabel(m_comment.userComment, box));
    if (!m_showReplyEntry) return;
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout;
    m_reply = new QPushButton(u"Reply"_qs, box);
    m_reply->setObjectName(u"replyButton"_qs);
    m_reply->setFlat(true);
    const QPixmap icon = AssetHelper::pixmap(AssetHelper::chatReply(), QSize(16, 16));
    if (!icon.isNull()) m_reply->setIcon(QIcon(icon));
    connect(m_reply, &QPushButton::clicked, this, &CommonCommentCard::openReplies);
    row->addWidget(m_reply);
    row->addStretch(1);
    // A comment without a reply list counts as 0, and 0 adds no label, so repliesText() is then
    // empty.
    const std::size_t count = m_comment.replies ? m_comment.replies->size() : 0;
    if (count > 0) {
        m_count = new QLabel(u"%1 replies"_qs.arg(count), box);
        m_count->setObjectName(u"replyCount"_qs);
        row->addWidget(m_count);
    }
    column->addLayout(row);
}

QString CommonCommentCard::repliesText() const { return m_count ? m_count->text() : QString(); }

void CommonCommentCard::openReplies() {
    if (!m_showReplyEntry) return;
    moveTo(this, new CommonCommentReplyWidget(m_title, m_comment, m_thread, m_threads));
}

// A tap on the card's text also opens the replies, because the labels pass mouse events up to it.
// A left click on the Reply button is used up by the button, so it opens only one screen.
void CommonCommentCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (m_showReplyEntry && event->button() == Qt::LeftButton) openReplies();
}

// The reply card.

CommonCommentReplyCard::CommonCommentReplyCard(const CommonCommentReply& reply, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"CommonCommentReplyCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 4, 10, 4);
    auto* box = new QWidget(this);
    box->setObjectName(u"replyBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#replyBox { background: #EEEEEE; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 6, 10, 6);
    column->addLayout(commentAuthorRow(reply.userName, reply.postedAt, box));
    column->addWidget(commentBodyLabel(reply.userComment, box));
}

// The comments panel.

CommonCommentsScreen::CommonCommentsScreen(Params params, CommentThreads threads, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_threads(std::move(threads)) {
    setObjectName(u"CommonCommentsScreen"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // In review mode the panel is not there at all.
    if (KitSettings::current().inReviewMode) {
        // Returning here leaves the field, the list and the machine uncreated. That is why the
        // destructor and send() test m_bloc and cards() tests m_list.
        setFixedHeight(0);
        hide();
        return;
    }
    auto* body = new QWidget;
    body->setObjectName(u"commentsBody"_qs);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_params.fullScreen) {
        auto* header = new QHBoxLayout;
        header->setContentsMargins(12, 6, 12, 0);
        auto* label = new QLabel(u"Comments"_qs, body);
        label->setObjectName(u"commentsHeader"_qs);
        label->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
        m_viewAll = new QPushButton(u"View all"_qs, body);
        m_viewAll->setObjectName(u"viewAll"_qs);
        m_viewAll->setFlat(true);
        // The new page gets this panel's parameters with fullScreen and loadAll switched on. It
        // has its own machine and list but is given the same CommentThreads.
        connect(m_viewAll, &QPushButton::clicked, this, [this] {
            Params all = m_params;
            all.fullScreen = true;
            all.loadAll = true;
            moveTo(this, new CommonCommentsScreen(all, m_threads));
        });
        header->addWidget(label);
        header->addStretch(1);
        header->addWidget(m_viewAll);
        column->addLayout(header);
    }
    // Holds the list's place above the input row, since showList() puts in a new list view each
    // time.
    m_listHolder = new QVBoxLayout;
    m_listHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_listHolder, 1);
    column->addLayout(commentInputRow(u"Add a comment"_qs, m_input, m_send, body));
    connect(m_send, &QToolButton::clicked, this, &CommonCommentsScreen::send);
    showList({});

    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = m_params.fullScreen;
    // The page "View all" opens says what it lists, as every page does.
    if (m_params.fullScreen) frame.title = u"Comments"_qs;
    frame.backgroundColor = kCommentsBackground;
    outer->addWidget(new CustomScaffold(frame, this));

    // The machine comes last because apply() uses the list and the field. Listening starts before
    // the load is added, so that none of its states are missed.
    m_bloc = std::make_shared<CommonCommentsBloc>(m_threads);
    m_subscription = m_bloc->listen([this](const comments::CommonCommentsState& state) { apply(state); });
    m_bloc->add(comments::LoadComments{m_params.itemId, m_params.folderWiseCourse, m_params.loadAll,
                                       m_params.feedPost});
}

CommonCommentsScreen::~CommonCommentsScreen() {
    // Unsubscribed before closing, so that no state sent during the close reaches a widget being
    // destroyed.
    m_subscription.reset();
    if (m_bloc) m_bloc->close();
}

// Blank text is dropped, but other text is sent as typed, untrimmed. m_sending is set before the
// event goes out so that apply() takes an error that follows as this comment's.
void CommonCommentsScreen::send() {
    if (!m_bloc) return;
    const QString text = m_input->text();
    if (text.trimmed().isEmpty()) return;
    m_sending = true;
    m_bloc->add(comments::AddComment{text, m_params.itemId, m_params.folderWiseCourse, m_params.feedPost});
}

void CommonCommentsScreen::showList(std::vector<CommonCommentData> comments) {
    // m_shown must be filled before the new list is made: the row builder looks comments up in it
    // by position whenever a row is built, and the row count is taken from it.
    m_shown = std::move(comments);
    if (m_list) {
        // deleteLater() waits for the event loop, so hiding takes the old list off the screen now.
        m_list->hide();
        m_list->deleteLater();
    }
    const CommentThread thread{m_params.itemId, m_params.folderWiseCourse, m_params.feedPost};
    m_list = new LazyListView(
        [this, thread](QWidget* parent, int position) -> QWidget* {
            return new CommonCommentCard(m_shown[static_cast<std::size_t>(position)], m_params.title, thread,
                                         true, m_threads, parent);
        },
        static_cast<int>(m_shown.size()));
    m_list->setObjectName(u"commentList"_qs);
    m_listHolder->addWidget(m_list, 1);
}

// Only a Loaded state brings comments in. Loading and a failed load draw an empty list, while
// CommentAdded changes no rows: it clears the field and scrolls up.
void CommonCommentsScreen::apply(const comments::CommonCommentsState& state) {
    if (const auto* loaded = std::get_if<comments::CommonCommentsLoaded>(&state)) {
        showList(loaded->comments);
    } else if (std::holds_alternative<comments::CommonCommentsLoading>(state)) {
        showList({});
    } else if (const auto* error = std::get_if<comments::CommonCommentsError>(&state)) {
        if (m_sending) {
            // A comment that was not written: its text stays in the field.
            m_sending = false;
            UIHelper::showMessage(this, error->message);
        } else {
            showList({});
        }
    } else if (std::holds_alternative<comments::CommentAdded>(state)) {
        m_sending = false;
        m_input->clear();
        // The list view owns the animation, so one still running ends if showList() replaces that
        // view.
        if (m_list) scrollCommentsToStart(m_list->scrollBar(), m_list);
    }
}

std::vector<CommonCommentCard*> CommonCommentsScreen::cards() const {
    std::vector<CommonCommentCard*> out;
    if (!m_list) return out;
    for (int i = 0; i < m_list->itemCount(); ++i)
        if (auto* card = qobject_cast<CommonCommentCard*>(m_list->rowWidget(i))) out.push_back(card);
    return out;
}

// The reply screen.

CommonCommentReplyWidget::CommonCommentReplyWidget(QString title, CommonCommentData comment,
                                                   CommentThread thread, CommentThreads threads,
                                                   QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_comment(std::move(comment)), m_thread(std::move(thread)) {
    setObjectName(u"CommonCommentReplyWidget"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(u"replyScroll"_qs);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 6, 0, 6);
    // Copies `threads`, which is moved into the machine further down, so this card must be made
    // before that.
    contentColumn->addWidget(new CommonCommentCard(m_comment, m_title, m_thread, false, threads, content));
    // The replies have a container of their own, so redrawing them leaves the comment card above
    // untouched.
    m_replies = new QWidget(content);
    m_replies->setObjectName(u"replyList"_qs);
    m_replyColumn = new QVBoxLayout(m_replies);
    m_replyColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(m_replies);
    contentColumn->addStretch(1);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);
    column->addLayout(commentInputRow(u"Add a reply"_qs, m_input, m_send, body));
    connect(m_send, &QToolButton::clicked, this, &CommonCommentReplyWidget::send);
    // A reply is one line: Return sends it as the arrow does (a comment's Return does not).
    connect(m_input, &QLineEdit::returnPressed, this, &CommonCommentReplyWidget::send);

    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = true;
    frame.title = u"Replies"_qs;
    frame.backgroundColor = kCommentsBackground;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(frame, this));

    m_bloc = std::make_shared<CommentRepliesBloc>(std::move(threads));
    m_subscription = m_bloc->listen([this](const comments::CommentRepliesState& state) { apply(state); });
    m_bloc->add(comments::LoadReplies{m_thread.itemId, m_thread.folderCourse, m_thread.feedPost,
                                      QString::fromStdString(m_comment.key)});
}

CommonCommentReplyWidget::~CommonCommentReplyWidget() {
    m_subscription.reset();
    m_bloc->close();
}

void CommonCommentReplyWidget::send() {
    const QString text = m_input->text();
    // The comment's key tells the machine which comment is answered, so with a blank one nothing
    // is sent and the text stays in the field.
    if (text.trimmed().isEmpty() || QString::fromStdString(m_comment.key).trimmed().isEmpty()) return;
    m_sending = true;
    m_bloc->add(comments::AddReply{text, m_thread.itemId, m_thread.folderCourse, m_thread.feedPost,
                                   QString::fromStdString(m_comment.key), replyIndex()});
}

void CommonCommentReplyWidget::apply(const comments::CommentRepliesState& state) {
    auto show = [this](std::vector<CommonCommentReply> replies) {
        m_shown = std::move(replies);
        // takeAt() hands over the layout item but not its widget, so each is disposed of
        // separately: the item at once, the card when control is back in the event loop. Hiding it
        // keeps old and new cards from showing together meanwhile.
        while (QLayoutItem* item = m_replyColumn->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        for (const CommonCommentReply& reply : m_shown)
            m_replyColumn->addWidget(new CommonCommentReplyCard(reply, m_replies));
    };
    if (const auto* loaded = std::get_if<comments::CommentRepliesLoaded>(&state)) {
        show(loaded->replies);
    } else if (std::holds_alternative<comments::CommentRepliesLoading>(state)) {
        show({});
    } else if (const auto* error = std::get_if<comments::CommentRepliesError>(&state)) {
        if (m_sending) {
            // A reply that was not written: its text stays in the field.
            m_sending = false;
            UIHelper::showMessage(this, error->message);
        } else {
            show({});
        }
    } else if (std::holds_alternative<comments::ReplyAdded>(state)) {
        m_sending = false;
        m_input->clear();
        // The bar is that of the whole page, so this brings the comment itself back into view
        // above the first replies.
        if (!m_shown.empty()) scrollCommentsToStart(m_scroll->verticalScrollBar(), m_scroll);
    }
}

std::vector<CommonCommentReplyCard*> CommonCommentReplyWidget::cards() const {
    std::vector<CommonCommentReplyCard*> out;
    // Cards waiting for deletion are no longer in the layout, so only the current replies are
    // returned.
    for (int i = 0; i < m_replyColumn->count(); ++i)
        if (auto* card = qobject_cast<CommonCommentReplyCard*>(m_replyColumn->itemAt(i)->widget()))
            out.push_back(card);
    return out;
}

QWidget* makeScreen(const CommonCommentsRoute& route) { return new CommonCommentsScreen(route); }

}  // namespace app
