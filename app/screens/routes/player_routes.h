#pragma once

#include <QString>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/live_video_player_model.h"
#include "app/models/video_player_model.h"
#include "app/models/video_qualities_choice.h"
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

// The "Select Player" sheet of a streaming-site class, shown above `context`'s page.
struct SelectPlayerSheetRoute {
    static constexpr QStringView name = u"SelectPlayerSheet";
    LiveVideoPlayerModel liveModel;
    VideoPlayerModel videoModel;
    bool showPlayer3 = false;
    bool replaceRoute = false;
};
void openRoute(QWidget* context, const SelectPlayerSheetRoute& route);

// The "Select Quality" sheet, shown above `context`'s page.
struct VideoQualitiesPopupRoute {
    static constexpr QStringView name = u"VideoQualitiesPopup";
    VideoQualitiesChoice choice;
};
void openRoute(QWidget* context, const VideoQualitiesPopupRoute& route);

}  // namespace app
