/*
 * Reads, writes and copies one question of an answer paper, and tells whether it expects a typed
 * answer and which option is chosen. A single field table drives fromJson and toJson. Changes go
 * through copyWith, which returns a new value and leaves the original as it was; TestHelper
 * renumbers shuffled questions that way and counts answered ones through isAnswered.
 */
#include "app/models/test_paper/question_details.h"

#include "app/base/blank_text.h"
#include "app/models/json_fields.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_paper_error.h"

namespace app {
namespace {

using QD = QuestionDetails;

// A question is read for what its result cannot do without: its id, number, state, answer, marks
// and options; numbers may come as text (2 and "2" are both 2, null fails). Every other value is
// shown or carried, in its text form and empty (or absent) when missing.
const json::Fields<QD> kQuestionDetailsFields{
    "question",
    {
        {"question_ui_type", &QD::questionUiType},
        {"answer", &QD::answer},
        {"concept", &QD::concept_, json::textFormOrEmpty},
        {"difficulty_level", &QD::difficultyLevel, json::textFormOrEmpty},
        {"exam", &QD::exam, json::textFormOrEmpty},
        {"image_link_1", &QD::imageLink1, json::textFormOrEmpty},
        {"image_link_2", &QD::imageLink2, json::textFormOrEmpty},
        {"image_link_3", &QD::imageLink3, json::textFormOrEmpty},
        {"negative_marks", &QD::negativeMarks},
        {"positive_marks", &QD::positiveMarks},
        {"question", &QD::question, json::textFormOrEmpty},
        {"question_id", &QD::questionId},
        {"question_number", &QD::questionNumber, json::wholeNumber},
        {"question_type", &QD::questionType, json::textFormOrEmpty},
        {"report_count", &QD::reportCount, json::textFormOrEmpty},
        {"state", &QD::state, json::wholeNumber},
        {"subject", &QD::subject, json::textFormOrEmpty},
        {"options", &QD::options},
        {"time_consumed", &QD::timeConsumed, json::wholeNumber, json::keepsDefault},
        {"topic", &QD::topic, json::textFormOrEmpty},
        {"question_heading", &QD::questionHeading, json::textFormOrEmpty},
        {"directive", &QD::directive, json::optionalTextForm},
        {"test_series_id", &QD::testSeriesId, json::optionalTextForm},
        {"test_id", &QD::testId, json::optionalTextForm},
        {"solution_text", &QD::solutionText, json::optionalTextForm},
        {"solution_heading", &QD::solutionHeading, json::optionalTextForm},
        {"solution_image_1", &QD::solutionImage1, json::optionalTextForm},
        {"solution_image_2", &QD::solutionImage2, json::optionalTextForm},
        {"solution_video", &QD::solutionVideo, json::optionalTextForm},
        {"section_id", &QD::sectionId, json::optionalTextForm},
        {"headers", &QD::headers, json::optionalTextForm},
        {"test_series_title", &QD::testSeriesTitle, json::optionalTextForm},
        {"test_title", &QD::testTitle, json::optionalTextForm},
    }};

// An option's text as the typed-answer rule sees it: null is no text, a text itself, any other
// value its JSON form.
std::optional<std::string> optionText(const Option& option) {
    if (option.option.is_null()) return std::nullopt;
    return json::textForm(option.option);
}

}  // namespace

QuestionDetails QuestionDetails::fromJson(const nlohmann::ordered_json& map) {
    return kQuestionDetailsFields.read(map);
}

nlohmann::ordered_json QuestionDetails::toJson() const { return kQuestionDetailsFields.write(*this); }

// An argument left out keeps the present value, so this method can set testId and testSeriesId but
// not clear them. The option objects are shared by pointer with the original.
QuestionDetails QuestionDetails::copyWith(std::optional<Options> newOptions,
                                          std::optional<std::int64_t> number,
                                          std::optional<std::int64_t> newState,
                                          std::optional<std::string> test, std::optional<std::string> series,
                                          std::optional<std::int64_t> seconds) const {
    QuestionDetails copy = *this;
    if (newOptions) copy.options = std::move(*newOptions);
    if (number) copy.questionNumber = *number;
    if (newState) copy.state = *newState;
    if (test) copy.testId = std::move(test);
    if (series) copy.testSeriesId = std::move(series);
    if (seconds) copy.timeConsumed = *seconds;
    return copy;
}

// Counts the filled texts first and looks at the answer only if there is exactly one. Texts "12.5"
// and "" with the answer "1" give true; texts "A" and "B" end the loop with false at the second.
bool QuestionDetails::isSubjectiveQuestion() const {
    int filled = 0;
    for (const auto& option : options) {
        if (option->isTypedAnswer) continue;
        const auto text = optionText(*option);
        // The increment stands last in the condition, so an option with no text or a blank one is
        // not counted.
        if (text && !isBlank(*text) && ++filled > 1) return false;
    }
    if (filled != 1) return false;
    const auto number = number_text::readWhole(answer);
    // Option numbers start at 1: with 4 options, 1 to 4 pass while 0 and 5 throw. The check has to
    // come before the lookup below, which subtracts 1 to get the index.
    if (!number || *number < 1 || *number > static_cast<std::int64_t>(options.size()))
        throw TestPaperError("question " + questionId + ": the answer \"" + answer + "\" names no option");
    // The answer may name another option than the one counted above, a typed answer included, so
    // the named option's own text is looked up.
    const auto text = optionText(*options[static_cast<std::size_t>(*number - 1)]);
    return text && !text->empty();
}

// Callers also use the result as a yes or no test, null meaning unanswered. If several options are
// selected, the one earliest in the list is returned.
std::shared_ptr<const Option> QuestionDetails::isAnswered() const {
    for (const auto& option : options)
        if (option->selected) return option;
    return nullptr;
}

}  // namespace app
