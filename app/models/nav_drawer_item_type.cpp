/*
 * Converts drawer entry kinds to and from their wire strings by way of a table made from the same
 * macro list as the enum. A row's index therefore equals the enumerator's value, which lets
 * reading cast an index and writing index by kind.
 */
#include "app/models/nav_drawer_item_type.h"

#include <array>

namespace app {
namespace {

struct NavDrawerItemTypeRow {
    std::string_view name;
    std::string_view wire;
};

#define VELMORA_NAV_DRAWER_ITEM_TYPE_ROW(name, wire) NavDrawerItemTypeRow{#name, wire},
// The array's size follows from the list, so a new kind needs no count changed.
constexpr std::array kNavDrawerItemTypeRows{VELMORA_NAV_DRAWER_ITEM_TYPES(VELMORA_NAV_DRAWER_ITEM_TYPE_ROW)};
#undef VELMORA_NAV_DRAWER_ITEM_TYPE_ROW

}  // namespace

NavDrawerItemType navDrawerItemTypeFromString(std::string_view wire) {
    for (std::size_t i = 0; i < kNavDrawerItemTypeRows.size(); ++i)
        if (kNavDrawerItemTypeRows[i].wire == wire) return static_cast<NavDrawerItemType>(i);
    // Matching is exact: "HOME" is found at index 1 and gives `home`, but "Home" ends here.
    return NavDrawerItemType::none;
}

std::string_view wireString(NavDrawerItemType type) {
    return kNavDrawerItemTypeRows[static_cast<std::size_t>(type)].wire;
}

QString toString(NavDrawerItemType type) {
    const std::string_view name = kNavDrawerItemTypeRows[static_cast<std::size_t>(type)].name;
    return QStringLiteral("NavDrawerItemType.") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace app
