/*
 * Maps the bottom bar's screen keys to route targets, each a route name with its arguments, and
 * makes widgets from them. Home's body gets its pages through create, while taps that push a page
 * take the target and make the route themselves.
 */
#include "app/screens/home/bottom_nav_screens.h"

#include "app/flavors/flavor_config.h"
#include "app/screens/route_from_data.h"

namespace app {

ScreenTarget BottomNavScreens::targetFor(const QString& screenKey) {
    if (screenKey == QLatin1String(kDashboard)) return {u"Dashboard"_qs, {}};
    // Embedded in home's body, so without a page frame of its own.
    if (screenKey == QLatin1String(kLiveClassTimetable))
        return {u"VideoTimetable"_qs, {{u"title"_qs, u"Live Classes"_qs}, {u"showScaffold"_qs, false}}};
    if (screenKey == QLatin1String(kDownloads)) return downloads();
    // Names no showAppBar, so home's tap handler adds it as true when it pushes the chat as a
    // page.
    if (screenKey == QLatin1String(kHelpChat)) return {u"ChatScreen"_qs, {}};
    return {screenKey, {}};
}

bool BottomNavScreens::isDownloads(const BottomNavItem& item) {
    return item.screen == QLatin1String(kDownloads);
}

ScreenTarget BottomNavScreens::downloads() {
    return {u"Downloads"_qs, {{u"initialIndex"_qs, 0}, {u"showAppBar"_qs, true}}};
}

ScreenTarget BottomNavScreens::videoShorts() {
    // A fresh pager: first page 0, one page per view.
    return {u"VideoShorts"_qs, {{u"initialPage"_qs, 0}}};
}

ScreenTarget BottomNavScreens::testPassAttempts() { return {u"TestPassAttempts"_qs, {}}; }

QWidget* BottomNavScreens::create(const BottomNavItem& item) {
    return routeOf(targetFor(item.screen)).make();
}

}  // namespace app
