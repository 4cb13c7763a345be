#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QRectF>

#include "app/models/tile_style.h"

class QLabel;
class QPainter;

namespace app {

inline QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }
// `colour` with its opacity set to `opacity` (0 to 1), as an ARGB value.
std::uint32_t withOpacity(std::uint32_t colour, double opacity);

// How one tile box is painted: shadows first, then the fill (a gradient of two or more colours
// wins over the plain fill), then the border inside the box's edge.
struct TileDecoration {
    std::optional<std::uint32_t> fill;
    std::optional<TileGradient> gradient;
    std::optional<std::uint32_t> borderColor;
    double borderWidth = 0;  // 0 with a colour: the thinnest line
    // Corner radii: top-left, top-right, bottom-right, bottom-left.
    std::array<double, 4> radii{0, 0, 0, 0};
    std::vector<TileShadow> shadows;

    static TileDecoration rounded(double radius) {
        TileDecoration d;
        d.radii = {radius, radius, radius, radius};
        return d;
    }
    bool operator==(const TileDecoration&) const = default;
};

// Paints the box from a copy kept per look, size and place within the pixel grid (drawn on first
// use), as the same pixels as paintTileBoxAtOnce.
void paintTileBox(QPainter& painter, const QRectF& box, const TileDecoration& decoration);
// Paints the box directly (what a painter that scales or turns gets from paintTileBox).
void paintTileBoxAtOnce(QPainter& painter, const QRectF& box, const TileDecoration& decoration);

// A tile's plain title: wrapping text of `sp` (in the window's text scale) and `weight`, in
// `color`, passing taps through to the tile.
void styleTileText(QLabel* label, std::uint32_t color, double sp, int weight);

}  // namespace app
