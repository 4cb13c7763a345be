#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/downloader/download_task.h"

namespace app {

struct AllCourseData;
struct TestSeriesData;

// The group a download belongs to: a course, a test series or the catch-all "others".
struct CourseWiseDownloadData {
    std::string thumbnail;
    std::string type;
    std::string name;

    static CourseWiseDownloadData fromCourse(const AllCourseData& course);
    static CourseWiseDownloadData fromTestSeries(const TestSeriesData& series);
    static CourseWiseDownloadData others();

    // All three keys required texts; written in the order "thumbnail", "type", "name".
    static CourseWiseDownloadData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseWiseDownloadData&) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// One file saved for offline use, as kept in the stored download lists (an external format:
// earlier runs' entries must keep reading, so the key order and quirks stay).
struct DownloadObject {
    std::string id;
    std::string name;
    std::string imageLink;
    std::string downloadLink;
    std::string type;
    std::string savedPath;
    // Written as given or "0"; never read back, so a read entry always holds "0".
    std::optional<std::string> saveFlag;
    // Stored as its decimal text.
    std::int64_t progress = 0;
    std::optional<std::string> m3u8Path;
    CourseWiseDownloadData courseWiseDownloadData;

    static DownloadObject fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    void markAsComplete() { progress = 100; }
    bool operator==(const DownloadObject&) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// A downloader task paired with its stored entry, as the download screens list them.
struct CombinedDownloadData {
    platform::DownloadTask task;
    DownloadObject downloadObject;
    bool isCompleted = false;
    bool operator==(const CombinedDownloadData&) const = default;
};

// Which kind of file a download or an export is.
enum class DownloadContentType { video, others, pdf };

}  // namespace app
