/*
 * Builds the drawer's fixed entries, in display order, as a new vector on each call. An entry
 * carries a screen to open, an item type, or both, as "Select Class" does.
 */
#include "app/flavors/nav_drawer_item.h"

namespace app {
namespace {

// Opaque black: the leading FF is the alpha byte, so dropping it would make the colour fully
// transparent.
constexpr std::uint32_t kBlack = 0xFF000000u;

// Maps "home" to "assets/images/drawer_home.png".
QString drawerPicture(const char* name) {
    return u"assets/images/drawer_"_qs + QString::fromLatin1(name) + u".png"_qs;
}

}  // namespace

std::vector<NavDrawerItem> NavDrawerItem::navItems() {
    using Type = NavDrawerItemType;
    // Designated initializers must follow the field order of NavDrawerItem, and a field left out
    // keeps its default. So "My Zone" has showInTestMode false and item type none, while Home,
    // Settings and Logout are the entries that set showInTestMode.
    return {
        {.leading = drawerPicture("home"),
         .title = u"Home"_qs,
         .showInTestMode = true,
         .itemType = Type::home},
        {.leading = drawerPicture("my_zone"),
         .title = u"My Zone"_qs,
         .goTo = ScreenTarget{u"MyZone"_qs, {{u"title"_qs, u"My Zone"_qs}}}},
        {.leading = drawerPicture("my_purchases"),
         .title = u"Invoices"_qs,
         .goTo = ScreenTarget{u"MyPurchases"_qs, {{u"title"_qs, u"Invoices"_qs}}}},
        {.icon = QString(QChar(0x25A6)),
         .title = u"Select Class"_qs,
         .goTo = ScreenTarget{u"AppCategoriesScreen"_qs, {}},
         .itemType = Type::appCategory},
        {.leading = drawerPicture("setting"),
         .title = u"Settings"_qs,
         .goTo = ScreenTarget{u"Setting"_qs, {}},
         .showInTestMode = true},
        {.leading = drawerPicture("rate"),
         .title = u"Rate"_qs,
         .color = kBlack,
         .itemTextColor = kBlack,
         .itemType = Type::rate},
        {.leading = drawerPicture("share"),
         .title = u"Share"_qs,
         .color = kBlack,
         .itemTextColor = kBlack,
         .itemType = Type::share},
        {.leading = drawerPicture("logout"),
         .title = u"Logout"_qs,
         .color = kBlack,
         .itemTextColor = kBlack,
         .showInTestMode = true,
         .itemType = Type::logout},
    };
}

}  // namespace app
