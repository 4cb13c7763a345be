#pragma once

#include <QMarginsF>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/ui/tiles/tile_paint.h"

namespace app {

// One look of the card-shaped tiles: an optional base box behind the tile box, the tile box's
// decoration, and a row of a picture part and a text part (title and chevrons). The theme tiles'
// side layout and the client tiles' card are each a table of these.
struct TileCardLook {
    enum class Padding { none, five, family, onePercent };
    enum class Picture {
        typeIcon,      // the kind's icon at `pictureSide` (45 px, or a share of the window height)
        homeCardIcon,  // the tile's picture at its default size
        styled,        // the tile's picture, its icon path as asset, tinted by the style
    };
    enum class Title { homeCard, plain };
    enum class Chevrons { none, homeCardArrow };

    QString member;
    Padding padding = Padding::five;
    // Behind the tile box; the margins place each box inside the padded area.
    std::optional<TileDecoration> base;
    QMarginsF baseMargins;
    QMarginsF boxMargins;
    // No tile box of its own: the row sits on the base.
    bool rowOnBase = false;
    TileDecoration box;
    int pictureShare = 2;
    int textShare = 3;
    Picture picture = Picture::typeIcon;
    double pictureSide = 45;                   // px
    std::optional<double> pictureSidePercent;  // of the window height, over `pictureSide`
    std::optional<QString> styledAsset;        // `styled`: the asset path given to the picture
    std::optional<std::uint32_t> pictureTint;  // `styled`: the tint
    // Painted in the picture part, behind the picture: a panel, a circle or a picture asset.
    std::optional<TileDecoration> picturePanel;
    QMarginsF picturePanelMargins;
    QString pictureBackground;
    Title title = Title::plain;
    std::optional<double> titleSize = 17.0;  // sp; none: HomeCardTitle's own default
    std::uint32_t titleColor = 0xFF000000u;
    Chevrons chevrons = Chevrons::homeCardArrow;
    std::uint32_t chevronColor = 0xFF000000u;
    std::optional<double> chevronSize = 12.0;  // px; none: HomeCardArrow's default
    std::optional<double> chevronSizePercent;  // of the window height, over `chevronSize`
};

}  // namespace app
