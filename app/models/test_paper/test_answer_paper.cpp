/*
 * Reads an answer paper from parsed JSON or raw text, writes it back and makes changed copies.
 * fromRawJson adds just the parsing and then goes through fromJson, so both ways in follow the
 * same field table.
 */
#include "app/models/test_paper/test_answer_paper.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using AnswerPaper = TestAnswerPaper;

// A paper needs its id, series, total marks and sections; the rest is shown or carried, and a
// missing value keeps the value of a paper as built.
const json::Fields<AnswerPaper> kAnswerPaperFields{
    "answer paper",
    {
        {"completed", &AnswerPaper::completed, json::keepsDefault},
        {"current_section_position", &AnswerPaper::currentSectionPosition, json::wholeNumber,
         json::keepsDefault},
        {"exam_theme", &AnswerPaper::examTheme, json::textFormOrEmpty},
        {"free_flag", &AnswerPaper::freeFlag},
        {"id", &AnswerPaper::id},
        {"marks", &AnswerPaper::marks},
        {"questions", &AnswerPaper::questions, json::textFormOrEmpty},
        {"test_sections", &AnswerPaper::testSections},
        {"test_series_id", &AnswerPaper::testSeriesId},
        {"time", &AnswerPaper::time, json::textFormOrEmpty},
        {"time_remaining", &AnswerPaper::timeRemaining, json::wholeNumber, json::keepsDefault},
        {"title", &AnswerPaper::title, json::textFormOrEmpty},
        {"has_translation", &AnswerPaper::hasTranslation, json::absentWhenUnreadable},
    }};

}  // namespace

TestAnswerPaper TestAnswerPaper::fromJson(const nlohmann::ordered_json& map) {
    return kAnswerPaperFields.read(map);
}

TestAnswerPaper TestAnswerPaper::fromRawJson(std::string_view text) {
    // The last argument turns off the library's parse exceptions: broken text comes back as a
    // discarded value, which the next line reports as the JsonReadError callers expect.
    json::Json decoded = json::Json::parse(text, nullptr, false);
    if (decoded.is_discarded()) throw JsonReadError("type error: the answer paper is not JSON text");
    return fromJson(decoded);
}

nlohmann::ordered_json TestAnswerPaper::toJson() const { return kAnswerPaperFields.write(*this); }

// An argument left out keeps the present value. An empty section list is not the same as no
// argument: it removes the sections from the copy.
TestAnswerPaper TestAnswerPaper::copyWith(std::optional<Sections> sections,
                                          std::optional<std::int64_t> seconds) const {
    TestAnswerPaper copy = *this;
    if (sections) copy.testSections = std::move(*sections);
    if (seconds) copy.timeRemaining = *seconds;
    return copy;
}

}  // namespace app
