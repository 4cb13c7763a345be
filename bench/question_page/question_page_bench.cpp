#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"

namespace {

int pageSerial = 0;
double formulaViewsPerPage = 0;
double plainViewsPerPage = 0;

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

// Builds one page and waits until every fragment shows its final height.
void buildPage(bool formulas, double& viewsPerPage) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    const int viewsBefore = app::TestHtmlLoader::viewsCreated();
    std::vector<app::TestHtmlWidgetSelector*> parts;
    for (const QString& html : fragments(formulas)) {
        auto* part = new app::TestHtmlWidgetSelector({html}, &page);
        column->addWidget(part);
        parts.push_back(part);
    }
    page.resize(390, 844);
    page.show();
    auto done = [&] {
        for (auto* part : parts)
            if (part->usesWebView() && !part->loader()->isLoaded()) return false;
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    viewsPerPage = app::TestHtmlLoader::viewsCreated() - viewsBefore;
}

void BM_FormulaPage(benchmark::State& state) {
    for (auto _ : state) buildPage(true, formulaViewsPerPage);
    state.counters["web_views_per_page"] = formulaViewsPerPage;
}

void BM_PlainPage(benchmark::State& state) {
    for (auto _ : state) buildPage(false, plainViewsPerPage);
    state.counters["web_views_per_page"] = plainViewsPerPage;
}

BENCHMARK(BM_FormulaPage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPage)->Iterations(10)->Unit(benchmark::kMillisecond);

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
    buildPage(true, warmUp);

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double formula = reporter.nsPerIteration["BM_FormulaPage/iterations:10"];
    const double plain = reporter.nsPerIteration["BM_PlainPage/iterations:10"];
    std::printf("web views per page: %.0f with formulas, %.0f without\n", formulaViewsPerPage,
                plainViewsPerPage);
    if (formula > 0 && plain > 0)
        std::printf("time to final height, formulas / plain: %.1f\n", formula / plain);
    return 0;
}
