#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_recorded_live_stream_link.h"

namespace app {

// The members kept as received (any JSON value, absent for missing or null), in writer order.
// clang-format off
#define VELMORA_COURSE_LIVE_HEAD(X)                                                                        \
    X(id, "id") X(title, "Title") X(materialType, "material_type") X(fileLink, "file_link")
#define VELMORA_COURSE_LIVE_AFTER_LOW_LATENCY(X)                                                           \
    X(meetingId, "meeting_id") X(meetingPassword, "meeting_password") X(thumbnail, "thumbnail")            \
    X(courseId, "course_id") X(liveType, "live_type") X(liveStatus, "live_status") X(exam, "exam")         \
    X(subject, "subject") X(topic, "topic") X(concept_, "concept") X(section, "section")                   \
    X(pdfLink, "pdf_link") X(pdfLink2, "pdf_link2") X(dateAndTime, "date_and_time")                        \
    X(strtotime, "strtotime") X(downloadLink, "download_link") X(downloadLink2, "download_link2")
#define VELMORA_COURSE_LIVE_MIDDLE(X)                                                                      \
    X(chatStatus, "chat_status") X(videoId, "video_id") X(ytFlag, "ytFlag") X(appStatus, "app_status")     \
    X(recordingSchedule, "recording_schedule") X(recordingHls, "recording_hls") X(mediaId, "media_id")     \
    X(freeFlag, "free_flag") X(openOutsideFlag, "open_outside_flag") X(isPremiere, "is_premiere")          \
    X(filter, "filter") X(filterName, "filter_name") X(specialCourse, "special_course")                    \
    X(quizTitleId, "quiz_title_id") X(liveQuizId, "live_quiz_id") X(saveFlag, "save_flag")                 \
    X(sortingparam, "sortingparam") X(liveRewindEnable, "live_rewind_enable")
#define VELMORA_COURSE_LIVE_TAIL(X)                                                                        \
    X(folderWiseCourse, "folder_wise_course") X(isPurchased, "is_purchased")                               \
    X(pdfSummaryLink, "pdf_summary_link") X(pdf2SummaryLink, "pdf2_summary_link")
// clang-format on

// One live class of a course: running, scheduled, or behind a chat message. The meeting's
// password, the player token and the cookie travel here as secrets: this record has no text form.
struct CourseLiveData {
    using Value = std::optional<nlohmann::ordered_json>;

    // What a chat message about a live class says of it.
    struct ChatFields {
        Value videoId;
        Value image;
        Value courseId;
        Value readStatus;
        std::optional<bool> ytFlag;
        std::optional<bool> folderWiseCourse;
    };

#define VELMORA_COURSE_LIVE_MEMBER(field, key) Value field;
    VELMORA_COURSE_LIVE_HEAD(VELMORA_COURSE_LIVE_MEMBER)
    std::vector<CourseRecordedLiveStreamLink> livestreamLinks;
    bool lowLatencyEnabled = false;
    VELMORA_COURSE_LIVE_AFTER_LOW_LATENCY(VELMORA_COURSE_LIVE_MEMBER)
    std::vector<nlohmann::ordered_json> downloadLinks;
    std::vector<nlohmann::ordered_json> links;
    VELMORA_COURSE_LIVE_MIDDLE(VELMORA_COURSE_LIVE_MEMBER)
    std::vector<nlohmann::ordered_json> encryptedLinks;
    Value embedUrl;
    std::optional<std::string> videoPlayerUrl;
    std::optional<std::string> videoPlayerToken;
    std::optional<std::string> cookieKey;
    std::optional<std::string> cookieValue;
    VELMORA_COURSE_LIVE_TAIL(VELMORA_COURSE_LIVE_MEMBER)
#undef VELMORA_COURSE_LIVE_MEMBER

    // Fails with JsonReadError when one of the four lists is missing or not a list (or a stream
    // link does not read), "low_latency_enabled" is not a boolean, or the player and cookie
    // members are neither text nor absent.
    static CourseLiveData fromJson(const nlohmann::ordered_json& map);
    // All 53 keys; absent values as null.
    nlohmann::ordered_json toJson() const;
    // The class a chat message points at.
    static CourseLiveData fromChat(const ChatFields& chat);

    bool operator==(const CourseLiveData&) const = default;
};

}  // namespace app
