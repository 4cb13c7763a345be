#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_player_model.h"
#include "app/screens/routes/route.h"

namespace app {

// A recorded lecture (or an audio lecture) from a network link in the app's own player.
struct RecordedVideoPlayerRoute {
    static constexpr QStringView name = u"RecordedVideoPlayer";
    VideoPlayerModel videoModel;
    bool folderWiseCourse = false;
    bool isPortrait = false;
    std::optional<CourseRecordData> content;
    std::vector<RecordedVideoQualityModel> qualities;
    std::optional<AllCourseData> course;
    bool isAudio = false;
};
QWidget* makeScreen(const RecordedVideoPlayerRoute& route);

// Any plain video link in the app's own player; with a thumbnail, the picture shows when the link
// fails. Without the app bar it is a part of the page that embeds it.
struct GeneralVideoPlayerRoute {
    static constexpr QStringView name = u"GeneralVideoPlayer";
    QString url;
    bool showAppBar = true;
    bool autoPlay = false;
    std::optional<QString> thumbnail;
};
QWidget* makeScreen(const GeneralVideoPlayerRoute& route);

// A downloaded video file (`path`) under the app's own controls.
struct DownloadedVideoPlayerRoute {
    static constexpr QStringView name = u"DownloadedVideoPlayer";
    QString path;
    DownloadObject entry;
};
QWidget* makeScreen(const DownloadedVideoPlayerRoute& route);

// An unpacked package: it plays the entry's local playlist (its m3u8Path).
struct DownloadedPackagePlayerRoute {
    static constexpr QStringView name = u"DownloadedPackagePlayer";
    DownloadObject entry;
};
QWidget* makeScreen(const DownloadedPackagePlayerRoute& route);

}  // namespace app
