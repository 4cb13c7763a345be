#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One app category; every member is a required text, and only the id goes back to the server.
struct AppCategoryData {
    std::string id;
    std::string name;
    std::string image;
    std::string description;
    std::string banner;
    std::string video;
    std::string sortingparam;
    std::string status;
    std::string deleted;

    static AppCategoryData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AppCategoryData&) const = default;
};

}  // namespace app
