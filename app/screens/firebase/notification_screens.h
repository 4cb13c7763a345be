#pragma once

#include <functional>

#include "app/base/screen_target.h"
#include "app/firebase/notification_destination.h"
#include "app/storage/push_notification.h"

class QWidget;

namespace app {

// The screens a tapped notification opens: features register how they make theirs.
class NotificationScreens {
public:
    NotificationScreens() = delete;

    // How a feature makes its screen for a destination in place of the screen registry's entry
    // of that name; the opening screen is built in.
    using ScreenFactory = std::function<QWidget*(const NotificationDestination&)>;
    static void registerScreen(NotificationDestination::Screen screen, ScreenFactory factory);
    // The screen of `destination` by name and fields, as data names screens.
    static ScreenTarget targetFor(const NotificationDestination& destination);
    // The widget for `destination`: a registered factory's, else the registry's by name (its
    // placeholder while the feature is not built).
    static QWidget* screenFor(const NotificationDestination& destination);
    // What a tap on a history entry does: opens its screen on the navigator of `context`, or
    // nothing. A failure is logged and opens nothing. Returns whether a screen was opened.
    static bool openNotification(QWidget* context, const PushNotification& notification);
};

}  // namespace app
