/*
 * Reads and writes one course concept through a table of its three texts.
 */
#include "app/models/course_concept_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "conceptid" has no underscore, unlike the other two keys; the same spelling serves reading and
// writing.
const json::Fields<CourseConceptData> kCourseConceptDataFields{
    "course concept",
    {
        {"conceptid", &CourseConceptData::conceptid},
        {"concept_name", &CourseConceptData::conceptName},
        {"concept_logo", &CourseConceptData::conceptLogo},
    }};

}  // namespace

CourseConceptData CourseConceptData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseConceptDataFields.read(map);
}

nlohmann::ordered_json CourseConceptData::toJson() const { return kCourseConceptDataFields.write(*this); }

}  // namespace app
