#pragma once

#include <vector>

#include <QMetaType>

#include "app/base/screen_target.h"
#include "app/models/course_recorded_download_link.h"
#include "app/models/course_recorded_encrypted_link.h"
#include "app/models/course_recorded_live_stream_link.h"
#include "app/models/recorded_video_quality_model.h"

namespace app {

// A screen the video routers open, and how: pushed, in place of the top route, above a cleared
// route stack, or as a modal bottom sheet. Helpers that open something themselves (an outside
// meeting app) are targets too, run by name.
struct PlayerRoute {
    enum class How { push, replace, clearRoute, sheet };
    ScreenTarget target;
    How how = How::push;
    bool operator==(const PlayerRoute&) const = default;
};

// A quality label → link map kept in first-insertion order; a later equal label replaces the
// link in place.
void setQuality(std::vector<RecordedVideoQualityModel>& qualities, const QString& label, const QString& link);

}  // namespace app

Q_DECLARE_METATYPE(std::vector<app::RecordedVideoQualityModel>)
Q_DECLARE_METATYPE(std::vector<app::CourseRecordedDownloadLink>)
Q_DECLARE_METATYPE(std::vector<app::CourseRecordedLiveStreamLink>)
Q_DECLARE_METATYPE(std::vector<app::CourseRecordedEncryptedLink>)
