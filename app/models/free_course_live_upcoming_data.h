#pragma once

#include <optional>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One live or upcoming free class. Every member is a required text but `strtotime`, an
// optional integer (carried). `file_link`, `download_link` and `ypdf_link` stay enciphered.
struct FreeCourseLiveUpcomingData {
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
    std::optional<std::int64_t> strtotime;
    std::string downloadLink;
    std::string recordingSchedule;
    std::string ypdfLink;
    std::string saveFlag;

    static FreeCourseLiveUpcomingData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseLiveUpcomingData&) const = default;
};

}  // namespace app
