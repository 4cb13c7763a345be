#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One blog post, its values kept as sent: the card checks the ones it shows.
struct BlogData {
    nlohmann::ordered_json id;
    nlohmann::ordered_json title;
    nlohmann::ordered_json thumbnail;
    nlohmann::ordered_json contentUrl;
    nlohmann::ordered_json enable;
    nlohmann::ordered_json datetime;
    nlohmann::ordered_json deleted;

    static BlogData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const BlogData&) const = default;
};

}  // namespace app
