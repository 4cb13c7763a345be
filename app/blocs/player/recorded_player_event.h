#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

namespace app {

// Asks whether the video may be played now (the server's per-video view limit).
struct CheckVideoRestriction {
    std::string courseId;
    std::string liveCourseId;  // the item's id
    std::string ytFlag;
    bool folderWiseCourse = false;
    bool operator==(const CheckVideoRestriction&) const = default;
};
// Lets the video play without asking; `videoId` names the video the answer is for.
struct ViewVideoWithoutRestriction {
    std::string videoId;
    bool operator==(const ViewVideoWithoutRestriction&) const = default;
};
// Reports the watched time when a player closes.
struct UpdateVideoWatchTime {
    std::string courseId;
    std::string videoId;
    std::string ytFlag;
    std::string watchTime;         // whole seconds
    std::string currentPosition;   // the playback position
    std::string folderWiseCourse;  // "1" or "0"
    std::optional<CourseRecordData> content;
    std::optional<AllCourseData> course;
    bool operator==(const UpdateVideoWatchTime&) const = default;
};

using RecordedPlayerEvent =
    std::variant<CheckVideoRestriction, ViewVideoWithoutRestriction, UpdateVideoWatchTime>;

}  // namespace app
