/*
 * Converts one free-class exam to and from JSON through a single key table.
 */
#include "app/models/free_courses_exam_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "totalvideos" is the one integer among texts: 12 is read, while "12" in quotes fails. "id" is
// the reverse and must come as text.
const json::Fields<FreeCoursesExamData> kFreeCoursesExamDataFields{
    "free-course exam",
    {
        {"id", &FreeCoursesExamData::id},
        {"exam_name", &FreeCoursesExamData::examName},
        {"exam_category", &FreeCoursesExamData::examCategory},
        {"exam_logo", &FreeCoursesExamData::examLogo},
        {"sortingparam", &FreeCoursesExamData::sortingparam},
        {"totalvideos", &FreeCoursesExamData::totalvideos},
    }};

}  // namespace

FreeCoursesExamData FreeCoursesExamData::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCoursesExamDataFields.read(map);
}

nlohmann::ordered_json FreeCoursesExamData::toJson() const { return kFreeCoursesExamDataFields.write(*this); }

}  // namespace app
