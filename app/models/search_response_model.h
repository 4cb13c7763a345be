#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The reply of a search, read from the whole body. Each list is absent unless the reply has it;
// its entries are the records of their own features (courses, test series, products, documents,
// notes), kept as their JSON objects until those records are built.
struct SearchResponseModel {
    using Entries = std::optional<std::vector<nlohmann::ordered_json>>;
    std::optional<std::int64_t> status;
    Entries courses;            // AllCourseData
    Entries coursesWithFolder;  // AllCourseData
    Entries testSeries;         // TestSeriesData
    Entries products;           // SearchProductModel
    Entries notes2;             // Notes2Pdfdata
    Entries notes;              // StudyMaterialData
    Entries quizSeries;         // TestSeriesData

    static SearchResponseModel fromJson(const nlohmann::ordered_json& map);
    // "status", then each list that is present, in the reply's order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const SearchResponseModel&) const = default;
};

}  // namespace app
