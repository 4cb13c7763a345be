#include "app/models/test_paper/test_question_solution.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Solution = TestQuestionSolution;

const json::Fields<Solution> kSolutionFields{"solution",
                                             {
                                                 {"id", &Solution::id},
                                                 {"test_series_id", &Solution::testSeriesId},
                                                 {"test_id", &Solution::testId},
                                                 {"question_type", &Solution::questionType},
                                                 {"question_ui_type", &Solution::questionUiType},
                                                 {"question", &Solution::question},
                                                 {"option_1", &Solution::option1},
                                                 {"option_2", &Solution::option2},
                                                 {"option_3", &Solution::option3},
                                                 {"option_4", &Solution::option4},
                                                 {"option_5", &Solution::option5},
                                                 {"option_6", &Solution::option6},
                                                 {"option_7", &Solution::option7},
                                                 {"option_8", &Solution::option8},
                                                 {"option_9", &Solution::option9},
                                                 {"option_10", &Solution::option10},
                                                 {"option_image_1", &Solution::optionImage1},
                                                 {"option_image_2", &Solution::optionImage2},
                                                 {"option_image_3", &Solution::optionImage3},
                                                 {"option_image_4", &Solution::optionImage4},
                                                 {"option_image_5", &Solution::optionImage5},
                                                 {"option_image_6", &Solution::optionImage6},
                                                 {"option_image_7", &Solution::optionImage7},
                                                 {"option_image_8", &Solution::optionImage8},
                                                 {"option_image_9", &Solution::optionImage9},
                                                 {"option_image_10", &Solution::optionImage10},
                                                 {"image_link_1", &Solution::imageLink1},
                                                 {"image_link_2", &Solution::imageLink2},
                                                 {"image_link_3", &Solution::imageLink3},
                                                 {"answer", &Solution::answer},
                                                 {"solution_heading", &Solution::solutionHeading},
                                                 {"solution_text", &Solution::solutionText},
                                                 {"solution_image_1", &Solution::solutionImage1},
                                                 {"solution_image_2", &Solution::solutionImage2},
                                                 {"solution_video", &Solution::solutionVideo},
                                                 {"difficulty_level", &Solution::difficultyLevel},
                                                 {"topic", &Solution::topic},
                                                 {"exam", &Solution::exam},
                                                 {"section_id", &Solution::sectionId},
                                                 {"subject", &Solution::subject},
                                                 {"concept", &Solution::concept_},
                                                 {"report_count", &Solution::reportCount},
                                                 {"positive_marks", &Solution::positiveMarks},
                                                 {"negative_marks", &Solution::negativeMarks},
                                                 {"sortingparam", &Solution::sortingparam},
                                                 {"question_heading", &Solution::questionHeading},
                                                 {"directive", &Solution::directive},
                                                 {"deleted", &Solution::deleted},
                                                 {"image_check", &Solution::imageCheck},
                                             }};

}  // namespace

TestQuestionSolution TestQuestionSolution::fromJson(const nlohmann::ordered_json& map) {
    return kSolutionFields.read(map);
}

nlohmann::ordered_json TestQuestionSolution::toJson() const { return kSolutionFields.write(*this); }

TestSolutionResponse TestSolutionResponse::fromJson(const nlohmann::ordered_json& document) {
    return {json::readDocumentList<TestQuestionSolution>(document, "solutions document")};
}

}  // namespace app
