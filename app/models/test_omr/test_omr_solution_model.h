#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The key of one OMR question.
struct TestOmrSolution {
    std::optional<std::int64_t> questionNo;
    std::optional<std::string> solution;  // the correct letter, compared as exact text
    std::optional<std::string> solutionHeading;
    std::optional<std::string> solutionText;
    std::optional<std::string> solutionVideo;
    std::optional<std::string> solutionImage1;
    std::optional<std::string> solutionImage2;

    static TestOmrSolution fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestOmrSolution&) const = default;
};

// The answer key of one OMR test: position i holds the key of question i + 1.
struct TestOmrSolutionModel {
    std::optional<std::vector<TestOmrSolution>> data;

    static TestOmrSolutionModel fromJson(const nlohmann::ordered_json& map);
    // {"data": [...]}, or {} without a list.
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestOmrSolutionModel&) const = default;
};

}  // namespace app
