#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QMetaType>
#include <QString>

#include "app/blocs/player/player_route.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/live_video_player_model.h"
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

    // One row of the sheet: its label and the entry of the mode's list it stands for.
    struct Row {
        QString label;
        std::size_t entry = 0;
        bool operator==(const Row&) const = default;
    };
    // Live links in order without the "fast server" ones; media-id qualities last first; the
    // other lists in order.
    std::vector<Row> rows() const;

    // What a tap on `entry` does: a player to open, or (links to download) the deciphered link
    // the sheet closes with.
    using Outcome = std::variant<PlayerRoute, QString>;
    Outcome choose(std::size_t entry) const;

    // The link's path ends with ".mp4", in any case; a link that does not parse is not.
    static bool isMp4Url(const QString& url);
};

}  // namespace app

Q_DECLARE_METATYPE(app::VideoQualitiesChoice)
