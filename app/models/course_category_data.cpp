/*
 * Reads and writes one exam category through a single table that pairs each JSON key with its text
 * member.
 */
#include "app/models/course_category_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// All nine members are strings, so the compiler accepts a wrong pair, such as "exam_logo" with
// examName. That includes "enable", which is a text here and not a boolean.
const json::Fields<CourseCategoryData> kCourseCategoryDataFields{
    "course category",
    {
        {"id", &CourseCategoryData::id},
        {"exam_name", &CourseCategoryData::examName},
        {"exam_category", &CourseCategoryData::examCategory},
        {"exam_logo", &CourseCategoryData::examLogo},
        {"app_category", &CourseCategoryData::appCategory},
        {"sortingparam", &CourseCategoryData::sortingparam},
        {"enable", &CourseCategoryData::enable},
        {"gif_display", &CourseCategoryData::gifDisplay},
        {"examslugify", &CourseCategoryData::examslugify},
    }};

}  // namespace

CourseCategoryData CourseCategoryData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseCategoryDataFields.read(map);
}

nlohmann::ordered_json CourseCategoryData::toJson() const { return kCourseCategoryDataFields.write(*this); }

}  // namespace app
