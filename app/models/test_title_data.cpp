/*
 * Converts the record of one objective test between JSON and TestTitleData, and offers a changed
 * copy and a log line of it. Reading and writing share one table, so a member without a row there
 * takes no part in either. Most members keep the server's JSON value as it came, and text turns
 * such a value into something printable when it is needed. The few typed members carry their own
 * rule in the table for a key that is missing or unreadable.
 */
#include "app/models/test_title_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Title = TestTitleData;
// The two result flags are plain bools with no extra rule, so their keys must be present, while
// "from_test_maker" stays false when left out. testPass has no row: code that needs it must set it
// after reading. Keys follow the wire spelling, as in "all_question_compulsary", and must stay so
// for the data to be found.
const json::Fields<Title> kTestTitleDataFields{
    "test title",
    {
        {"id", &Title::id},
        {"title", &Title::title},
        {"test_series_id", &Title::testSeriesId},
        {"free_flag", &Title::freeFlag},
        {"time", &Title::time},
        {"questions", &Title::questions},
        {"test_solutions_video", &Title::testSolutionsVideo},
        {"show_solutions_video", &Title::showSolutionsVideo},
        {"marks", &Title::marks},
        {"partial_marking", &Title::partialMarking},
        {"partial_scoring_scheme", &Title::partialScoringScheme},
        {"is_completed", &Title::isCompleted},
        {"is_test_attempted", &Title::isTestAttempted},
        {"pdf_url", &Title::pdfUrl},
        {"save_flag", &Title::saveFlag},
        {"show_result", &Title::showResult},
        {"result_date_time", &Title::resultDateTime, json::absentWhenUnreadable},
        {"show_rank", &Title::showRank},
        {"show_solutions", &Title::showSolutions},
        {"show_pause", &Title::showPause},
        {"attempt_enabled", &Title::attemptEnabled},
        {"max_test_attempt", &Title::maxTestAttempt},
        {"attempt_mandatory", &Title::attemptMandatory},
        {"date_time", &Title::dateTime, json::absentWhenUnreadable},
        {"upcoming_date_time", &Title::upcomingDateTime, json::absentWhenUnreadable},
        {"enddatetime", &Title::enddatetime, json::absentWhenUnreadable},
        {"shuffle_questions", &Title::shuffleQuestions},
        {"show_sectionselector", &Title::showSectionselector},
        {"minimumsection", &Title::minimumsection},
        {"maximumsection", &Title::maximumsection},
        {"password", &Title::password},
        {"telegram_link", &Title::telegramLink},
        {"telegram_rank", &Title::telegramRank},
        {"telegram_score", &Title::telegramScore},
        {"cutoff_score", &Title::cutoffScore},
        {"enable_calculator", &Title::enableCalculator},
        {"enable_questionpaper", &Title::enableQuestionpaper},
        {"exam_theme", &Title::examTheme},
        {"language", &Title::language},
        {"ui_type", &Title::uiType},
        {"show_total_students", &Title::showTotalStudents},
        {"show_percentile", &Title::showPercentile},
        {"show_solutions_image", &Title::showSolutionsImage},
        {"test_solutions_image", &Title::testSolutionsImage},
        {"show_solutions_pdf", &Title::showSolutionsPdf},
        {"test_solutions_pdf", &Title::testSolutionsPdf},
        {"test_questions_url", &Title::testQuestionsUrl},
        {"test_questions_url_2", &Title::testQuestionsUrl2},
        {"test_subject_id", &Title::testSubjectId},
        {"thumbnail", &Title::thumbnail},
        {"test_solutions_pdf2", &Title::testSolutionsPdf2},
        {"is_paid", &Title::isPaid},
        {"remaining_attempt", &Title::remainingAttempt},
        {"from_test_maker", &Title::fromTestMaker, json::keepsDefault},
        {"test_solutions_link", &Title::testSolutionsLink},
        {"all_question_compulsary", &Title::allQuestionCompulsory},
    }};

// An absent moment prints as "null", whereas text prints an absent member as nothing.
std::string moment(const std::optional<QDateTime>& value) {
    return value ? json::dateTimeText(*value) : std::string("null");
}

}  // namespace

TestTitleData TestTitleData::fromJson(const Json& map) { return kTestTitleDataFields.read(map); }
nlohmann::ordered_json TestTitleData::toJson() const { return kTestTitleDataFields.write(*this); }

// Starts from a full copy, so members that Changes cannot name, testPass among them, carry over
// untouched.
TestTitleData TestTitleData::copyWith(const Changes& changes) const {
    TestTitleData copy = *this;
    // The test is whether a flag was given, not whether it is true: a Changes with isCompleted set
    // to false turns a true flag off.
    if (changes.isCompleted) copy.isCompleted = *changes.isCompleted;
    if (changes.isTestAttempted) copy.isTestAttempted = *changes.isTestAttempted;
    // An empty member means "keep", so this call cannot make a value absent again. A JSON null is
    // a present value and does replace the old one.
    if (changes.testSeriesId) copy.testSeriesId = changes.testSeriesId;
    if (changes.testSubjectId) copy.testSubjectId = changes.testSubjectId;
    if (changes.thumbnail) copy.thumbnail = changes.thumbnail;
    return copy;
}

std::string TestTitleData::text(const Value& value) { return value ? json::textForm(*value) : std::string(); }
// Members go into the line by name here, so a new one stays out of the logs until it is added;
// keep the password out.
std::string TestTitleData::toString() const {
    return "TestTitleData( id: " + text(id) + ", title: " + text(title) +
           ", testSeriesId: " + text(testSeriesId) + ", dateTime: " + moment(dateTime) +
           ", enddatetime: " + moment(enddatetime) + ", isCompleted: " + (isCompleted ? "true" : "false") +
           ", isTestAttempted: " + (isTestAttempted ? "true" : "false") +
           ", fromTestMaker: " + (fromTestMaker ? "true" : "false") + ")";
}

}  // namespace app
