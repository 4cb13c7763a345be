#pragma once

#include <QString>

#include "app/screens/screen_target.h"

class QWidget;

namespace app {

struct BottomNavItem;

// The screens behind the flavor's bottom-navigation keys (FlavorConfig::bottomNav's `screen`),
// and the few screens the tap rules open by label. Screens of features that are not built yet
// come out of the registry as placeholders under the same route names.
class BottomNavScreens {
public:
    BottomNavScreens() = delete;

    static constexpr const char* kDashboard = "dashboard";
    static constexpr const char* kLiveClassTimetable = "liveClassTimetable";
    static constexpr const char* kDownloads = "downloads";
    static constexpr const char* kHelpChat = "helpChat";

    // The screen of a key; an unknown key names a screen by the key itself.
    static ScreenTarget targetFor(const QString& screenKey);
    static bool isDownloads(const BottomNavItem& item);

    // Downloads at its first tab, as bottom items, tiles and the drawer open it.
    static ScreenTarget downloads();
    static ScreenTarget videoShorts();
    static ScreenTarget testPassAttempts();

    // A new widget of the item's screen.
    static QWidget* create(const BottomNavItem& item);
};

}  // namespace app
