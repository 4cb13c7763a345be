#include "app/models/test_paper/question_details.h"

#include "app/base/blank_text.h"
#include "app/models/json_fields.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_paper_error.h"

namespace app {
namespace {

using QD = QuestionDetails;
using Json = json::Json;

// Stored as a number, but read from its text form, so 2 and "2" both give 2 and null fails.
const json::Codec<std::int64_t> kStateCodec{
    [](const Json& object, std::string_view key) -> std::int64_t {
        const Json* value = json::member(object, key);
        const std::string text = value ? json::textForm(*value) : std::string("null");
        if (const auto number = number_text::readWhole(text)) return *number;
        throw JsonReadError("type error: \"" + std::string(key) + "\" must be a whole number, not " + text);
    },
    [](const std::int64_t& value) { return Json(value); }};

const json::Fields<QD> kQuestionDetailsFields{
    "question",
    {
        {"question_ui_type", &QD::questionUiType},
        {"answer", &QD::answer},
        {"concept", &QD::concept_},
        {"difficulty_level", &QD::difficultyLevel},
        {"exam", &QD::exam},
        {"image_link_1", &QD::imageLink1},
        {"image_link_2", &QD::imageLink2},
        {"image_link_3", &QD::imageLink3},
        {"negative_marks", &QD::negativeMarks},
        {"positive_marks", &QD::positiveMarks},
        {"question", &QD::question},
        {"question_id", &QD::questionId},
        {"question_number", &QD::questionNumber},
        {"question_type", &QD::questionType},
        {"report_count", &QD::reportCount},
        {"state", &QD::state, kStateCodec},
        {"subject", &QD::subject},
        {"options", &QD::options},
        {"time_consumed", &QD::timeConsumed, json::keepsDefault},
        {"topic", &QD::topic},
        {"question_heading", &QD::questionHeading, json::keepsDefault},
        {"directive", &QD::directive},
        {"test_series_id", &QD::testSeriesId},
        {"test_id", &QD::testId},
        {"solution_text", &QD::solutionText},
        {"solution_heading", &QD::solutionHeading},
        {"solution_image_1", &QD::solutionImage1},
        {"solution_image_2", &QD::solutionImage2},
        {"solution_video", &QD::solutionVideo},
        {"section_id", &QD::sectionId},
        {"headers", &QD::headers},
        {"test_series_title", &QD::testSeriesTitle},
        {"test_title", &QD::testTitle},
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

bool QuestionDetails::isSubjectiveQuestion() const {
    int filled = 0;
    for (const auto& option : options) {
        if (option->isTypedAnswer) continue;
        const auto text = optionText(*option);
        if (text && !isBlank(*text) && ++filled > 1) return false;
    }
    if (filled != 1) return false;
    const auto number = number_text::readWhole(answer);
    if (!number || *number < 1 || *number > static_cast<std::int64_t>(options.size()))
        throw TestPaperError("question " + questionId + ": the answer \"" + answer + "\" names no option");
    const auto text = optionText(*options[static_cast<std::size_t>(*number - 1)]);
    return text && !text->empty();
}

std::shared_ptr<const Option> QuestionDetails::isAnswered() const {
    for (const auto& option : options)
        if (option->selected) return option;
    return nullptr;
}

}  // namespace app
