/*
 * Converts the list of sub-categories and its envelope to and from JSON through one shared table.
 */
#include "app/models/course_sub_category_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// E::total is not named because this struct has no such member; a new envelope member has to be
// added in both places.
const json::Fields<CourseSubCategoryResponseModel> kCourseSubCategoryResponseModelFields =
    json::envelope<CourseSubCategoryResponseModel, E::status, E::msg, E::data, E::message>(
        "course sub-categories");

}  // namespace

CourseSubCategoryResponseModel CourseSubCategoryResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kCourseSubCategoryResponseModelFields.read(map);
}

nlohmann::ordered_json CourseSubCategoryResponseModel::toJson() const {
    return kCourseSubCategoryResponseModelFields.write(*this);
}

}  // namespace app
