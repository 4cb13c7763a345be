#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What an institute asks before every start of a test of some series; sent with its submissions.
struct PretestData {
    std::string district;
    std::string category;
    std::string gender;

    static PretestData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PretestData&) const = default;
};

}  // namespace app
