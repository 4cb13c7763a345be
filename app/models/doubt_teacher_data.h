#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One teacher a doubt can be addressed to.
struct DoubtTeacherData {
    std::string id;
    std::string name;

    static DoubtTeacherData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtTeacherData&) const = default;
};

}  // namespace app
