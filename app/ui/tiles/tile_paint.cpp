#include "app/ui/tiles/tile_paint.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/responsive.h"

namespace app {
namespace {

QPainterPath boxPath(const QRectF& box, const std::array<double, 4>& radii) {
    const double limit = std::min(box.width(), box.height()) / 2;
    const auto r = [&](int i) { return std::clamp(radii[static_cast<std::size_t>(i)], 0.0, limit); };
    QPainterPath path;
    path.moveTo(box.left() + r(0), box.top());
    path.lineTo(box.right() - r(1), box.top());
    path.arcTo(QRectF(box.right() - 2 * r(1), box.top(), 2 * r(1), 2 * r(1)), 90, -90);
    path.lineTo(box.right(), box.bottom() - r(2));
    path.arcTo(QRectF(box.right() - 2 * r(2), box.bottom() - 2 * r(2), 2 * r(2), 2 * r(2)), 0, -90);
    path.lineTo(box.left() + r(3), box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * r(3), 2 * r(3), 2 * r(3)), 270, -90);
    path.lineTo(box.left(), box.top() + r(0));
    path.arcTo(QRectF(box.left(), box.top(), 2 * r(0), 2 * r(0)), 180, -90);
    path.closeSubpath();
    return path;
}

// Alignment (-1..1 across the box) to a point of the box.
QPointF pointOf(const QRectF& box, const QPointF& alignment) {
    return {box.center().x() + alignment.x() * box.width() / 2,
            box.center().y() + alignment.y() * box.height() / 2};
}

QBrush gradientBrush(const QRectF& box, const TileGradient& gradient) {
    QLinearGradient linear(pointOf(box, gradient.begin), pointOf(box, gradient.end));
    const std::size_t n = gradient.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double stop =
            i < gradient.stops.size() ? gradient.stops[i] : static_cast<double>(i) / double(n - 1);
        linear.setColorAt(std::clamp(stop, 0.0, 1.0), argb(gradient.colors[i]));
    }
    // Beyond the last stop the last colour holds, as the tiles' gradients are drawn.
    linear.setSpread(QGradient::PadSpread);
    return QBrush(linear);
}

// A soft shadow: the box's shape in the shadow's colour, spread and offset, faded out over the
// blur radius in a few rings.
void paintShadow(QPainter& painter, const QRectF& box, const std::array<double, 4>& radii,
                 const TileShadow& shadow) {
    const QRectF base =
        box.translated(shadow.offset)
            .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius, shadow.spreadRadius);
    const QColor colour = argb(shadow.color);
    const int rings = std::max(1, static_cast<int>(std::ceil(shadow.blurRadius / 2)));
    painter.setPen(Qt::NoPen);
    for (int i = rings; i >= 1; --i) {
        const double grow = shadow.blurRadius * (double(i) / rings) / 2;
        QColor ring = colour;
        ring.setAlphaF(colour.alphaF() / (rings + 1));
        std::array<double, 4> grown = radii;
        for (double& r : grown) r += grow;
        painter.setBrush(ring);
        painter.drawPath(boxPath(base.adjusted(-grow, -grow, grow, grow), grown));
    }
    QColor core = colour;
    core.setAlphaF(colour.alphaF() / (rings + 1));
    painter.setBrush(core);
    painter.drawPath(boxPath(base, radii));
}

}  // namespace

std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

void paintTileBox(QPainter& painter, const QRectF& box, const TileDecoration& decoration) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TileShadow& shadow : decoration.shadows) paintShadow(painter, box, decoration.radii, shadow);
    const QPainterPath path = boxPath(box, decoration.radii);
    painter.setPen(Qt::NoPen);
    // Fewer than two colours make no gradient: the plain fill shows instead of Qt's default ramp.
    if (decoration.gradient && decoration.gradient->colors.size() >= 2)
        painter.fillPath(path, gradientBrush(box, *decoration.gradient));
    else if (decoration.fill)
        painter.fillPath(path, argb(*decoration.fill));
    if (decoration.borderColor) {
        const double width = decoration.borderWidth;
        const double inset = width / 2;
        std::array<double, 4> inner = decoration.radii;
        for (double& r : inner) r = std::max(0.0, r - inset);
        QPen pen(argb(*decoration.borderColor), width);  // 0: the cosmetic one-pixel line
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(boxPath(box.adjusted(inset, inset, -inset, -inset), inner));
    }
    painter.restore();
}

void styleTileText(QLabel* label, std::uint32_t color, double sp, int weight) {
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(platform::Responsive::instance().textSize(sp)))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, argb(color));
    label->setPalette(palette);
}

}  // namespace app
