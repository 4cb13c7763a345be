#include <gtest/gtest.h>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_paper_error.h"
#include "tests/app/test_papers/paper_fixture.h"

namespace app::test_maker_rows_test {
namespace {

using papers_test::answerPaper;
using papers_test::answerSection;
using papers_test::Json;

// A test-maker question with `optionCount` options and its own solution values.
std::shared_ptr<const QuestionDetails> makerQuestion(const std::string& id, int optionCount,
                                                     std::optional<std::string> video = std::nullopt) {
    QuestionDetails q = *papers_test::question(id, "2", {2}, "4", "1", 5, optionCount);
    q.testSeriesId = "ts1";
    q.testId = "t1";
    q.solutionText = "Because " + id;
    q.solutionVideo = std::move(video);
    return std::make_shared<const QuestionDetails>(std::move(q));
}

TEST(TestMakerRowsTest, SecondsToMinutesWritesOnlyTheUnitsThatAreThere) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},        {7, "7"},           {59, "59"},         {60, "01:00"},         {605, "10:05"},
        {3599, "59:59"}, {3600, "01:00:00"}, {3605, "01:00:05"}, {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TestHelper::secondsToMinutes(seconds), text) << seconds;
}

TEST(TestMakerRowsTest, APaperWithoutSectionsGivesNoRows) {
    const TestAnswerPaper paper = answerPaper({});
    EXPECT_TRUE(TestHelper::getTestMakerQuestionsFromAnswerPaper(paper).empty());
    EXPECT_TRUE(TestHelper::getTestMakerSolutionsFromAnswerPaper(paper).empty());
}

TEST(TestMakerRowsTest, RowsFollowThePaperOrderWithAtMostFiveOptions) {
    const TestAnswerPaper paper = answerPaper(
        {answerSection("s1", "Maths", {makerQuestion("q1", 3), makerQuestion("q2", 7, "https://v/2")}),
         answerSection("s2", "Physics", {makerQuestion("q3", 4)})});
    const auto questions = TestHelper::getTestMakerQuestionsFromAnswerPaper(paper);
    const auto solutions = TestHelper::getTestMakerSolutionsFromAnswerPaper(paper);
    ASSERT_EQ(questions.size(), 3u);
    ASSERT_EQ(solutions.size(), 3u);
    EXPECT_EQ(questions[2].id, "q3");
    EXPECT_EQ(questions[2].sectionId, "s2");
    EXPECT_EQ(solutions[2].sectionId, "s2");

    // Three options: the fourth and fifth are empty texts in the question row, absent in the
    // solution row; the sixth and on are empty in the question row only.
    EXPECT_EQ(questions[0].option3, "C");
    EXPECT_EQ(questions[0].option4, "");
    EXPECT_EQ(questions[0].option5, "");
    EXPECT_EQ(solutions[0].option3, "C");
    EXPECT_EQ(solutions[0].option4, std::nullopt);
    EXPECT_EQ(solutions[0].optionImage4, std::nullopt);
    EXPECT_EQ(questions[0].option6, "");
    EXPECT_EQ(solutions[0].option6, std::nullopt);
    // Seven options: only five are kept.
    EXPECT_EQ(questions[1].option5, "E");
    EXPECT_EQ(questions[1].option6, "");
    EXPECT_EQ(solutions[1].option5, "E");
    EXPECT_EQ(solutions[1].option6, std::nullopt);
    // An absent solution video is the empty text in the question row and absent in the solution row.
    EXPECT_EQ(questions[0].solutionVideo, "");
    EXPECT_EQ(solutions[0].solutionVideo, std::nullopt);
    EXPECT_EQ(questions[1].solutionVideo, "https://v/2");
    EXPECT_EQ(solutions[1].solutionVideo, "https://v/2");
    EXPECT_EQ(questions[0].solutionText, "Because q1");
    EXPECT_EQ(questions[0].testSeriesId, "ts1");
    // The rows read back as the records they stand for.
    EXPECT_EQ(TestQuestionPaperResponse::fromJson(questions[1].toJson()), questions[1]);
}

TEST(TestMakerRowsTest, AMistypedOptionFailsTheWholeRebuildNamingTheQuestion) {
    QuestionDetails bad = *makerQuestion("q2", 4);
    Option number = *bad.options[2];
    number.option = 3;
    bad.options[2] = std::make_shared<const Option>(number);
    const TestAnswerPaper paper = answerPaper({answerSection(
        "s1", "Maths", {makerQuestion("q1", 4), std::make_shared<const QuestionDetails>(bad)})});
    for (const auto& rebuild :
         {+[](const TestAnswerPaper& p) { TestHelper::getTestMakerQuestionsFromAnswerPaper(p); },
          +[](const TestAnswerPaper& p) { TestHelper::getTestMakerSolutionsFromAnswerPaper(p); }}) {
        try {
            rebuild(paper);
            ADD_FAILURE() << "a paper with a mistyped option was rebuilt";
        } catch (const TestPaperError& error) {
            EXPECT_NE(std::string(error.what()).find("\"q2\""), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("option 3"), std::string::npos) << error.what();
        }
    }
    // A null option text is a failure of the question rows only: the solution row leaves it out.
    number.option = nullptr;
    bad.options[2] = std::make_shared<const Option>(number);
    const TestAnswerPaper nullOption =
        answerPaper({answerSection("s1", "Maths", {std::make_shared<const QuestionDetails>(bad)})});
    EXPECT_THROW(TestHelper::getTestMakerQuestionsFromAnswerPaper(nullOption), TestPaperError);
    EXPECT_EQ(TestHelper::getTestMakerSolutionsFromAnswerPaper(nullOption).at(0).option3, std::nullopt);
}

}  // namespace
}  // namespace app::test_maker_rows_test
