/*
 * Checks how unanswered questions are counted per section and how the bottom sheet words the
 * result. The first case counts from a paper; the second gives the sheet a ready list of the same
 * shape, so the two don't depend on each other.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "app/models/test_paper/test_helper.h"
#include "app/screens/test_run/unanswered_section_bottom_sheet.h"
#include "tests/app/test_papers/paper_fixture.h"

namespace app {
namespace {

using papers_test::answerPaper;
using papers_test::answerSection;
using papers_test::question;

TEST(UnansweredSections, OnlySectionsWithUnansweredQuestionsCountInOrder) {
    // An empty last argument leaves a question unanswered: Maths has two of these, English none
    // and Reasoning one, so English drops out of the list.
    const TestAnswerPaper paper = answerPaper({
        answerSection("s1", "Maths",
                      {question("a", "1", {}), question("b", "1", {2}), question("c", "1", {})}),
        answerSection("s2", "English", {question("d", "1", {1})}),
        answerSection("s3", "Reasoning", {question("e", "1", {})}),
    });
    EXPECT_EQ(TestHelper::unansweredQuestionsPerSection(paper),
              (std::vector<TestHelper::UnansweredSection>{{"Maths", 2}, {"Reasoning", 1}}));
    EXPECT_TRUE(TestHelper::unansweredQuestionsPerSection(
                    answerPaper({answerSection("s1", "Maths", {question("a", "1", {1})})}))
                    .empty());
}

TEST(UnansweredSections, TheSheetStatesTheTotalAndThePills) {
    UnansweredSectionBottomSheet sheet({{"Maths", 2}, {"Reasoning", 1}});
    QStringList texts, pills;
    for (const auto* label : sheet.findChildren<QLabel*>()) {
        texts << label->text();
        if (label->objectName() == u"unansweredPill"_qs) pills << label->text();
    }
    EXPECT_TRUE(texts.contains(
        u"You have 3 unanswered questions. Please attempt all questions before submitting."_qs));
    // Comparing whole lists checks the order of the pills too.
    EXPECT_EQ(pills, (QStringList{u"2 unanswered"_qs, u"1 unanswered"_qs}));
    // A count of one takes the singular "question".
    EXPECT_EQ(UnansweredSectionBottomSheet::summary(1),
              u"You have 1 unanswered question. Please attempt all questions before submitting."_qs);
}

}  // namespace
}  // namespace app
