#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ui/question/html_height_cache.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "platform/embedder/local_pages.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

using namespace app;
using namespace std::chrono_literals;

namespace {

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
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_EQ(loader->shownHeight(), TestHtmlLoader::kFallbackHeight);
    EXPECT_FALSE(loader->showsIndicator());
}

TEST_F(FormulaPageTest, AFragmentsOwnScriptsDoNotRunAndNothingIsFetchedForIt) {
    const std::string base = server.baseUrl();
    const QString html = QString::fromStdString(
        "<p>$$x$$</p><script>console.log('ResizeChannel:999');</script>"
        "<script src=\"" +
        base +
        "evil.js\"></script>"
        "<img src=\"" +
        base +
        "leak.png\" onerror=\"console.log('ResizeChannel:998')\">"
        "<link rel=\"stylesheet\" href=\"" +
        base +
        "style.css\">"
        "<iframe src=\"" +
        base + "frame.html\"></iframe>");
    TestHtmlLoader* loader = show(html);
    ASSERT_TRUE(testing_support::waitUntil([&] { return loader->isLoaded(); }, 20s));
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
