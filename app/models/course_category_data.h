#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One exam category of the catalogue. Every member is required text.
struct CourseCategoryData {
    std::string id;
    std::string examName;
    std::string examCategory;
    std::string examLogo;
    std::string appCategory;
    std::string sortingparam;
    std::string enable;
    std::string gifDisplay;
    std::string examslugify;

    static CourseCategoryData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseCategoryData&) const = default;
};

}  // namespace app
