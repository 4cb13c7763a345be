#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The server's analysis of one test: three blocks, one per card of the result page. A block that is
// missing or does not read is absent, and only its card is left out; the rest of the analysis
// still shows. The analysis' title and totals are not read: no screen shows them.

// One band of the mark distribution; its values in their text form.
struct MarksDistributionModel {
    std::optional<std::string> toMarks;
    std::optional<std::string> count;
    static MarksDistributionModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const MarksDistributionModel&) const = default;
};

// One row of the rank table; the rank is a whole number, which may come as text (" 12 ").
struct RankPredictorModel {
    std::optional<std::string> marks;
    std::int64_t rank = 0;
    static RankPredictorModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const RankPredictorModel&) const = default;
};

// One column of the comparison: values as received, of any type (absent: null).
struct CompareDataModel {
    nlohmann::ordered_json totalScore, score, accuracy, totalCorrect, correct, totalWrong, wrong, totalTime,
        timeTaken;
    static CompareDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CompareDataModel&) const = default;
};

// The comparison block: both columns are required in it.
struct CompareModel {
    CompareDataModel topper;
    CompareDataModel average;
    static CompareModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CompareModel&) const = default;
};

struct TestResultModel {
    std::optional<std::vector<MarksDistributionModel>> marksDistData;  // sent under "marksDistData"."data"
    std::optional<std::vector<RankPredictorModel>> rankPredictor;
    std::optional<CompareModel> compare;
    static TestResultModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestResultModel&) const = default;
};

}  // namespace app
