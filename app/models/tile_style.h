#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QPointF>

namespace app {

struct TileModel;

// A title's colour and size (sp).
struct TileTextStyle {
    std::optional<std::uint32_t> color;
    std::optional<double> fontSize;
    bool operator==(const TileTextStyle&) const = default;
};

// A linear gradient between two alignments of the box, whose centre is (0, 0) and whose edges are
// at -1 and 1. No stops: the colours spread evenly.
struct TileGradient {
    QPointF begin{-1, 0};
    QPointF end{1, 0};
    std::vector<std::uint32_t> colors;
    std::vector<double> stops;
    bool operator==(const TileGradient&) const = default;
};

struct TileShadow {
    std::uint32_t color = 0;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    bool operator==(const TileShadow&) const = default;
};

// The look of one tile: the flavor's base style, a per-kind override, and a document tile's own
// colours and sizes on top.
struct TileStyle {
    std::optional<std::uint32_t> backgroundColor;
    std::optional<std::uint32_t> strokeColor;
    std::optional<TileTextStyle> textStyle;
    std::optional<TileGradient> gradient;
    std::optional<double> strokeRadius;  // border width
    std::optional<double> borderRadius;  // corner radius
    std::optional<std::vector<TileShadow>> boxShadow;
    bool showArrow = false;
    bool hideBorder = false;
    std::optional<std::uint32_t> imageColor;

    // What copyWith changes: the first five keep the receiver's value when absent; hideBorder and
    // textStyle are always taken.
    struct Changes {
        std::optional<std::uint32_t> backgroundColor;
        std::optional<TileGradient> gradient;
        std::optional<std::uint32_t> strokeColor;
        std::optional<double> strokeRadius;
        bool hideBorder = false;
        std::optional<std::uint32_t> imageColor;
        std::optional<TileTextStyle> textStyle;
    };

    // The override's values where it has them, else the base's; showArrow and hideBorder are the
    // override's. No override: the base.
    static TileStyle combine(const TileStyle& base, const std::optional<TileStyle>& override);
    // The tile's own fill, border, tint and title on top of `style`; `style` unchanged when the
    // look is fixed (review mode, or the flavor does not read the app-settings document).
    static TileStyle fromRemote(const TileModel& tile, const TileStyle& style, bool lookIsFixed);
    TileStyle copyWith(const Changes& changes) const;
    bool operator==(const TileStyle&) const = default;
};

// Degrees to an alignment: 0 points to the right edge, 90 to the bottom edge.
QPointF angleToAlignment(double degrees);

}  // namespace app
