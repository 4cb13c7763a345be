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

SnackBarHost::SnackBarHost(QWidget* host) : QWidget(host), host_(host) {
    setObjectName(QStringLiteral("snackBarHost"));
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label_);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SnackBarHost::hideCurrent);
    if (host) host->installEventFilter(this);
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
    if (auto* existing = target->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBarHost(target);
}

void SnackBarHost::showMessage(const QString& text, std::chrono::milliseconds duration) {
    message_ = text;
    showing_ = true;
    label_->setText(text);
    place();
    show();
    raise();
    timer_.start(duration);
    Q_EMIT messageShown(text);
}

void SnackBarHost::hideCurrent() {
    timer_.stop();
    if (!showing_) return;
    showing_ = false;
    const QString text = std::exchange(message_, {});
    label_->clear();
    hide();
    Q_EMIT messageHidden(text);
}

QString SnackBarHost::currentMessage() const { return message_; }

bool SnackBarHost::isShowing() const { return showing_; }

void SnackBarHost::place() {
    if (!host_) return;
    const int width = host_->width();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : sizeHint().height();
    setGeometry(0, host_->height() - height, width, height);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize && showing_) place();
    return QWidget::eventFilter(watched, event);
}

void SnackBarHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
}

}  // namespace platform
