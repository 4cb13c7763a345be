#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_question_paper_response.h"

namespace app {

// The short solution the scoring keeps of one question row.
struct TestQuestionSolutionModel {
    std::optional<std::string> id, question, solutionHeading, solutionText, solutionVideo, solutionImage1,
        solutionImage2;

    static TestQuestionSolutionModel fromRow(const TestQuestionPaperResponse& row);
    // "id", "question", "solutionHeading", "solutionText", "solutionVideo", "solution_image_1",
    // "solution_image_2".
    nlohmann::ordered_json toMap() const;
    // The map's JSON text.
    std::string toJson() const;
    bool operator==(const TestQuestionSolutionModel&) const = default;
};

}  // namespace app
