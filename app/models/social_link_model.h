#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/social_link_type.h"

namespace app {

// One link of the institute's social-media list.
struct SocialLinkModel {
    std::optional<std::string> icon;
    SocialLinkType type = SocialLinkType::web;
    std::optional<std::string> url;
    std::optional<std::string> pageId;
    std::optional<std::int64_t> position;

    // "type" is a required text; the other members are optional and must have their types.
    static SocialLinkModel fromJson(const nlohmann::ordered_json& map);
    // "page_id", "icon", "position", "url", "type", so stored lists read back unchanged.
    nlohmann::ordered_json toJson() const;
    std::string toString() const;
    bool operator==(const SocialLinkModel&) const = default;
};

}  // namespace app
