#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/presigned_url_data.h"

namespace app {

// The reply of an upload-address request; every member may be absent.
struct PresignedUrlResponseModel {
    std::optional<std::int64_t> status;
    std::optional<PresignedUrlData> data;
    std::optional<std::string> msg;

    static PresignedUrlResponseModel fromJson(const nlohmann::ordered_json& map);
    // "status", "data" (only when present), "msg".
    nlohmann::ordered_json toJson() const;
    bool operator==(const PresignedUrlResponseModel&) const = default;
};

}  // namespace app
