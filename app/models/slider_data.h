#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One home banner; "TypeFlag" is kept as sent, since the banner tap compares it with texts.
struct SliderData {
    std::string id;
    std::string imageLink;
    nlohmann::ordered_json typeFlag;
    std::string itemId;
    std::string title;
    std::string url;

    static SliderData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SliderData&) const = default;
};

}  // namespace app
