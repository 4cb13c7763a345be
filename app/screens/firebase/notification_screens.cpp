#include "app/screens/firebase/notification_screens.h"

#include <QWidget>
#include <map>

#include "app/base/logging_helper.h"
#include "app/firebase/notification_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/opening.h"
#include "app/screens/screen_registry.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

std::map<NotificationDestination::Screen, NotificationScreens::ScreenFactory>& notificationScreenFactories() {
    using Screen = NotificationDestination::Screen;
    static std::map<Screen, NotificationScreens::ScreenFactory> table{
        {Screen::folderCourseById,
         [](const NotificationDestination& to) -> QWidget* {
             return ScreenRegistry::create({u"FolderCourseById"_qs, {{u"id"_qs, to.itemId}}});
         }},
        {Screen::courseDetails,
         [](const NotificationDestination& to) -> QWidget* {
             return ScreenRegistry::create({u"CourseDetails"_qs, {{u"id"_qs, to.itemId}}});
         }},
    };
    return table;
}

}  // namespace

void NotificationScreens::registerScreen(NotificationDestination::Screen screen, ScreenFactory factory) {
    notificationScreenFactories()[screen] = std::move(factory);
}

QWidget* NotificationScreens::screenFor(const NotificationDestination& destination) {
    if (destination.screen == NotificationDestination::Screen::opening) return new Opening();
    auto it = notificationScreenFactories().find(destination.screen);
    return it == notificationScreenFactories().end() || !it->second ? nullptr : it->second(destination);
}

bool NotificationScreens::openNotification(QWidget* context, const PushNotification& notification) {
    try {
        auto destination = NotificationHelper::onNotificationTapped(notification);
        QWidget* screen = destination ? screenFor(*destination) : nullptr;
        if (!screen) return false;
        moveTo(context, screen);
        return true;
    } catch (...) {
        dLog(u"Error navigating from notification: "_qs + platform::currentExceptionText());
        return false;
    }
}

}  // namespace app
