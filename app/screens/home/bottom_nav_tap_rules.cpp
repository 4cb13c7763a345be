#include "app/screens/home/bottom_nav_tap_rules.h"

#include "app/flavors/flavor_config.h"
#include "app/screens/home/bottom_nav_screens.h"

namespace app {

BottomNavAction BottomNavTapRules::actionFor(const BottomNavItem& item, const FlavorConfig& flavor) {
    const QString& label = item.label;
    // Without a number (it comes with the institute's social links) the item is an ordinary one.
    if (label == flavor.whatsappInHelpLabel && !flavor.whatsappInHelp.isEmpty())
        return BottomNavAction::openWhatsapp;
    if (label == u"Chats"_qs || label == u"Help"_qs) return BottomNavAction::pushItemScreen;
    if (label == u"Downloads"_qs || BottomNavScreens::isDownloads(item))
        return BottomNavAction::pushDownloads;
    if (label == u"Shorts"_qs) return BottomNavAction::pushVideoShorts;
    if (label == u"My Attempts"_qs) return BottomNavAction::pushTestPassAttempts;
    if (label == u"Call us"_qs) return BottomNavAction::call;
    return BottomNavAction::select;
}

}  // namespace app
