/*
 * Draws a message bar as a child laid over the bottom of its host. of() finds or creates the bar
 * for a screen, showMessage() fills, places and times it, and both the timer and callers end it
 * through hideCurrent(). While a message is up, resizes of the host, seen through the event
 * filter, place the bar again.
 */
#include "platform/ui/snack_bar_host.h"

#include "platform/ui/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace platform {

namespace {
const QColor kBackground(0x32, 0x32, 0x32);
}  // namespace

SnackBarHost::SnackBarHost(QWidget* host) : QWidget(host), m_host(host) {
    setObjectName(QStringLiteral("snackBarHost"));
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarHost::hideCurrent);
    if (host) host->installEventFilter(this);
    // An explicit hide keeps the bar from appearing along with its host when the host is first
    // shown.
    QWidget::hide();
}

SnackBarHost* SnackBarHost::of(QWidget* widget) {
    QWidget* target = nullptr;
    if (widget) {
        // A navigator asked for itself hosts its own messages.
        target = qobject_cast<Navigator*>(widget);
        if (!target) target = Navigator::of(widget);
        if (!target) target = widget->window();
    } else {
        target = Navigator::global();
    }
    if (!target) return nullptr;
    // Only direct children count, so the bar of a navigator nested inside the target is not
    // mistaken for the target's own.
    if (auto* existing = target->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBarHost(target);
}

// Replacing a message emits messageShown again with no messageHidden for the old one.
void SnackBarHost::showMessage(const QString& text, std::chrono::milliseconds duration) {
    m_message = text;
    m_showing = true;
    m_label->setText(text);
    // Comes after the text is set, because the wrapped text decides the height.
    place();
    show();
    raise();
    m_timer.start(duration);
    Q_EMIT messageShown(text);
}

void SnackBarHost::hideCurrent() {
    m_timer.stop();
    if (!m_showing) return;
    m_showing = false;
    // The state is cleared before the signal, so a listener already finds no current message and
    // may show the next one.
    const QString text = std::exchange(m_message, {});
    m_label->clear();
    hide();
    Q_EMIT messageHidden(text);
}

QString SnackBarHost::currentMessage() const { return m_message; }

bool SnackBarHost::isShowing() const { return m_showing; }

void SnackBarHost::place() {
    if (!m_host) return;
    const int width = m_host->width();
    // A wrapped label grows taller as the host gets narrower, so the height is asked for at the
    // host's width.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry(0, m_host->height() - height, width, height);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize && m_showing) place();
    return QWidget::eventFilter(watched, event);
}

void SnackBarHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
}

}  // namespace platform
