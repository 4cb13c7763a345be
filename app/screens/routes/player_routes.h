#pragma once

#include <QString>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/screens/routes/route.h"

namespace app {

// A recorded item tapped: asks its details and opens the player they call for.
struct RecordedVideoClickRoute {
    static constexpr QStringView name = u"RecordedHelper.onVideoClick";
    CourseRecordData item;
    std::optional<AllCourseData> course;
    bool folderWiseCourse = false;
};
void openRoute(QWidget* context, const RecordedVideoClickRoute& route);

// A live class tapped: `card` is the live card's JSON text. A refused open from the notification
// history closes `context`'s route when `closeOnFailure` is set (the redirection screen).
struct LiveVideoClickRoute {
    static constexpr QStringView name = u"LiveVideoHelper.videoClick";
    QString card;
    bool folderWiseCourse = false;
    bool fromNotificationHistory = false;
    bool fromPushNotification = false;
    bool closeOnFailure = false;
};
void openRoute(QWidget* context, const LiveVideoClickRoute& route);

}  // namespace app
