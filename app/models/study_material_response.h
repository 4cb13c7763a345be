#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/study_material_data.h"

namespace app {

// The reply of the study-material list: all four members required.
struct StudyMaterialResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<StudyMaterialData> data;
    std::int64_t total = 0;

    static StudyMaterialResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const StudyMaterialResponse&) const = default;
};

}  // namespace app
