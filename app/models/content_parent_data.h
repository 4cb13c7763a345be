#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// clang-format off
#define VELMORA_CONTENT_PARENT_FIELDS(X)                                                                   \
    X(id, "id") X(creatorId, "creator_id") X(vuid, "vuid") X(title, "title")                               \
    X(description, "description") X(liveLink, "live_link") X(link, "link") X(image, "image")               \
    X(status, "status") X(type, "type") X(liveType, "live_type") X(enable, "enable")                       \
    X(parentId, "parent_id") X(courseId, "course_id") X(createdAt, "created_at")                           \
    X(lastModifiedAt, "last_modified_at") X(streamStatus, "stream_status") X(eventDate, "event_date")      \
    X(room, "room") X(drmEnabled, "drm_enabled") X(recordings, "recordings")                               \
    X(encryptedLinks, "encrypted_links") X(rtmpUrl, "rtmp_url") X(liveHlsUrls, "live_hls_urls")            \
    X(sortingparam, "sortingparam") X(appStatus, "app_status") X(testId, "test_id") X(deleted, "deleted")  \
    X(uniqueidentity, "uniqueidentity") X(videosCount, "videos_count") X(filesCount, "files_count")        \
    X(testsCount, "tests_count") X(duration, "duration") X(maxPerVideoViews, "max_per_video_views")        \
    X(maxVideoWatchTime, "max_video_watch_time") X(recordingType, "recording_type")                        \
    X(savePdf, "save_pdf") X(dateAndTime, "date_and_time")
// clang-format on

// One folder of the parent lookup. Only `id` and `courseId` are used; the rest is carried. Every
// member is an optional text: a present value of another kind fails the reading.
struct ContentParentData {
#define VELMORA_CONTENT_PARENT_MEMBER(field, key) std::optional<std::string> field;
    VELMORA_CONTENT_PARENT_FIELDS(VELMORA_CONTENT_PARENT_MEMBER)
#undef VELMORA_CONTENT_PARENT_MEMBER

    static ContentParentData fromJson(const nlohmann::ordered_json& map);
    // All 38 members in order, absent ones as null.
    nlohmann::ordered_json toJson() const;
    bool operator==(const ContentParentData&) const = default;
};

}  // namespace app
