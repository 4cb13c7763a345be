#include "app/models/test_paper/test_question_paper_response.h"

#include <array>

#include "app/models/json_fields.h"

namespace app {
namespace {

using Row = TestQuestionPaperResponse;

constexpr std::array<std::string Row::*, Row::kMaxOptions> kOptionTexts{
    &Row::option1, &Row::option2, &Row::option3, &Row::option4, &Row::option5,
    &Row::option6, &Row::option7, &Row::option8, &Row::option9, &Row::option10};
constexpr std::array<std::string Row::*, Row::kMaxOptions> kOptionImages{
    &Row::optionImage1, &Row::optionImage2, &Row::optionImage3, &Row::optionImage4, &Row::optionImage5,
    &Row::optionImage6, &Row::optionImage7, &Row::optionImage8, &Row::optionImage9, &Row::optionImage10};

const json::Fields<Row> kQuestionRowFields{
    "question row",
    {
        {"question_ui_type", &Row::questionUiType},
        {"id", &Row::id},
        {"test_series_id", &Row::testSeriesId},
        {"test_id", &Row::testId},
        {"question_type", &Row::questionType},
        {"question", &Row::question},
        {"option_1", &Row::option1},
        {"option_2", &Row::option2},
        {"option_3", &Row::option3},
        {"option_4", &Row::option4},
        {"option_5", &Row::option5},
        {"option_6", &Row::option6},
        {"option_7", &Row::option7},
        {"option_8", &Row::option8},
        {"option_9", &Row::option9},
        {"option_10", &Row::option10},
        {"option_image_1", &Row::optionImage1},
        {"option_image_2", &Row::optionImage2},
        {"option_image_3", &Row::optionImage3},
        {"option_image_4", &Row::optionImage4},
        {"option_image_5", &Row::optionImage5},
        {"option_image_6", &Row::optionImage6},
        {"option_image_7", &Row::optionImage7},
        {"option_image_8", &Row::optionImage8},
        {"option_image_9", &Row::optionImage9},
        {"option_image_10", &Row::optionImage10},
        {"image_link_1", &Row::imageLink1},
        {"image_link_2", &Row::imageLink2},
        {"image_link_3", &Row::imageLink3},
        {"answer", &Row::answer},
        {"solution_heading", &Row::solutionHeading},
        {"solution_text", &Row::solutionText},
        {"solution_image_1", &Row::solutionImage1},
        {"solution_image_2", &Row::solutionImage2},
        {"solution_video", &Row::solutionVideo},
        {"difficulty_level", &Row::difficultyLevel},
        {"topic", &Row::topic},
        {"exam", &Row::exam},
        {"section_id", &Row::sectionId, json::keepsDefault},
        {"subject", &Row::subject},
        {"concept", &Row::concept_},
        {"report_count", &Row::reportCount},
        {"positive_marks", &Row::positiveMarks},
        {"negative_marks", &Row::negativeMarks},
        {"question_heading", &Row::questionHeading, json::keepsDefault},
        {"directive", &Row::directive},
        {"headers", &Row::headers},
        {"test_series_title", &Row::testSeriesTitle},
        {"test_title", &Row::testTitle},
    }};

}  // namespace

const std::string& TestQuestionPaperResponse::option(int n) const { return this->*kOptionTexts.at(n - 1); }

const std::string& TestQuestionPaperResponse::optionImage(int n) const {
    return this->*kOptionImages.at(n - 1);
}

TestQuestionPaperResponse TestQuestionPaperResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuestionRowFields.read(map);
}

nlohmann::ordered_json TestQuestionPaperResponse::toJson() const { return kQuestionRowFields.write(*this); }

std::vector<TestQuestionPaperResponse> TestQuestionPaperResponse::listFromJson(
    const nlohmann::ordered_json& document) {
    return json::readDocumentList<TestQuestionPaperResponse>(document, "question paper");
}

}  // namespace app
