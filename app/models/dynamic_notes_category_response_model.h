/*
 * Declares the reply that carries the notes categories, along with its conversions to and from
 * JSON.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/dynamic_notes_category_data_model.h"

namespace app {

// The dynamic-notes categories; all four members required.
struct DynamicNotesCategoryResponseModel {
    // The initializer matters: without it, a default-constructed reply would hold an indeterminate
    // number.
    std::int64_t status = 0;
    std::string msg;
    std::vector<DynamicNotesCategoryDataModel> data;
    std::string message;

    static DynamicNotesCategoryResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Replies with the same categories but a different msg are unequal.
    bool operator==(const DynamicNotesCategoryResponseModel&) const = default;
};

}  // namespace app
