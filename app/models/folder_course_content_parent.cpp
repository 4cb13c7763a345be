/*
 * Reads and writes the parent-folder reply through one table whose four members are all optional.
 */
#include "app/models/folder_course_content_parent.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "data" carries omittedWhenAbsent, so an absent list leaves its key out of the written
// object, while an empty list is still a present value and stays distinct from an absent one.
const json::Fields<FolderCourseContentParent> kFolderCourseContentParentFields{
    "parent folder reply",
    {
        {"message", &FolderCourseContentParent::message},
        {"status", &FolderCourseContentParent::status},
        {"data", &FolderCourseContentParent::data, json::omittedWhenAbsent},
        {"total", &FolderCourseContentParent::total},
    }};

}  // namespace

FolderCourseContentParent FolderCourseContentParent::fromJson(const nlohmann::ordered_json& map) {
    return kFolderCourseContentParentFields.read(map);
}

nlohmann::ordered_json FolderCourseContentParent::toJson() const {
    return kFolderCourseContentParentFields.write(*this);
}

}  // namespace app
