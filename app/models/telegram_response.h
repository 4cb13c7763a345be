#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/telegram_data.h"

namespace app {

// The messenger groups of an item; every member is required.
struct TelegramResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<TelegramData> data;

    static TelegramResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TelegramResponse&) const = default;
};

}  // namespace app
