/*
 * Converts one course subject to and from JSON through a table that both directions share.
 */
#include "app/models/course_subject_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// isPaid is a text like the others, not a bool, so callers must compare its content: even a text
// of "0" is a non-empty string.
const json::Fields<CourseSubjectData> kCourseSubjectDataFields{
    "course subject",
    {
        {"subjectid", &CourseSubjectData::subjectid},
        {"subject_name", &CourseSubjectData::subjectName},
        {"subject_logo", &CourseSubjectData::subjectLogo},
        {"sortingparam", &CourseSubjectData::sortingparam},
        {"is_paid", &CourseSubjectData::isPaid},
    }};

}  // namespace

CourseSubjectData CourseSubjectData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseSubjectDataFields.read(map);
}

nlohmann::ordered_json CourseSubjectData::toJson() const { return kCourseSubjectDataFields.write(*this); }

}  // namespace app
