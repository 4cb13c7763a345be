#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One entry of the top-scorer list. The values are kept as sent: "name" and "marks" are meant as
// texts but their type is not checked, and a missing key stays absent (null).
struct TopScorersModel {
    nlohmann::ordered_json name;
    nlohmann::ordered_json photo;
    nlohmann::ordered_json marks;
    nlohmann::ordered_json rank;

    static TopScorersModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TopScorersModel&) const = default;
};

// The top-scorer reply: its "data" list (required), each entry an object.
struct TopScorersResponse {
    std::vector<TopScorersModel> data;

    static TopScorersResponse fromJson(const nlohmann::ordered_json& map);
};

}  // namespace app
