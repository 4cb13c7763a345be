#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One section of a test, from the section list.
struct SectionDetails {
    std::string sectionId;
    std::string sectionImageLink;
    std::string sectionTitle;
    std::int64_t maxQuestion = 0;  // 0 or below: no limit; " 3 " as text reads as 3
    std::string cutoffScore;
    std::string isOptional;
    std::string partTitle;

    static SectionDetails fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SectionDetails&) const = default;
};

}  // namespace app
