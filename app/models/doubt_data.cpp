/*
 * Converts one doubt record to and from JSON. Both directions go through the same constant table,
 * so a key is spelled in one place only.
 */
#include "app/models/doubt_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The user and the teacher each have an id and a name entry, and "timestamp" and "datetime" are
// separate entries too: nothing here derives one from another or checks that they agree.
const json::Fields<DoubtData> kDoubtDataFields{"doubt data",
                                               {
                                                   {"id", &DoubtData::id},
                                                   {"doubt", &DoubtData::doubt},
                                                   {"exam_id", &DoubtData::examId},
                                                   {"user_id", &DoubtData::userId},
                                                   {"user_name", &DoubtData::userName},
                                                   {"course_id", &DoubtData::courseId},
                                                   {"teacher_id", &DoubtData::teacherId},
                                                   {"teacher_name", &DoubtData::teacherName},
                                                   {"image", &DoubtData::image},
                                                   {"status", &DoubtData::status},
                                                   {"timestamp", &DoubtData::timestamp},
                                                   {"datetime", &DoubtData::datetime},
                                               }};

}  // namespace

// Builds a new record from the map, which is taken by const reference and left unchanged.
DoubtData DoubtData::fromJson(const nlohmann::ordered_json& map) { return kDoubtDataFields.read(map); }

nlohmann::ordered_json DoubtData::toJson() const { return kDoubtDataFields.write(*this); }

}  // namespace app
