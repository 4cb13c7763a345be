#pragma once

#include <QVariantMap>

class QWidget;

namespace app {

// The two video routers as other features reach them, by name through ScreenRegistry.
class VideoRouters {
public:
    VideoRouters() = delete;

    // "item" (CourseRecordData), "course" (AllCourseData, optional), "folderWiseCourse".
    static void onVideoClick(QWidget* context, const QVariantMap& args);
    // "card" (the live card's JSON text), "folderWiseCourse", "fromNotificationHistory",
    // "fromPushNotification". A refused open from the notification history closes `context`'s
    // route when `closeOnFailure` is set (the redirection screen).
    static void videoClick(QWidget* context, const QVariantMap& args);
};

}  // namespace app
