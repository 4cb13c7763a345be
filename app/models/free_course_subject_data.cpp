/*
 * Converts one free-class subject to and from JSON through a single key table.
 */
#include "app/models/free_course_subject_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "sortingparam" stays text, so sorting by it needs a conversion to a number first: as texts, "10"
// comes before "2".
const json::Fields<FreeCourseSubjectData> kFreeCourseSubjectDataFields{
    "free-course subject",
    {
        {"subjectid", &FreeCourseSubjectData::subjectid},
        {"subjectname", &FreeCourseSubjectData::subjectname},
        {"subjectlogo", &FreeCourseSubjectData::subjectlogo},
        {"sortingparam", &FreeCourseSubjectData::sortingparam},
    }};

}  // namespace

FreeCourseSubjectData FreeCourseSubjectData::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseSubjectDataFields.read(map);
}

nlohmann::ordered_json FreeCourseSubjectData::toJson() const {
    return kFreeCourseSubjectDataFields.write(*this);
}

}  // namespace app
