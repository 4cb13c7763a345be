#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/base/screen_target.h"
#include "app/models/nav_drawer_item_type.h"

namespace app {

// One drawer entry as shown: a picture (or else a glyph in its colour), the title, the screen a
// tap opens (none for entries whose tap is an action of their kind) and when it is shown.
struct NavDrawerItem {
    std::optional<QString> icon;     // a glyph, drawn when there is no picture
    std::optional<QString> leading;  // a picture asset
    QString title;
    std::optional<ScreenTarget> goTo;
    std::optional<std::uint32_t> color;  // of the glyph or the picture's tint
    bool showInGuestMode = false;
    std::optional<std::uint32_t> itemTextColor;
    bool showInTestMode = false;
    bool showOnlyInReviewMode = false;
    NavDrawerItemType itemType = NavDrawerItemType::none;

    bool operator==(const NavDrawerItem&) const = default;

    // This flavor's built-in drawer list, which the flavor entry hands to FlavorConfig.
    static std::vector<NavDrawerItem> navItems();
};

}  // namespace app
