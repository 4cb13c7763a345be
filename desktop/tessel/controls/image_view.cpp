/*
 * Draws a picture scaled, tinted and turned inside its widget. The setters store a value and
 * schedule a repaint, so the result depends on the state at paint time. paintEvent turns the
 * content mode into a drawn size, asks for a pixmap of that size in device pixels and draws it
 * around the centre.
 */
#include "desktop/tessel/controls/image_view.h"

#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QPainter>
#include <algorithm>

namespace tessel {

// Mouse events pass through to whatever lies beneath, so a picture laid over a control does not
// swallow its clicks.
ImageView::ImageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ImageView::setImage(const QIcon& image) {
    m_image = image;
    updateGeometry();
    update();
}

void ImageView::setContentTintColor(std::optional<QColor> color) {
    m_tint = color;
    update();
}

QSize ImageView::sizeHint() const { return m_image.isNull() ? QSize(0, 0) : QSize(24, 24); }

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    paintBackground(painter, this);
    if (m_image.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // Pictures are square symbols; the mode decides how that square meets the bounds.
    QSizeF drawn;
    switch (contentMode(this)) {
        case ContentMode::scaleToFill:
            drawn = bounds.size();
            break;
        case ContentMode::scaleAspectFill: {
            const double side = std::max(bounds.width(), bounds.height());
            drawn = QSizeF(side, side);
            break;
        }
        default: {
            const double side = isContentCentered(this) ? 24.0 : std::min(bounds.width(), bounds.height());
            drawn = QSizeF(side, side);
        }
    }
    // At a ratio of 2, a 24-unit square asks for 48 pixels. Empty bounds still ask for one pixel.
    const double ratio = devicePixelRatioF();
    const QPixmap pixmap = tintedPixmap(m_image, (drawn * ratio).toSize().expandedTo(QSize(1, 1)), m_tint);
    // The origin moves to the centre first, so the rotation turns the picture in place.
    painter.translate(bounds.center());
    painter.rotate(rotation(this));
    painter.drawPixmap(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height()), pixmap,
                       QRectF(pixmap.rect()));
}

}  // namespace tessel
