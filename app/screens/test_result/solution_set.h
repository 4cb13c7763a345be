#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/models/test_paper/test_answer_section.h"
#include "app/models/test_paper/test_question_solution.h"

namespace app {

// What the answer pages share: the solution rows of the paper and the test's ids.
struct SolutionSet {
    std::shared_ptr<const std::vector<TestQuestionSolution>> solutions;
    std::string testId;
    std::string testSeriesId;

    // The first row of the question's id, or null.
    const TestQuestionSolution* rowOf(const std::string& questionId) const {
        if (!solutions) return nullptr;
        for (const TestQuestionSolution& row : *solutions)
            if (row.id == questionId) return &row;
        return nullptr;
    }
};

// The questions of one outcome by section, in paper order.
using SectionQuestionsList = std::vector<std::pair<std::string, TestAnswerSection::Questions>>;

}  // namespace app
