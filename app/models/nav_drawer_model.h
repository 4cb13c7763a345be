#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/nav_drawer_item_type.h"

namespace app {

// One item of the app-settings document's drawer list.
struct NavDrawerModel {
    std::int64_t position = 0;
    std::string title;
    NavDrawerItemType type = NavDrawerItemType::none;
    std::string url;

    // Every key is required and must have its type; an unknown "type" text reads as none.
    static NavDrawerModel fromJson(const nlohmann::ordered_json& map);
    // "position", "title", "type" (its wire string), "url".
    nlohmann::ordered_json toJson() const;
    std::string toString() const;
    bool operator==(const NavDrawerModel&) const = default;
};

}  // namespace app
