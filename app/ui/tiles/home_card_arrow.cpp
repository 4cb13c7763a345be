/*
 * Paints one or two forward chevrons side by side at an edge of the widget. chevronSize() gives
 * the side of one square, chevronArea() places the row of squares, and paintEvent() strokes a
 * chevron in each. The size is worked out afresh at each call, so without a fixed size the next
 * paint follows the window height.
 */
#include "app/ui/tiles/home_card_arrow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/tiles/tile_paint.h"
#include "platform/ui/responsive.h"

namespace app {

HomeCardArrow::HomeCardArrow(Params params, QWidget* parent) : QWidget(parent), m_params(params) {
    // Clicks on the arrow pass through to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double HomeCardArrow::chevronSize() const {
    return m_params.size.value_or(platform::Responsive::instance().heightPercent(1.5));
}

QRectF HomeCardArrow::chevronArea() const {
    const double side = chevronSize();
    const double width = side * chevronCount();
    // Two chevrons of 12 in a widget of 100 by 40 take a width of 24: x is 76, or 0 with
    // `hideSpacer`, and y is 28, or 14 with `centerAligned`.
    const double x = m_params.hideSpacer ? 0 : this->width() - width;
    const double y = m_params.centerAligned ? (height() - side) / 2 : height() - side;
    return {x, y, width, side};
}

QSize HomeCardArrow::sizeHint() const {
    // Rounded up so that a fractional side is not cut off: 11.3 asks for 12 per chevron.
    const int side = static_cast<int>(std::ceil(chevronSize()));
    return {side * chevronCount(), side};
}

void HomeCardArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = chevronArea();
    const double side = chevronSize();
    // The stroke grows with the chevron, 3 for a side of 21, but never goes below 1, so small
    // arrows stay visible.
    QPen pen(argb(m_params.color), std::max(1.0, side / 7));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    for (int i = 0; i < chevronCount(); ++i) {
        // The forward chevron glyph: its point at two-thirds across its square.
        const QRectF square(area.left() + i * side, area.top(), side, side);
        QPainterPath chevron;
        chevron.moveTo(square.left() + side * 0.38, square.top() + side * 0.22);
        chevron.lineTo(square.left() + side * 0.66, square.center().y());
        chevron.lineTo(square.left() + side * 0.38, square.bottom() - side * 0.22);
        painter.drawPath(chevron);
    }
}

}  // namespace app
