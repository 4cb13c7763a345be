#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The server's analysis of one test. Only read; a missing required key, or a value of another
// JSON type than the record allows, fails the whole reading with JsonReadError.

// One band of the mark distribution.
struct MarksDistributionModel {
    std::optional<std::string> toMarks;
    std::optional<std::string> count;
    static MarksDistributionModel fromJson(const nlohmann::ordered_json& map);
    bool operator==(const MarksDistributionModel&) const = default;
};

// One row of the rank table.
struct RankPredictorModel {
    std::optional<std::string> marks;
    std::int64_t rank = 0;
    static RankPredictorModel fromJson(const nlohmann::ordered_json& map);
    bool operator==(const RankPredictorModel&) const = default;
};

// One column of the comparison: values as received, of any type (absent: null).
struct CompareDataModel {
    nlohmann::ordered_json totalScore, score, accuracy, totalCorrect, correct, totalWrong, wrong, totalTime,
        timeTaken;
    static CompareDataModel fromJson(const nlohmann::ordered_json& map);
    bool operator==(const CompareDataModel&) const = default;
};

struct CompareModel {
    CompareDataModel topper;
    CompareDataModel average;
    static CompareModel fromJson(const nlohmann::ordered_json& map);
    bool operator==(const CompareModel&) const = default;
};

struct TestResultModel {
    std::vector<MarksDistributionModel> marksDistData;
    std::vector<RankPredictorModel> rankPredictor;
    CompareModel compare;
    static TestResultModel fromJson(const nlohmann::ordered_json& map);
    bool operator==(const TestResultModel&) const = default;
};

}  // namespace app
