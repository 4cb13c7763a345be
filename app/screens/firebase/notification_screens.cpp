/*
 * Turns a tapped notification into a screen on the navigator. The notification is first resolved
 * to a destination; a factory registered for that destination makes the widget, and otherwise the
 * destination is translated to a screen name with fields and made through the shared route reader.
 * Factories live in one table for the whole process, so a feature has to register before the tap
 * that should use it.
 */
#include "app/screens/firebase/notification_screens.h"

#include <QWidget>
#include <map>

#include "app/base/logging_helper.h"
#include "app/firebase/notification_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/route_from_data.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// Built on the first call, so registration works even during another file's static initialisation.
std::map<NotificationDestination::Screen, NotificationScreens::ScreenFactory>& notificationScreenFactories() {
    static std::map<NotificationDestination::Screen, NotificationScreens::ScreenFactory> table;
    return table;
}

}  // namespace

// Named as tiles, banners and the drawer name theirs, so that all of them share one reader and a
// screen not built yet opens its placeholder.
ScreenTarget NotificationScreens::targetFor(const NotificationDestination& to) {
    using Screen = NotificationDestination::Screen;
    // The field keys are a contract with the code that reads targets by name; renaming one here
    // alone breaks that screen. There is no default label, so a compiler can warn about a newly
    // added destination; a value without a case ends at the opening screen.
    switch (to.screen) {
        case Screen::courseDetails:
            return {u"CourseDetails"_qs, {{u"id"_qs, to.itemId}}};
        case Screen::testSeriesById:
            return {u"TestSeriesById"_qs, {{u"id"_qs, to.itemId}}};
        case Screen::playerOneYoutube:
            return {u"PlayerOneYoutube"_qs, {{u"url"_qs, to.url}, {u"title"_qs, to.title}}};
        case Screen::myWebView:
            return {u"MyWebView"_qs,
                    {{u"url"_qs, to.url}, {u"showAppBar"_qs, true}, {u"horizontalPadding"_qs, 0.0}}};
        case Screen::folderCourseById:
            return {u"FolderCourseById"_qs, {{u"id"_qs, to.itemId}}};
        case Screen::videoTimetable:
            return {u"VideoTimetable"_qs, {{u"title"_qs, to.title}}};
        case Screen::groupChatById:
            return {u"GroupChatByIdScreen"_qs,
                    {{u"courseId"_qs, to.courseId},
                     {u"roomId"_qs, to.roomId},
                     {u"isFolderWise"_qs, to.isFolderWise}}};
        case Screen::store:
            return {u"Store"_qs, {{u"showAppBar"_qs, true}}};
        case Screen::liveClassRedirection:
            return {u"LiveClassRedirectionScreen"_qs,
                    {{u"id"_qs, to.itemId},
                     {u"courseId"_qs, to.courseId},
                     {u"isFolderWise"_qs, to.isFolderWise}}};
        case Screen::feed:
            return {u"Feed"_qs, {{u"title"_qs, to.title}}};
        case Screen::opening:
            break;
    }
    return {u"Opening"_qs, {}};
}

// Registering the same screen again replaces its earlier factory. An empty factory counts as none,
// since screenFor() tests it before calling.
void NotificationScreens::registerScreen(NotificationDestination::Screen screen, ScreenFactory factory) {
    notificationScreenFactories()[screen] = std::move(factory);
}

// The opening screen is answered before the table is searched, so a factory registered for it is
// not used.
QWidget* NotificationScreens::screenFor(const NotificationDestination& destination) {
    if (destination.screen == NotificationDestination::Screen::opening) return app::screenFor(OpeningRoute{});
    auto it = notificationScreenFactories().find(destination.screen);
    if (it != notificationScreenFactories().end() && it->second) return it->second(destination);
    return routeOf(targetFor(destination)).make();
}

bool NotificationScreens::openNotification(QWidget* context, const PushNotification& notification) {
    try {
        auto destination = NotificationHelper::onNotificationTapped(notification);
        QWidget* screen = destination ? screenFor(*destination) : nullptr;
        // Covers both a notification that leads nowhere and a factory that returned null.
        if (!screen) return false;
        moveTo(context, screen);
        return true;
    } catch (...) {
        // The exception's text must be read inside the handler, while the exception is still
        // current.
        dLog(u"Error navigating from notification: "_qs + platform::currentExceptionText());
        return false;
    }
}

}  // namespace app
