#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "app/models/search_product_model.h"
#include "app/models/test_series_data.h"

namespace app {

// The reply of a search, read from the whole body. Each list is absent unless the reply has it;
// an element its record does not read fails the whole reply. Documents and notes are kept as their
// JSON objects until the study-material records read them.
struct SearchResponseModel {
    using Entries = std::optional<std::vector<nlohmann::ordered_json>>;
    template <typename T>
    using List = std::optional<std::vector<T>>;
    std::optional<std::int64_t> status;
    List<AllCourseData> courses;
    List<AllCourseData> coursesWithFolder;
    List<TestSeriesData> testSeries;
    List<SearchProductModel> products;
    Entries notes2;  // Notes2Pdfdata
    Entries notes;   // StudyMaterialData
    List<TestSeriesData> quizSeries;

    static SearchResponseModel fromJson(const nlohmann::ordered_json& map);
    // "status", then each list that is present, in the reply's order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const SearchResponseModel&) const = default;
};

}  // namespace app
