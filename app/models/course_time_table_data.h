#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One class of a course's time table, as strict as the server's form: every key is required with
// its kind (texts as texts, the four link lists as lists kept as sent, `strtotime` and `ytFlag` as
// integers) but `special_course`, which is any value and may be absent. The meeting's password
// travels here: this record has no text form.
struct CourseTimeTableData {
    std::string id;
    std::string title;
    std::string materialType;
    std::string fileLink;
    std::vector<nlohmann::ordered_json> livestreamLinks;
    bool lowLatencyEnabled = false;
    std::string meetingId;
    std::string meetingPassword;
    std::string thumbnail;
    std::string courseId;
    std::string liveType;
    std::string liveStatus;
    std::string exam;
    std::string subject;
    std::string topic;
    std::string concept_;
    std::string section;
    std::string pdfLink;
    std::string pdfLink2;
    std::string dateAndTime;
    std::int64_t strtotime = 0;
    std::string downloadLink;
    std::string downloadLink2;
    std::vector<nlohmann::ordered_json> downloadLinks;
    std::vector<nlohmann::ordered_json> links;
    std::vector<nlohmann::ordered_json> encryptedLinks;
    std::string embedUrl;
    std::string chatStatus;
    std::string videoId;
    std::int64_t ytFlag = 0;
    std::string appStatus;
    std::string recordingSchedule;
    std::string recordingHls;
    std::string mediaId;
    std::string freeFlag;
    std::string openOutsideFlag;
    std::string isPremiere;
    std::string filter;
    std::string filterName;
    std::optional<nlohmann::ordered_json> specialCourse;
    std::string quizTitleId;
    std::string liveQuizId;
    std::string saveFlag;
    std::string sortingparam;
    std::string liveRewindEnable;

    static CourseTimeTableData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseTimeTableData&) const = default;
};

}  // namespace app
