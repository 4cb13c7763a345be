#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/dynamic_notes_data_model.h"

namespace app {

// The notes of one dynamic-notes category; all four members required.
struct DynamicNotesResponseModel {
    std::int64_t status = 0;
    std::string msg;
    std::vector<DynamicNotesDataModel> data;
    std::string message;

    static DynamicNotesResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DynamicNotesResponseModel&) const = default;
};

}  // namespace app
