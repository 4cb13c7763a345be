#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Where to put a file's bytes and where the stored file can then be read.
struct PresignedUrlData {
    std::optional<std::string> presignedUrl;
    std::optional<std::string> actualUrl;

    static PresignedUrlData fromJson(const nlohmann::ordered_json& map);
    // "presignedUrl", "actualUrl".
    nlohmann::ordered_json toJson() const;
    bool operator==(const PresignedUrlData&) const = default;
};

}  // namespace app
