#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_series_data.h"

namespace app {

// A quiz series: a test series under the same 22 keys, read on its own and written by the
// series' writer.
struct QuizSeriesData : TestSeriesData {
    static QuizSeriesData fromJson(const nlohmann::ordered_json& map);
    bool operator==(const QuizSeriesData&) const = default;
};

// A page of quiz series. Every member is optional; "data" is written only when a list came.
struct QuizSeriesResponseModel {
    std::optional<std::int64_t> status;
    std::optional<std::string> msg;
    std::optional<std::vector<QuizSeriesData>> data;
    std::optional<std::int64_t> total;
    std::optional<std::string> message;

    static QuizSeriesResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizSeriesResponseModel&) const = default;
};

}  // namespace app
