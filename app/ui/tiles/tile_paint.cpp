#include "app/ui/tiles/tile_paint.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/ui/painting_cache.h"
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

// One fill of a box's painting: a path and what fills it (a cosmetic pen outlines it instead).
struct BoxLayer {
    QPainterPath path;
    QBrush brush;
    std::optional<QColor> outline;
};

// A soft shadow: the box's shape in the shadow's colour, spread and offset, faded out over the
// blur radius in a few rings.
void addShadow(std::vector<BoxLayer>& layers, const QRectF& box, const std::array<double, 4>& radii,
               const TileShadow& shadow) {
    const QRectF base =
        box.translated(shadow.offset)
            .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius, shadow.spreadRadius);
    const QColor colour = argb(shadow.color);
    const int rings = std::max(1, static_cast<int>(std::ceil(shadow.blurRadius / 2)));
    QColor ring = colour;
    ring.setAlphaF(colour.alphaF() / (rings + 1));
    for (int i = rings; i >= 1; --i) {
        const double grow = shadow.blurRadius * (double(i) / rings) / 2;
        std::array<double, 4> grown = radii;
        for (double& r : grown) r += grow;
        layers.push_back({boxPath(base.adjusted(-grow, -grow, grow, grow), grown), ring, std::nullopt});
    }
    layers.push_back({boxPath(base, radii), ring, std::nullopt});
}

// Shadows first, then the fill, then the border inside the box's edge.
std::vector<BoxLayer> boxLayers(const QRectF& box, const TileDecoration& decoration) {
    std::vector<BoxLayer> layers;
    for (const TileShadow& shadow : decoration.shadows) addShadow(layers, box, decoration.radii, shadow);
    // Fewer than two colours make no gradient: the plain fill shows instead of Qt's default ramp.
    if (decoration.gradient && decoration.gradient->colors.size() >= 2)
        layers.push_back(
            {boxPath(box, decoration.radii), gradientBrush(box, *decoration.gradient), std::nullopt});
    else if (decoration.fill)
        layers.push_back({boxPath(box, decoration.radii), argb(*decoration.fill), std::nullopt});
    if (decoration.borderColor) {
        const double width = decoration.borderWidth;
        const double inset = width / 2;
        // The line's middle runs inside the box's edge, half its width in.
        std::array<double, 4> middle = decoration.radii;
        for (double& r : middle) r = std::max(0.0, r - inset);
        if (width > 0) {
            // What a mitred stroke of that path covers, as the ring between its two edges: a fill
            // costs a fraction of a stroke.
            std::array<double, 4> outer = middle, inner = middle;
            for (std::size_t i = 0; i < 4; ++i) {
                outer[i] = middle[i] > 0 ? middle[i] + inset : 0;
                inner[i] = std::max(0.0, middle[i] - inset);
            }
            QPainterPath ring = boxPath(box, outer);
            ring.addPath(boxPath(box.adjusted(width, width, -width, -width), inner));
            ring.setFillRule(Qt::OddEvenFill);
            layers.push_back({std::move(ring), argb(*decoration.borderColor), std::nullopt});
        } else {
            layers.push_back({boxPath(box.adjusted(inset, inset, -inset, -inset), middle), Qt::NoBrush,
                              argb(*decoration.borderColor)});
        }
    }
    return layers;
}

void paintLayers(QPainter& painter, const std::vector<BoxLayer>& layers) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BoxLayer& layer : layers) {
        if (layer.outline) {
            painter.setPen(QPen(*layer.outline, 0));  // the cosmetic one-pixel line
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(layer.path);
        } else {
            painter.fillPath(layer.path, layer.brush);
        }
    }
    painter.restore();
}

}  // namespace

std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

namespace {

constexpr int kBandRows = 24;

// The box drawn into a transparent picture of `size`.
void drawBoxPicture(QPainter& painter, QSize size, const QRectF& box, const TileDecoration& decoration) {
    const std::vector<BoxLayer> layers = boxLayers(box, decoration);
    // Qt's raster engine hands a fill of more than about a hundred spans to its thread pool,
    // which for a box of a tile's size costs more than the fill: bands of a few rows stay below
    // that.
    for (int top = 0; top < size.height(); top += kBandRows) {
        painter.setClipRect(QRect(0, top, size.width(), kBandRows));
        paintLayers(painter, layers);
    }
}

// How far the shadows and the border's antialiasing reach outside the box.
double outerReach(const TileDecoration& decoration) {
    double reach = 1 + decoration.borderWidth;
    for (const TileShadow& shadow : decoration.shadows)
        reach = std::max(reach, 1 + shadow.spreadRadius + shadow.blurRadius / 2 +
                                    std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y())));
    return std::ceil(reach);
}

// Everything that decides the pixels of a box at a given place within its pixel grid, as the
// raw bytes of its values: a key is made for every box of every paint.
QString lookKey(const TileDecoration& decoration, const QRectF& local) {
    QByteArray bytes;
    bytes.reserve(256);
    const auto add = [&bytes](auto value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(local.x());
    add(local.y());
    add(local.width());
    add(local.height());
    add(decoration.fill.value_or(0));
    add(decoration.fill.has_value());
    add(decoration.gradient.has_value());
    if (decoration.gradient) {
        for (double value : {decoration.gradient->begin.x(), decoration.gradient->begin.y(),
                             decoration.gradient->end.x(), decoration.gradient->end.y()})
            add(value);
        add(decoration.gradient->colors.size());
        for (std::uint32_t colour : decoration.gradient->colors) add(colour);
        add(decoration.gradient->stops.size());
        for (double stop : decoration.gradient->stops) add(stop);
    }
    add(decoration.borderColor.value_or(0));
    add(decoration.borderColor.has_value());
    add(decoration.borderWidth);
    for (double radius : decoration.radii) add(radius);
    for (const TileShadow& shadow : decoration.shadows) {
        add(shadow.color);
        add(shadow.offset.x());
        add(shadow.offset.y());
        add(shadow.blurRadius);
        add(shadow.spreadRadius);
    }
    return u"tileBox:"_qs + QString::fromLatin1(bytes.toBase64());
}

}  // namespace

// A grid repaints every tile at each step of a window resize, and most tiles of a grid share
// their look: the box, shadows and all, is drawn once per look, size and place within the pixel
// grid and then copied, as antialiased and gradient fills cost several times a copy.
void paintTileBox(QPainter& painter, const QRectF& box, const TileDecoration& decoration) {
    if (box.isEmpty()) return;
    const QTransform transform = painter.worldTransform();
    if (transform.type() > QTransform::TxTranslate) {
        paintTileBoxAtOnce(painter, box, decoration);
        return;
    }
    const double reach = outerReach(decoration);
    const QPointF shift(transform.dx(), transform.dy());
    // The copy goes to a whole pixel; the box keeps its place within it.
    const QRectF area = box.adjusted(-reach, -reach, reach, reach).translated(shift);
    const QPointF corner(std::floor(area.left()), std::floor(area.top()));
    const QRectF local = box.translated(shift - corner);
    const QSize size(static_cast<int>(std::ceil(area.right() - corner.x())),
                     static_cast<int>(std::ceil(area.bottom() - corner.y())));
    const QPixmap drawn =
        cachedPainting(lookKey(decoration, local), size, painter.device()->devicePixelRatioF(),
                       [&](QPainter& p) { drawBoxPicture(p, size, local, decoration); });
    painter.drawPixmap(corner - shift, drawn);
}

void paintTileBoxAtOnce(QPainter& painter, const QRectF& box, const TileDecoration& decoration) {
    paintLayers(painter, boxLayers(box, decoration));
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
