#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/models/test_paper/question_details.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"

namespace {

int pageSerial = 0;
double formulaViewsPerPage = 0;
double apartViewsPerPage = 0;
double switchedViewsPerPage = 0;
double plainViewsPerPage = 0;
double nextViewsPerPage = 0;
double warmedViewsPerPage = 0;

// The five fragments of a page: a question and four options. Each page's texts are new, so no
// height comes from the cache of an earlier page.
QStringList fragments(bool formulas) {
    const QString n = QString::number(++pageSerial);
    if (!formulas)
        return {u"<p>Page "_qs + n + u": what is the area of a circle of radius r?</p>"_qs,
                u"pi r squared"_qs, u"2 pi r"_qs, u"pi d"_qs, u"r squared"_qs};
    return {u"<p>Page "_qs + n + u": what is $$\\int_0^r 2\\pi t\\,dt$$?</p>"_qs, u"\\(\\pi r^2\\)"_qs,
            u"\\(2\\pi r\\)"_qs, u"\\(\\pi d\\)"_qs, u"\\(r^{2}\\)"_qs};
}

// Waits until no web view of the page still waits for its height.
void settle(const std::vector<app::TestHtmlLoader*>& loaders) {
    auto done = [&] {
        for (auto* loader : loaders)
            if (!loader->isLoaded()) return false;
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

app::QuestionDetails questionOf(const QStringList& texts) {
    app::QuestionDetails question;
    question.question = texts.front().toStdString();
    for (qsizetype k = 1; k < texts.size(); ++k) {
        app::Option option;
        option.option = texts[k].toStdString();
        option.optionNumber = k;
        question.options.push_back(std::make_shared<const app::Option>(option));
    }
    return question;
}

// The page as the question page builds it for the first question of a paper that holds a formula,
// or when the web view is switched on: every fragment in one new web view.
void buildOneViewPage(bool formulas, double& viewsPerPage) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    const int viewsBefore = app::TestHtmlLoader::viewsCreated();
    auto* loader = new app::TestHtmlLoader(
        app::QuestionPageView::formulaPageHtml(questionOf(fragments(formulas)), false, true),
        u"transparent"_qs, &page);
    column->addWidget(loader);
    page.resize(390, 844);
    page.show();
    settle({loader});
    viewsPerPage = app::TestHtmlLoader::viewsCreated() - viewsBefore;
}

// The test screen's window, which stays while its pages are rebuilt.
QWidget& screen() {
    static QWidget* window = [] {
        auto* made = new QWidget;
        made->resize(390, 844);
        made->show();
        return made;
    }();
    return *window;
}

// The next question of the paper, as the question page moves to it: a new page in the same
// window, holding the web view kept from the question before with its content replaced.
void buildNextQuestionPage(double& viewsPerPage) {
    static app::TestHtmlLoader* kept = nullptr;
    QWidget* page = new QWidget(&screen());
    auto* column = new QVBoxLayout(page);
    const int viewsBefore = app::TestHtmlLoader::viewsCreated();
    const QString html = app::QuestionPageView::formulaPageHtml(questionOf(fragments(true)), false, true);
    if (kept) {
        kept->setParent(page);
        kept->setHtml(html);
    } else {
        kept = new app::TestHtmlLoader(html, u"transparent"_qs, page);
    }
    column->addWidget(kept);
    page->setGeometry(0, 0, 390, 844);
    page->show();
    kept->show();
    settle({kept});
    viewsPerPage = app::TestHtmlLoader::viewsCreated() - viewsBefore;
    kept->hide();
    kept->setParent(&screen());
    delete page;
}

// The view the question page makes when a paper with formulas arrives: empty and hidden in the
// test screen's window, its page loaded (the warm-up done while the first questions are read).
app::TestHtmlLoader* warmedView() {
    auto* view = new app::TestHtmlLoader(QString(), u"transparent"_qs, &screen());
    view->hide();
    QElapsedTimer waited;
    waited.start();
    while (!view->isPageReady() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    return view;
}

// The first formula question of a paper whose view was made when the paper arrived: its page
// takes the view and puts its content in by script.
void buildWarmedFirstFormulaPage(benchmark::State& state, double& viewsPerPage) {
    state.PauseTiming();
    app::TestHtmlLoader* view = warmedView();
    state.ResumeTiming();
    QWidget* page = new QWidget(&screen());
    auto* column = new QVBoxLayout(page);
    const int viewsBefore = app::TestHtmlLoader::viewsCreated();
    view->setParent(page);
    view->setHtml(app::QuestionPageView::formulaPageHtml(questionOf(fragments(true)), false, true));
    column->addWidget(view);
    page->setGeometry(0, 0, 390, 844);
    page->show();
    view->show();
    settle({view});
    viewsPerPage = app::TestHtmlLoader::viewsCreated() - viewsBefore;
    state.PauseTiming();
    delete page;
    QApplication::processEvents();
    state.ResumeTiming();
}

// The next question without formulas: a new page of rich text in the same window.
void buildNextPlainPage() {
    QWidget* page = new QWidget(&screen());
    auto* column = new QVBoxLayout(page);
    for (const QString& html : fragments(false))
        column->addWidget(new app::TestHtmlWidgetSelector({html}, page));
    page->setGeometry(0, 0, 390, 844);
    page->show();
    settle({});
    delete page;
}

// Each fragment in a view of its own, as the result and solution pages still show them.
void buildPage(bool formulas, double& viewsPerPage) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    const int viewsBefore = app::TestHtmlLoader::viewsCreated();
    std::vector<app::TestHtmlLoader*> loaders;
    for (const QString& html : fragments(formulas)) {
        auto* part = new app::TestHtmlWidgetSelector({html}, &page);
        column->addWidget(part);
        if (part->usesWebView()) loaders.push_back(part->loader());
    }
    page.resize(390, 844);
    page.show();
    settle(loaders);
    viewsPerPage = app::TestHtmlLoader::viewsCreated() - viewsBefore;
}

void BM_FormulaPage(benchmark::State& state) {
    for (auto _ : state) buildOneViewPage(true, formulaViewsPerPage);
    state.counters["web_views_per_page"] = formulaViewsPerPage;
}

void BM_FormulaFragmentsApart(benchmark::State& state) {
    for (auto _ : state) buildPage(true, apartViewsPerPage);
    state.counters["web_views_per_page"] = apartViewsPerPage;
}

// The web view switched on for a page without formulas.
void BM_WebViewSwitchedOnPlainPage(benchmark::State& state) {
    for (auto _ : state) buildOneViewPage(false, switchedViewsPerPage);
    state.counters["web_views_per_page"] = switchedViewsPerPage;
}

void BM_PlainPage(benchmark::State& state) {
    for (auto _ : state) buildPage(false, plainViewsPerPage);
    state.counters["web_views_per_page"] = plainViewsPerPage;
}

// Moving to the next question: the kept web view against the page in rich text.
void BM_FormulaNextQuestion(benchmark::State& state) {
    for (auto _ : state) buildNextQuestionPage(nextViewsPerPage);
    state.counters["web_views_per_page"] = nextViewsPerPage;
}

void BM_PlainNextQuestion(benchmark::State& state) {
    for (auto _ : state) buildNextPlainPage();
}

// The first formula question of a paper, its view made and loaded when the paper arrived.
void BM_WarmedFirstFormulaQuestion(benchmark::State& state) {
    for (auto _ : state) buildWarmedFirstFormulaPage(state, warmedViewsPerPage);
    state.counters["web_views_per_page"] = warmedViewsPerPage;
}

BENCHMARK(BM_FormulaPage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaFragmentsApart)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebViewSwitchedOnPlainPage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaNextQuestion)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNextQuestion)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmedFirstFormulaQuestion)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The browser engine needs a display: Xvfb's, as scripts/xvfb-env starts it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    bench_support::allowBrowserEngineAsRoot();
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    bench_support::startFlavorAndStore(dir);
    // A first page starts the browser engine outside the timed runs.
    double warmUp = 0;
    buildOneViewPage(true, warmUp);
    // The question page's first formula question makes its view: the timed runs move on from it.
    buildNextQuestionPage(warmUp);

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double formula = reporter.nsPerIteration["BM_FormulaPage/iterations:10"];
    const double apart = reporter.nsPerIteration["BM_FormulaFragmentsApart/iterations:10"];
    const double switched = reporter.nsPerIteration["BM_WebViewSwitchedOnPlainPage/iterations:10"];
    const double plain = reporter.nsPerIteration["BM_PlainPage/iterations:10"];
    const double next = reporter.nsPerIteration["BM_FormulaNextQuestion/iterations:20"];
    const double nextPlain = reporter.nsPerIteration["BM_PlainNextQuestion/iterations:20"];
    const double warmed = reporter.nsPerIteration["BM_WarmedFirstFormulaQuestion/iterations:10"];
    std::printf(
        "web views per page: %.0f with formulas (%.0f with a view per fragment), %.0f with the web "
        "view switched on, %.0f in rich text\n",
        formulaViewsPerPage, apartViewsPerPage, switchedViewsPerPage, plainViewsPerPage);
    if (plain > 0) {
        if (formula > 0) std::printf("time to final height, formulas / rich text: %.1f\n", formula / plain);
        if (apart > 0)
            std::printf("time to final height, a view per formula fragment / rich text: %.1f\n",
                        apart / plain);
        if (switched > 0)
            std::printf("time to final height, web view switched on / rich text: %.1f\n", switched / plain);
        if (next > 0)
            std::printf(
                "time to final height, next formula question in the kept view / rich text page: %.1f\n",
                next / plain);
        if (warmed > 0)
            std::printf(
                "time to final height, first formula question in the view made when the paper arrived "
                "/ rich text page: %.1f (%.1f ms vs %.1f ms; web views made for it: %.0f)\n",
                warmed / plain, warmed, plain, warmedViewsPerPage);
    }
    if (nextPlain > 0 && next > 0)
        std::printf(
            "moving to the next question, time to final height: kept web view %.1f ms, rich text %.1f ms "
            "(%.1fx); web views made per question: %.0f\n",
            next, nextPlain, next / nextPlain, nextViewsPerPage);
    return 0;
}
