/*
 * Converts one exam sub-category to and from JSON, reading and writing through the same key table.
 */
#include "app/models/course_sub_category_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The key "sub_exam_category" and the member subExamCategory differ only in style; sortingparam is
// held as text, so comparing two as strings puts "10" before "9".
const json::Fields<CourseSubCategoryDataModel> kCourseSubCategoryDataModelFields{
    "course sub-category",
    {
        {"sub_exam_category", &CourseSubCategoryDataModel::subExamCategory},
        {"sortingparam", &CourseSubCategoryDataModel::sortingparam},
    }};

}  // namespace

CourseSubCategoryDataModel CourseSubCategoryDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kCourseSubCategoryDataModelFields.read(map);
}

nlohmann::ordered_json CourseSubCategoryDataModel::toJson() const {
    return kCourseSubCategoryDataModelFields.write(*this);
}

}  // namespace app
