#include "app/screens/chat/chat_message_list.h"

#include <QDateTime>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/blocs/chat/chat_days.h"
#include "app/helpers/ui_helper.h"

namespace app {

ChatMessageList::ChatMessageList(ChatBubbleSelector::Context context, QWidget* parent)
    : QScrollArea(parent), m_context(std::move(context)) {
    setObjectName(u"chatMessageList"_qs);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new QWidget;
    m_column->setObjectName(u"chatMessageColumn"_qs);
    auto* outer = new QVBoxLayout(m_column);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(0);
    m_loader = new QLabel(u"Loading…"_qs, m_column);
    m_loader->setObjectName(u"olderLoader"_qs);
    static_cast<QLabel*>(m_loader)->setAlignment(Qt::AlignCenter);
    m_loader->hide();
    outer->addWidget(m_loader);
    outer->addStretch(1);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    outer->addLayout(m_rows);
    setWidget(m_column);
    m_animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // The reader's distance from the newest end stays as it is while the content grows or
    // shrinks (new messages, an older page, a relayout); only scrolling changes it.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        m_fromNewest = 0;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_adjusting && m_animation->state() != QAbstractAnimation::Running)
            m_fromNewest = verticalScrollBar()->maximum() - value;
        Q_EMIT scrolled();
        if (m_loadOlder && m_placed && !m_shown.loadingOlder && m_shown.olderLeft &&
            offsetFromOldest() <= m_olderReach)
            m_loadOlder();
    });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // On the way to the newest end: the way now ends at the new end.
        if (m_animation->state() == QAbstractAnimation::Running) {
            m_animation->setEndValue(maximum);
            return;
        }
        m_adjusting = true;
        verticalScrollBar()->setValue(std::max(0, maximum - m_fromNewest));
        m_adjusting = false;
        m_fromNewest = maximum - verticalScrollBar()->value();
    });
}

void ChatMessageList::setContext(ChatBubbleSelector::Context context) {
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

void ChatMessageList::setLoadingOlder(bool loading) { m_loader->setVisible(loading); }

void ChatMessageList::setMessages(const ChatMessageWindow::List& messages) {
    if (!messages || messages == m_messages) return;
    const ChatMessageWindow::List previous = m_messages;  // kept while the two are compared
    const std::vector<ChatData>& before = *previous;
    const std::vector<ChatData>& now = *messages;
    const bool appended = now.size() >= before.size() && !before.empty() &&
                          std::equal(before.begin(), before.end(), now.begin());
    const std::size_t shown = before.size();
    m_messages = messages;
    if (appended) {
        append(shown);
        return;
    }
    const bool prepended = !before.empty() && now.size() > before.size() &&
                           std::equal(before.begin(), before.end(), now.end() - before.size());
    if (prepended) {
        prepend(now.size() - before.size());
        return;
    }
    rebuild();
}

void ChatMessageList::prepend(std::size_t count) {
    // The older page goes in above what is shown, so the list only grows and the reader's
    // distance from the newest end carries over.
    auto dayOf = [](const ChatData& message) {
        return QDateTime::fromMSecsSinceEpoch(message.postedAt).date();
    };
    const QDate firstShownDay = dayOf((*m_messages)[count]);
    int at = 0;
    QDate day;
    for (std::size_t i = 0; i < count; ++i) {
        const ChatData& message = (*m_messages)[i];
        if (dayOf(message) != day) {
            day = dayOf(message);
            m_rows->insertWidget(at++, daySeparator(day));
        }
        m_rows->insertWidget(at++, new ChatBubbleSelector(message, m_context, m_column));
    }
    // The day the page ends on already has its separator below: it moves up with the page.
    if (day == firstShownDay) {
        if (QLayoutItem* item = m_rows->takeAt(at)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
    }
}

QLabel* ChatMessageList::daySeparator(const QDate& day) {
    auto* separator = new QLabel(chatDateSeparator(day), m_column);
    separator->setObjectName(u"chatDaySeparator"_qs);
    separator->setAlignment(Qt::AlignCenter);
    separator->setStyleSheet(u"color: #616161; font-size: 12px; padding: 8px;"_qs);
    return separator;
}

void ChatMessageList::addDayIfNew(const ChatData& message) {
    const QDate day = QDateTime::fromMSecsSinceEpoch(message.postedAt).date();
    if (day == m_lastDay) return;
    m_lastDay = day;
    m_rows->addWidget(daySeparator(day));
}

void ChatMessageList::append(std::size_t from) {
    for (std::size_t i = from; i < m_messages->size(); ++i) {
        const ChatData& message = (*m_messages)[i];
        addDayIfNew(message);
        m_rows->addWidget(new ChatBubbleSelector(message, m_context, m_column));
    }
}

void ChatMessageList::rebuild() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_lastDay = QDate();
    append(0);
}

std::vector<ChatBubbleSelector*> ChatMessageList::bubbles() const {
    std::vector<ChatBubbleSelector*> out;
    for (int i = 0; i < m_rows->count(); ++i)
        if (auto* bubble = qobject_cast<ChatBubbleSelector*>(m_rows->itemAt(i)->widget()))
            out.push_back(bubble);
    return out;
}

std::vector<QLabel*> ChatMessageList::daySeparators() const {
    std::vector<QLabel*> out;
    for (int i = 0; i < m_rows->count(); ++i) {
        auto* label = qobject_cast<QLabel*>(m_rows->itemAt(i)->widget());
        if (label && label->objectName() == u"chatDaySeparator"_qs) out.push_back(label);
    }
    return out;
}

}  // namespace app
