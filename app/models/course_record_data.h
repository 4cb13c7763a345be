#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMetaType>

#include <nlohmann/json.hpp>

#include "app/models/course_recorded_download_link.h"
#include "app/models/course_recorded_encrypted_link.h"
#include "app/models/course_recorded_live_stream_link.h"

namespace app {

struct AudioData;
struct FreeCourseRecordedData;

// The members kept as received (any JSON value, absent for missing or null), in writer order up to
// "links" and after it. Enciphered members (file_link, meeting_id, meeting_password, pdf_link,
// pdf_link2, download_link, media_id, embed_url) stay enciphered; users decipher them.
// clang-format off
#define VELMORA_COURSE_RECORD_HEAD(X)                                                                      \
    X(studyMaterialLink, "study_material_link") X(vexelVersion, "vexel_version") X(id, "id")               \
    X(parentId, "parent_id") X(title, "Title") X(materialType, "material_type") X(fileLink, "file_link")
#define VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(X)                                                         \
    X(meetingId, "meeting_id") X(meetingPassword, "meeting_password") X(thumbnail, "thumbnail")            \
    X(courseId, "course_id") X(liveType, "live_type") X(liveStatus, "live_status") X(exam, "exam")         \
    X(subject, "subject") X(topic, "topic") X(concept_, "concept") X(section, "section")                   \
    X(pdfLink, "pdf_link") X(pdfLink2, "pdf_link2") X(dateAndTime, "date_and_time")                        \
    X(strtotime, "strtotime") X(downloadLink, "download_link") X(downloadLink2, "download_link2")
#define VELMORA_COURSE_RECORD_TAIL(X)                                                                      \
    X(chatStatus, "chat_status") X(videoId, "video_id") X(ytFlag, "ytFlag") X(appStatus, "app_status")     \
    X(recordingSchedule, "recording_schedule") X(recordingHls, "recording_hls") X(mediaId, "media_id")     \
    X(freeFlag, "free_flag") X(openOutsideFlag, "open_outside_flag") X(isPremiere, "is_premiere")          \
    X(filter, "filter") X(filterName, "filter_name") X(specialCourse, "special_course")                    \
    X(quizTitleId, "quiz_title_id") X(testTitleId, "test_title_id") X(liveQuizId, "live_quiz_id")          \
    X(saveFlag, "save_flag") X(sortingparam, "sortingparam") X(liveRewindEnable, "live_rewind_enable")     \
    X(embedUrl, "embed_url") X(videosCount, "videos_count") X(filesCount, "files_count")                   \
    X(testsCount, "tests_count") X(maxTimeAllowed, "max_time_allowed") X(duration, "duration")             \
    X(currentPosition, "current_position") X(recordingType, "recording_type") X(videoKey, "video_key")     \
    X(videoPlayerToken, "video_player_token") X(videoPlayerUrl, "video_player_url")                        \
    X(cookieKey, "cookie_key") X(cookieValue, "cookie_value") X(enableVideoDownload, "enable_video_download") \
    X(encType, "enc_type") X(pdfSummaryLink, "pdf_summary_link") X(pdf2SummaryLink, "pdf2_summary_link")  \
    X(lectureSummaryUrl, "lecture_summary_url") X(folderWiseCourse, "folder_wise_course")
// clang-format on

// One item inside a course: a video, PDF, test, quiz, link, file or sub-folder. It keeps every
// member as the API sent it and converts nothing. ("concept" is a keyword, so its field is concept_.)
struct CourseRecordData {
    using Value = std::optional<nlohmann::ordered_json>;
#define VELMORA_COURSE_RECORD_MEMBER(field, key) Value field;
    VELMORA_COURSE_RECORD_HEAD(VELMORA_COURSE_RECORD_MEMBER)
    std::vector<CourseRecordedLiveStreamLink> livestreamLinks;
    bool lowLatencyEnabled = false;
    VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(VELMORA_COURSE_RECORD_MEMBER)
    std::vector<CourseRecordedDownloadLink> downloadLinks;
    std::vector<nlohmann::ordered_json> links;
    // Absent or null reads as empty.
    std::vector<CourseRecordedEncryptedLink> encryptedLinks;
    VELMORA_COURSE_RECORD_TAIL(VELMORA_COURSE_RECORD_MEMBER)
#undef VELMORA_COURSE_RECORD_MEMBER
    // Read but never written back.
    Value isPurchased;

    // Fails with JsonReadError when "low_latency_enabled" is not a boolean, when "livestream_links",
    // "links" or "encrypted_links" is not a list, or when an element of the two record lists does not read.
    static CourseRecordData fromJson(const nlohmann::ordered_json& map);
    // Every member but "is_purchased", absent ones as null.
    nlohmann::ordered_json toJson() const;

    // The content item of an audio class for the recorded player: its id, no links, low latency off.
    static CourseRecordData fromAudioData(const AudioData& audio);
    // The content item of a free recorded class: its texts copied (the file link also as the PDF
    // link), low latency off, the lists empty; no time stamp, course or exam.
    static CourseRecordData fromFreeCourseRecordedData(const FreeCourseRecordedData& item);

    // A preview item: free flag "2" (compared as text) and not bought.
    bool isPreviewEnabled() const;
    // For logs only.
    std::string toString() const;

    bool operator==(const CourseRecordData&) const = default;
};

}  // namespace app

// Screens hand content items on typed, inside their arguments.
Q_DECLARE_METATYPE(app::CourseRecordData)
