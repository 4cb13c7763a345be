#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/notes2_category_data.h"

namespace app {

// The notes categories; "status", "msg", "message" and the list may each be absent (the list is
// then left out when written).
struct Notes2CategoriesResponse {
    std::optional<std::int64_t> status;
    std::optional<std::string> msg;
    std::optional<std::vector<Notes2CategoryData>> data;
    std::optional<std::string> message;

    static Notes2CategoriesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Notes2CategoriesResponse&) const = default;
};

}  // namespace app
