#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One downloadable quality of a content item; the path arrives enciphered and stays so.
struct CourseRecordedDownloadLink {
    std::string bitrate;
    std::string quality;
    std::optional<std::int64_t> fileSize;
    std::string path;

    // "bitrate", "quality" and "path" are required texts; "file_size" an integer or absent.
    static CourseRecordedDownloadLink fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseRecordedDownloadLink&) const = default;
};

}  // namespace app
