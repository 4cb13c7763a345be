#pragma once

#include <optional>
#include <vector>

#include <QMetaType>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/course_recorded_download_link.h"
#include "app/models/course_recorded_encrypted_link.h"
#include "app/models/course_recorded_live_stream_link.h"
#include "app/models/live_video_player_model.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_player_model.h"

namespace app {

// What the quality sheet is opened with; which list is set decides its mode (live links first,
// then media-id qualities, then links to download, else the item's download links).
struct VideoQualitiesChoice {
    std::optional<std::vector<RecordedVideoQualityModel>> qualityLinks;
    std::optional<std::vector<CourseRecordedDownloadLink>> downloadLinks;
    std::optional<std::vector<CourseRecordedLiveStreamLink>> liveLinks;
    std::optional<VideoPlayerModel> videoModel;
    std::optional<LiveVideoPlayerModel> liveModel;
    std::optional<std::vector<CourseRecordedEncryptedLink>> encryptedLinks;
    bool folderWiseCourse = false;
    bool isPortrait = false;
    bool isVexel = false;
    std::optional<CourseRecordData> content;
    std::optional<AllCourseData> course;
    bool replaceRoute = false;

    bool operator==(const VideoQualitiesChoice&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::VideoQualitiesChoice)
