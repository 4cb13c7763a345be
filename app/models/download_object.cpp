/*
 * Turns stored download entries and their groups into JSON and back, and gives both a hash and a
 * printable form. Two field tables drive the conversion, and the entry table adds codecs where the
 * stored form differs from the member's plain type. A group is made from a course, a test series
 * or a fixed catch-all, and each entry carries one inside it.
 */
#include "app/models/download_object.h"

#include <charconv>
#include <functional>

#include "app/models/all_course_data.h"
#include "app/models/json_fields.h"
#include "app/models/json_read.h"
#include "app/models/json_read_error.h"
#include "app/models/test_series_data.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// Stored lists hold the progress as text; anything but a whole decimal number is a broken entry.
std::int64_t readProgressText(const ordered_json& object, std::string_view key) {
    const std::string text = json::requireText(object, key);
    std::int64_t value = 0;
    // from_chars skips no leading blanks, accepts no plus sign and stops at the first character
    // that is not a digit. "42%" therefore yields 42 with end short of the text's end, which is
    // why end is checked as well as the error; "-5" passes, and a number too large for 64 bits
    // sets the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw JsonReadError("\"" + std::string(key) + "\" is not a decimal number: " + text);
    return value;
}

// Pairs the strict reader with its inverse: a progress of 42 is stored as the text "42", not as a
// JSON number.
const json::Codec<std::int64_t> kProgressAsText{
    &readProgressText, [](const std::int64_t& value) { return ordered_json(std::to_string(value)); }};

// The reader ignores the object and key it is handed, so an entry saved with "1" comes back with
// "0" and no longer equals the one written. An unset flag is also written as "0".
const json::Codec<std::optional<std::string>> kSaveFlagNeverRead{
    [](const ordered_json&, std::string_view) { return std::optional<std::string>("0"); },
    [](const std::optional<std::string>& value) { return ordered_json(value.value_or("0")); }};

const json::Fields<CourseWiseDownloadData> kCourseWiseDownloadFields{
    "download group",
    {
        {"thumbnail", &CourseWiseDownloadData::thumbnail},
        {"type", &CourseWiseDownloadData::type},
        {"name", &CourseWiseDownloadData::name},
    }};

// Rows follow the key order of the stored lists, which has to stay as it is; mind that order when
// adding or moving a row.
const json::Fields<DownloadObject> kDownloadObjectFields{
    "download entry",
    {
        {"id", &DownloadObject::id},
        {"name", &DownloadObject::name},
        {"imageLink", &DownloadObject::imageLink, json::keepsDefault},
        {"downloadLink", &DownloadObject::downloadLink},
        {"type", &DownloadObject::type},
        {"savedPath", &DownloadObject::savedPath},
        {"saveFlag", &DownloadObject::saveFlag, kSaveFlagNeverRead},
        {"progress", &DownloadObject::progress, kProgressAsText},
        {"m3u8Path", &DownloadObject::m3u8Path},
        {"courseWiseDownloadData", &DownloadObject::courseWiseDownloadData},
    }};

// An absent value becomes "", while a present one may be any JSON type, since textForm turns it
// into text.
std::string groupTextOf(const std::optional<ordered_json>& value) {
    return value ? json::textForm(*value) : std::string();
}

template <typename T>
std::size_t downloadHashOf(const T& value) {
    return std::hash<T>{}(value);
}

}  // namespace

// The group's type receives the course id, not a kind of group, so groups of two courses with
// different ids stay distinct even under the same name.
CourseWiseDownloadData CourseWiseDownloadData::fromCourse(const AllCourseData& course) {
    return {groupTextOf(course.courseThumbnail), groupTextOf(course.id), groupTextOf(course.courseName)};
}

// Follows the same layout as fromCourse, with the logo as thumbnail and the series id as type.
CourseWiseDownloadData CourseWiseDownloadData::fromTestSeries(const TestSeriesData& series) {
    return {groupTextOf(series.logo), groupTextOf(series.id), groupTextOf(series.title)};
}

// The fixed word "others" stands where the other factories put an id.
CourseWiseDownloadData CourseWiseDownloadData::others() { return {"", "others", "Others"}; }

CourseWiseDownloadData CourseWiseDownloadData::fromJson(const ordered_json& map) {
    return kCourseWiseDownloadFields.read(map);
}

ordered_json CourseWiseDownloadData::toJson() const { return kCourseWiseDownloadFields.write(*this); }

// XOR ignores order, so groups with type and name swapped share a hash; equality still tells them
// apart.
std::size_t CourseWiseDownloadData::hash() const {
    return downloadHashOf(thumbnail) ^ downloadHashOf(type) ^ downloadHashOf(name);
}

std::string CourseWiseDownloadData::toString() const {
    return "CourseWiseDownloadData(thumbnail: " + thumbnail + ", type: " + type + ", name " + name + ")";
}

DownloadObject DownloadObject::fromJson(const ordered_json& map) { return kDownloadObjectFields.read(map); }

ordered_json DownloadObject::toJson() const { return kDownloadObjectFields.write(*this); }

// An absent saveFlag or m3u8Path hashes like an empty text although == keeps them apart. Equal
// entries still get equal hashes, which is what a hash container needs.
std::size_t DownloadObject::hash() const {
    return downloadHashOf(id) ^ downloadHashOf(name) ^ downloadHashOf(imageLink) ^
           downloadHashOf(downloadLink) ^ downloadHashOf(type) ^ downloadHashOf(savedPath) ^
           downloadHashOf(saveFlag.value_or("")) ^ downloadHashOf(m3u8Path.value_or("")) ^
           courseWiseDownloadData.hash() ^ downloadHashOf(progress);
}

// Absent optionals print as the word null, so they differ visibly from empty texts.
std::string DownloadObject::toString() const {
    return "DownloadObject(id: " + id + ", name: " + name + ", imageLink: " + imageLink +
           ", downloadLink: " + downloadLink + ", type: " + type + ", savedPath: " + savedPath +
           ", saveFlag: " + saveFlag.value_or("null") + ", progress: " + std::to_string(progress) +
           ", m3u8Path: " + m3u8Path.value_or("null") +
           ", courseWiseDownloadData: " + courseWiseDownloadData.toString() + ")";
}

}  // namespace app
