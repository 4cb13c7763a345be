/*
 * Reads a course-by-id reply from parsed JSON or raw text and writes it back, with one field table
 * behind both directions.
 */
#include "app/models/course_by_id_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<CourseByIdResponseModel> kCourseByIdResponseModelFields =
    json::envelope<CourseByIdResponseModel, E::message, E::msg, E::status, E::data>("course by id");

}  // namespace

CourseByIdResponseModel CourseByIdResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kCourseByIdResponseModelFields.read(map);
}

CourseByIdResponseModel CourseByIdResponseModel::fromRawJson(const std::string& text) {
    // Text that is not valid JSON throws the library's parse_error here, before any field is
    // looked at.
    return fromJson(nlohmann::ordered_json::parse(text));
}

nlohmann::ordered_json CourseByIdResponseModel::toJson() const {
    return kCourseByIdResponseModelFields.write(*this);
}

}  // namespace app
