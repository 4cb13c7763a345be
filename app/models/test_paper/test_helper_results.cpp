/*
 * Turns an answer paper back into question rows and solution rows, and formats a number of seconds
 * as clock text. Both rebuilds send the paper through one walk over its sections and questions,
 * and a lambda fills one row per question. They share the option readers and the error builder,
 * and differ in how they treat absent values: question rows turn them into empty strings, solution
 * rows keep them absent. No state is kept between calls, so the two rebuilds can run in either
 * order.
 */
#include <array>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_paper_error.h"

namespace app {
namespace {

// Both rebuilds stop at this count, so a sixth option is never read and cannot fail the rebuild,
// whatever it holds.
constexpr std::size_t kRebuiltOptions = 5;

std::string rebuiltQuestionName(const QuestionDetails& question) {
    return "question " + std::to_string(question.questionNumber) + " (id \"" + question.questionId + "\")";
}

// Being [[noreturn]], it lets rebuiltOptionText end on a call to it without a return value.
[[noreturn]] void failRebuild(const char* what, const QuestionDetails& question, const std::string& fault) {
    throw TestPaperError(std::string(what) + rebuiltQuestionName(question) + ": " + fault);
}

// Option n's text (from 0) of the question, or none where the question has fewer options; an
// option that is there must hold a text, except that `nullAllowed` lets null read as none.
std::optional<std::string> rebuiltOptionText(const char* what, const QuestionDetails& question, std::size_t n,
                                             bool nullAllowed) {
    // The bounds test must come first, since a question may hold fewer options than the loops ask
    // for. An empty slot counts as no option.
    if (n >= question.options.size() || !question.options[n]) return std::nullopt;
    const nlohmann::ordered_json& text = question.options[n]->option;
    if (text.is_string()) return text.get<std::string>();
    if (nullAllowed && text.is_null()) return std::nullopt;
    // Options count from 0 here but from 1 in the message, so n = 4 is reported as option 5.
    failRebuild(what, question, "option " + std::to_string(n + 1) + " is not a text");
}

std::optional<std::string> rebuiltOptionImage(const QuestionDetails& question, std::size_t n) {
    if (n >= question.options.size() || !question.options[n]) return std::nullopt;
    return question.options[n]->optionImage;
}

// Calls `row` with each non-null question and the section that holds it, in paper order. Null
// sections and questions are skipped, so the callbacks can dereference freely. An exception from
// `row` ends the walk and reaches the caller, so no partial list is returned.
template <typename Row>
void forEachRebuiltQuestion(const TestAnswerPaper& paper, Row&& row) {
    for (const auto& section : paper.testSections) {
        if (!section) continue;
        for (const auto& question : section->questions)
            if (question) row(*section, *question);
    }
}

// The prefixes end in ": " because failRebuild appends the question's name directly after them.
constexpr const char* kQuestionsFailure = "Error parsing test maker questions from answer paper: ";
constexpr const char* kSolutionsFailure = "Error parsing test maker solutions from answer paper: ";

}  // namespace

TestHelper::Rows TestHelper::getTestMakerQuestionsFromAnswerPaper(const TestAnswerPaper& paper) {
    Rows rows;
    forEachRebuiltQuestion(paper, [&](const TestAnswerSection& section, const QuestionDetails& q) {
        TestQuestionPaperResponse row;
        row.id = q.questionId;
        row.testSeriesId = q.testSeriesId.value_or("");
        row.testId = q.testId.value_or("");
        row.questionType = q.questionType;
        row.questionUiType = q.questionUiType;
        row.question = q.question;
        // Both arrays must list the members in option order, because slot n receives option n of
        // the question.
        std::array<std::string*, kRebuiltOptions> options{&row.option1, &row.option2, &row.option3,
                                                          &row.option4, &row.option5};
        std::array<std::string*, kRebuiltOptions> images{
            &row.optionImage1, &row.optionImage2, &row.optionImage3, &row.optionImage4, &row.optionImage5};
        // Null is not allowed here: an option whose text is null throws, while an option that is
        // absent becomes an empty string.
        for (std::size_t n = 0; n < kRebuiltOptions; ++n) {
            *options[n] = rebuiltOptionText(kQuestionsFailure, q, n, false).value_or("");
            *images[n] = rebuiltOptionImage(q, n).value_or("");
        }
        row.imageLink1 = q.imageLink1;
        row.imageLink2 = q.imageLink2;
        row.imageLink3 = q.imageLink3;
        row.answer = q.answer;
        row.solutionHeading = q.solutionHeading.value_or("");
        row.solutionText = q.solutionText.value_or("");
        row.solutionImage1 = q.solutionImage1.value_or("");
        row.solutionImage2 = q.solutionImage2.value_or("");
        row.solutionVideo = q.solutionVideo.value_or("");
        row.difficultyLevel = q.difficultyLevel;
        row.topic = q.topic;
        row.exam = q.exam;
        row.subject = q.subject;
        row.concept_ = q.concept_;
        row.reportCount = q.reportCount;
        row.positiveMarks = q.positiveMarks;
        row.negativeMarks = q.negativeMarks;
        row.questionHeading = q.questionHeading;
        // The section id comes from the section being walked, not from the question.
        row.sectionId = section.sectionId;
        row.directive = q.directive.value_or("");
        rows.push_back(std::move(row));
    });
    return rows;
}

std::vector<TestQuestionSolution> TestHelper::getTestMakerSolutionsFromAnswerPaper(
    const TestAnswerPaper& paper) {
    std::vector<TestQuestionSolution> rows;
    forEachRebuiltQuestion(paper, [&](const TestAnswerSection& section, const QuestionDetails& q) {
        TestQuestionSolution row;
        row.id = q.questionId;
        row.testSeriesId = q.testSeriesId;
        row.testId = q.testId;
        row.questionType = q.questionType;
        // A text is copied and null leaves the row's field at its default; any other JSON kind
        // throws. The question rows take this value over without such a check.
        if (q.questionUiType.is_string())
            row.questionUiType = q.questionUiType.get<std::string>();
        else if (!q.questionUiType.is_null())
            failRebuild(kSolutionsFailure, q, "its look is not a text");
        row.question = q.question;
        std::array<TestQuestionSolution::Text*, kRebuiltOptions> options{
            &row.option1, &row.option2, &row.option3, &row.option4, &row.option5};
        std::array<TestQuestionSolution::Text*, kRebuiltOptions> images{
            &row.optionImage1, &row.optionImage2, &row.optionImage3, &row.optionImage4, &row.optionImage5};
        // Null option texts are accepted here and stay absent, so a paper with one can yield
        // solution rows although its question rows throw.
        for (std::size_t n = 0; n < kRebuiltOptions; ++n) {
            *options[n] = rebuiltOptionText(kSolutionsFailure, q, n, true);
            *images[n] = rebuiltOptionImage(q, n);
        }
        row.imageLink1 = q.imageLink1;
        row.imageLink2 = q.imageLink2;
        row.imageLink3 = q.imageLink3;
        row.answer = q.answer;
        row.solutionHeading = q.solutionHeading;
        row.solutionText = q.solutionText;
        row.solutionImage1 = q.solutionImage1;
        row.solutionImage2 = q.solutionImage2;
        row.solutionVideo = q.solutionVideo;
        row.difficultyLevel = q.difficultyLevel;
        row.topic = q.topic;
        row.exam = q.exam;
        row.subject = q.subject;
        row.concept_ = q.concept_;
        row.reportCount = q.reportCount;
        row.positiveMarks = q.positiveMarks;
        row.negativeMarks = q.negativeMarks;
        row.questionHeading = q.questionHeading;
        row.sectionId = section.sectionId;
        row.directive = q.directive;
        rows.push_back(std::move(row));
    });
    return rows;
}

std::string TestHelper::secondsToMinutes(std::int64_t seconds) {
    const auto twoDigits = [](std::int64_t part) {
        std::string text = std::to_string(part);
        // Only single digits are padded, so 100 hours stay "100".
        return text.size() == 1 ? "0" + text : text;
    };
    const std::string hours = twoDigits(seconds / 3600);
    const std::string minutes = twoDigits(seconds % 3600 / 60);
    const std::string rest = twoDigits(seconds % 60);
    // Both parts must be zero: 3600 seconds also has minutes "00" but must go on to give
    // "01:00:00". The seconds are converted afresh because `rest` is padded, and 7 should read
    // "7", not "07".
    if (hours == "00" && minutes == "00") return std::to_string(seconds % 60);
    if (hours == "00") return minutes + ":" + rest;
    // For 3725 seconds, 3725 / 3600 is 1, the remaining 125 / 60 is 2 and 3725 % 60 is 5, giving
    // "01:02:05".
    return hours + ":" + minutes + ":" + rest;
}

}  // namespace app
