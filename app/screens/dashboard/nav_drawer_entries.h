#pragma once

#include <vector>

#include "app/flavors/nav_drawer_item.h"
#include "app/models/nav_drawer_model.h"

namespace app {

// Which entries the drawer lists, read afresh each time it opens: the flavor's built-in list
// (with the refer-and-earn entry when the server configuration turns it on), or the
// app-settings document's list when the flavor uses the document and is not in review mode.
class NavDrawerEntries {
public:
    NavDrawerEntries() = delete;

    static std::vector<NavDrawerItem> gather();
    // The document's entries, with the kinds the drawer cannot show dropped and home,
    // refer-and-earn and logout added where missing; empty when no list is stored.
    static std::vector<NavDrawerItem> fromAppSetting();
    // One entry from a document item: its kind's picture and screen.
    static NavDrawerItem fromModel(const NavDrawerModel& item);
    // Whether a row is shown, by the flavor's guest and test modes.
    static bool isVisible(const NavDrawerItem& item, bool guestMode, bool testMode);

    static constexpr const char* kReferAndEarn = "Refer and Earn";
};

}  // namespace app
