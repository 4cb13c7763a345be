/*
 * Builds the TileCardLook for tile positions whose picture sits beside the text. sideLayoutLook
 * picks a recipe by position. Plain recipes come straight from fixedSide, framed ones go through
 * framedSide, which starts from fixedSide and then overrides parts of it, and the first case lays
 * a resolved TileStyle over the same start. The result is a plain value: nothing is painted or
 * laid out here, and TileCard later reads the fields to size its children and draw its boxes.
 */
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tiles/styled_frame.h"
#include "app/screens/home/tiles/tile_looks.h"

namespace app {
namespace {

constexpr std::uint32_t kSideWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kSideBlack = 0xFF000000u;
constexpr std::uint32_t kGrey800 = 0xFF424242u;
constexpr std::uint32_t kGrey900 = 0xFF212121u;

// The width counts only when a border colour is given: sideBox(primary, std::nullopt, 0, 10) has
// no border, and a width passed with nullopt would be dropped to 0. The shadow list is taken by
// value and moved in.
TileDecoration sideBox(std::optional<std::uint32_t> fill, std::optional<std::uint32_t> border, double width,
                       double radius, std::vector<TileShadow> shadows = {}) {
    TileDecoration d = TileDecoration::rounded(radius);
    d.fill = fill;
    d.borderColor = border;
    d.borderWidth = border ? width : 0;
    d.shadows = std::move(shadows);
    return d;
}

// A fixed side member: its box, shares, a HomeCardTitle and HomeCardArrow in the given colours.
TileCardLook fixedSide(const char* member, TileDecoration decoration, int a, int b, std::uint32_t title,
                       std::uint32_t chevrons) {
    // Fields not set here keep the TileCardLook defaults, so a caller that needs a base box,
    // margins or a plain title must set them on the returned look.
    TileCardLook look;
    look.member = QString::fromUtf8(member);
    look.padding = TileCardLook::Padding::family;
    look.box = std::move(decoration);
    look.pictureShare = a;
    look.textShare = b;
    look.picture = TileCardLook::Picture::homeCardIcon;
    look.title = TileCardLook::Title::homeCard;
    // An empty size is handed on as it is to HomeCardTitle; a look switched to the plain title
    // gets 17 in TileCard::relayout() unless it sets its own.
    look.titleSize.reset();
    look.titleColor = title;
    look.chevronColor = chevrons;
    look.chevronSize.reset();
    return look;
}

// ThemeEightTile and ThemeNineTile: a white shadowed outer box holding the bordered gradient box.
TileCardLook framedSide(const char* member, double radius, TileGradient gradient, double titleSize) {
    // The colour is copied into the look as a number, so a look already built keeps it even if the
    // flavor's primary changes later.
    const std::uint32_t primary = primaryColour();
    TileCardLook look =
        fixedSide(member, sideBox(std::nullopt, primary, 1, radius), 2, 3, kSideBlack, kSideBlack);
    look.padding = TileCardLook::Padding::onePercent;
    look.box.gradient = std::move(gradient);
    // The gradients passed in are partly transparent, so this white base, painted first, is what
    // they blend with; without it the card's surroundings would show through.
    look.base = sideBox(kSideWhite, std::nullopt, 0, 10, {UIHelper::tileShadow(0x1E7EC6DCu)});
    look.title = TileCardLook::Title::plain;
    look.titleSize = titleSize;
    look.chevronSize.reset();
    // A percentage wins over the arrow's own size when TileCard::relayout() reserves the chevron
    // row: 1.0 in an 800 high window gives a row 8 high.
    look.chevronSizePercent = 1.0;
    return look;
}

}  // namespace

// Returns nullopt for a position that has no look here, so the caller must be ready to choose
// another layout. Only the first case reads the tile; the others depend on the position and the
// primary colour alone.
std::optional<TileCardLook> sideLayoutLook(int position, const TileModel& tile) {
    const std::uint32_t primary = primaryColour();
    switch (position) {
        case 0:
        case 19:
        case 69: {
            // One resolved style feeds both the box and the overrides below, so the colours, the
            // tint and the border come from the same source.
            const TileStyle style = styledTileStyle(tile);
            TileCardLook look =
                fixedSide("ThemeOneTile", styledDecoration(style), 3, 5, kSideBlack, kSideBlack);
            look.picture = TileCardLook::Picture::styled;
            // With no icon path the asset stays empty, and TileCard passes that emptiness on in
            // the picture parameters.
            look.styledAsset =
                tile.iconPath ? std::optional<QString>(QString::fromStdString(*tile.iconPath)) : std::nullopt;
            look.pictureTint = style.imageColor;
            const TileTextStyle text = style.textStyle.value_or(TileTextStyle{});
            look.titleSize = text.fontSize;
            look.titleColor = text.color.value_or(kSideBlack);
            // Without chevrons TileCard creates no arrow, and the title area then reaches down to
            // the bottom of the text part.
            if (!style.showArrow) look.chevrons = TileCardLook::Chevrons::none;
            return look;
        }
        case 5:
        case 81:
            return fixedSide(
                "ThemeSixTile",
                sideBox(kSideWhite, primary, 1, 10, {UIHelper::tileShadow(withOpacity(primary, 0.4))}), 3, 5,
                kSideBlack, kSideBlack);
        case 6:
            return fixedSide("ThemeSevenTile", sideBox(primary, std::nullopt, 0, 10), 2, 3, kSideWhite,
                             kSideWhite);
        case 7:
            return framedSide("ThemeEightTile", 10,
                              UIHelper::tileGradient(withOpacity(primary, 0.75), withOpacity(primary, 0.15)),
                              14);
        case 8:
        case 78:
        case 80:
            return framedSide("ThemeNineTile", 20,
                              UIHelper::tileGradient(withOpacity(primary, 0.25), withOpacity(primary, 0.06)),
                              15.5);
        case 9:
            return fixedSide("ThemeTenTile", sideBox(kSideWhite, kGrey800, 1.5, 10), 3, 5, primary,
                             kSideBlack);
        case 10:
            return fixedSide(
                "ThemeElevenTile",
                sideBox(kSideWhite, std::nullopt, 0, 10, {UIHelper::tileShadow(withOpacity(primary, 0.3))}),
                3, 5, primary, primary);
        case 11:
            return fixedSide("ThemeTwelveTile", sideBox(kSideWhite, primary, 1, 10), 3, 5, primary, primary);
        case 12:
            return fixedSide("ThemeThirteenTile", sideBox(primary, std::nullopt, 0, 10), 2, 3, kSideBlack,
                             kSideBlack);
        case 13:
            return fixedSide("ThemeFourteenTile", sideBox(kSideWhite, kGrey900, 1.25, 10), 2, 3, kGrey900,
                             kGrey900);
        case 14: {
            // A primary block shows to the right of and below the square white box.
            TileCardLook look = fixedSide("ThemeFifteenTile", sideBox(kSideWhite, primary, 2.2, 0), 2, 3,
                                          kSideBlack, kSideBlack);
            look.padding = TileCardLook::Padding::five;
            look.base = sideBox(primary, std::nullopt, 0, 0);
            // Margins run left, top, right, bottom. In a padded area of 100 by 80 the primary
            // block spans 5 to 100 across and 5 to 75 down, while the white box spans 0 to 97.5
            // and 0 to 70. That leaves a strip 2.5 wide on the right and 5 high below, so changing
            // either set of margins changes the strip.
            look.baseMargins = {5, 5, 0, 5};
            look.boxMargins = {0, 0, 2.5, 10};
            look.title = TileCardLook::Title::plain;
            look.titleSize = 14;
            look.chevronSize = 12;
            return look;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace app
