#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/work_shop.h"
#include "app/models/work_shop_session.h"

namespace app {

// The workshop list reply; a reply without "data" has no list.
struct WorkShopResponse {
    nlohmann::ordered_json message;
    nlohmann::ordered_json status;
    std::optional<std::vector<WorkShop>> data;
    nlohmann::ordered_json total;

    static WorkShopResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const WorkShopResponse&) const = default;
};

// The sessions of one workshop; "data" is required.
struct WorkShopSessionResponse {
    nlohmann::ordered_json message;
    nlohmann::ordered_json status;
    std::vector<WorkShopSession> data;

    static WorkShopSessionResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const WorkShopSessionResponse&) const = default;
};

}  // namespace app
