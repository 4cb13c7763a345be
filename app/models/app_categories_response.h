/*
 * Declares the reply that holds the list of app categories, with its conversions from and to JSON.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/app_category_data.h"

namespace app {

// The app categories; every member is required.
struct AppCategoriesResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<AppCategoryData> data;

    static AppCategoriesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Lists are equal only when their items match in the same order.
    bool operator==(const AppCategoriesResponse&) const = default;
};

}  // namespace app
