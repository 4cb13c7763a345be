#pragma once

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace app {

// Each event's query is the request's own; the states answering it carry its key.
struct LoadFolderCourses {
    nlohmann::ordered_json query;
    bool operator==(const LoadFolderCourses&) const = default;
};
struct LoadFilterFolderCourses {
    nlohmann::ordered_json query;
    bool operator==(const LoadFilterFolderCourses&) const = default;
};
struct LoadFreeFolderCourses {
    nlohmann::ordered_json query;
    bool operator==(const LoadFreeFolderCourses&) const = default;
};
struct LoadFolderCourseById {
    std::string id;
    bool operator==(const LoadFolderCourseById&) const = default;
};
// The level that holds `current_folder_id`.
struct LoadFolderCoursesParent {
    nlohmann::ordered_json query;
    bool operator==(const LoadFolderCoursesParent&) const = default;
};

using FolderLevelCoursesEvent =
    std::variant<LoadFolderCourses, LoadFilterFolderCourses, LoadFreeFolderCourses, LoadFolderCourseById,
                 LoadFolderCoursesParent>;

// The key of the request an event makes: its kind and its query. Two screens that ask the same
// thing share its answer; a screen ignores the answers to any other key.
std::string requestKey(const FolderLevelCoursesEvent& event);

}  // namespace app
