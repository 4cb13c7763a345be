/*
 * Checks how TestHelper marks a TestAnswerPaper through its three entry points: calculateScore
 * returns the number alone, prepareTestData fills a helper's overview, question lists and
 * solutions, and answerFileJson writes the paper with its section statistics. Papers are built in
 * memory, and most tests pass through score(), which runs the first two on the same paper so their
 * results can be compared. The later tests call prepareTestData directly, to supply rows of
 * question texts or to see what a failed call leaves behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_paper_error.h"
#include "paper_fixture.h"

namespace app::papers_test {
namespace {

// Holds both results for one paper, so a test can check that the number sent equals the overview's
// score.
struct Scored {
    double marks;  // what goes to the server
    TestHelper helper;
};

// The partial switch is the second argument of calculateScore but the first of prepareTestData.
// Both row lists are empty here, so each question must carry its own text: one with neither text
// nor row makes prepareTestData throw.
Scored score(const TestAnswerPaper& paper, const char* partialMarking = "0") {
    Scored s{TestHelper::calculateScore(paper, partialMarking), {}};
    s.helper.prepareTestData(partialMarking, paper, {}, {});
    return s;
}

TEST(ScoringTest, TheMarksSentAreTheScoreShownForEachKindOfChoice) {
    struct Case {
        const char* name;
        const char* answer;
        // A set, so the order of choosing cannot matter: {3, 1} is the same choice as {1, 3}.
        std::set<int> chosen;
        const char* partial;
        double score;
        // The paper holds one question, so exactly one of these is 1 in each row.
        int correct, incorrect, unattempted;
    };
    // A right answer earns 4 and a wrong one loses 1. With the switch at "1", one of two right
    // options earns half, 2, and the question still counts as correct. A single wrong option among
    // the chosen costs the full 1 even then, and a switch such as "true" behaves like "0".
    const Case cases[] = {
        {"right single", "2", {2}, "0", 4, 1, 0, 0},
        {"wrong single", "2", {3}, "0", -1, 0, 1, 0},
        {"nothing chosen", "2", {}, "0", 0, 0, 0, 1},
        // Choosing more than the answer is no longer credited.
        {"answer 2, options 1 and 2", "2", {1, 2}, "0", -1, 0, 1, 0},
        {"answer 1,3, options 1, 2 and 3", "1,3", {1, 2, 3}, "0", -1, 0, 1, 0},
        {"answer 1,3, options 1, 2 and 3, partial", "1,3", {1, 2, 3}, "1", -1, 0, 1, 0},
        {"answer 1,3, both", "1,3", {3, 1}, "0", 4, 1, 0, 0},
        {"answer 1,3, option 1 alone", "1,3", {1}, "0", -1, 0, 1, 0},
        {"answer 1,3, option 1 alone, partial", "1,3", {1}, "1", 2, 1, 0, 0},
        {"answer 1,3, both, partial", "1,3", {1, 3}, "1", 4, 1, 0, 0},
        {"answer 1,3, option 2 alone, partial", "1,3", {2}, "1", -1, 0, 1, 0},
        {"partial switch other than 1", "1,3", {1}, "true", -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestAnswerPaper paper =
            answerPaper({answerSection("s1", "A", {question("q1", c.answer, c.chosen)})});
        const Scored s = score(paper, c.partial);
        EXPECT_EQ(s.marks, c.score);
        EXPECT_EQ(s.helper.overview.score, c.score);
        EXPECT_EQ(s.helper.overview.correct, c.correct);
        EXPECT_EQ(s.helper.overview.incorrect, c.incorrect);
        EXPECT_EQ(s.helper.overview.unattempted, c.unattempted);
    }
}

TEST(ScoringTest, StatisticsAddUpPerSectionAndOverTheAttempt) {
    // Maths has one right (+2.5), one wrong (-0.5) and one skipped question, giving 2; English
    // adds 4, giving 6. The last argument, "11.5", is the paper's own marks.
    const TestAnswerPaper paper =
        answerPaper({answerSection("s1", "Maths",
                                   {question("q1", "1", {1}, "2.5", "0.5", 30),
                                    question("q2", "2", {1}, "2.5", "0.5", 20),
                                    question("q3", "3", {}, "2.5", "0.5", 5)}),
                     answerSection("s2", "English", {question("q4", "4", {4}, "4", "1", 60)})},
                    "11.5");
    const Scored s = score(paper);
    const OverviewEntity& o = s.helper.overview;
    // Read from the paper's marks and not summed from the sections, whose totals drop fractions.
    EXPECT_EQ(o.total, 11.5);
    EXPECT_EQ(o.score, 6);
    EXPECT_EQ(s.marks, 6);
    // Time is grouped by result across sections: q1's 30 and q4's 60 are the right answers, q2's
    // 20 the wrong one and q3's 5 the skipped one, 115 together.
    EXPECT_EQ(o.correctAnswerTimeConsumed, 90);
    EXPECT_EQ(o.wrongAnswerTimeConsumed, 20);
    EXPECT_EQ(o.unAttemptedAnswerTimeConsumed, 5);
    EXPECT_EQ(o.totalTimeConsumed, 115);
    // ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(o.sectionOverviewEntityList.size(), 2u);
    const SectionOverviewEntity& maths = o.sectionOverviewEntityList[0];
    EXPECT_EQ(maths.sectionName, "Maths");
    EXPECT_EQ(maths.sectionId, "s1");
    EXPECT_EQ(maths.cutoffScore, "5");
    EXPECT_EQ(maths.score, 2);
    EXPECT_EQ(maths.total, 6);  // 2.5 counts as 2 in the section's marks
    EXPECT_EQ(maths.correct, 1);
    EXPECT_EQ(maths.incorrect, 1);
    EXPECT_EQ(maths.unattempted, 1);
    EXPECT_EQ(maths.totalTimeConsumed, 55);
    ASSERT_EQ(s.helper.sectionQuestions.size(), 2u);
    EXPECT_EQ(s.helper.sectionQuestions[0].wrong.front()->questionId, "q2");
    EXPECT_EQ(s.helper.sectionQuestions[0].questionCount, 3u);
    EXPECT_EQ(s.helper.sectionByTitle("English")->correct.size(), 1u);
    // An unknown title gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(s.helper.sectionByTitle("Physics"), nullptr);
}

TEST(ScoringTest, TheRunningScoreIsRoundedAfterEveryQuestion) {
    // 1.13 + 1.125 lies just under 2.255 in binary, so the second step rounds down.
    struct Case {
        std::vector<const char*> marks;  // positive marks of right answers; "-x" for a wrong one losing x
        double score;
    };
    // Three times 0.333 shows the order of steps: 0.33, then 0.663 to 0.66, then 0.993 to 0.99,
    // where rounding only the final sum would give 1. Two marks of 1.125 give 2.25, where rounding
    // each mark before adding would give 2.26. 2.675 is stored slightly below its decimal value,
    // so it becomes 2.67.
    for (const Case& c : {Case{{"1.125"}, 1.13}, Case{{"-1.125"}, -1.13}, Case{{"1.125", "1.125"}, 2.25},
                          Case{{"0.333", "0.333", "0.333"}, 0.99}, Case{{"2.675"}, 2.67}, Case{{"12"}, 12}}) {
        TestAnswerSection::Questions questions;
        int n = 0;
        for (std::string m : c.marks) {
            const bool wrong = m.front() == '-';
            const std::string id = "q" + std::to_string(++n);
            // Negative marks are given as a positive amount to lose, so the sign is cut off:
            // "-1.125" becomes a wrongly answered question with negative marks "1.125".
            questions.push_back(wrong ? question(id, "1", {2}, "1", m.substr(1)) : question(id, "1", {1}, m));
        }
        const Scored s = score(answerPaper({answerSection("s1", "A", questions)}));
        EXPECT_EQ(s.marks, c.score) << c.marks.front();
        EXPECT_EQ(s.helper.overview.score, c.score) << c.marks.front();
    }
}

TEST(ScoringTest, APaperWithoutSectionsHasOnlyItsTotal) {
    const Scored s = score(answerPaper({}, "200"));
    EXPECT_EQ(s.marks, 0);
    EXPECT_EQ(s.helper.overview.total, 200);
    EXPECT_EQ(s.helper.overview.score, 0);
    EXPECT_TRUE(s.helper.overview.sectionOverviewEntityList.empty());
    // The overview key is still written as an empty array, not left out or null.
    const Json file = TestHelper::answerFileJson(answerPaper({}, "200"), "0", {}, {});
    EXPECT_EQ(file["test_sections_overview"], Json::array());
    EXPECT_EQ(file["version"], "2");
}

TEST(ScoringTest, TwoSectionsOfOneTitleKeepBothLists) {
    const TestAnswerPaper paper = answerPaper({answerSection("s1", "Part", {question("q1", "1", {1})}),
                                               answerSection("s2", "Part", {question("q2", "1", {2})})});
    const Scored s = score(paper);
    ASSERT_EQ(s.helper.sectionQuestions.size(), 2u);
    EXPECT_EQ(s.helper.sectionQuestions[0].correct.size(), 1u);
    EXPECT_EQ(s.helper.sectionQuestions[1].wrong.size(), 1u);
    // Compares addresses: the lookup returns the first match, a pointer into the helper's own
    // list, so the second "Part" can be reached only by index.
    EXPECT_EQ(s.helper.sectionByTitle("Part"), &s.helper.sectionQuestions[0]);
}

TEST(ScoringTest, TranslatedTwinsAndTextsComeFromThePapers) {
    // The answer paper's own question text is empty: the paper's row gives it.
    QuestionDetails blank = *question("q1", "1", {1});
    blank.question = "";
    // The twin shares the id q1 but has nothing chosen. It still ends up in correctTranslated,
    // because the result of the answered question decides where it is filed.
    const auto twin = question("q1", "1", {});
    const TestAnswerPaper paper =
        answerPaper({answerSection("s1", "A", {std::make_shared<const QuestionDetails>(blank)}, {twin})});
    const TestHelper::Rows rowsOfPaper = {row("q1")};
    TestHelper helper;
    helper.prepareTestData("0", paper, rowsOfPaper, rowsOfPaper);
    ASSERT_EQ(helper.sectionQuestions[0].correct.size(), 1u);
    EXPECT_EQ(helper.sectionQuestions[0].correct[0]->question, "<p>Question q1</p>");
    EXPECT_EQ(helper.sectionQuestions[0].correctTranslated.size(), 1u);
    ASSERT_EQ(helper.solutions.size(), 1u);
    EXPECT_EQ(helper.solutions[0].solutionText, "Because q1");
    // Without a translated paper there are no twins.
    TestHelper untranslated;
    // The paper still contains the twin; the empty fourth argument, the translated rows, is what
    // leaves it out.
    untranslated.prepareTestData("0", paper, rowsOfPaper, {});
    EXPECT_TRUE(untranslated.sectionQuestions[0].correctTranslated.empty());
    // A question with no text and no row of its id cannot be shown.
    TestHelper lost;
    EXPECT_THROW(lost.prepareTestData("0", paper, {row("q9")}, {}), TestPaperError);
}

TEST(ScoringTest, AMarkOrAnswerThatIsNoNumberFailsNamingTheQuestionAndKeepsNothing) {
    struct Case {
        std::shared_ptr<const QuestionDetails> bad;
        const char* marks;
        const char* message;
    };
    // The first case has nothing chosen and still fails, so positive marks are parsed even for a
    // question that earns none.
    const Case cases[] = {
        {question("q7", "1", {}, "four"), "100", "question q7: the positive marks \"four\" are not a number"},
        {question("q7", "1", {2}, "4", ""), "100", "question q7: the negative marks \"\" are not a number"},
        {question("q7", "1;3", {1}), "100",
         "question q7: the answer \"1;3\" is not a list of option numbers"},
        {question("q7", "1", {1}), "all", "the paper's marks \"all\" are not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A valid q1 comes before the bad question, so the failure arrives when part of the paper
        // could already have been scored.
        const TestAnswerPaper paper =
            answerPaper({answerSection("s1", "A", {question("q1", "1", {1}), c.bad})}, c.marks);
        TestHelper helper;
        // Fills the helper with a good paper first, so that there is an earlier result for the
        // failing call to spoil.
        helper.prepareTestData("0", answerPaper({answerSection("s0", "Z", {question("q0", "1", {1})})}), {},
                               {});
        const OverviewEntity before = helper.overview;
        try {
            helper.prepareTestData("0", paper, {}, {});
            ADD_FAILURE() << "scored";
        } catch (const TestPaperError& e) {
            EXPECT_EQ(e.what(), std::string(c.message));
        }
        // A failed call must leave the earlier result whole: the overview is equal to the copy and
        // the section is still "Z".
        EXPECT_EQ(helper.overview, before);
        EXPECT_EQ(helper.sectionQuestions.front().sectionTitle, "Z");
        // Only the cases with a bad question are also put to calculateScore; the one with the
        // paper's marks "all" is checked through prepareTestData alone.
        if (std::string(c.marks) == "100") {
            EXPECT_THROW(TestHelper::calculateScore(paper, "0"), TestPaperError);
        }
    }
}

TEST(ScoringTest, TheAnswerFileIsThePaperWithItsSectionStatistics) {
    const TestAnswerPaper paper =
        answerPaper({answerSection("s1", "Maths", {question("q1", "1", {1}, "4", "1", 9)})});
    const Json file = TestHelper::answerFileJson(paper, "0", {}, {});
    std::vector<std::string> keys;
    for (const auto& [key, value] : file.items()) keys.push_back(key);
    // Compares names and order alike, so adding, renaming or moving a key in the answer file fails
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{"completed", "current_section_position", "exam_theme",
                                              "free_flag", "id", "marks", "questions", "test_sections",
                                              "test_series_id", "time", "time_remaining", "title",
                                              "has_translation", "test_sections_overview", "version"}));
    ASSERT_EQ(file["test_sections_overview"].size(), 1u);
    EXPECT_EQ(file["test_sections_overview"][0]["score"], 4.0);
    EXPECT_EQ(file["test_sections_overview"][0]["correctAnswerTimeConsumed"], 9);
    EXPECT_EQ(file["test_sections_overview"][0]["cutoff_score"], "5");
    // The result screens read the same file back.
    EXPECT_EQ(TestAnswerPaper::fromJson(file).toJson(), paper.toJson());
}

}  // namespace
}  // namespace app::papers_test
