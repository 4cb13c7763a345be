#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One recorded free class or document ("material_type" "PDF"); every member is a required
// text. `file_link`, `download_link`, `ypdf_link` and `ypdf_link2` stay enciphered.
struct FreeCourseRecordedData {
    std::string id;
    std::string title;
    std::string materialType;
    std::string fileLink;
    std::string thumbnail;
    std::string liveStatus;
    std::string examId;
    std::string subject;
    std::string topic;
    std::string concept_;
    std::string section;
    std::string dateAndTime;
    std::string downloadLink;
    std::string recordingSchedule;
    std::string ypdfLink;
    std::string ypdfLink2;
    std::string saveFlag;

    static FreeCourseRecordedData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseRecordedData&) const = default;
};

}  // namespace app
