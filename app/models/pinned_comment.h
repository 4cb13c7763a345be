#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The pinned message of a course group chat. Most members are carried as the server sent them.
struct PinnedComment {
    nlohmann::ordered_json postedAt;  // milliseconds since the epoch; null when absent
    nlohmann::ordered_json userId;
    nlohmann::ordered_json userName;
    nlohmann::ordered_json pinstatus;
    std::string image;  // "" when absent
    std::optional<std::string> userComment;
    std::string type;  // "" when absent
    nlohmann::ordered_json userFlag;
    std::string url;  // "" when absent

    // "userComment", "image", "type" and "url" must be texts when present.
    static PinnedComment fromJson(const nlohmann::ordered_json& map);
    // The nine keys in order, the values as they are.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PinnedComment&) const = default;
};

}  // namespace app
