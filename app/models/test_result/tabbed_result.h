#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/models/test_result/rank_data.h"
#include "app/models/test_result/top_scorers_model.h"

namespace app {

// Everything the tabbed result shows of one attempt, assembled once: the helper that scored the
// paper (its overview and its questions by section and outcome), the solution rows, the rank and
// the top scorers. Nothing of it is stored.
struct TabbedResult {
    nlohmann::ordered_json test;  // the test record (TestTitleData), as sent
    std::string testId;
    std::string testSeriesId;
    std::shared_ptr<const TestHelper> helper;
    std::vector<TestQuestionSolution> solutions;
    std::optional<std::vector<TestQuestionSolution>> translatedSolutions;
    std::optional<RankData> rank;  // none for a test-maker test
    std::vector<TopScorersModel> topScorers;
    bool topScorersEnabled = false;  // the "Top Scorers" tab is shown
};

}  // namespace app
