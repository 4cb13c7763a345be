/*
 * Builds, fills, copies and stores one OMR attempt. A new attempt starts in fromPdfData() with an
 * empty answer list, initialize() then creates one entry per question, and attemptQuestion() may
 * be called only after that. Answers live in a list behind a shared pointer, which copies keep
 * sharing, while the other fields are separate in each copy. The text and map conversions, and
 * equality too, all run through one key table.
 */
#include "app/models/test_omr/test_omr_model.h"

#include <QString>

#include "app/models/json_fields.h"
#include "app/models/test_pdf_data.h"

namespace app {
namespace {

using Answers = TestOmrModel::Answers;

// Reading allocates a new list, so a model loaded from storage shares its answers with no other.
// Writing dereferences the pointer, so testAttempt must never be null; its member initializer
// provides an empty list.
constexpr json::Codec<std::shared_ptr<Answers>> kAnswersCodec{
    [](const json::Json& map, std::string_view key) {
        return std::make_shared<Answers>(json::requireListOf<TestOmrAttemptModel>(map, key));
    },
    [](const std::shared_ptr<Answers>& answers) { return json::listToJson(*answers); }};

using M = TestOmrModel;
// Keys mix camelCase and snake_case, and stored records depend on the exact spelling. A field left
// out of this table is lost on storing and is also ignored by operator==.
const json::Fields<M> kOmrFields{
    "OMR attempt",
    {
        {"id", &M::id},
        {"version", &M::version},
        {"title", &M::title},
        {"testSeriesId", &M::testSeriesId},
        {"freeFlag", &M::freeFlag},
        {"optionCount", &M::optionCount},
        {"time", &M::time},
        {"questions", &M::questions},
        {"marks", &M::marks},
        {"saveFlag", &M::saveFlag},
        {"examTheme", &M::examTheme},
        {"completed", &M::completed},
        {"timeRemaining", &M::timeRemaining},
        {"pdfUrl", &M::pdfUrl},
        {"positiveMarks", &M::positiveMarks, json::keepsDefault},
        {"negativeMarks", &M::negativeMarks, json::keepsDefault},
        // Records stored under the older key are read as well.
        {"test_attempt", &M::testAttempt, kAnswersCodec, json::orFrom("testAttempt")},
        {"is_completed", &M::isCompleted},
        {"is_test_attempted", &M::isTestAttempted},
        {"terms_url", &M::termsUrl},
        {"date_time", &M::dateTime},
        {"enddatetime", &M::enddatetime},
        {"type", &M::type},
        {"solution_url", &M::solutionUrl},
        {"solution_pdf", &M::solutionPdf},
        {"solutions_video", &M::solutionsVideo},
        {"solution_pdf2", &M::solutionPdf2},
        {"max_test_attempt", &M::maxTestAttempt},
        {"show_result", &M::showResult},
        {"show_rank", &M::showRank},
        {"show_solutions", &M::showSolutions},
        {"show_total_students", &M::showTotalStudents},
        {"remainingtime", &M::remainingtime},
        {"enable_negative_marks_for_fifth_option", &M::enableNegativeMarksForFifthOption},
        {"all_question_compulsary", &M::allQuestionCompulsary},
    }};

// Only an absent value fails; an empty text passes through unchanged.
std::string required(const std::optional<std::string>& value, const char* key) {
    if (!value) throw JsonReadError(std::string("type error: \"") + key + "\" must be a text");
    return *value;
}

// A catalogue mark in any form, read as a real number; `absent` when the catalogue has none.
double marksOf(const json::Json& value, double absent, const char* key) {
    if (value.is_null()) return absent;
    bool ok = false;
    // Going through the text form lets the number 0.25 and the text " 0.25 " give the same mark.
    // An empty or non-numeric text leaves ok false and fails rather than counting as 0.
    const double number = QString::fromStdString(json::textForm(value)).trimmed().toDouble(&ok);
    if (!ok) throw JsonReadError(std::string("type error: \"") + key + "\" must be a number");
    return number;
}

// The whole text must be an integer that fits 64 bits: "50" gives 50, while "", "50.5" and "50
// questions" fail.
std::int64_t decimal(const std::string& text, const char* key) {
    bool ok = false;
    const qlonglong value = QString::fromStdString(text).toLongLong(&ok);
    if (!ok) throw JsonReadError(std::string("type error: \"") + key + "\" must be a decimal integer");
    return value;
}

}  // namespace

// Required texts are checked one by one, and the first one missing throws, so no half-filled model
// gets out. version and timeRemaining stay empty, and the answer list stays empty until
// initialize() runs.
TestOmrModel TestOmrModel::fromPdfData(const TestPDFData& pdf) {
    TestOmrModel model;
    model.id = required(pdf.id, "id");
    model.title = required(pdf.title, "title");
    model.testSeriesId = required(pdf.testSeriesId, "test_series_id");
    model.freeFlag = json::textForm(pdf.freeFlag);
    // A test that doesn't say how many options a question has gets four.
    model.optionCount = pdf.optionCount.value_or("4");
    model.time = required(pdf.time, "time");
    model.questions = required(pdf.questions, "questions");
    model.marks = required(pdf.marks, "marks");
    model.saveFlag = required(pdf.saveFlag, "save_flag");
    model.examTheme = json::textForm(pdf.examTheme);
    model.completed = "0";
    model.pdfUrl = required(pdf.pdfUrl, "pdf_url");
    // The fallbacks 1.0 and 0.0 repeat the member initializers in the header; change them
    // together.
    model.positiveMarks = marksOf(pdf.positiveMarks, 1.0, "positive_marks");
    model.negativeMarks = marksOf(pdf.negativeMarks, 0.0, "negative_marks");
    model.isCompleted = pdf.isCompleted;
    model.isTestAttempted = pdf.isTestAttempted;
    model.termsUrl = pdf.termsUrl;
    model.dateTime = pdf.dateTime;
    model.enddatetime = pdf.enddatetime;
    model.type = pdf.type;
    model.solutionUrl = pdf.solutionUrl;
    model.solutionPdf = pdf.solutionPdf;
    model.solutionsVideo = pdf.solutionsVideo;
    model.solutionPdf2 = pdf.solutionPdf2;
    model.maxTestAttempt = pdf.maxTestAttempt;
    model.showResult = pdf.showResult;
    model.showRank = pdf.showRank;
    model.showSolutions = pdf.showSolutions;
    model.showTotalStudents = pdf.showTotalStudents;
    model.remainingtime = pdf.remainingtime;
    model.enableNegativeMarksForFifthOption = pdf.enableNegativeMarksForFifthOption;
    model.allQuestionCompulsary = pdf.allQuestionCompulsary;
    return model;
}

std::int64_t TestOmrModel::questionCount() const { return decimal(questions, "questions"); }

// Discards any answers given so far, so a resumed attempt must not pass through here. The count is
// parsed first, so a bad "questions" text throws while the old list is still intact.
void TestOmrModel::initialize() {
    const std::int64_t count = questionCount();
    Answers answers;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size and make reserve() throw. The loop then adds nothing.
    answers.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, count)));
    // Position i holds question i + 1: for "3" the entries are numbered "1", "2" and "3" at
    // positions 0, 1 and 2.
    for (std::int64_t i = 0; i < count; ++i)
        answers.push_back({std::to_string(i + 1), "", 0, TestOmrAttemptState::unattempted});
    // In place: copies that share the list see the new entries.
    *testAttempt = std::move(answers);
}

// The index counts from 0, so question "5" is at index 4; an index past the end makes at() throw
// std::out_of_range. A second answer replaces the letter and the seconds instead of adding to
// them, and a marked question becomes attempted.
void TestOmrModel::attemptQuestion(std::size_t index, const std::string& letter, std::int64_t seconds) {
    TestOmrAttemptModel& answer = testAttempt->at(index);
    answer.state = TestOmrAttemptState::attempted;
    answer.optionSelected = letter;
    answer.timeConsumed = seconds;
}

// Changes this instance only; a copy sharing the answer list keeps its own completed flag.
void TestOmrModel::completeTest() { completed = "1"; }

TestOmrModel TestOmrModel::copyWith(std::string remaining) const {
    // The member-wise copy duplicates the pointer, not the list.
    TestOmrModel copy = *this;
    copy.timeRemaining = std::move(remaining);
    return copy;
}

// Questions marked for review don't count: one attempted, one marked and one unattempted give 1.
std::size_t TestOmrModel::attemptedCount() const {
    return static_cast<std::size_t>(
        std::count_if(testAttempt->begin(), testAttempt->end(),
                      [](const auto& a) { return a.state == TestOmrAttemptState::attempted; }));
}

TestOmrModel TestOmrModel::fromMap(const Json& map) { return kOmrFields.read(map); }
// Malformed text fails in Json::parse with the library's own parse_error, before any field is
// read.
TestOmrModel TestOmrModel::fromJson(const std::string& text) { return fromMap(Json::parse(text)); }
nlohmann::ordered_json TestOmrModel::toMap() const { return kOmrFields.write(*this); }
std::string TestOmrModel::toJson() const { return toMap().dump(); }

// Comparing the maps compares the answers by content. A defaulted operator would compare the
// shared pointers and call two equal attempts with separate lists different.
bool TestOmrModel::operator==(const TestOmrModel& other) const { return toMap() == other.toMap(); }

}  // namespace app
