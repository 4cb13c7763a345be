// Builds and lays out, at phone size, the tabbed result's answers tab with one section of 200
// questions opened, and the one-page answer summary over the same questions, with the plain
// renderer. The anchor is one QTextBrowser holding the same 200 fragments. With a display that
// can run the browser engine (QT_QPA_PLATFORM=xcb under Xvfb), the tab is built again with the
// web-view switch on, to its page's final height, in a view made ready before it opens (as the
// result screen's loading leaves time for), and the web views alive are counted. Ratios are
// printed after the table.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/test_result/answer_summary.h"
#include "app/screens/test_result/answers_summary_tab.h"
#include "app/storage/local_repo.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/ready_formula_view.h"
#include "app/ui/question/test_html_loader.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"

namespace {

// Times the answers tab and the answer summary against a single text browser, all fed from
// `fragment` so that each side shows the same 200 texts. The plain benchmarks go through `settle`,
// which sizes, shows and paints a widget before the iteration ends. The web-view benchmark keeps
// its own clock and leaves its figures in the globals below, which `main` prints after the
// library's table. The stored web-view switch outlives a benchmark, so those that depend on it set
// it before their loop.
constexpr int kQuestions = 200;
constexpr QSize kWindow(390, 844);

double liveWebViews = 0;
double webViewsMade = 0;
// Holds the sum over the iterations while the benchmark runs and the mean afterwards. Zero tells
// `main` that nothing was measured.
double webTabMs = 0;

QString fragment(int n) {
    return u"<p>Question %1: a train covers <b>120 km</b> in <i>1.5 h</i>; what is its mean speed, and "
           "how far does it go in 40 minutes at that speed?</p>"_qs.arg(n);
}

// Built on the first call and shared from then on, so at most one iteration pays for making it.
// The ids run from 1001 to 1200 and the numbers from 1 to 200.
const app::TestAnswerSection::Questions& questions() {
    static const app::TestAnswerSection::Questions made = [] {
        app::TestAnswerSection::Questions list;
        for (int n = 1; n <= kQuestions; ++n) {
            auto question = std::make_shared<app::QuestionDetails>();
            question->questionId = std::to_string(1000 + n);
            question->questionNumber = n;
            question->question = fragment(n).toStdString();
            list.push_back(question);
        }
        return list;
    }();
    return made;
}

// Gives up after 10 seconds without telling the caller, which then goes on with whatever state has
// been reached.
template <typename Done>
void waitFor(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle(QWidget& widget) {
    widget.resize(kWindow);
    widget.show();
    // Lets the pending show and layout events run, so that the repaint draws the widget at its
    // final layout. `repaint` paints at once instead of queuing an update that would fall outside
    // the iteration.
    QApplication::processEvents();
    widget.repaint();
}

// The tab lives on the stack, so its destruction is part of the timed iteration as well.
void buildTab() {
    app::AnswersSummaryTab tab({{"Quantitative Aptitude", questions()}}, app::AnswerSummaryType::correct, {});
    settle(tab);
    // Opened only after the closed tab has been shown and painted. The events and repaint that
    // follow bring the opened section's rows into the measured time.
    tab.setExpanded(0, true);
    QApplication::processEvents();
    tab.repaint();
    liveWebViews = tab.findChildren<app::TestHtmlLoader*>().size();
}

// Stores a whole new configuration, so every other setting goes back to its default.
void storeWebViewSwitch(const char* value) {
    app::ConfigurationModel config;
    config.basic.WEBVIEW_IN_TEST_IOS = value;
    app::LocalRepo::setConfiguration(config);
    // The store's reader keeps the configuration it read last; the next tab reads the new one.
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
}

void BM_AnswersTab(benchmark::State& state) {
    // Set here and not assumed, because the value stored by an earlier benchmark would still hold.
    storeWebViewSwitch("0");
    for (auto _ : state) buildTab();
}

void BM_AnswerSummary(benchmark::State& state) {
    storeWebViewSwitch("0");
    auto helper = std::make_shared<app::TestHelper>();
    app::TestHelper::SectionQuestions section;
    section.sectionTitle = "Quantitative Aptitude";
    // All 200 questions go into one list of a single section, to match the one section opened in
    // the tab.
    section.correct = questions();
    helper->sectionQuestions = {section};
    for (auto _ : state) {
        app::AnswerSummary summary({helper, nullptr, nullptr, "511", "77"});
        settle(summary);
    }
}

void BM_OneTextBrowser(benchmark::State& state) {
    // Joined before the loop, so the anchor times only parsing, layout and painting.
    QString all;
    for (int n = 1; n <= kQuestions; ++n) all += fragment(n);
    for (auto _ : state) {
        QTextBrowser browser;
        browser.setHtml(all);
        settle(browser);
        // Asking for the document's size makes Qt finish the layout below the visible part too, so
        // the anchor covers all 200 fragments and not just the first screenful.
        benchmark::DoNotOptimize(browser.document()->size());
    }
}

// A window for the tabs with the switch on, which stays while they come and go: where the
// ready view waits.
QWidget& window() {
    // Made on the first call, which must come after `QApplication` exists, and kept for the rest
    // of the run.
    static QWidget* made = [] {
        auto* w = new QWidget;
        w->resize(kWindow);
        w->show();
        return w;
    }();
    return *made;
}

void BM_AnswersTabWebViews(benchmark::State& state) {
    storeWebViewSwitch("1");
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration prepares a view again, outside the timed part, and waits for its page to
        // load, so that loading an empty page is not charged to the tab.
        app::ReadyFormulaView::prepare(&window());
        waitFor([] { return app::ReadyFormulaView::waiting()->isPageReady(); });
        // Read after the ready view was made, so that view is not counted; only those created from
        // here on are.
        const int before = app::TestHtmlLoader::viewsCreated();
        state.ResumeTiming();
        // A clock of its own, because `main` prints this time from `webTabMs` and not from the
        // reporter.
        QElapsedTimer timer;
        timer.start();
        // A child of the lasting window, unlike the tab in `buildTab`, so no new top-level window
        // is opened within the measured time.
        auto* tab = new app::AnswersSummaryTab({{"Quantitative Aptitude", questions()}},
                                               app::AnswerSummaryType::correct, {}, &window());
        tab->setGeometry(QRect(QPoint(0, 0), kWindow));
        tab->show();
        tab->setExpanded(0, true);
        app::TestHtmlLoader* page = tab->formulaPage();
        // The tab is finished when its page reports itself loaded. With no formula page the
        // condition stays false and the wait runs to its 10-second limit.
        waitFor([page] { return page && page->isLoaded(); });
        webTabMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        made += app::TestHtmlLoader::viewsCreated() - before;
        // Counted before the tab is deleted, and overwritten each time, so the last iteration's
        // number is the one reported.
        liveWebViews = tab->findChildren<app::TestHtmlLoader*>().size();
        delete tab;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Turns the totals into means per tab: 5 views over 5 iterations print as 1.0, and 1,500 ms
    // becomes 300 ms.
    webViewsMade = static_cast<double>(made) / static_cast<double>(state.iterations());
    webTabMs /= static_cast<double>(state.iterations());
    state.counters["live_web_views"] = liveWebViews;
    state.counters["web_views_made"] = webViewsMade;
    storeWebViewSwitch("0");
}

}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    bench_support::allowBrowserEngineAsRoot();
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QTemporaryDir dir;
    // Qt takes its cache folder from this variable on Linux, so each run starts with an empty
    // cache that goes away with `dir`. The web engine flags above are likewise set before the
    // application is built.
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    bench_support::startFlavorAndStore(dir);
    // Asks the running application which platform it got, as the environment may have chosen
    // another than the default. The web-view benchmark is registered only when this is true.
    const bool browserEngine = QApplication::platformName() != u"offscreen"_qs;

    benchmark::RegisterBenchmark("BM_AnswersTab", BM_AnswersTab)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AnswerSummary", BM_AnswerSummary)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OneTextBrowser", BM_OneTextBrowser)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    if (browserEngine)
        benchmark::RegisterBenchmark("BM_AnswersTabWebViews", BM_AnswersTabWebViews)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The key includes the iteration count, so changing `Iterations(10)` above means changing
    // these three names. An unknown key yields 0, and the lines that depend on it are not printed.
    const double tab = reporter.nsPerIteration["BM_AnswersTab/iterations:10"];
    const double summary = reporter.nsPerIteration["BM_AnswerSummary/iterations:10"];
    const double anchor = reporter.nsPerIteration["BM_OneTextBrowser/iterations:10"];
    if (tab > 0)
        std::printf("answers tab of %d questions, plain renderer: %.1f ms (goal: under 300 ms)\n", kQuestions,
                    tab);
    if (tab > 0 && anchor > 0) std::printf("answers tab / one text browser: %.2f\n", tab / anchor);
    if (summary > 0 && anchor > 0) std::printf("answer summary / one text browser: %.2f\n", summary / anchor);
    if (browserEngine) {
        std::printf(
            "web-view switch on: %.0f web views alive, %.1f made per tab of %d questions (each tab "
            "makes one ready for the solutions its rows lead to)\n",
            liveWebViews, webViewsMade, kQuestions);
        // The anchor is required, but the plain tab is not: if it was filtered out, its ratio is
        // printed as 0.00 instead of dividing by zero.
        if (webTabMs > 0 && anchor > 0)
            std::printf(
                "web-view switch on, the tab to its page's final height: %.1f ms; / one text browser: "
                "%.2f; / the tab in rich text: %.2f\n",
                webTabMs, webTabMs / anchor, tab > 0 ? webTabMs / tab : 0.0);
    } else
        std::printf("web-view switch: not measured offscreen (run under Xvfb with QT_QPA_PLATFORM=xcb)\n");
    return 0;
}
