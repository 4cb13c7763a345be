#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/content_parent_data.h"

namespace app {

// The reply of the parent-folder lookup. `data` stays absent when the reply has none.
struct FolderCourseContentParent {
    std::optional<std::string> message;
    std::optional<std::int64_t> status;
    std::optional<std::vector<ContentParentData>> data;
    std::optional<std::int64_t> total;

    static FolderCourseContentParent fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FolderCourseContentParent&) const = default;
};

}  // namespace app
