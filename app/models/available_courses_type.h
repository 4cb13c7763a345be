#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The catalogue kind of an institute reached by the multi-institute sign-in; wire codes "0", "1", "2".
enum class AvailableCoursesType {
    categorisedCourses,
    folderLevelCourses,
    bothCategorisedAndFolderLevelCourses
};

inline std::optional<AvailableCoursesType> availableCoursesTypeFromCode(std::string_view code) {
    if (code == "0") return AvailableCoursesType::categorisedCourses;
    if (code == "1") return AvailableCoursesType::folderLevelCourses;
    if (code == "2") return AvailableCoursesType::bothCategorisedAndFolderLevelCourses;
    return std::nullopt;
}
inline std::string availableCoursesTypeCode(AvailableCoursesType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace app
