/*
 * Reads and writes the category reply through one field table shared by both directions.
 */
#include "app/models/course_category_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The struct has no msg member, so E::msg is left out of the parts.
const json::Fields<CourseCategoryResponse> kCourseCategoryResponseFields =
    json::envelope<CourseCategoryResponse, E::message, E::status, E::data>("course categories");

}  // namespace

CourseCategoryResponse CourseCategoryResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseCategoryResponseFields.read(map);
}

nlohmann::ordered_json CourseCategoryResponse::toJson() const {
    return kCourseCategoryResponseFields.write(*this);
}

}  // namespace app
