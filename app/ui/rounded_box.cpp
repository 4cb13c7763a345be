/*
 * Paints the box through a cache of finished pictures, so that boxes of equal look, size and pixel
 * ratio can share one drawing.
 */
#include "app/ui/rounded_box.h"

#include <QPainter>

#include "app/ui/painting_cache.h"

namespace app {

RoundedBox::RoundedBox(Look look, QWidget* parent) : QWidget(parent), m_look(std::move(look)) {}

void RoundedBox::paintEvent(QPaintEvent*) {
    // The border's line runs on the pixel centres inside the box.
    const QRectF box =
        m_look.border.isValid() ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    // Whatever changes the drawing must be in this key or in the size and ratio passed beside it;
    // otherwise differing boxes would get the same picture.
    const QString key = u"roundedBox:%1:%2:%3"_qs.arg(m_look.fill.rgba())
                            .arg(m_look.radius)
                            .arg(m_look.border.isValid() ? m_look.border.rgba() : 0);
    const QPixmap drawn = cachedPainting(key, size(), devicePixelRatioF(), [this, box](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : QPen(Qt::NoPen));
        painter.setBrush(m_look.fill);
        painter.drawRoundedRect(box, m_look.radius, m_look.radius);
    });
    QPainter(this).drawPixmap(0, 0, drawn);
}

}  // namespace app
