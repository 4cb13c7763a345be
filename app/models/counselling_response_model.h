/*
 * Holds a decoded counselling reply, its status and texts beside the offers, and declares its
 * conversion from and to JSON.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/counselling_data_model.h"

namespace app {

// The counselling offers; every member is required.
struct CounsellingResponseModel {
    // Without the initialiser, a default-built reply would hold an indeterminate number.
    std::int64_t status = 0;
    std::string msg;
    std::vector<CounsellingDataModel> data;
    std::string message;

    static CounsellingResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CounsellingResponseModel&) const = default;
};

}  // namespace app
