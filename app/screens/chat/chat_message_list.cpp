#include "app/screens/chat/chat_message_list.h"

#include <QDateTime>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/blocs/chat/chat_days.h"
#include "app/helpers/ui_helper.h"

namespace app {
namespace {

constexpr int kDayKind = 0;
constexpr int kBubbleKinds = 1;  // a message row's kind: this plus its bubble's

// Marks the list's content as changing while it lives.
class ContentChange {
public:
    explicit ContentChange(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ContentChange() { m_flag = m_was; }
    ContentChange(const ContentChange&) = delete;
    ContentChange& operator=(const ContentChange&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

QLabel* newDaySeparator(QWidget* parent) {
    auto* separator = new QLabel(parent);
    separator->setObjectName(u"chatDaySeparator"_qs);
    separator->setAlignment(Qt::AlignCenter);
    separator->setStyleSheet(u"color: #616161; font-size: 12px; padding: 8px;"_qs);
    return separator;
}

}  // namespace

ChatMessageList::ChatMessageList(ChatBubbleSelector::Context context, QWidget* parent)
    : LazyListView([this](QWidget* rowParent, int position) { return buildRow(rowParent, position); }, 0,
                   Qt::Vertical, parent),
      m_context(std::move(context)) {
    setObjectName(u"chatMessageList"_qs);
    viewport()->setObjectName(u"chatMessageColumn"_qs);
    setRowRecycler({.kind = [this](int position) { return kindOf(position); },
                    .bind = [this](QWidget* row, int position) { return bindRow(row, position); }});
    setEndAligned(true);
    m_loader = new QLabel(u"Loading…"_qs);
    m_loader->setObjectName(u"olderLoader"_qs);
    m_loader->setAlignment(Qt::AlignCenter);
    m_loader->hide();
    setLeadingWidget(m_loader);
    m_animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // The reader's distance from the newest end stays as it is while the content grows or
    // shrinks (new messages, an older page, rows measured as they come into view); only
    // scrolling changes it.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        m_fromNewest = 0;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_adjusting && m_animation->state() != QAbstractAnimation::Running)
            m_fromNewest = verticalScrollBar()->maximum() - value;
        Q_EMIT scrolled();
        // The reader's scrolling asks for the older page; the list keeping the reader's place
        // while rows come and go does not.
        if (!m_adjusting && m_loadOlder && m_placed && !m_shown.loadingOlder && m_shown.olderLeft &&
            offsetFromOldest() <= m_olderReach)
            m_loadOlder();
    });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // On the way to the newest end: the way now ends at the new end.
        if (m_animation->state() == QAbstractAnimation::Running) {
            m_animation->setEndValue(maximum);
            return;
        }
        // Rows measured as they come into view at the oldest end grow the list below a reader who
        // is there: the reader stays at that end.
        if (!m_changing && verticalScrollBar()->value() == 0) {
            m_fromNewest = maximum;
            return;
        }
        m_adjusting = true;
        verticalScrollBar()->setValue(std::max(0, maximum - m_fromNewest));
        m_adjusting = false;
        m_fromNewest = maximum - verticalScrollBar()->value();
    });
}

void ChatMessageList::scrollContentsBy(int dx, int dy) {
    // The reader's new place, before the rows that come into view are measured (which can move
    // the range, and the list with it, to keep that place).
    if (!m_adjusting && m_animation->state() != QAbstractAnimation::Running)
        m_fromNewest = verticalScrollBar()->maximum() - verticalScrollBar()->value();
    LazyListView::scrollContentsBy(dx, dy);
}

void ChatMessageList::setContext(ChatBubbleSelector::Context context) {
    const ContentChange change(m_changing);
    // The rows go while their kinds are still those of the old context.
    setItemCount(0);
    m_context = std::move(context);
    rebuild();
}

void ChatMessageList::loadOlderWithin(double reach, std::function<void()> load) {
    m_olderReach = reach;
    m_loadOlder = std::move(load);
}

void ChatMessageList::draw(const ChatListState& state) {
    const bool near = shouldAutoScrollToNewest(offsetFromNewest());
    const std::uint64_t arrivals = m_shown.arrivals;
    const std::uint64_t noticeSerial = m_shown.noticeSerial;
    m_shown = state;
    setLoadingOlder(state.loadingOlder);
    setMessages(state.messages);
    if (state.initialLoadDone && !m_placed) {
        scrollToNewest(false);
        m_placed = true;
    }
    // After the new rows are laid out.
    if (state.arrivals != arrivals && near) QTimer::singleShot(0, this, [this] { scrollToNewest(true); });
    if (state.noticeSerial != noticeSerial && isVisible()) UIHelper::showMessage(this, state.notice);
}

double ChatMessageList::offsetFromNewest() const {
    const QScrollBar* bar = verticalScrollBar();
    return bar->maximum() - bar->value();
}

double ChatMessageList::offsetFromOldest() const { return verticalScrollBar()->value(); }

void ChatMessageList::scrollToNewest(bool animated) {
    QScrollBar* bar = verticalScrollBar();
    if (!animated) {
        m_animation->stop();
        bar->setValue(bar->maximum());
        return;
    }
    m_animation->stop();
    m_fromNewest = 0;
    m_animation->setStartValue(bar->value());
    m_animation->setEndValue(bar->maximum());
    m_animation->start();
}

void ChatMessageList::scrollToOldest() { verticalScrollBar()->setValue(0); }

void ChatMessageList::setLoadingOlder(bool loading) {
    if (loading == m_loader->isVisibleTo(viewport())) return;
    const ContentChange change(m_changing);
    m_loader->setVisible(loading);
    setLeadingGap(loading ? m_loader->sizeHint().height() : 0);
}

QWidget* ChatMessageList::loader() const { return m_loader; }

void ChatMessageList::setMessages(const ChatMessageWindow::List& messages) {
    if (!messages || messages == m_messages) return;
    const ContentChange change(m_changing);
    const ChatMessageWindow::List previous = m_messages;  // kept while the two are compared
    const std::vector<ChatData>& before = *previous;
    const std::vector<ChatData>& now = *messages;
    // A machine's lists only grow, sorted, each message once: the old list is the start of the
    // new one when its first and last messages are where they were, and its end when they are
    // at the new end. Anything else is drawn anew.
    const std::size_t shown = before.size();
    if (!before.empty() && now.size() >= shown && now.front() == before.front() &&
        now[shown - 1] == before.back()) {
        m_messages = messages;
        append(shown);
        return;
    }
    if (!before.empty() && now.size() > shown && now.back() == before.back() &&
        now[now.size() - shown] == before.front()) {
        m_messages = messages;
        prepend(now.size() - shown);
        return;
    }
    // Every row goes while the rows still name messages of the old list.
    setItemCount(0);
    m_messages = messages;
    rebuild();
}

QDate ChatMessageList::dayOf(std::size_t message) const {
    return QDateTime::fromMSecsSinceEpoch((*m_messages)[message].postedAt).date();
}

std::vector<ChatMessageList::Row> ChatMessageList::rowsFor(std::size_t from, std::size_t to,
                                                           QDate& day) const {
    std::vector<Row> rows;
    rows.reserve(to - from + 1);
    for (std::size_t i = from; i < to; ++i) {
        const QDate date = dayOf(i);
        if (date != day) {
            day = date;
            rows.push_back({static_cast<int>(i), true});
        }
        rows.push_back({static_cast<int>(i), false});
    }
    return rows;
}

void ChatMessageList::append(std::size_t from) {
    std::vector<Row> added = rowsFor(from, m_messages->size(), m_lastDay);
    m_rows.insert(m_rows.end(), added.begin(), added.end());
    setItemCount(static_cast<int>(m_rows.size()));
}

void ChatMessageList::prepend(std::size_t count) {
    // The older page goes in above what is shown: the rows shown keep their widgets, and the
    // reader's distance from the newest end carries over.
    QDate day;
    std::vector<Row> added = rowsFor(0, count, day);
    for (Row& row : m_rows) row.message += static_cast<int>(count);
    // The day the page ends on already has its separator below: it moves up with the page.
    const int dropped = !m_rows.empty() && m_rows.front().day && day == dayOf(count) ? 1 : 0;
    m_rows.erase(m_rows.begin(), m_rows.begin() + dropped);
    m_rows.insert(m_rows.begin(), added.begin(), added.end());
    replaceItems(0, dropped, static_cast<int>(added.size()));
}

void ChatMessageList::rebuild() {
    m_lastDay = QDate();
    m_rows = rowsFor(0, m_messages->size(), m_lastDay);
    setItemCount(static_cast<int>(m_rows.size()));
}

int ChatMessageList::kindOf(int position) const {
    const Row& row = m_rows[static_cast<std::size_t>(position)];
    if (row.day) return kDayKind;
    const ChatData& message = (*m_messages)[static_cast<std::size_t>(row.message)];
    // The admins' bubbles and other students' differ in their sender row.
    return kBubbleKinds + 2 * static_cast<int>(ChatBubbleSelector::kindOf(message, m_context)) +
           (message.userId == "-1" ? 1 : 0);
}

QWidget* ChatMessageList::buildRow(QWidget* parent, int position) {
    const Row& row = m_rows[static_cast<std::size_t>(position)];
    if (row.day) {
        QLabel* separator = newDaySeparator(parent);
        separator->setText(chatDateSeparator(dayOf(static_cast<std::size_t>(row.message))));
        return separator;
    }
    return new ChatBubbleSelector((*m_messages)[static_cast<std::size_t>(row.message)], m_context, parent);
}

bool ChatMessageList::bindRow(QWidget* widget, int position) {
    const Row& row = m_rows[static_cast<std::size_t>(position)];
    if (row.day) {
        auto* separator = qobject_cast<QLabel*>(widget);
        if (!separator) return false;
        separator->setText(chatDateSeparator(dayOf(static_cast<std::size_t>(row.message))));
        return true;
    }
    auto* bubble = qobject_cast<ChatBubbleSelector*>(widget);
    return bubble && bubble->rebind((*m_messages)[static_cast<std::size_t>(row.message)], m_context);
}

std::vector<ChatBubbleSelector*> ChatMessageList::bubbles() const {
    std::vector<ChatBubbleSelector*> out;
    for (int position : rowPositions())
        if (auto* bubble = qobject_cast<ChatBubbleSelector*>(rowWidget(position))) out.push_back(bubble);
    return out;
}

std::vector<QLabel*> ChatMessageList::daySeparators() const {
    std::vector<QLabel*> out;
    for (int position : rowPositions())
        if (m_rows[static_cast<std::size_t>(position)].day)
            out.push_back(static_cast<QLabel*>(rowWidget(position)));
    return out;
}

std::size_t ChatMessageList::messageCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.day; }));
}

std::size_t ChatMessageList::dayCount() const { return m_rows.size() - messageCount(); }

}  // namespace app
