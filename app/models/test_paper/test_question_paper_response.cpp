/*
 * Turns the JSON rows of a question paper into typed structs and back, and gives numbered access
 * to the ten options and their pictures. One table pairs each key with a member and, where the
 * value may be loose, with a codec; fromJson and toJson both run through it, so the two directions
 * cannot drift apart. Two arrays of member pointers let option() and optionImage() pick a field by
 * number. A whole paper enters through listFromJson, a single row through fromJson. The tables are
 * constants and hold no data of a row.
 */
#include "app/models/test_paper/test_question_paper_response.h"

#include <array>

#include "app/models/json_fields.h"

namespace app {
namespace {

using Row = TestQuestionPaperResponse;

// Position i holds the member for option i + 1, so the order here is what makes option(3) return
// option3. The array size is fixed by kMaxOptions: an extra entry does not compile, but a missing
// one would leave a null member pointer at the end, which option() would then dereference.
constexpr std::array<std::string Row::*, Row::kMaxOptions> kOptionTexts{
    &Row::option1, &Row::option2, &Row::option3, &Row::option4, &Row::option5,
    &Row::option6, &Row::option7, &Row::option8, &Row::option9, &Row::option10};
// Must stay in step with the texts above, since callers use the same number for an option and its
// picture.
constexpr std::array<std::string Row::*, Row::kMaxOptions> kOptionImages{
    &Row::optionImage1, &Row::optionImage2, &Row::optionImage3, &Row::optionImage4, &Row::optionImage5,
    &Row::optionImage6, &Row::optionImage7, &Row::optionImage8, &Row::optionImage9, &Row::optionImage10};

// A row is read for what a paper cannot do without: the question's id, its answer and its marks
// (decimal texts, as the scoring reads them). Every other value is shown or carried: in its text
// form, whatever kind the server sent, and empty when absent.
const json::Fields<Row> kQuestionRowFields{
    "question row",
    {
        {"question_ui_type", &Row::questionUiType},
        {"id", &Row::id},
        {"test_series_id", &Row::testSeriesId, json::textFormOrEmpty},
        {"test_id", &Row::testId, json::textFormOrEmpty},
        {"question_type", &Row::questionType, json::textFormOrEmpty},
        {"question", &Row::question, json::textFormOrEmpty},
        {"option_1", &Row::option1, json::textFormOrEmpty},
        {"option_2", &Row::option2, json::textFormOrEmpty},
        {"option_3", &Row::option3, json::textFormOrEmpty},
        {"option_4", &Row::option4, json::textFormOrEmpty},
        {"option_5", &Row::option5, json::textFormOrEmpty},
        {"option_6", &Row::option6, json::textFormOrEmpty},
        {"option_7", &Row::option7, json::textFormOrEmpty},
        {"option_8", &Row::option8, json::textFormOrEmpty},
        {"option_9", &Row::option9, json::textFormOrEmpty},
        {"option_10", &Row::option10, json::textFormOrEmpty},
        {"option_image_1", &Row::optionImage1, json::textFormOrEmpty},
        {"option_image_2", &Row::optionImage2, json::textFormOrEmpty},
        {"option_image_3", &Row::optionImage3, json::textFormOrEmpty},
        {"option_image_4", &Row::optionImage4, json::textFormOrEmpty},
        {"option_image_5", &Row::optionImage5, json::textFormOrEmpty},
        {"option_image_6", &Row::optionImage6, json::textFormOrEmpty},
        {"option_image_7", &Row::optionImage7, json::textFormOrEmpty},
        {"option_image_8", &Row::optionImage8, json::textFormOrEmpty},
        {"option_image_9", &Row::optionImage9, json::textFormOrEmpty},
        {"option_image_10", &Row::optionImage10, json::textFormOrEmpty},
        {"image_link_1", &Row::imageLink1, json::textFormOrEmpty},
        {"image_link_2", &Row::imageLink2, json::textFormOrEmpty},
        {"image_link_3", &Row::imageLink3, json::textFormOrEmpty},
        {"answer", &Row::answer},
        {"solution_heading", &Row::solutionHeading, json::textFormOrEmpty},
        {"solution_text", &Row::solutionText, json::textFormOrEmpty},
        {"solution_image_1", &Row::solutionImage1, json::textFormOrEmpty},
        {"solution_image_2", &Row::solutionImage2, json::textFormOrEmpty},
        {"solution_video", &Row::solutionVideo, json::textFormOrEmpty},
        {"difficulty_level", &Row::difficultyLevel, json::textFormOrEmpty},
        {"topic", &Row::topic, json::textFormOrEmpty},
        {"exam", &Row::exam, json::textFormOrEmpty},
        {"section_id", &Row::sectionId, json::textFormOrEmpty},
        {"subject", &Row::subject, json::textFormOrEmpty},
        {"concept", &Row::concept_, json::textFormOrEmpty},
        {"report_count", &Row::reportCount, json::textFormOrEmpty},
        {"positive_marks", &Row::positiveMarks},
        {"negative_marks", &Row::negativeMarks},
        {"question_heading", &Row::questionHeading, json::textFormOrEmpty},
        {"directive", &Row::directive, json::textFormOrEmpty},
        {"headers", &Row::headers, json::optionalTextForm},
        {"test_series_title", &Row::testSeriesTitle, json::optionalTextForm},
        {"test_title", &Row::testTitle, json::optionalTextForm},
    }};

}  // namespace

// Numbers start at 1, array positions at 0: option(1) reads position 0 and option(10) position 9.
// Outside that range at() throws std::out_of_range; option(0) does so too, because -1 becomes a
// huge unsigned index. The result refers into this row and must not outlive it. An option the
// question lacks comes back as an empty text, not as an error.
const std::string& TestQuestionPaperResponse::option(int n) const { return this->*kOptionTexts.at(n - 1); }

// Same numbering, range check and lifetime as option().
const std::string& TestQuestionPaperResponse::optionImage(int n) const {
    return this->*kOptionImages.at(n - 1);
}

// The entries without a codec, such as "id" and "answer", are the strict ones; giving them a
// text-form codec would let a row through without what the scoring needs.
TestQuestionPaperResponse TestQuestionPaperResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuestionRowFields.read(map);
}

// Values read in text form are written from that text, so a number the server sent is not restored
// as a number.
nlohmann::ordered_json TestQuestionPaperResponse::toJson() const { return kQuestionRowFields.write(*this); }

// The text "question paper" labels the document as a whole, while the table's "question row"
// labels a single row.
std::vector<TestQuestionPaperResponse> TestQuestionPaperResponse::listFromJson(
    const nlohmann::ordered_json& document) {
    return json::readDocumentList<TestQuestionPaperResponse>(document, "question paper");
}

}  // namespace app
