#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/instructor_data_model.h"

namespace app {

// The instructors of a course; "status", "data" and "message" are all required with their kinds.
struct InstructorResponseModel {
    std::int64_t status = 0;
    std::vector<InstructorDataModel> data;
    std::string message;

    static InstructorResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const InstructorResponseModel&) const = default;
};

}  // namespace app
