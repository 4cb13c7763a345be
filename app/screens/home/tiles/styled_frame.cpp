/*
 * Resolves a tile's style from the flavor config and turns a style into a box ready to paint. A
 * caller runs styledTileStyle first and hands its result to styledDecoration, which supplies a
 * default for box values left unset.
 */
#include "app/screens/home/tiles/styled_frame.h"

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/storage/default_config.h"

namespace app {

std::uint32_t primaryColour() { return FlavorConfig::instance().primaryColor; }

TileStyle styledTileStyle(const TileModel& tile, bool ownLook) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    const bool review = DefaultConfig::inReviewMode();
    // Bound by reference, so no style is copied until combine() runs.
    const TileStyle& base = review && flavor.tileStyleReview ? *flavor.tileStyleReview : flavor.tileStyle;
    const auto it = flavor.tileWiseStyle.find(tile.type);
    const TileStyle combined = TileStyle::combine(
        base, it == flavor.tileWiseStyle.end() ? std::nullopt : std::optional<TileStyle>(it->second));
    if (!ownLook) return combined;
    return TileStyle::fromRemote(tile, combined, review || !flavor.enableAppSettings);
}

TileDecoration styledDecoration(const TileStyle& style) {
    TileDecoration d = TileDecoration::rounded(style.borderRadius.value_or(10));
    d.fill = style.backgroundColor.value_or(0xFFFFFFFFu);
    d.gradient = style.gradient;
    // The default applies only when no list is set: an empty list stays empty and draws no shadow.
    d.shadows = style.boxShadow.value_or(
        std::vector<TileShadow>{UIHelper::tileShadow(withOpacity(primaryColour(), 0.4))});
    // A hidden border also ignores any stroke colour or width in the style.
    if (!style.hideBorder) {
        d.borderColor = style.strokeColor.value_or(primaryColour());
        d.borderWidth = style.strokeRadius.value_or(1);
    }
    return d;
}

}  // namespace app
