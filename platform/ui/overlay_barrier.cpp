#include "platform/ui/overlay_barrier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
const QColor kBarrierColor(0, 0, 0, 138);
const QColor kSurfaceColor(Qt::white);
constexpr int kDialogHorizontalInset = 40;
constexpr int kDialogVerticalInset = 24;
constexpr qreal kDialogRadius = 8;
constexpr qreal kSheetTopRadius = 20;
}  // namespace

OverlayBarrier::OverlayBarrier(QWidget* content, RouteKind kind, QWidget* parent)
    : QWidget(parent), content_(content), kind_(kind) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    content->setParent(this);
    content->installEventFilter(this);
    content->show();
}

QRect OverlayBarrier::contentRect() const {
    if (!content_) return {};
    QSize hint = content_->sizeHint();
    if (!hint.isValid()) hint = content_->size();
    hint = hint.expandedTo(content_->minimumSizeHint()).expandedTo(content_->minimumSize());
    hint = hint.boundedTo(content_->maximumSize());

    if (kind_ == RouteKind::BottomSheet) {
        const int sheetWidth = width();
        int height = content_->hasHeightForWidth() ? content_->heightForWidth(sheetWidth) : hint.height();
        height = std::clamp(height, 0, this->height());
        return {0, this->height() - height, sheetWidth, height};
    }
    const QRect available = rect().adjusted(kDialogHorizontalInset, kDialogVerticalInset,
                                            -kDialogHorizontalInset, -kDialogVerticalInset);
    const QSize size = hint.boundedTo(available.size().expandedTo(QSize(0, 0)));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(rect().center());
    return placed;
}

void OverlayBarrier::placeContent() {
    if (content_) content_->setGeometry(contentRect());
    update();
}

bool OverlayBarrier::eventFilter(QObject* watched, QEvent* event) {
    // The content asks for a new size when its own layout changes.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) placeContent();
    return QWidget::eventFilter(watched, event);
}

void OverlayBarrier::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

void OverlayBarrier::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBarrierColor);
    if (!content_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = content_->geometry();
    QPainterPath path;
    if (kind_ == RouteKind::BottomSheet) {
        // Rounded top corners; the bottom corners sit on the window's edge.
        const qreal r = std::min(kSheetTopRadius, surface.height() / 2);
        path.addRoundedRect(surface.adjusted(0, 0, 0, r), r, r);
        path = path.intersected([&] {
            QPainterPath clip;
            clip.addRect(surface);
            return clip;
        }());
    } else {
        path.addRoundedRect(surface, kDialogRadius, kDialogRadius);
    }
    painter.fillPath(path, kSurfaceColor);
}

void OverlayBarrier::mousePressEvent(QMouseEvent* event) {
    // Clicks on the content that its children ignored bubble up here; only the barrier counts.
    if (content_ && content_->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    event->accept();
    if (event->button() == Qt::LeftButton) Q_EMIT barrierClicked();
}

void OverlayBarrier::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
