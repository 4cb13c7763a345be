#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One job notification; every member is a required text.
struct JobData {
    std::string id;
    std::string title;
    std::string titleHi;
    std::string link;
    std::string category;
    std::string image;

    static JobData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const JobData&) const = default;
};

}  // namespace app
