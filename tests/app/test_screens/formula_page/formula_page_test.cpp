#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ui/question/html_height_cache.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/screens/test_screen/question_page_controller.h"
#include "platform/embedder/local_pages.h"
#include "tests/app/test_screens/test_screens_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

using namespace app;
using namespace std::chrono_literals;

namespace {

// The view is open at the height its page reported for its content. Loaded alone may be the
// fallback box of a page still loading: on a busy machine the report comes after it.
bool showsReportedHeight(const TestHtmlLoader* view) {
    const std::optional<double> reported = HtmlHeightCache::instance().getHeight(view->html());
    return view->isLoaded() && reported && view->shownHeight() == *reported;
}

// Formula pages in real web views, with the renderer's files from the system's package.
class FormulaPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(u"/usr/share/javascript/katex/katex.min.js"_qs))
            GTEST_SKIP() << "the formula renderer's package is not installed";
        TestHtmlLoader::setRendererDirectory(u"/usr/share/javascript/katex"_qs);
        server.start();
    }
    void TearDown() override { server.stop(); }
    // A loader shown in a window of phone width.
    TestHtmlLoader* show(const QString& html) {
        auto* loader = new TestHtmlLoader(html, u"transparent"_qs, &window);
        window.resize(390, 600);
        loader->setGeometry(0, 0, 390, 10);
        window.show();
        loader->show();
        return loader;
    }
    QWidget window;
    sandbox::SandboxServer server;
};

TEST_F(FormulaPageTest, ThePageReportsItsHeightAndAFragmentShownAgainOpensAtOnce) {
    const QString html = u"<p>Solve $$\\frac{a}{b} = \\sqrt{x^2 + 1}$$ and \\(y_1\\)</p>"_qs;
    TestHtmlLoader* first = show(html);
    EXPECT_FALSE(first->isLoaded());
    EXPECT_TRUE(first->showsIndicator());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return HtmlHeightCache::instance().getHeight(html).has_value(); }, 20s));
    const double reported = *HtmlHeightCache::instance().getHeight(html);
    EXPECT_GT(reported, 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return first->isLoaded(); }, 5s));
    EXPECT_EQ(first->shownHeight(), reported);
    EXPECT_FALSE(first->showsIndicator());
    EXPECT_EQ(TestHtmlLoader::viewsCreated() > 0, true);

    TestHtmlLoader* again = show(html);
    EXPECT_TRUE(again->isLoaded());
    EXPECT_FALSE(again->showsIndicator());
    EXPECT_EQ(again->shownHeight(), reported);
    EXPECT_EQ(again->cachedHeight(), reported);
}

TEST_F(FormulaPageTest, ContentSetWhileThePageLoadsReplacesItAndOnlyItsHeightIsKept) {
    const QString first = u"<p>Loading \\(a\\) first</p>"_qs;
    const QString second = u"<p>Then \\(b\\)</p><p>and</p><p>more</p>"_qs;
    TestHtmlLoader* loader = show(first);
    loader->setHtml(second);  // before the page is in
    EXPECT_EQ(loader->html(), second);
    EXPECT_FALSE(loader->isLoaded());
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(loader); }, 20s));
    EXPECT_NE(loader->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_EQ(HtmlHeightCache::instance().getHeight(second), loader->shownHeight());
    // The first content's report came for content replaced since: no height is kept for it.
    EXPECT_FALSE(HtmlHeightCache::instance().getHeight(first).has_value());
    // A stale report changes nothing.
    loader->onChannelMessage(u"0:777"_qs);
    EXPECT_NE(loader->shownHeight(), 777);
}

TEST_F(FormulaPageTest, APageThatReportsOnlyZeroOpensAtTheFallbackHeight) {
    QElapsedTimer clock;
    clock.start();
    TestHtmlLoader* loader = show(u"<p>never answers \\(z\\)</p>"_qs);
    // Its page is gone before the engine asks for it: only the messages below arrive.
    platform::LocalPages::removePage(loader->pageUrl());
    for (const char* message : {"0", "-4", "tall", ""})
        loader->onChannelMessage(QString::fromLatin1(message));
    EXPECT_FALSE(loader->isLoaded());
    ASSERT_TRUE(testing_support::waitUntil([&] { return loader->isLoaded(); }, 6s));
    // Three seconds on a coarse timer, which may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 2850);
    EXPECT_EQ(loader->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_FALSE(loader->showsIndicator());
}

TEST_F(FormulaPageTest, AFragmentsOwnScriptsDoNotRunAndNothingIsFetchedForIt) {
    const std::string base = server.baseUrl();
    const QString html = QString::fromStdString(
        "<p>$$x$$</p><script>console.log('ResizeChannel:0:999');</script>"
        "<script src=\"" +
        base +
        "evil.js\"></script>"
        "<img src=\"" +
        base +
        "leak.png\" onerror=\"console.log('ResizeChannel:0:998')\">"
        "<link rel=\"stylesheet\" href=\"" +
        base +
        "style.css\">"
        "<iframe src=\"" +
        base + "frame.html\"></iframe>");
    TestHtmlLoader* loader = show(html);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(loader); }, 20s));
    testing_support::spin(800ms);
    EXPECT_NE(loader->shownHeight(), 999);
    EXPECT_NE(loader->shownHeight(), 998);
    EXPECT_NE(loader->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FormulaPageTest, TheSelectorPutsFormulasInTheLoaderAndLeavesItDeafUnlessInteractive) {
    TestHtmlWidgetSelector formula({u"Find \\(x\\)."_qs}, &window);
    ASSERT_TRUE(formula.usesWebView());
    EXPECT_EQ(formula.loader()->html(), u"Find \\(x\\)"_qs);
    EXPECT_TRUE(formula.loader()->testAttribute(Qt::WA_TransparentForMouseEvents));
    TestHtmlWidgetSelector::Params interactive{u"<p>plain</p>"_qs, true, true};
    TestHtmlWidgetSelector tappable(interactive, &window);
    ASSERT_TRUE(tappable.usesWebView());
    EXPECT_FALSE(tappable.loader()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace

namespace {

// A question with formulas and its options as the question page lays them out, at phone and
// tablet widths, for people to look at.
TEST_F(FormulaPageTest, PicturesOfAQuestionWithFormulas) {
    const QStringList parts{u"<p><b>Question: 1/5</b></p><p>Evaluate $$\\int_0^1 x^2\\,dx$$</p>"_qs,
                            u"A. \\(\\frac{1}{2}\\)"_qs, u"B. \\(\\frac{1}{3}\\)"_qs,
                            u"C. \\(\\frac{2}{3}\\)"_qs, u"D. \\(1\\)"_qs};
    for (const int width : {390, 820}) {
        QWidget page;
        page.setStyleSheet(u"background: white;"_qs);
        auto* column = new QVBoxLayout(&page);
        std::vector<TestHtmlWidgetSelector*> shown;
        for (const QString& html : parts) {
            auto* part =
                new TestHtmlWidgetSelector({html + u"<!-- "_qs + QString::number(width) + u" -->"_qs}, &page);
            column->addWidget(part);
            shown.push_back(part);
        }
        column->addStretch(1);
        page.resize(width, 700);
        page.show();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                for (auto* part : shown)
                    if (!part->loader()->isLoaded()) return false;
                return true;
            },
            20s));
        testing_support::spin(600ms);  // the boxes grow to their heights
        const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/tests"_qs;
        QDir().mkpath(folder);
        EXPECT_TRUE(
            page.grab().save(folder + u"/question-formulas-"_qs + QString::number(width) + u".png"_qs));
    }
}

}  // namespace

namespace app::test_screens_test {
namespace {

// The question page of a running test in a real web view.
class FormulaQuestionPageTest : public TestScreensTest {
protected:
    void SetUp() override {
        if (!QFile::exists(u"/usr/share/javascript/katex/katex.min.js"_qs))
            GTEST_SKIP() << "the formula renderer's package is not installed";
        TestHtmlLoader::setRendererDirectory(u"/usr/share/javascript/katex"_qs);
        TestScreensTest::SetUp();
    }
    QuestionPageView* showPage(std::vector<std::shared_ptr<const QuestionDetails>> questions) {
        loadPaper(std::move(questions));
        return openPage();
    }
    void loadPaper(std::vector<std::shared_ptr<const QuestionDetails>> questions) {
        attempted->add(InitiateListEvent{static_cast<std::int64_t>(questions.size())});
        load(test_run_test::testTitle(), {papers_test::answerSection("s1", "One", std::move(questions))});
    }
    QuestionPageView* openPage() {
        QuestionPageView::Params params;
        params.controller = &controller;
        params.test = test_run_test::testTitle();
        params.subjectId = "-1";
        params.clock = clock.clock();
        auto* page = new QuestionPageView(std::move(params));
        (void)nav.push(page, u"QuestionPage"_qs);
        testing_support::spin(20ms);
        return page;
    }
    static std::shared_ptr<const QuestionDetails> questionOf(const std::string& id, std::int64_t number,
                                                             const std::string& text,
                                                             const std::vector<std::string>& options) {
        QuestionDetails q = *papers_test::question(id, "1", {});
        q.question = text;
        q.questionNumber = number;
        q.testId = "t1";
        q.options.clear();
        std::int64_t n = 0;
        for (const std::string& option : options) {
            Option o;
            o.option = option;
            o.optionNumber = ++n;
            o.optionval = "";
            q.options.push_back(std::make_shared<const Option>(o));
        }
        return std::make_shared<const QuestionDetails>(std::move(q));
    }
    void showQuestion(std::int64_t number) {
        controller.jumpToPage(number - 1);
        numbers()->add(UpdateCurrentQuestionNumberEvent{number});
        testing_support::spin(20ms);
    }
    // Whether option row `index` of the page's web view is drawn selected.
    static std::optional<bool> drawnSelected(TestHtmlLoader* page, int index) {
        std::optional<bool> answer;
        page->view()->evaluateJavaScript(
            u"document.querySelector('[data-option-index=\"%1\"]').classList.contains('selected')"_qs.arg(
                index),
            [&](const QVariant& value) { answer = value.isValid() && value.toBool(); });
        testing_support::waitUntil([&] { return answer.has_value(); }, 5s);
        return answer;
    }
    // A tap on option row `index` inside the page.
    static void tapRow(TestHtmlLoader* page, int index) {
        page->view()->runJavaScript(
            u"document.querySelector('[data-option-index=\"%1\"] span').click()"_qs.arg(index));
    }
    QuestionPageController controller;
};

TEST_F(FormulaQuestionPageTest, AQuestionWithFormulasIsOneWebViewWhoseOptionRowsTakeTaps) {
    const int before = TestHtmlLoader::viewsCreated();
    auto* page = showPage({questionOf("q1", 1, "Evaluate $$\\int_0^1 x^2\\,dx$$",
                                      {"\\(\\frac{1}{2}\\)", "\\(\\frac{1}{3}\\)", "1", "0"}),
                           questionOf("q2", 2, "Plain text only", {"yes", "no"})});
    TestHtmlLoader* formulas = page->formulaPage();
    ASSERT_TRUE(formulas);
    // The question and its four options share the one view; no fragment has a view of its own.
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    EXPECT_EQ(page->findChildren<TestHtmlLoader*>().size(), 1);
    EXPECT_TRUE(page->findChildren<TestHtmlWidgetSelector*>().empty());
    ASSERT_EQ(page->optionRows().size(), 4u);
    EXPECT_EQ(page->optionRows()[1].label, u"2."_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(formulas); }, 20s));
    EXPECT_GT(formulas->shownHeight(), 100);  // a question and four rows, not the fallback box
    EXPECT_NE(formulas->shownHeight(), TestHtmlLoader::kFallbackHeight);

    // A tap on the second row inside the page chooses that option, and the row is drawn chosen.
    formulas->view()->runJavaScript(u"document.querySelector('[data-option-index=\"1\"] span').click()"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[1]->selected; }, 5s));
    EXPECT_FALSE(question(1).options[0]->selected);
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows()[1].selected; }, 5s));
    EXPECT_EQ(drawnSelected(formulas, 1), true);
    EXPECT_EQ(drawnSelected(formulas, 0), false);
    // A row index the page does not have is ignored.
    formulas->onOptionMessage(u"9"_qs);
    formulas->onOptionMessage(u"-1"_qs);
    testing_support::spin(50ms);
    EXPECT_EQ(page->optionRows().size(), 4u);

    // A question without formulas is drawn in rich text again, with no web view on its page.
    showQuestion(2);
    EXPECT_FALSE(page->formulaPage());
    EXPECT_TRUE(page->page()->findChildren<TestHtmlLoader*>().empty());
    EXPECT_EQ(page->optionRows().size(), 2u);
}

// What the view shows: the text of its content, with the formulas' own markup left out.
static QString shownText(TestHtmlLoader* view) {
    std::optional<QString> text;
    view->view()->evaluateJavaScript(
        u"(function () { var c = document.getElementById('velmora-content').cloneNode(true); "
        u"c.querySelectorAll('.katex-mathml').forEach(function (m) { m.remove(); }); "
        u"return c.textContent; })()"_qs,
        [&](const QVariant& value) { text = value.toString(); });
    testing_support::waitUntil([&] { return text.has_value(); }, 5s);
    return text.value_or(QString());
}

TEST_F(FormulaQuestionPageTest, MovingBetweenQuestionsKeepsTheOneWebViewWithTheRightContentAndTaps) {
    const int before = TestHtmlLoader::viewsCreated();
    auto* page = showPage({questionOf("q1", 1, "First $$\\int_0^1 x^2\\,dx$$ tall",
                                      {"\\(\\frac{1}{2}\\)", "\\(\\frac{1}{3}\\)", "1", "0"}),
                           questionOf("q2", 2, "Second \\(y^2\\)", {"\\(a\\)", "\\(b\\)", "\\(c\\)"}),
                           questionOf("q3", 3, "Third, plain", {"yes", "no"})});
    TestHtmlLoader* view = page->formulaPage();
    ASSERT_TRUE(view);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(view); }, 20s));
    const double firstHeight = view->shownHeight();
    tapRow(view, 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[0]->selected; }, 5s));

    // The next question is the same view, its content replaced: no view made, no stale text.
    showQuestion(2);
    ASSERT_EQ(page->formulaPage(), view);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    EXPECT_EQ(page->findChildren<TestHtmlLoader*>().size(), 1);
    EXPECT_EQ(view->parentWidget()->window(), page->window());
    EXPECT_TRUE(view->isVisible());
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(view); }, 20s));
    EXPECT_NE(view->shownHeight(), TestHtmlLoader::kFallbackHeight);
    // Three rows, not the four of the taller page the view held before.
    EXPECT_LT(view->shownHeight(), firstHeight);
    EXPECT_EQ(HtmlHeightCache::instance().getHeight(view->html()), view->shownHeight());
    const QString second = shownText(view);
    EXPECT_TRUE(second.contains(u"Second"_qs)) << second.toStdString();
    EXPECT_FALSE(second.contains(u"First"_qs)) << second.toStdString();
    ASSERT_EQ(page->optionRows().size(), 3u);
    // Its rows start unchosen, and a tap chooses the option of this question.
    EXPECT_EQ(drawnSelected(view, 0), false);
    tapRow(view, 2);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(2).options[2]->selected; }, 5s));
    EXPECT_TRUE(question(1).options[0]->selected);
    EXPECT_FALSE(question(1).options[2]->selected);
    ASSERT_TRUE(testing_support::waitUntil([&] { return drawnSelected(view, 2) == true; }, 5s));
    testing_support::spin(400ms);  // the box grows to its height
    const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/tests"_qs;
    QDir().mkpath(folder);
    EXPECT_TRUE(page->window()->grab().save(folder + u"/question-formulas-next-question.png"_qs));

    // A page in rich text leaves the view hidden, off its page; back to a formula question, the
    // same view shows it with its chosen row.
    showQuestion(3);
    EXPECT_FALSE(page->formulaPage());
    EXPECT_TRUE(page->page()->findChildren<TestHtmlLoader*>().empty());
    EXPECT_FALSE(view->isVisible());
    showQuestion(1);
    ASSERT_EQ(page->formulaPage(), view);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(view); }, 20s));
    EXPECT_EQ(view->shownHeight(), firstHeight);
    EXPECT_TRUE(shownText(view).contains(u"First"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return drawnSelected(view, 0) == true; }, 5s));
    EXPECT_EQ(drawnSelected(view, 1), false);
}

TEST_F(FormulaQuestionPageTest, WithTheWebViewSwitchedOnAPageOfPlainTextsIsOneViewThatReportsItsHeight) {
    configure([](ConfigurationModel& m) { m.basic.WEBVIEW_IN_TEST_IOS = "1"; });
    const int before = TestHtmlLoader::viewsCreated();
    auto* page =
        showPage({questionOf("q1", 1, "<p>Which city is the capital?</p>", {"Paris", "Rome", "Oslo"})});
    ASSERT_TRUE(page->formulaPage());
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    // No formula output to wait for: the height comes from the render itself, not a time-out.
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(page->formulaPage()); }, 20s));
    EXPECT_NE(page->formulaPage()->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_EQ(HtmlHeightCache::instance().getHeight(page->formulaPage()->html()),
              page->formulaPage()->shownHeight());
}

// A paper with a formula question makes the page's one web view when it arrives, hidden: its page
// loads while the questions before it are read, and the first formula question only puts its
// content in. A paper without formulas makes none.
TEST_F(FormulaQuestionPageTest, APaperWithFormulasMakesItsViewAheadAndTheFirstFormulaQuestionUsesIt) {
    const int before = TestHtmlLoader::viewsCreated();
    auto* page = showPage({questionOf("q1", 1, "Plain first", {"yes", "no"}),
                           questionOf("q2", 2, "Then $$\\int_0^1 x\\,dx$$", {"\\(a\\)", "\\(b\\)"}),
                           questionOf("q3", 3, "And \\(y\\)", {"1", "2"})});
    EXPECT_FALSE(page->formulaPage()) << "the first question is in rich text";
    TestHtmlLoader* warm = page->keptFormulaPage();
    ASSERT_TRUE(warm);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    EXPECT_TRUE(page->page()->findChildren<TestHtmlLoader*>().empty());
    // Hidden, its page loads all the same.
    ASSERT_TRUE(testing_support::waitUntil([&] { return warm->isPageReady(); }, 20s));
    EXPECT_FALSE(warm->isVisible());
    EXPECT_EQ(warm->height(), 0);

    std::vector<double> heights;
    // The kept view outlives this test's frame: the listener goes with `listening`, before `heights`.
    QObject listening;
    QObject::connect(warm, &TestHtmlLoader::heightChanged, &listening,
                     [&](double height) { heights.push_back(height); });
    showQuestion(2);
    ASSERT_EQ(page->formulaPage(), warm);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1) << "no view made when it shows";
    EXPECT_TRUE(warm->isVisible());
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(warm); }, 20s));
    EXPECT_GT(warm->shownHeight(), 60);
    EXPECT_NE(warm->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_EQ(HtmlHeightCache::instance().getHeight(warm->html()), warm->shownHeight());
    EXPECT_TRUE(shownText(warm).contains(u"Then"_qs));
    // The height is that of the page's width, not of the hidden view's.
    auto* fresh = new TestHtmlLoader(warm->html() + u"<!-- fresh -->"_qs, u"transparent"_qs, page);
    fresh->setGeometry(0, 0, warm->width(), 10);
    fresh->show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(fresh); }, 20s));
    EXPECT_NEAR(fresh->shownHeight(), warm->shownHeight(), 1);
    delete fresh;
    // One height, at the page's width: the box never opened at a height for another width.
    EXPECT_EQ(heights, std::vector<double>{warm->shownHeight()});
    tapRow(warm, 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(2).options[1]->selected; }, 5s));

    showQuestion(3);
    EXPECT_EQ(page->formulaPage(), warm);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 2) << "only the comparison's view besides";
}

TEST_F(FormulaQuestionPageTest, APaperWithoutFormulasMakesNoView) {
    const int before = TestHtmlLoader::viewsCreated();
    auto* page = showPage({questionOf("q1", 1, "Plain first", {"yes", "no"}),
                           questionOf("q2", 2, "<p>Plain <b>second</b></p>", {"a", "b"})});
    EXPECT_FALSE(page->keptFormulaPage());
    showQuestion(2);
    testing_support::spin(50ms);
    EXPECT_FALSE(page->keptFormulaPage());
    EXPECT_FALSE(page->formulaPage());
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 0);
}

// With the web view switched on every page needs it: the page makes it when it opens, while the
// paper is still on its way, and the first question shows in it.
TEST_F(FormulaQuestionPageTest, WithTheWebViewSwitchedOnTheViewIsMadeBeforeThePaperArrives) {
    configure([](ConfigurationModel& m) { m.basic.WEBVIEW_IN_TEST_IOS = "1"; });
    const int before = TestHtmlLoader::viewsCreated();
    auto* page = openPage();
    TestHtmlLoader* warm = page->keptFormulaPage();
    ASSERT_TRUE(warm);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return warm->isPageReady(); }, 20s));
    loadPaper({questionOf("q1", 1, "<p>Which city is the capital?</p>", {"Paris", "Rome"})});
    testing_support::spin(20ms);
    ASSERT_EQ(page->formulaPage(), warm);
    EXPECT_EQ(TestHtmlLoader::viewsCreated() - before, 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsReportedHeight(warm); }, 20s));
    EXPECT_NE(warm->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_TRUE(shownText(warm).contains(u"capital"_qs));
}

}  // namespace
}  // namespace app::test_screens_test
