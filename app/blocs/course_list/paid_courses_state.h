/*
 * Defines the states that the course lists can be in, as plain value types gathered in one
 * variant. A state is waiting, loaded, empty or failed, and the loaded kinds carry their rows with
 * them. A consumer first matches the request and then the alternative, since one variant object
 * holds a single state at a time. Defaulted comparison covers the members of each struct.
 */
#pragma once

#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_sub_category_data_model.h"
#include "app/models/my_course_data.h"

namespace app {

// Every state names the request it answers (requestKey of its event; empty for the start), so
// the screens that share the machine draw only their own answers.
struct PaidCoursesInitial {
    std::string request;
    // The request takes part in the comparison, so two states of the same kind that answer
    // different requests are unequal.
    bool operator==(const PaidCoursesInitial&) const = default;
};
struct CoursesLoading {
    std::string request;
    bool operator==(const CoursesLoading&) const = default;
};
struct AllCoursesLoading {
    std::string request;
    bool operator==(const AllCoursesLoading&) const = default;
};
struct MyCoursesLoading {
    std::string request;
    bool operator==(const MyCoursesLoading&) const = default;
};
struct AllCoursesLoaded {
    std::string request;
    std::vector<AllCourseData> courses;
    bool operator==(const AllCoursesLoaded&) const = default;
};
struct MyCoursesLoaded {
    std::string request;
    std::vector<MyCourseData> courses;
    // "1" shows the expiry dates.
    std::string expiryDateEnabled;
    bool operator==(const MyCoursesLoaded&) const = default;
};
// Carries the same row type as AllCoursesLoaded; only the separate type tells a reader of the
// variant which kind of lookup was answered.
struct CourseByIdLoaded {
    std::string request;
    std::vector<AllCourseData> courses;
    bool operator==(const CourseByIdLoaded&) const = default;
};
struct SubCategoriesLoaded {
    std::string request;
    std::vector<CourseSubCategoryDataModel> subCategories;
    bool operator==(const SubCategoriesLoaded&) const = default;
};
struct NoCourses {
    std::string request;
    bool operator==(const NoCourses&) const = default;
};
struct NoSubCategories {
    std::string request;
    bool operator==(const NoSubCategories&) const = default;
};
struct CourseError {
    std::string request;
    QString message;
    bool operator==(const CourseError&) const = default;
};

using PaidCoursesState = std::variant<PaidCoursesInitial, CoursesLoading, AllCoursesLoading, MyCoursesLoading,
                                      AllCoursesLoaded, MyCoursesLoaded, CourseByIdLoaded,
                                      SubCategoriesLoaded, NoCourses, NoSubCategories, CourseError>;

// The request a state answers.
std::string requestOf(const PaidCoursesState& state);

}  // namespace app
