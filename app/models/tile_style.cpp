/*
 * Works out how a tile looks by layering optional values: combine puts an override on a base
 * style, and fromRemote puts a tile's own colours and sizes on a style. Most members follow one
 * rule, held in either: the upper layer's value if present, else the lower one's. The exceptions
 * are the plain flags, the fill and, in copyWith, the text style.
 */
#include "app/models/tile_style.h"

#include <cmath>
#include <numbers>

#include "app/models/tile_model.h"

namespace app {
namespace {
template <typename T>
std::optional<T> either(const std::optional<T>& first, const std::optional<T>& second) {
    // Presence decides, not the value, so a colour or width of 0 still overrides.
    return first ? first : second;
}
}  // namespace

TileStyle TileStyle::combine(const TileStyle& base, const std::optional<TileStyle>& override) {
    if (!override) return base;
    TileStyle out;
    out.backgroundColor = either(override->backgroundColor, base.backgroundColor);
    out.strokeColor = either(override->strokeColor, base.strokeColor);
    out.textStyle = either(override->textStyle, base.textStyle);
    out.gradient = either(override->gradient, base.gradient);
    out.strokeRadius = either(override->strokeRadius, base.strokeRadius);
    out.borderRadius = either(override->borderRadius, base.borderRadius);
    out.boxShadow = either(override->boxShadow, base.boxShadow);
    out.imageColor = either(override->imageColor, base.imageColor);
    out.showArrow = override->showArrow;
    out.hideBorder = override->hideBorder;
    return out;
}

TileStyle TileStyle::fromRemote(const TileModel& tile, const TileStyle& style, bool lookIsFixed) {
    if (lookIsFixed) return style;
    TileStyle out = style;
    if (tile.isGradient) {
        // The gradient starts at the angle's own point and ends opposite: 90 runs from (0, 1), the
        // bottom, to (0, -1), the top.
        const double angle = tile.gradientAngle.value_or(0);
        out.backgroundColor.reset();
        out.gradient = TileGradient{angleToAlignment(angle),
                                    angleToAlignment(angle + 180),
                                    tile.gradients.value_or(std::vector<std::uint32_t>{}),
                                    {}};
    } else {
        // The fill does not fall back to the style: a tile without a colour clears the style's
        // colour too.
        out.backgroundColor = tile.backgroundColor;
        out.gradient.reset();
    }
    out.strokeRadius = either(tile.strokeRadius, style.strokeRadius);
    out.strokeColor = either(tile.strokeColor, style.strokeColor);
    // Looks at the tile's own stroke colour, not the merged one, so a border colour inherited from
    // the style stays hidden.
    out.hideBorder = !tile.strokeColor;
    out.imageColor = either(tile.imageColor, style.imageColor);
    const TileTextStyle text = style.textStyle.value_or(TileTextStyle{});
    out.textStyle = TileTextStyle{either(tile.textColor, text.color), either(tile.fontSize, text.fontSize)};
    return out;
}

// hideBorder and textStyle do not fall back, so a Changes that leaves them out shows the border
// and clears the text style.
TileStyle TileStyle::copyWith(const Changes& changes) const {
    TileStyle out = *this;
    out.backgroundColor = either(changes.backgroundColor, backgroundColor);
    out.gradient = either(changes.gradient, gradient);
    out.strokeColor = either(changes.strokeColor, strokeColor);
    out.strokeRadius = either(changes.strokeRadius, strokeRadius);
    out.imageColor = either(changes.imageColor, imageColor);
    out.hideBorder = changes.hideBorder;
    out.textStyle = changes.textStyle;
    return out;
}

// Points lie on the unit circle, so 45 degrees gives about (0.71, 0.71), not the corner (1, 1).
QPointF angleToAlignment(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {std::cos(r), std::sin(r)};
}

}  // namespace app
