#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One exam of the free-class section. Every key is required; `totalvideos` must be an
// integer (an exam with none is not listed). `sortingparam` is carried, never applied.
struct FreeCoursesExamData {
    std::string id;
    std::string examName;
    std::string examCategory;
    std::string examLogo;
    std::string sortingparam;
    std::int64_t totalvideos = 0;

    static FreeCoursesExamData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCoursesExamData&) const = default;
};

}  // namespace app
