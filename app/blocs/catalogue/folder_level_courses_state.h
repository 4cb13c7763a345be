#pragma once

#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "app/models/all_course_data.h"

namespace app {

// Every state names the request it answers (requestKey of its event; empty for the start).
struct FolderLevelCoursesInitial {
    std::string request;
    bool operator==(const FolderLevelCoursesInitial&) const = default;
};
struct FolderLevelCoursesLoading {
    std::string request;
    bool operator==(const FolderLevelCoursesLoading&) const = default;
};
struct FolderLevelCoursesLoaded {
    std::string request;
    std::vector<AllCourseData> courses;
    bool operator==(const FolderLevelCoursesLoaded&) const = default;
};
struct FolderLevelCoursesNoData {
    std::string request;
    bool operator==(const FolderLevelCoursesNoData&) const = default;
};
// Going back found an empty level; the folder screen then loads the top.
struct ParentFolderLevelCoursesNoData {
    std::string request;
    bool operator==(const ParentFolderLevelCoursesNoData&) const = default;
};
struct FolderCourseByIdLoaded {
    std::string request;
    AllCourseData course;
    bool operator==(const FolderCourseByIdLoaded&) const = default;
};
struct FolderLevelCoursesError {
    std::string request;
    QString message;
    bool operator==(const FolderLevelCoursesError&) const = default;
};

using FolderLevelCoursesState =
    std::variant<FolderLevelCoursesInitial, FolderLevelCoursesLoading, FolderLevelCoursesLoaded,
                 FolderLevelCoursesNoData, ParentFolderLevelCoursesNoData, FolderCourseByIdLoaded,
                 FolderLevelCoursesError>;

// The request a state answers.
std::string requestOf(const FolderLevelCoursesState& state);

}  // namespace app
