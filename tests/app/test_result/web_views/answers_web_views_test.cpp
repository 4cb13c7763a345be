#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/screens/test_result/answers_summary_tab.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::result_screens_test {
namespace {

using AnswersWebViewsTest = ResultScreensTest;

// With the web-view switch on, a tab of 200 questions holds web views only for its rows on screen.
TEST_F(AnswersWebViewsTest, ALongTabHoldsWebViewsOnlyForTheRowsOnScreen) {
    configure(std::nullopt, "1");
    TestAnswerSection::Questions questions;
    for (int n = 1; n <= 200; ++n)
        questions.push_back(std::make_shared<const QuestionDetails>(
            papers_test::question("q" + std::to_string(n), "1", {})->copyWith(std::nullopt, n)));
    auto* tab =
        push(new AnswersSummaryTab({{"Long", questions}}, AnswerSummaryType::unattempted, {}), u"Answers"_qs);
    ASSERT_TRUE(tab->usesWebView());
    const int before = TestHtmlLoader::viewsCreated();
    tab->setExpanded(0, true);
    testing_support::spin(300ms);
    EXPECT_EQ(tab->list()->itemCount(), 201);
    const int live = tab->findChildren<TestHtmlLoader*>().size();
    EXPECT_GT(live, 0);
    EXPECT_LT(live, 40);
    EXPECT_LT(TestHtmlLoader::viewsCreated() - before, 40);
    tab->list()->scrollBar()->setValue(tab->list()->scrollBar()->maximum());
    testing_support::spin(300ms);
    EXPECT_LT(tab->findChildren<TestHtmlLoader*>().size(), 40) << "rows scrolled away leave";
}

}  // namespace
}  // namespace app::result_screens_test
