/*
 * Opens the answers tab and the solution screen over real browser pages and counts the formula
 * views they create. Questions come from numbered(), and probe() runs script in a page and brings
 * the result back through the console, so that rows, taps and visibility are checked in the page
 * itself. Two tests cover the two modes: everything in web pages, and rich text with a formula
 * view only where a formula needs it. View counts are compared with a number taken earlier in the
 * same test, because the counter is shared by the whole process.
 */
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/screens/test_result/answers_summary_tab.h"
#include "app/screens/test_result/show_solution.h"
#include "app/ui/question/ready_formula_view.h"
#include "app/ui/question/test_html_loader.h"
#include "platform/embedder/browser_view.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::result_screens_test {
namespace {

using AnswersWebViewsTest = ResultScreensTest;

// Runs `script` in the page of `view`, which answers with console.log("probe:" + value).
QString probe(TestHtmlLoader* view, const QString& script) {
    // The script runs asynchronously, so its value comes back as a console message. If none
    // arrives within ten seconds the result is an empty string, which then fails the caller's
    // comparison.
    QString answer;
    bool answered = false;
    // Connected before the script starts, so that its message cannot be missed.
    const auto connection =
        QObject::connect(view->view(), &platform::BrowserView::consoleMessage, [&](const QString& message) {
            // The page may log other things; only text with the prefix is an answer, and mid(6)
            // cuts off the six characters of "probe:".
            if (!message.startsWith(u"probe:"_qs)) return;
            answer = message.mid(6);
            answered = true;
        });
    view->view()->runJavaScript(u"console.log('probe:' + (function () { "_qs + script + u" })());"_qs);
    testing_support::waitUntil([&] { return answered; }, 10s);
    // The lambda holds references to locals of this function, so it must not outlive the call.
    QObject::disconnect(connection);
    return answer;
}

// Builds questions q1 to q<count>. A non-empty `text` replaces the text of the first question
// only, which needs a count of at least 1.
TestAnswerSection::Questions numbered(int count, const std::string& text) {
    TestAnswerSection::Questions questions;
    for (int n = 1; n <= count; ++n)
        questions.push_back(std::make_shared<const QuestionDetails>(
            papers_test::question("q" + std::to_string(n), "1", {})->copyWith(std::nullopt, n)));
    if (!text.empty()) {
        // The list holds pointers to const questions, so the change is made on a copy that then
        // takes the first place.
        auto first = std::make_shared<QuestionDetails>(*questions.front());
        first->question = text;
        questions.front() = first;
    }
    return questions;
}

// With the web-view switch on, a tab of 200 questions is one page in one formula view: its tile
// opens and closes in the page, and a row's "See Full Solution" opens that question's solution,
// which takes the view made ready while the tab was read and keeps it from page to page.
TEST_F(AnswersWebViewsTest, ALongTabIsOnePageOfOneViewAndItsSolutionsTakeTheViewMadeReady) {
    configure(std::nullopt, "1");
    const int before = TestHtmlLoader::viewsCreated();
    auto* tab = push(new AnswersSummaryTab({{"Long", numbered(200, {})}}, AnswerSummaryType::unattempted, {}),
                     u"Answers"_qs);
    ASSERT_TRUE(tab->usesWebView());
    ASSERT_NE(tab->formulaPage(), nullptr);
    EXPECT_EQ(tab->list(), nullptr);
    tab->setExpanded(0, true);
    TestHtmlLoader* page = tab->formulaPage();
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->isLoaded() && page->isPageReady(); }, 20s));
    EXPECT_EQ(probe(page, u"return document.querySelectorAll('.velmora-row').length;"_qs), u"200"_qs);
    EXPECT_EQ(tab->findChildren<TestHtmlLoader*>().size(), 1);
    ASSERT_TRUE(testing_support::waitUntil([] { return ReadyFormulaView::waiting() != nullptr; }, 10s))
        << "a view made ready for the solutions";
    // One view shows the tab's page and the other waits for the first solution; the 200 rows add
    // none.
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 2);

    const QString rowsShown =
        u"return getComputedStyle(document.querySelector('.velmora-rows')).display !== 'none';"_qs;
    EXPECT_EQ(probe(page, rowsShown), u"true"_qs);
    // The click reaches the tab through the page's own script, so the tab's state is waited for
    // and not read at once. The returned 0 only gives probe() something to report.
    probe(page, u"document.querySelector('.velmora-tile').click(); return 0;"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !tab->isExpanded(0); }, 10s)) << "the tile's tap";
    EXPECT_EQ(probe(page, rowsShown), u"false"_qs);
    tab->setExpanded(0, true);
    EXPECT_EQ(probe(page, rowsShown), u"true"_qs);

    // Noted before the tap, since opening the solution takes this view out of waiting.
    TestHtmlLoader* ready = ReadyFormulaView::waiting();
    // The node list counts from 0, so entry 57 is the row of question q58 and the solution opens
    // at index 57.
    probe(page, u"document.querySelectorAll('.velmora-open')[57].click(); return 0;"_qs);
    ShowSolution* solution = nullptr;
    // The cast gives null while another screen is on top, so the wait ends once the solution is
    // the top route.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return (solution = qobject_cast<ShowSolution*>(nav.topRoute())) != nullptr; }, 10s));
    EXPECT_EQ(solution->currentIndex(), 57);
    EXPECT_EQ(solution->formulaView(), ready);
    TestHtmlLoader* view = solution->formulaView();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->isLoaded(); }, 10s));
    EXPECT_TRUE(view->html().contains(u"Question q58"_qs)) << view->html().toStdString();
    // Counted after the solution has opened, so the check below covers the page change alone.
    const int made = TestHtmlLoader::viewsCreated();
    solution->nextButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->isLoaded(); }, 10s));
    EXPECT_EQ(solution->formulaView(), view) << "the one view moved to the next page";
    // The view sits two levels below its page, and page 58 is the one after index 57.
    EXPECT_EQ(view->parentWidget()->parentWidget(), solution->page(58));
    EXPECT_EQ(TestHtmlLoader::viewsCreated(), made);
}

// With the switch off, only the pages whose texts hold formulas use the screen's formula view;
// the others stay in rich text with their options framed.
TEST_F(AnswersWebViewsTest, SolutionPagesWithFormulasShareOneViewAndTheOthersStayInRichText) {
    // Only the first question holds a formula; the second and third are plain text.
    const TestAnswerSection::Questions questions = numbered(3, "<p>Find $$x^2 = 4$$</p>");
    const int before = TestHtmlLoader::viewsCreated();
    auto* solution = push(new ShowSolution(questions, 0, AnswerSummaryType::correct, {}), u"ShowSolution"_qs);
    ASSERT_NE(solution->formulaView(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return solution->formulaView()->isLoaded(); }, 20s));
    EXPECT_GT(solution->formulaView()->shownHeight(), 0);
    // On a formula page the options are part of the HTML, so no option widget exists in the page.
    EXPECT_EQ(solution->page(0)->findChild<QWidget*>(u"option_1"_qs), nullptr);
    EXPECT_TRUE(solution->formulaView()->html().contains(u"data-option=\"1\""_qs));
    solution->nextButton()->click();
    // The second page loads no formula view that could be waited for, so the event loop just runs
    // for a moment.
    testing_support::spin(50ms);
    EXPECT_NE(solution->page(1)->findChild<QWidget*>(u"option_1"_qs), nullptr) << "rich text";
    EXPECT_FALSE(solution->formulaView()->isVisibleTo(solution));
    solution->previous();
    ASSERT_TRUE(testing_support::waitUntil([&] { return solution->formulaView()->isLoaded(); }, 10s));
    EXPECT_TRUE(solution->formulaView()->isVisibleTo(solution));
    // Going to the second page and back reused the first view.
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
}

}  // namespace
}  // namespace app::result_screens_test
