/*
 * Paints the background and then the subtitle picture centred over it; setting an image only
 * stores it and schedules the repaint.
 */
#include "desktop/tessel/views/subtitle_back_view.h"

#include "desktop/tessel/controls/view_helpers.h"

#include <QPainter>

namespace tessel {

SubtitleBackView::SubtitleBackView(QWidget* parent) : QWidget(parent) {}

void SubtitleBackView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void SubtitleBackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, this);
    if (m_image.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400x100 image in a 200x100 view is drawn at 200x50 with its top at y 25.
    const QSizeF drawn = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
    painter.drawImage(target, m_image);
}

}  // namespace tessel
