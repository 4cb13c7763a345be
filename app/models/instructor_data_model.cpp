/*
 * Converts one instructor to and from JSON through a single key table. The type of each bound
 * member decides how strict the read is: optional texts must be texts when present, while the
 * others accept whatever kind was sent, so their users must check the kind before use.
 */
#include "app/models/instructor_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using I = InstructorDataModel;
// For example, "course_id" 12 fails the read because it must be text, while "teacher_id" accepts
// both 7 and "7". Those two stay different kinds, so records that differ only in this way do not
// compare equal.
const json::Fields<I> kInstructorDataFields{"instructor",
                                            {
                                                {"id", &I::id},
                                                {"course_id", &I::courseId},
                                                {"folder_courses", &I::folderCourses},
                                                {"name", &I::name},
                                                {"subject", &I::subject},
                                                {"image", &I::image},
                                                {"sortingparam", &I::sortingparam},
                                                {"datetime", &I::datetime},
                                                {"deleted", &I::deleted},
                                                {"subject_name", &I::subjectName},
                                                {"subject_logo", &I::subjectLogo},
                                                {"teacher_id", &I::teacherId},
                                                {"is_paid", &I::isPaid},
                                                {"enable", &I::enable},
                                                {"exam_id", &I::examId},
                                            }};

}  // namespace

InstructorDataModel InstructorDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kInstructorDataFields.read(map);
}

nlohmann::ordered_json InstructorDataModel::toJson() const { return kInstructorDataFields.write(*this); }

}  // namespace app
