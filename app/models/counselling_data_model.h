#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One counselling offer; every member is a required text.
struct CounsellingDataModel {
    std::string cId;
    std::string cTitle;
    std::string cPrice;
    std::string cLink;

    static CounsellingDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CounsellingDataModel&) const = default;
};

}  // namespace app
