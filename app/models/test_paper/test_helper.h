#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_paper/section_details.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_question_paper_response.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/models/test_paper/test_question_solution_model.h"

namespace app {

// The test engine's operations over papers. The static ones build answer papers and answer
// queries; they are pure. An instance scores one answer paper and keeps the statistics it found;
// every caller makes a fresh one per computation. Failures are TestPaperError (a mark, "marks",
// answer or time that is not a number) and leave the instance as it was.
class TestHelper {
public:
    using Rows = std::vector<TestQuestionPaperResponse>;
    using Question = std::shared_ptr<const QuestionDetails>;
    using Questions = TestAnswerSection::Questions;

    // --- Building ---------------------------------------------------------------------------
    // One question per row, numbered from `firstNumber`, state 1, no time.
    static Questions getQuestionDetailsList(const Rows& rows, std::int64_t firstNumber);
    // Options 1, 2, ... up to the first whose text and picture are both blank.
    static QuestionDetails::Options getOptionsList(const TestQuestionPaperResponse& row);
    // A test-maker question: option 1 always, options 2 to 5 when they have text, state 0, with
    // the solution's heading, pictures and video.
    static QuestionDetails convertToQuestionDetails(const TestQuestionPaperResponse& row,
                                                    std::int64_t number);
    // The sections in the section list's order, numbered on through the paper. With `shuffle`,
    // each section's questions are put in the order a fresh generator seeded with `seed` gives
    // (a random seed when none), and the translation follows the same order.
    static TestAnswerPaper::Sections getTestAnswerSectionsList(const Rows& rows,
                                                               const std::vector<SectionDetails>& sections,
                                                               bool shuffle,
                                                               std::optional<std::uint32_t> seed,
                                                               const Rows& translatedRows);

    // --- Queries ------------------------------------------------------------------------------
    // The minutes of a "time" text: "90", "30,40" or "30+40" (empty parts after "+" skipped).
    static std::int64_t getTotalTestTime(std::string_view time);
    // Whether the sections have times of their own ("+" or "," in the time).
    static bool isTestRestricted(std::string_view time);
    static std::string getTestSectionIdFromCurrentQuestion(std::int64_t number, const TestAnswerPaper& paper);
    static std::shared_ptr<const TestAnswerSection> getTestSectionFromCurrentQuestion(
        std::int64_t number, const TestAnswerPaper& paper);
    // Whether the neighbour (next when `forward`, else previous) lies in another section; before
    // the first and after the last question counts as another.
    static bool isSectionChanged(std::int64_t number, bool forward, const TestAnswerPaper& paper);
    // Whether the section's limit of answered questions is reached without this question.
    static bool isMaxQuestionAttempted(std::int64_t number, const TestAnswerSection& section,
                                       const TestAnswerPaper& paper);
    // A section with questions that have no chosen option, and how many.
    struct UnansweredSection {
        std::string sectionTitle;
        std::int64_t unansweredCount = 0;
        bool operator==(const UnansweredSection&) const = default;
    };
    // In section order; sections whose questions all have a choice give none.
    static std::vector<UnansweredSection> unansweredQuestionsPerSection(const TestAnswerPaper& paper);
    // A typed answer against its key: a value, a range "((low,high))" or a list "[[a,b,...]]".
    static bool isCorrectSubjectiveAnswer(const std::string& key, const std::optional<std::string>& typed);

    // --- Scoring ------------------------------------------------------------------------------
    // The questions of one section by kind, kept per section position so that two sections of
    // one title keep both.
    struct SectionQuestions {
        std::string sectionTitle;
        std::string sectionId;
        Questions correct, wrong, unattempted;
        Questions correctTranslated, wrongTranslated, unattemptedTranslated;
        std::size_t questionCount = 0;
    };

    // The marks sent to the server: the score of prepareTestData under the same rule.
    static double calculateScore(const TestAnswerPaper& paper, std::string_view partialMarking);
    // The statistics of the paper; fills this instance's lists and solutions.
    const OverviewEntity& prepareTestData(std::string_view partialMarking, const TestAnswerPaper& paper,
                                          const Rows& questions, const Rows& translatedQuestions);
    // The question with its text from the solution row of its id when its own is empty.
    static Question getQuestionTextFromSolutionList(const Question& question,
                                                    const std::vector<TestQuestionSolutionModel>& solutions);
    void addDataToSolutionList(const Rows& questions, const Rows& translatedQuestions);
    static std::vector<TestQuestionSolutionModel> convertQuestionUrltoSolution(const Rows& rows);

    // The answer file: the paper, its section statistics under "test_sections_overview", and
    // "version" "2".
    static nlohmann::ordered_json answerFileJson(const TestAnswerPaper& paper,
                                                 std::string_view partialMarking, const Rows& questions,
                                                 const Rows& translatedQuestions);

    // --- Test-maker results (test_helper_results.cpp) -----------------------------------------
    // A test-maker attempt has no paper on the server: its question and solution rows are rebuilt
    // from the answer paper, one per question in paper order, at most five options each. An
    // option text or question look of the wrong kind fails the whole rebuild with TestPaperError
    // naming the question, so a truncated paper is never scored as if it were whole.
    static Rows getTestMakerQuestionsFromAnswerPaper(const TestAnswerPaper& paper);
    static std::vector<TestQuestionSolution> getTestMakerSolutionsFromAnswerPaper(
        const TestAnswerPaper& paper);
    // "7", "01:00", "59:59", "01:00:05", "100:00:00": minutes and hours only once they are there.
    static std::string secondsToMinutes(std::int64_t seconds);

    // The first section of that title, or nothing.
    const SectionQuestions* sectionByTitle(std::string_view title) const;

    OverviewEntity overview;
    std::vector<SectionQuestions> sectionQuestions;
    std::vector<TestQuestionSolutionModel> solutions;
    std::vector<TestQuestionSolutionModel> translatedSolutions;
};

}  // namespace app
