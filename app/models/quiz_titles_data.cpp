#include "app/models/quiz_titles_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Required when read; an empty moment (a quiz made in code) is written as null.
const json::Codec<QDateTime> kWindowMoment{&json::requireDateTime, [](const QDateTime& value) {
                                               return value.isValid() ? json::Json(json::dateTimeText(value))
                                                                      : json::Json();
                                           }};

const json::Fields<QuizTitlesData> kQuizTitlesDataFields{
    "quiz",
    {
        {"id", &QuizTitlesData::id},
        {"title", &QuizTitlesData::title},
        {"exam", &QuizTitlesData::exam},
        {"time", &QuizTitlesData::time},
        {"marks", &QuizTitlesData::marks},
        {"datetime", &QuizTitlesData::datetime, kWindowMoment},
        {"datetimestart", &QuizTitlesData::datetimestart, kWindowMoment},
        {"datetimeend", &QuizTitlesData::datetimeend, kWindowMoment},
        {"show_solutions", &QuizTitlesData::showSolutions},
        {"show_explanation", &QuizTitlesData::showExplanation},
        {"show_results", &QuizTitlesData::showResults},
        {"show_rank", &QuizTitlesData::showRank},
        {"checkattempt", &QuizTitlesData::checkattempt},
        {"allow_attempt", &QuizTitlesData::allowAttempt, json::keepsDefault},
        {"totalquestion", &QuizTitlesData::totalquestion},
        {"quiz_solutions_video", &QuizTitlesData::quizSolutionsVideo},
        {"show_solutions_video", &QuizTitlesData::showSolutionsVideo},
        {"show_instant_solution", &QuizTitlesData::showInstantSolution},
        {"shuffle_questions", &QuizTitlesData::shuffleQuestions},
        {"pdf_link", &QuizTitlesData::pdfLink},
    }};

}  // namespace

QuizTitlesData QuizTitlesData::fromJson(const nlohmann::ordered_json& map) {
    return kQuizTitlesDataFields.read(map);
}

nlohmann::ordered_json QuizTitlesData::toJson() const { return kQuizTitlesDataFields.write(*this); }

}  // namespace app
