#include "app/ui/rounded_box.h"

#include <QPainter>

namespace app {

RoundedBox::RoundedBox(Look look, QWidget* parent) : QWidget(parent), m_look(std::move(look)) {}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_look.fill);
    // The border's line runs on the pixel centres inside the box.
    const QRectF box =
        m_look.border.isValid() ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    painter.drawRoundedRect(box, m_look.radius, m_look.radius);
}

}  // namespace app
