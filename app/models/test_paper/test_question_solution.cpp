/*
 * Reads and writes the rows of a solutions document, in which no value is essential. Each key in
 * the table uses the same optional text codec, so a missing answer or id leaves that member
 * absent, where a question paper row would be refused. TestSolutionResponse::fromJson takes the
 * whole document and gathers its rows; TestQuestionSolution::fromJson and toJson handle one row
 * through the shared table. Only single rows can be written back, as the document type has no
 * writer.
 */
#include "app/models/test_paper/test_question_solution.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Solution = TestQuestionSolution;

// A solution is only shown: each value in its text form, whatever kind the server sent, and absent
// when missing or null.
const json::Fields<Solution> kSolutionFields{
    "solution",
    {
        {"id", &Solution::id, json::optionalTextForm},
        {"test_series_id", &Solution::testSeriesId, json::optionalTextForm},
        {"test_id", &Solution::testId, json::optionalTextForm},
        {"question_type", &Solution::questionType, json::optionalTextForm},
        {"question_ui_type", &Solution::questionUiType, json::optionalTextForm},
        {"question", &Solution::question, json::optionalTextForm},
        {"option_1", &Solution::option1, json::optionalTextForm},
        {"option_2", &Solution::option2, json::optionalTextForm},
        {"option_3", &Solution::option3, json::optionalTextForm},
        {"option_4", &Solution::option4, json::optionalTextForm},
        {"option_5", &Solution::option5, json::optionalTextForm},
        {"option_6", &Solution::option6, json::optionalTextForm},
        {"option_7", &Solution::option7, json::optionalTextForm},
        {"option_8", &Solution::option8, json::optionalTextForm},
        {"option_9", &Solution::option9, json::optionalTextForm},
        {"option_10", &Solution::option10, json::optionalTextForm},
        {"option_image_1", &Solution::optionImage1, json::optionalTextForm},
        {"option_image_2", &Solution::optionImage2, json::optionalTextForm},
        {"option_image_3", &Solution::optionImage3, json::optionalTextForm},
        {"option_image_4", &Solution::optionImage4, json::optionalTextForm},
        {"option_image_5", &Solution::optionImage5, json::optionalTextForm},
        {"option_image_6", &Solution::optionImage6, json::optionalTextForm},
        {"option_image_7", &Solution::optionImage7, json::optionalTextForm},
        {"option_image_8", &Solution::optionImage8, json::optionalTextForm},
        {"option_image_9", &Solution::optionImage9, json::optionalTextForm},
        {"option_image_10", &Solution::optionImage10, json::optionalTextForm},
        {"image_link_1", &Solution::imageLink1, json::optionalTextForm},
        {"image_link_2", &Solution::imageLink2, json::optionalTextForm},
        {"image_link_3", &Solution::imageLink3, json::optionalTextForm},
        {"answer", &Solution::answer, json::optionalTextForm},
        {"solution_heading", &Solution::solutionHeading, json::optionalTextForm},
        {"solution_text", &Solution::solutionText, json::optionalTextForm},
        {"solution_image_1", &Solution::solutionImage1, json::optionalTextForm},
        {"solution_image_2", &Solution::solutionImage2, json::optionalTextForm},
        {"solution_video", &Solution::solutionVideo, json::optionalTextForm},
        {"difficulty_level", &Solution::difficultyLevel, json::optionalTextForm},
        {"topic", &Solution::topic, json::optionalTextForm},
        {"exam", &Solution::exam, json::optionalTextForm},
        {"section_id", &Solution::sectionId, json::optionalTextForm},
        {"subject", &Solution::subject, json::optionalTextForm},
        {"concept", &Solution::concept_, json::optionalTextForm},
        {"report_count", &Solution::reportCount, json::optionalTextForm},
        {"positive_marks", &Solution::positiveMarks, json::optionalTextForm},
        {"negative_marks", &Solution::negativeMarks, json::optionalTextForm},
        {"sortingparam", &Solution::sortingparam, json::optionalTextForm},
        {"question_heading", &Solution::questionHeading, json::optionalTextForm},
        {"directive", &Solution::directive, json::optionalTextForm},
        {"deleted", &Solution::deleted, json::optionalTextForm},
        {"image_check", &Solution::imageCheck, json::optionalTextForm},
    }};

}  // namespace

// The result holds nothing but optional texts. If "positive_marks" comes as the number 2,
// positiveMarks holds the text "2"; if it comes as null, the member is std::nullopt. Code that
// wants to calculate with a mark has to parse the text first, and must check that it is present
// before that. "question_ui_type" becomes text here as well, although a question paper row carries
// it as raw JSON.
TestQuestionSolution TestQuestionSolution::fromJson(const nlohmann::ordered_json& map) {
    return kSolutionFields.read(map);
}

// The struct does not remember which kind of value the server sent: a 2 and a "2" are the same
// once read, so reading a row and writing it again can change numbers into texts.
nlohmann::ordered_json TestQuestionSolution::toJson() const { return kSolutionFields.write(*this); }

// Expects the list of rows itself as the document, not a reply object with "status" and "data"
// around it, even though the member that receives the rows is called data.
TestSolutionResponse TestSolutionResponse::fromJson(const nlohmann::ordered_json& document) {
    // The braces fill the struct's only member, data, by position. A member declared ahead of it
    // would take the list instead.
    return {json::readDocumentList<TestQuestionSolution>(document, "solutions document")};
}

}  // namespace app
