// The gateway's fetch-and-assemble machine for a finished 300-question test (attempt, paper,
// translated paper, answer paper, solutions, translated solutions, rank, top scorers), every route
// of the loopback sandbox answering after 20 ms ("delay_ms" of a data set written for the run),
// until the one-page result it opens has painted its first frame. The anchor is the same eight
// fetches made alone, one after another, with a bare QNetworkAccessManager. The ratio is the cost
// of reading, the statistics and building the page. Beside it: on to the page painted again with
// the analysis it asks for once made (its link, then the analysis), against those ten fetches.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/blocs/test_result/test_result_bloc.h"
#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/storage/local_repo.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// Builds a 300-question data set for the loopback sandbox, times the app's result gateway over it,
// and times the same paths fetched with a plain network manager as the anchor. `serveTest`
// collects answers in `routes` and the paths in `fetchPaths` and `analysisPaths`; `loadDataSet`
// then writes `routes` to disk and has the server load them. The globals `server` and `network`
// point at objects in `main`, which must set them before anything here runs. With 20 ms per route,
// eight fetches in a row cost at least 160 ms and ten at least 200 ms, so a ratio near 1 means the
// app adds little to the waiting.
constexpr int kQuestions = 300;
constexpr std::chrono::milliseconds kDelay{20};
// The paths in `serveTest` spell this id out as `test_id=530`, so a new value has to be changed
// there too.
constexpr const char* kTestId = "530";

sandbox::SandboxServer* server = nullptr;
std::vector<std::string> fetchPaths;     // what the gateway asks for, in its order, with queries
std::vector<std::string> analysisPaths;  // what the page asks for once made
Json routes = Json::array();             // the run's data set, every answer delayed

// Parses one file of the sandbox's own data, with the path taken relative to its data folder. A
// missing file throws, which ends the run before anything is timed.
Json readFixture(const char* relative) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/") + QString::fromLatin1(relative));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no fixture ") + relative);
    return Json::parse(file.readAll().toStdString());
}

// Reads the address through `server`, so it can be called only once `main` has set that pointer.
std::string base() { return server->baseUrl(); }

// Only queues the route in `routes`; the server learns of it when `loadDataSet` writes the array
// out. `match` stays an empty object unless the caller passes one.
void serve(const std::string& path, Json body, Json match = Json::object()) {
    routes.push_back({{"method", "GET"},
                      {"path", path},
                      {"match", std::move(match)},
                      {"delay_ms", kDelay.count()},
                      {"body", std::move(body)}});
}

// The sandbox's four-question test made 300 questions long in two sections.
void serveTest() {
    const Json paperRows = readFixture("files/test_papers/paper_501.json");
    const Json answer = readFixture("files/test_results/answer_511.json");
    const Json fixtureRoutes = readFixture("test_results.json");
    Json paper = Json::array();
    for (int i = 0; i < kQuestions; ++i) {
        // The fixture's rows repeat in turn: with four rows, question 5 is a copy of row 1. The
        // new id keeps the copies apart, from 20000 to 20299.
        Json row = paperRows[static_cast<std::size_t>(i) % paperRows.size()];
        row["id"] = std::to_string(20000 + i);
        row["test_id"] = kTestId;
        paper.push_back(std::move(row));
    }
    Json answerPaper = answer;
    answerPaper["id"] = kTestId;
    answerPaper["questions"] = std::to_string(kQuestions);
    int number = 0;
    for (std::size_t s = 0; s < 2; ++s) {
        Json& section = answerPaper["test_sections"][s];
        // Copied before the next line empties the array it comes from; a reference would be left
        // pointing at a destroyed question.
        const Json model = section["questions"][0];
        section["questions"] = Json::array();
        // `number` runs on across both sections while `i` restarts, so the first section holds ids
        // 20000 to 20149 and the second 20150 to 20299. These are the ids given to the paper's
        // rows above, which is what ties an answer to its question.
        for (int i = 0; i < kQuestions / 2; ++i, ++number) {
            Json question = model;
            question["question_id"] = std::to_string(20000 + number);
            question["question_number"] = number + 1;
            question["test_id"] = kTestId;
            // Every third question gets state 1: numbers 0, 3, 6 and so on, which makes 100 with
            // state 1 and 200 with state 2.
            question["state"] = number % 3 == 0 ? 1 : 2;
            section["questions"].push_back(std::move(question));
        }
    }
    serve("bench/paper.json", paper);
    serve("bench/paper_hi.json", paper);
    serve("bench/answer.json", answerPaper);
    serve("bench/solutions.json", paper);
    serve("bench/solutions_hi.json", paper);
    // Fixture answers are picked by position (0 in `request`, and 2, 5 and 7 here), so reordering
    // the routes in test_results.json changes what is served.
    Json attempt = fixtureRoutes[2]["body"];
    attempt["data"]["test_attempt"]["test_id"] = kTestId;
    // The attempt carries full addresses of the papers, which is why the server's address has to
    // be known before the data set is built.
    attempt["data"]["test_attempt"]["answer_url"] = base() + "bench/answer.json";
    attempt["data"]["questions"] = base() + "bench/paper.json";
    attempt["data"]["questions2"] = base() + "bench/paper_hi.json";
    serve("Test_Series/test_attempt_with_urls", attempt, {{"test_id", kTestId}});
    serve("get/get_test_rankv2", fixtureRoutes[5]["body"]);
    serve("get/get_top_test_scorers", fixtureRoutes[7]["body"]);
    // The answer holds only the address of the analysis, so reaching the analysis takes two
    // fetches, one after the other. Both are listed in `analysisPaths`.
    serve("Test_Series/get_test_analysis_url",
          {{"status", 200}, {"message", "ok"}, {"data", base() + "bench/analysis.json"}});
    serve("bench/analysis.json", readFixture("files/test_results/analysis_511.json"));
    // Written by hand to mirror the gateway's requests. If the gateway asks for something more or
    // something else, this list must follow, or the anchor no longer stands for the same fetches.
    fetchPaths = {"Test_Series/test_attempt_with_urls?test_id=530&user_id=42",
                  "bench/paper.json",
                  "bench/paper_hi.json",
                  "bench/answer.json",
                  "bench/solutions.json",
                  "bench/solutions_hi.json",
                  "get/get_test_rankv2?test_id=530&user_id=42&marks=1&test_series_id=77",
                  "get/get_top_test_scorers?test_id=530"};
    analysisPaths = {"Test_Series/get_test_analysis_url?test_id=530", "bench/analysis.json"};
}

// The run's routes as a fixture folder of the sandbox, loaded over nothing else.
void loadDataSet(const QTemporaryDir& dir) {
    const QString folder = dir.filePath(QStringLiteral("sandbox"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/result_gateway.json"));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the data set");
    file.write(QByteArray::fromStdString(routes.dump()));
    // Flushes the buffered text to disk before the server reads the folder; the destructor would
    // do so only after `loadFixtures`.
    file.close();
    server->loadFixtures(folder.toStdString());
}

// The solutions' addresses come from here, while those of the paper and the answer paper come from
// the attempt's answer. The test's data is the fixture's, with its id replaced so that it agrees
// with the routes.
app::ResultRequest request() {
    app::ResultRequest r;
    r.testId = kTestId;
    r.testSeriesId = "77";
    r.questionsUrl = base() + "bench/solutions.json";
    r.translatedQuestionsUrl = base() + "bench/solutions_hi.json";
    r.test = readFixture("test_results.json")[0]["body"]["data"];
    r.test["id"] = kTestId;
    return r;
}

// Runs the event loop in slices of up to 2 ms, since Qt delivers network replies through it; a
// plain sleep would never see one finish. `done` is tested before the time limit, and false means
// that 20 seconds passed without it.
template <typename Done>
bool waitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

app::NetworkHelper* network = nullptr;
double analysisMs = 0;  // "VIEW RESULT" to the page painted with its analysis, over all iterations
int analysisRuns = 0;

// Timed by hand: to the first paint; the wait for the analysis goes on untimed, into analysisMs.
void BM_ViewResultToFirstPaint(benchmark::State& state) {
    // Built outside the loop, as it reads and parses a fixture file that is no part of the
    // measured work.
    const app::ResultRequest asked = request();
    std::uint64_t ticket = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto bloc = std::make_shared<app::TestResultDataBloc>(*network);
        std::shared_ptr<const app::TabbedResult> result;
        // Held until the iteration ends and declared after `result`, so it is destroyed before the
        // variable that its callback writes to.
        auto subscription = bloc->listen([&](const app::TestResultDataState& s) {
            if (const auto* loaded = std::get_if<app::TestResultDataLoaded>(&s)) result = loaded->result;
        });
        // The ticket grows with each iteration, so no two requests of the run carry the same one.
        bloc->add(app::GetTestResultDataEvent{asked, ++ticket});
        if (!waitUntil([&] { return result != nullptr; })) {
            state.SkipWithError("the gateway did not assemble the result");
            // After `SkipWithError` the loop must be left at once, and no iteration time is set
            // for the failed pass.
            return;
        }
        app::NewTestResult page(result, std::make_shared<app::TestResultBloc>(*network));
        page.resize(390, 844);
        page.show();
        // Paints at once, inside the call. After `show` alone the first frame would wait for the
        // event loop, and the time taken below would miss it.
        page.repaint();
        // Manual time is given in seconds: 250,000,000 ns becomes 0.25. The clock is not
        // restarted, so the analysis time below includes the time to the first paint.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!waitUntil([&] { return page.sectionNames().contains(QStringLiteral("CompareWithToppers")); })) {
            state.SkipWithError("the page did not show its analysis");
            return;
        }
        page.repaint();
        analysisMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ++analysisRuns;
    }
}

void fetchAlone(benchmark::State& state, const std::vector<std::string>* paths) {
    // One manager serves all iterations and is made before the loop, so its construction is not
    // timed.
    QNetworkAccessManager bare;
    for (auto _ : state) {
        for (const std::string& path : *paths) {
            QNetworkReply* reply = bare.get(QNetworkRequest(QUrl(QString::fromStdString(base() + path))));
            // Each reply is awaited before the next request starts, so the delays add up instead
            // of overlapping.
            waitUntil([&] { return reply->isFinished(); });
            benchmark::DoNotOptimize(reply->readAll());
            reply->deleteLater();
        }
    }
}

// The run's real time per iteration, in milliseconds, of the benchmark whose name starts so.
double msOf(const bench_support::RatioReporter& reporter, const std::string& name) {
    // The library appends settings to the name, such as `/iterations:5/manual_time`, so only the
    // start is compared. The added slash keeps a longer name with the same beginning from
    // matching. A benchmark that was filtered out gives 0.
    for (const auto& [run, time] : reporter.nsPerIteration)
        if (run.rfind(name + "/", 0) == 0) return time;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir dir;
    QApplication application(argc, argv);
    bench_support::startFlavorAndStore(dir);
    sandbox::SandboxServer sandboxServer;
    server = &sandboxServer;
    sandboxServer.start();
    // The order matters: `serveTest` needs the server's address and fills `routes`, and
    // `loadDataSet` writes what it finds there.
    serveTest();
    loadDataSet(dir);
    // Sends the app's own requests to the sandbox, the same server that `fetchAlone` asks.
    app::FlavorConfig::instance().baseUrl = QString::fromStdString(sandboxServer.baseUrl());
    app::FlavorConfig::instance().baseUrlAlias = app::FlavorConfig::instance().baseUrl;
    app::ConfigurationModel config;
    // `fetchPaths` includes the top scorers, so their switch is on for the run.
    config.test.TOP_SCORERS_ENABLED = "1";
    app::LocalRepo::setConfiguration(config);
    auto env = std::make_shared<app::AppApiEnvironment>();
    app::MainNetworkClient client{env};
    app::NetworkHelper helper{client};
    network = &helper;

    benchmark::RegisterBenchmark("BM_ViewResultToFirstPaint", BM_ViewResultToFirstPaint)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The list is passed by pointer and read when the benchmark runs; it is a global, so it
    // outlives the registration.
    benchmark::RegisterBenchmark("BM_SameFetchesAlone", fetchAlone, &fetchPaths)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AnalysisFetchesAlone", fetchAlone, &analysisPaths)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double gateway = msOf(reporter, "BM_ViewResultToFirstPaint");
    const double fetches = msOf(reporter, "BM_SameFetchesAlone");
    const double analysisFetches = msOf(reporter, "BM_AnalysisFetchesAlone");
    // A zero means that a benchmark did not run, for example under a filter; its ratio is then
    // left out, which also avoids a division by zero.
    if (gateway > 0 && fetches > 0)
        std::printf(
            "%d questions, routes delayed %lld ms: gateway to first paint %.1f ms, the same %zu fetches "
            "alone "
            "%.1f ms, ratio %.2f\n",
            kQuestions, static_cast<long long>(kDelay.count()), gateway, fetchPaths.size(), fetches,
            gateway / fetches);
    if (analysisRuns > 0 && fetches > 0 && analysisFetches > 0) {
        // The mean over the iterations that reached the analysis: 1,200 ms over 5 runs gives 240
        // ms. It is compared with the sum of both anchors, eight fetches plus two.
        const double withAnalysis = analysisMs / analysisRuns;
        std::printf("to the page with its analysis %.1f ms, the %zu fetches alone %.1f ms, ratio %.2f\n",
                    withAnalysis, fetchPaths.size() + analysisPaths.size(), fetches + analysisFetches,
                    withAnalysis / (fetches + analysisFetches));
    }
    sandboxServer.stop();
    return 0;
}
