/*
 * Covers its parent's area with a dimmed layer and places the content of a dialog or sheet on a
 * white surface inside it. contentRect works out the place from the content's size wishes and the
 * barrier's size. placeContent applies it on every resize and whenever the content asks for a new
 * layout, and painting and the press test then use the content's actual geometry.
 */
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
// A window at least this wide shows a sheet as a panel of kSheetPanelWidth centred over the page,
// rounded all round: a sheet across a desktop's width would put its choices a window apart.
constexpr int kSheetPanelFromWidth = 600;
constexpr int kSheetPanelWidth = 560;
}  // namespace

OverlayBarrier::OverlayBarrier(QWidget* content, RouteKind kind, QWidget* parent)
    : QWidget(parent), m_content(content), m_kind(kind) {
    setFocusPolicy(Qt::StrongFocus);
    // The layer is translucent, so no background may be filled in behind it: the routes below show
    // through.
    setAttribute(Qt::WA_NoSystemBackground);
    content->setParent(this);
    content->installEventFilter(this);
    // Reparenting hid the content, so it is shown again here and appears together with the
    // barrier.
    content->show();
}

QRect OverlayBarrier::contentRect() const {
    if (!m_content) return {};
    QSize hint = m_content->sizeHint();
    if (!hint.isValid()) hint = m_content->size();
    // The minimum sizes win over the hint, and the maximum on the next line wins over both.
    hint = hint.expandedTo(m_content->minimumSizeHint()).expandedTo(m_content->minimumSize());
    hint = hint.boundedTo(m_content->maximumSize());

    if (m_kind == RouteKind::BottomSheet && !isSheetPanel()) {
        const int sheetWidth = width();
        int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(sheetWidth) : hint.height();
        height = std::clamp(height, 0, this->height());
        // In a barrier of 400 by 700, content 300 high sits at (0, 400) and spans the full width.
        return {0, this->height() - height, sheetWidth, height};
    }
    if (m_kind == RouteKind::BottomSheet) {
        // At a width of 600 the insets leave 520; from 640 on, the panel has its full 560.
        const int panelWidth = std::min(kSheetPanelWidth, width() - 2 * kDialogHorizontalInset);
        int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(panelWidth) : hint.height();
        // std::clamp needs an upper limit no lower than the lower one. A barrier 40 high would
        // give 40 - 48 = -8, which is raised to 0.
        height = std::clamp(height, 0, std::max(0, this->height() - 2 * kDialogVerticalInset));
        QRect placed(0, 0, panelWidth, height);
        placed.moveCenter(rect().center());
        return placed;
    }
    const QRect available = rect().adjusted(kDialogHorizontalInset, kDialogVerticalInset,
                                            -kDialogHorizontalInset, -kDialogVerticalInset);
    // A barrier narrower than its insets gives a negative size, 60 - 80 = -20 for example, which
    // counts as 0.
    const QSize size = hint.boundedTo(available.size().expandedTo(QSize(0, 0)));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(rect().center());
    return placed;
}

bool OverlayBarrier::isSheetPanel() const {
    return m_kind == RouteKind::BottomSheet && width() >= kSheetPanelFromWidth;
}

void OverlayBarrier::placeContent() {
    if (m_content) m_content->setGeometry(contentRect());
    // The surface is painted by the barrier and not by the content, so it must be redrawn even
    // when only the content moved.
    update();
}

bool OverlayBarrier::eventFilter(QObject* watched, QEvent* event) {
    // The content asks for a new size when its own layout changes.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) placeContent();
    return QWidget::eventFilter(watched, event);
}

void OverlayBarrier::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

void OverlayBarrier::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBarrierColor);
    if (!m_content) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = m_content->geometry();
    QPainterPath path;
    if (m_kind == RouteKind::BottomSheet && !isSheetPanel()) {
        // Rounded top corners; the bottom corners sit on the window's edge.
        const qreal r = std::min(kSheetTopRadius, surface.height() / 2);
        // The shape reaches r below the surface and is then cut back to it, which removes the
        // lower rounding. A surface 30 high gets r = 15: the shape is 45 high and its lowest 15
        // are cut off.
        path.addRoundedRect(surface.adjusted(0, 0, 0, r), r, r);
        path = path.intersected([&] {
            QPainterPath clip;
            clip.addRect(surface);
            return clip;
        }());
    } else {
        const qreal r = isSheetPanel() ? kSheetTopRadius : kDialogRadius;
        path.addRoundedRect(surface, r, r);
    }
    painter.fillPath(path, kSurfaceColor);
}

void OverlayBarrier::mousePressEvent(QMouseEvent* event) {
    // Clicks on the content that its children ignored bubble up here; only the barrier counts.
    if (m_content && m_content->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Presses with other buttons are swallowed too, so they do not travel on to the navigator;
    // only the left one is reported.
    event->accept();
    if (event->button() == Qt::LeftButton) Q_EMIT barrierClicked();
}

void OverlayBarrier::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT escapePressed();
        return;
    }
    // Other keys, and Escape with a modifier, get the default handling, which passes them on to
    // the parent.
    QWidget::keyPressEvent(event);
}

}  // namespace platform
