/*
 * Checks how TestHelper turns flat question rows into an answer paper and then answers questions
 * about that paper. Rows are grouped by section, optionally shuffled by a seed, and numbered on
 * from one section to the next; the later lookups, section changes and attempt limits depend on
 * those running numbers. Further tests cover the reading of time texts, the judging of typed
 * answers, and the separate conversion used for test maker questions. The rows and ready-made
 * papers come from paper_fixture.h.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_paper_error.h"
#include "paper_fixture.h"

namespace app::papers_test {
namespace {

std::vector<std::int64_t> numbers(const TestAnswerSection::Questions& questions) {
    std::vector<std::int64_t> out;
    for (const auto& q : questions) out.push_back(q->questionNumber);
    return out;
}

std::vector<std::string> ids(const TestAnswerSection::Questions& questions) {
    std::vector<std::string> out;
    for (const auto& q : questions) out.push_back(q->questionId);
    return out;
}

// Both ends are included, so range(11, 15) has five numbers; from greater than to gives an empty
// list.
std::vector<std::int64_t> range(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> out;
    for (std::int64_t n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Rows of two sections, 10 and 5 questions, shuffled in the paper.
TestHelper::Rows twoSections() {
    // The b rows go in after a3, giving a1 to a3, b1 to b5, a4 to a10. A builder that merely cut
    // the list at the section sizes would put rows in the wrong section.
    TestHelper::Rows all = rows("a", 10, "s1");
    const TestHelper::Rows second = rows("b", 5, "s2");
    all.insert(all.begin() + 3, second.begin(), second.end());
    return all;
}

TEST(AnswerPaperConstructionTest, OptionsEndAtTheFirstBlankPair) {
    // Option 3 is a blank text without a picture, so the list ends there and the filled fourth
    // option is dropped too. Option numbers count from 1, which is why index 1 holds number 2.
    Json sent = rowJson("q1", "s1", "1", {"A", "B", " ", "D"});
    auto options = TestHelper::getOptionsList(TestQuestionPaperResponse::fromJson(sent));
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1]->option, "B");
    EXPECT_EQ(options[1]->optionNumber, 2);
    EXPECT_EQ(options[1]->optionval, "");
    EXPECT_FALSE(options[1]->selected);
    // A picture alone keeps the option.
    sent["option_image_3"] = "https://img/3.png";
    options = TestHelper::getOptionsList(TestQuestionPaperResponse::fromJson(sent));
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[2]->option, " ");
    // Ten filled options give ten.
    sent = rowJson("q1", "s1", "1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    EXPECT_EQ(TestHelper::getOptionsList(TestQuestionPaperResponse::fromJson(sent)).size(), 10u);
}

TEST(AnswerPaperConstructionTest, QuestionsAreNumberedOnThroughTheSectionsAlsoWhenShuffled) {
    const std::vector<SectionDetails> sections = {section("s1"), section("s2"), section("s3")};
    // Shuffling may change which question gets a number but not the numbers: section one keeps 1
    // to 10 and section two 11 to 15. A section without rows stays in the result as an empty one,
    // so positions still match the section list.
    for (bool shuffle : {false, true}) {
        SCOPED_TRACE(shuffle);
        const auto built = TestHelper::getTestAnswerSectionsList(twoSections(), sections, shuffle, 42, {});
        ASSERT_EQ(built.size(), 3u);
        EXPECT_EQ(numbers(built[0]->questions), range(1, 10));
        EXPECT_EQ(numbers(built[1]->questions), range(11, 15));
        EXPECT_TRUE(built[2]->questions.empty());
        EXPECT_EQ(built[0]->maxQuestion, -1);
        EXPECT_EQ(built[0]->questions[0]->state, 1);
        EXPECT_EQ(built[0]->sectionTitle, "Section s1");
        EXPECT_TRUE(built[0]->translation.empty());
        if (!shuffle) {
            EXPECT_EQ(ids(built[1]->questions), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5"}));
        }
    }
    // A row of no listed section is in no section.
    TestHelper::Rows stray = twoSections();
    // Row x has a null section id. It makes sixteen rows, of which fifteen are placed, and it must
    // not cause a failure.
    stray.push_back(TestQuestionPaperResponse::fromJson([] {
        Json j = rowJson("x");
        j["section_id"] = nullptr;
        return j;
    }()));
    const auto built =
        TestHelper::getTestAnswerSectionsList(stray, {section("s1"), section("s2")}, false, {}, {});
    EXPECT_EQ(built[0]->questions.size() + built[1]->questions.size(), 15u);
}

TEST(AnswerPaperConstructionTest, OneSeedGivesOneOrderAndTheTranslationFollowsIt) {
    const std::vector<SectionDetails> sections = {section("s1"), section("s2")};
    // The translation has fewer rows: only the first 7 of the first section.
    TestHelper::Rows translated = rows("a", 7, "s1");
    // The id is put into the text so that a translated question can later be checked against the
    // question it belongs to.
    for (auto& r : translated) r.question = "translated " + r.id;
    const auto first = TestHelper::getTestAnswerSectionsList(twoSections(), sections, true, 1234, translated);
    const auto again = TestHelper::getTestAnswerSectionsList(twoSections(), sections, true, 1234, translated);
    const auto other = TestHelper::getTestAnswerSectionsList(twoSections(), sections, true, 99, translated);
    EXPECT_EQ(ids(first[0]->questions), ids(again[0]->questions));
    EXPECT_NE(ids(first[0]->questions), ids(other[0]->questions));
    // The comparison with the unshuffled a1 to a10 shows that the seed really changes the order;
    // equal results for equal seeds would also come from no shuffle at all.
    EXPECT_NE(ids(first[0]->questions), ids(TestHelper::getQuestionDetailsList(rows("a", 10, "s1"), 1)));
    // Our own shuffle over the generator's fixed sequence: this order never changes.
    EXPECT_EQ(ids(first[1]->questions), (std::vector<std::string>{"b3", "b2", "b5", "b4", "b1"}));

    // Each translated question sits with its original and has its number.
    ASSERT_EQ(first[0]->translation.size(), 7u);
    // The inner check runs only when the ids match, so the count proves that each of the seven
    // translated questions found its original.
    std::size_t matched = 0;
    for (const auto& twin : first[0]->translation) {
        EXPECT_EQ(twin->question, "translated " + twin->questionId);
        for (const auto& q : first[0]->questions)
            if (q->questionId == twin->questionId) {
                EXPECT_EQ(q->questionNumber, twin->questionNumber);
                ++matched;
            }
    }
    EXPECT_EQ(matched, 7u);
    EXPECT_TRUE(first[1]->translation.empty());
}

TEST(AnswerPaperConstructionTest, TheTotalTimeAddsThePartsOfTheTimeText) {
    struct Case {
        const char* time;
        std::int64_t minutes;  // -1: fails
        bool restricted;
    };
    // Either separator makes a test restricted, even when the parts cannot be added up, as in
    // "30,,40". A part that is not a whole number throws, and so does an empty one between or
    // after commas. One trailing plus is accepted: "30+40+" still gives 70.
    for (const Case& c :
         {Case{"90", 90, false}, Case{"30,40", 70, true}, Case{"30+40", 70, true}, Case{"30+40+", 70, true},
          Case{" 30 + 40", 70, true}, Case{"30,,40", -1, true}, Case{"30,40,", -1, true}, Case{"", -1, false},
          Case{"1.5", -1, false}, Case{"30+x", -1, true}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(TestHelper::isTestRestricted(c.time), c.restricted);
        if (c.minutes < 0)
            EXPECT_THROW(TestHelper::getTotalTestTime(c.time), TestPaperError);
        else
            EXPECT_EQ(TestHelper::getTotalTestTime(c.time), c.minutes);
    }
}

TEST(AnswerPaperConstructionTest, SectionLookupsFollowTheQuestionNumbers) {
    TestAnswerPaper paper;
    paper.testSections =
        TestHelper::getTestAnswerSectionsList(twoSections(), {section("s1"), section("s2")}, false, {}, {});
    // Question 10 is the last of s1 and 11 the first of s2. Numbers outside 1 to 15 belong to no
    // section: the id lookup gives an empty text and the section lookup a null pointer.
    EXPECT_EQ(TestHelper::getTestSectionIdFromCurrentQuestion(10, paper), "s1");
    EXPECT_EQ(TestHelper::getTestSectionIdFromCurrentQuestion(11, paper), "s2");
    EXPECT_EQ(TestHelper::getTestSectionIdFromCurrentQuestion(16, paper), "");
    EXPECT_EQ(TestHelper::getTestSectionFromCurrentQuestion(12, paper), paper.testSections[1]);
    EXPECT_EQ(TestHelper::getTestSectionFromCurrentQuestion(0, paper), nullptr);
    // The answer is true when a step in the given direction leaves the section of that question:
    // 10 forward and 11 back cross between the two. Stepping off either end of the paper counts as
    // well, as 1 back and 15 forward show.
    struct Case {
        std::int64_t number;
        bool forward;
        bool changed;
    };
    for (const Case& c :
         {Case{1, false, true}, Case{1, true, false}, Case{10, true, true}, Case{11, false, true},
          Case{12, false, false}, Case{15, true, true}, Case{5, false, false}})
        EXPECT_EQ(TestHelper::isSectionChanged(c.number, c.forward, paper), c.changed)
            << c.number << (c.forward ? " forward" : " back");
}

TEST(AnswerPaperConstructionTest, ASectionLimitRefusesOnlyQuestionsBeyondIt) {
    // Three of the five in s2 answered (11, 12, 14), the limit is 3.
    TestHelper::Questions questions;
    for (int n = 11; n <= 15; ++n) {
        // question() sets no question number, so copyWith() supplies it as its second argument;
        // the limit check finds questions by that number.
        auto q = question("b" + std::to_string(n), "1",
                          n == 11 || n == 12 || n == 14 ? std::set<int>{1} : std::set<int>{});
        questions.push_back(std::make_shared<const QuestionDetails>(q->copyWith(std::nullopt, n)));
    }
    const TestAnswerPaper paper = answerPaper({answerSection("s2", "B", questions)});
    // The paper holds its sections as shared const objects, so the limit is set on a copy. The
    // paper's own section keeps -1, which shows that the limit is taken from the section passed
    // in.
    TestAnswerSection limited = *paper.testSections[0];
    limited.maxQuestion = 3;
    // With the limit used up, questions that already have an answer may still be changed; 13 and
    // 15 would be a fourth answer and are refused.
    for (std::int64_t n : {11, 12, 14})
        EXPECT_FALSE(TestHelper::isMaxQuestionAttempted(n, limited, paper)) << n;
    for (std::int64_t n : {13, 15}) EXPECT_TRUE(TestHelper::isMaxQuestionAttempted(n, limited, paper)) << n;
    // Three answers are below a limit of 4, so 13 is open again. A limit of 0 or -1 means there is
    // none.
    limited.maxQuestion = 4;
    EXPECT_FALSE(TestHelper::isMaxQuestionAttempted(13, limited, paper));
    for (std::int64_t none : {0, -1}) {
        limited.maxQuestion = none;
        EXPECT_FALSE(TestHelper::isMaxQuestionAttempted(13, limited, paper));
    }
}

TEST(AnswerPaperConstructionTest, TypedAnswersAreJudgedByValueRangeOrList) {
    struct Case {
        const char* key;
        std::optional<std::string> typed;
        bool right;
    };
    // A key with ((low,high)) takes a number in that range, with 2.5 itself accepted, and [[...]]
    // takes one of the listed values, so 4.0 matches 4. Both marks are also found inside other
    // text. Other keys compare by value when numeric, else as text without regard to case or outer
    // blanks. No answer or a blank one is wrong, while typing the key itself is right.
    for (const Case& c : {
             Case{"((2.5,3.5))", "3", true},
             Case{"((2.5,3.5))", "3.6", false},
             Case{"((2.5,3.5))", "2.5", true},
             Case{"[[1,2,4]]", "4", true},
             Case{"[[1,2,4]]", "4.0", true},
             Case{"[[1,2,4]]", "3", false},
             Case{"Paris", " paris ", true},
             Case{"Paris", "Lyon", false},
             Case{"12", "12.0", true},
             Case{"12", " 12 ", true},
             Case{"12", "13", false},
             Case{"12", "twelve", false},
             Case{"12", std::nullopt, false},
             Case{"Paris", "   ", false},
             Case{"ans ((1,2)) x", "1.5", true},
             Case{"((1,2))", "abc", false},
             Case{"((1,2))", "((1,2))", true},
             Case{"[[1,2]]", "[[1,2]]", true},
         }) {
        EXPECT_EQ(TestHelper::isCorrectSubjectiveAnswer(c.key, c.typed), c.right)
            << c.key << " / " << c.typed.value_or("(none)");
    }
    // The empty entry between the commas makes the key unreadable, which is reported as an error
    // and not as a wrong answer.
    EXPECT_THROW(TestHelper::isCorrectSubjectiveAnswer("[[1,,4]]", "4"), TestPaperError);
}

TEST(AnswerPaperConstructionTest, TestMakerQuestionsHaveTheirOwnOptionRule) {
    Json sent = rowJson("m1", "s1", "2", {"", "B", "", "D", "E", "F"});
    const QuestionDetails q =
        TestHelper::convertToQuestionDetails(TestQuestionPaperResponse::fromJson(sent), 7);
    // Unlike the usual rule, a blank option is skipped here and does not end the list, so index 2
    // holds option number 4.
    ASSERT_EQ(q.options.size(), 4u);  // option 1 always, then 2, 4 and 5; never 6
    EXPECT_EQ(q.options[0]->option, "");
    EXPECT_EQ(q.options[2]->optionNumber, 4);
    EXPECT_EQ(q.state, 0);
    EXPECT_EQ(q.questionNumber, 7);
    EXPECT_EQ(q.solutionHeading, "Why");
    EXPECT_FALSE(q.sectionId);
    EXPECT_FALSE(q.testTitle);
    const Json written = q.toJson();
    EXPECT_TRUE(written["headers"].is_null());
    // A normal test's question carries no solution heading but the series title.
    const auto normal = TestHelper::getQuestionDetailsList({TestQuestionPaperResponse::fromJson(sent)}, 3);
    EXPECT_FALSE(normal[0]->solutionHeading);
    EXPECT_EQ(normal[0]->solutionText, "Because m1");
    EXPECT_EQ(normal[0]->testTitle, "Test");
    EXPECT_EQ(normal[0]->questionNumber, 3);
}

}  // namespace
}  // namespace app::papers_test
