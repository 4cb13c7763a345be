/*
 * Measures what it costs to turn large catalogue answers into the app's records, then counts the
 * requests each list screen sends when opened. The timed half builds two JSON texts once, parses
 * each both plainly and into records, and prints the ratio of the two times from what the reporter
 * kept. The counting half starts a loopback sandbox, points the flavor at it and opens four list
 * screens in turn on one navigator. The flavor and the preferences store set up at the start of
 * main serve both halves, and the sandbox starts only after the timed runs are over.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/api/network_helper.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_series_response_model.h"
#include "app/models/test_title_response_model.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/storage/local_repo.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;

// Numbers and flags are strings here, except for the outer fields added by seriesBytes. The id
// also goes into the title, slug and logo, so the records differ from one another: i = 7 gives id
// 1007 and slug series-1007.
Json seriesRecord(int i) {
    const std::string id = std::to_string(1000 + i);
    return {{"id", id},
            {"title", "Test series " + id},
            {"testseries_slug", "series-" + id},
            {"exam", "1"},
            {"examname", "SSC"},
            {"logo", "https://cdn.example/" + id + ".png"},
            {"price", "499"},
            {"offer_price", "299"},
            {"feature_1", "Full-length mocks"},
            {"feature_2", "Detailed solutions"},
            {"feature_3", "All-India rank"},
            {"totaltesttitle", "12"},
            {"is_paid", "0"},
            {"freetest", "2"},
            {"paidtest", "10"},
            {"totaltestpdf", "3"},
            {"freetestpdf", "1"},
            {"paidtestpdf", "2"},
            {"offline_test", "0"},
            {"validity", "365"},
            {"price_kicker", "Launch offer"},
            {"bharat_emi_price", ""}};
}

// The two flags that depend on i run through all their combinations every six records: 0 is
// completed and attempted, 1 is neither, 2 is attempted only, 3 is completed only. Some fields are
// null and one date has another format, so the reading meets more than plain strings.
Json testRecord(int i) {
    const std::string id = std::to_string(5000 + i);
    Json test{{"id", id},
              {"title", "Mock test " + id},
              {"test_series_id", "901"},
              {"free_flag", "1"},
              {"time", "30+30"},
              {"questions", "100"},
              {"test_solutions_video", ""},
              {"show_solutions_video", "0"},
              {"marks", "200"},
              {"partial_marking", "0"},
              {"partial_scoring_scheme", nullptr},
              {"is_completed", i % 3 == 0},
              {"is_test_attempted", i % 2 == 0},
              {"pdf_url", ""},
              {"save_flag", "0"},
              {"show_result", "1"},
              {"result_date_time", "2026-03-02 10:00:00"},
              {"show_rank", "1"},
              {"show_solutions", "1"},
              {"show_pause", "0"},
              {"attempt_enabled", "1"},
              {"max_test_attempt", "3"},
              {"attempt_mandatory", "0"},
              {"date_time", "2026-03-01 09:30:00"},
              {"upcoming_date_time", nullptr},
              {"enddatetime", "2099-03-01T12:00:00.250Z"}};
    // These keys share one filler value. None of them is set above, so the loop only adds fields,
    // and the ordered JSON writes them after the earlier ones.
    for (const char* key : {"shuffle_questions",
                            "show_sectionselector",
                            "minimumsection",
                            "maximumsection",
                            "password",
                            "telegram_link",
                            "telegram_rank",
                            "telegram_score",
                            "cutoff_score",
                            "enable_calculator",
                            "enable_questionpaper",
                            "exam_theme",
                            "language",
                            "ui_type",
                            "show_total_students",
                            "show_percentile",
                            "show_solutions_image",
                            "test_solutions_image",
                            "show_solutions_pdf",
                            "test_solutions_pdf",
                            "test_questions_url",
                            "test_questions_url_2",
                            "test_subject_id",
                            "thumbnail",
                            "test_solutions_pdf2",
                            "is_paid",
                            "remaining_attempt"})
        test[key] = "0";
    test["from_test_maker"] = false;
    test["test_solutions_link"] = "";
    test["all_question_compulsary"] = "0";
    return test;
}

// The text is built on the first call and kept for the whole run, so the plain parse and the
// records read the very same bytes.
const std::string& seriesBytes() {
    static const std::string bytes = [] {
        Json list = Json::array();
        for (int i = 0; i < 1000; ++i) list.push_back(seriesRecord(i));
        return Json{{"status", 200}, {"message", "ok"}, {"msg", ""}, {"total", 1000}, {"data", list}}.dump();
    }();
    return bytes;
}

// Only the titles list is filled; the PDF and subjective lists are present but empty, so the
// figure is that of 500 test records alone.
const std::string& titlesBytes() {
    static const std::string bytes = [] {
        Json list = Json::array();
        for (int i = 0; i < 500; ++i) list.push_back(testRecord(i));
        return Json{{"status", 200},
                    {"test_titles", list},
                    {"test_pdf", Json::array()},
                    {"test_subjective", Json::array()},
                    {"message", "ok"}}
            .dump();
    }();
    return bytes;
}

// Parses into the default json type, which sorts its keys, while the record benchmarks parse into
// the ordered one. The ratio therefore includes the difference between the two containers as well
// as the building of records.
void plainParse(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_PlainSeriesParse(benchmark::State& state) { plainParse(state, seriesBytes()); }
void BM_PlainTitlesParse(benchmark::State& state) { plainParse(state, titlesBytes()); }

// Each iteration parses the text again and builds the model from it, so the time covers the whole
// way from bytes to records. DoNotOptimize keeps the unused result from being dropped.
void BM_SeriesRecords(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(app::TestSeriesResponseModel::fromJson(Json::parse(seriesBytes())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(seriesBytes().size()));
}

void BM_TitlesRecords(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(app::TestTitleResponseModel::fromJson(Json::parse(titlesBytes())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(titlesBytes().size()));
}

// The plain parse takes its bytes as an argument, before its timed loop. Registered ahead of the
// records, it has the shared text built by the time they run in the default order.
BENCHMARK(BM_PlainSeriesParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTitlesParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitlesRecords)->Unit(benchmark::kMillisecond);

// Both times come from the reporter under the registered names, so a renamed benchmark must be
// renamed in main too. Both use milliseconds, which cancel out: 30 ms against 12 ms prints 2.50x.
void printRatio(const bench_support::RatioReporter& reporter, const char* ours, const char* anchor,
                const char* what) {
    const auto a = reporter.nsPerIteration.find(anchor);
    const auto o = reporter.nsPerIteration.find(ours);
    // A benchmark filter can leave either run out, in which case no ratio is printed; the last
    // check keeps the division from a zero anchor.
    if (a == reporter.nsPerIteration.end() || o == reporter.nsPerIteration.end() || a->second <= 0) return;
    std::printf("%s, records / plain json: %.2fx\n", what, o->second / a->second);
}

// Asks done before looking at the clock, so a condition that already holds returns true without
// handling an event. Between questions it handles events for about 5 ms at most, and it gives
// false once ms have passed.
bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Opens each list screen once on the sandbox's catalogue and counts the requests it sent.
void requestsPerScreenOpen(sandbox::SandboxServer& server) {
    platform::Navigator nav;
    bench_support::showAsPhone(nav);
    (void)nav.replaceAll(bench_support::whitePage(), QStringLiteral("Below"));
    // Each path is the request expected to fill the list; it is written without the leading slash,
    // which the comparison below adds.
    const std::pair<app::AnyRoute, const char*> lists[] = {
        {app::anyRoute(app::AllTestSeriesRoute{}), "get/test_series"},
        {app::anyRoute(app::MyTestSeriesRoute{}), "get/purchasedtest_series"},
        {app::anyRoute(app::PreviousYearRoute{.title = QStringLiteral("T")}), "get/test_series_free"},
        {app::anyRoute(app::LiveTestSeriesRoute{.title = QStringLiteral("T")}), "get/test_series_live"}};
    std::printf("requests per screen open (goal: one per list):\n");
    for (const auto& [route, path] : lists) {
        // Forgets what the screen before sent, so that the count belongs to this one alone.
        server.clearRequests();
        route.open(nav.topRoute());
        // The result is not needed: a screen that sends nothing takes the full ten seconds and is
        // then reported with 0.
        waitUntil([&] { return !server.requests().empty(); });
        // Long enough for a second request, if the screen sent one, and a few repaints.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // The top route is asked for on each pass, since handling events may change it.
            // repaint draws at once, so a request sent while painting falls within the settling
            // time.
            if (QWidget* top = nav.topRoute()) top->repaint();
        }
        int count = 0;
        // Adds one for each request whose whole path matches. A line such as 1 (3 in all) means
        // that two more requests went to other paths.
        for (const auto& request : server.requests()) count += request.path == std::string("/") + path;
        std::printf("  %-16s %d (%zu in all)\n", qPrintable(route.name()), count, server.requests().size());
        nav.pop();
    }
    (void)nav.replaceAll(bench_support::whitePage(), QStringLiteral("End"));
    QCoreApplication::processEvents();
    // The navigator is a local of this function, so the global pointer has to be cleared before it
    // goes.
    platform::Navigator::setGlobal(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir home;
    // Set before the application exists so that caches go to the temporary directory, which is
    // declared first and so outlives the application.
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    bench_support::startFlavorAndStore(home);

    // QApplication has already taken Qt's own options out of argv; this takes the benchmark ones.
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "BM_SeriesRecords", "BM_PlainSeriesParse", "1,000 series");
    printRatio(reporter, "BM_TitlesRecords", "BM_PlainTitlesParse", "500 tests");
    benchmark::Shutdown();

    sandbox::SandboxServer server;
    server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
    server.start();
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    // The address is known only once the server has started, and it must be in place before a
    // screen sends its first request.
    flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(server.baseUrl());
    {
        // The block ends before the server stops and the store closes, so the providers and the
        // network helper go while both are still there.
        auto network = std::make_shared<app::NetworkHelper>();
        platform::BlocProvider providers;
        // The factory holds its own share of the helper, so the helper lives as long as the
        // factory does.
        providers.provide<app::TestSeriesBloc>(
            [network] { return std::make_shared<app::TestSeriesBloc>(*network); });
        providers.makeRoot();
        requestsPerScreenOpen(server);
    }
    server.stop();
    app::LocalRepo::closeStore();
    return 0;
}
