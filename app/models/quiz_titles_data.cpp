/*
 * Turns one quiz into a struct and back through a single table whose codecs absorb loosely typed
 * input. Many values are reduced to their text form, and the three date-times and two counts fall
 * back to an absent value when they cannot be read, so a flawed one does not cost the whole quiz.
 * The "id" row has no such fallback.
 */
#include "app/models/quiz_titles_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// An empty moment (one that did not read, or a quiz made in code) is written as null.
const json::Codec<QDateTime> kWindowMoment{&json::requireDateTime, [](const QDateTime& value) {
                                               // Checking isValid() first keeps an empty QDateTime
                                               // from being formatted as text. The null written
                                               // here does not read as a date-time next time, and
                                               // json::absentWhenUnreadable then turns it back into
                                               // an empty moment, so the value survives the round
                                               // trip.
                                               return value.isValid() ? json::Json(json::dateTimeText(value))
                                                                      : json::Json();
                                           }};

// json::absentWhenUnreadable leaves a different value depending on the member: an "allow_attempt"
// of "abc" gives -1, while the same text in "totalquestion" leaves the optional unset.
const json::Fields<QuizTitlesData> kQuizTitlesDataFields{
    "quiz",
    {
        {"id", &QuizTitlesData::id},
        {"title", &QuizTitlesData::title, json::textFormOrEmpty},
        {"exam", &QuizTitlesData::exam, json::textFormOrEmpty},
        {"time", &QuizTitlesData::time, json::optionalTextForm},
        {"marks", &QuizTitlesData::marks, json::optionalTextForm},
        {"datetime", &QuizTitlesData::datetime, kWindowMoment, json::absentWhenUnreadable},
        {"datetimestart", &QuizTitlesData::datetimestart, kWindowMoment, json::absentWhenUnreadable},
        {"datetimeend", &QuizTitlesData::datetimeend, kWindowMoment, json::absentWhenUnreadable},
        {"show_solutions", &QuizTitlesData::showSolutions, json::optionalTextForm},
        {"show_explanation", &QuizTitlesData::showExplanation, json::optionalTextForm},
        {"show_results", &QuizTitlesData::showResults, json::optionalTextForm},
        {"show_rank", &QuizTitlesData::showRank, json::optionalTextForm},
        {"checkattempt", &QuizTitlesData::checkattempt, json::optionalTextForm},
        {"allow_attempt", &QuizTitlesData::allowAttempt, json::wholeNumber, json::absentWhenUnreadable},
        {"totalquestion", &QuizTitlesData::totalquestion, json::optionalWholeNumber,
         json::absentWhenUnreadable},
        {"quiz_solutions_video", &QuizTitlesData::quizSolutionsVideo, json::optionalTextForm},
        {"show_solutions_video", &QuizTitlesData::showSolutionsVideo, json::optionalTextForm},
        {"show_instant_solution", &QuizTitlesData::showInstantSolution, json::optionalTextForm},
        {"shuffle_questions", &QuizTitlesData::shuffleQuestions, json::optionalTextForm},
        {"pdf_link", &QuizTitlesData::pdfLink, json::optionalTextForm},
    }};

}  // namespace

QuizTitlesData QuizTitlesData::fromJson(const nlohmann::ordered_json& map) {
    return kQuizTitlesDataFields.read(map);
}

nlohmann::ordered_json QuizTitlesData::toJson() const { return kQuizTitlesDataFields.write(*this); }

}  // namespace app
