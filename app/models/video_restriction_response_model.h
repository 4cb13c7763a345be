#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/video_restriction_data_model.h"

namespace app {

// The view-limit check's whole reply.
struct VideoRestrictionResponseModel {
    std::int64_t status = 0;
    std::string message;
    VideoRestrictionDataModel data;

    // "status" must be a JSON number, "message" a text and "data" an object.
    static VideoRestrictionResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoRestrictionResponseModel&) const = default;
};

}  // namespace app
