// One second of the OMR countdown (the tick's event, the stored attempt, the state) while 50
// attempts of 200 answers are stored, beside one preferences write of that attempt's JSON text.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/storage/local_repo.h"
#include "platform/prefs/preferences_store.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kAttempts = 50;
constexpr int kAnswers = 200;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A long test, so the countdown outlasts every iteration; every question answered.
app::TestOmrModel attempt(int n) {
    app::TestOmrModel record;
    record.id = std::to_string(9000 + n);
    record.title = "OMR mock test " + std::to_string(n);
    record.testSeriesId = "71";
    record.freeFlag = "1";
    record.optionCount = "4";
    record.time = "100000";
    record.questions = std::to_string(kAnswers);
    record.marks = "800";
    record.saveFlag = "0";
    record.examTheme = "1";
    record.completed = n + 1 == kAttempts ? "0" : "1";
    record.timeRemaining = "1800";
    record.pdfUrl = "https://cdn.example.invalid/omr/" + record.id + ".pdf";
    record.solutionUrl = "https://cdn.example.invalid/omr/" + record.id + "_key.json";
    record.initialize();
    for (int q = 0; q < kAnswers; ++q)
        record.attemptQuestion(q, std::string(1, static_cast<char>('A' + q % 4)), q % 90);
    return record;
}

// The stored attempts; the last one is the running attempt.
std::shared_ptr<app::TestOmrModel> storeAttempts() {
    std::vector<Json> list;
    for (int n = 0; n < kAttempts; ++n) list.push_back(attempt(n).toMap());
    app::LocalRepo::saveTestOMRModelsList(list);
    return std::make_shared<app::TestOmrModel>(attempt(kAttempts - 1));
}

void countdownSecond(benchmark::State& state) {
    const auto running = storeAttempts();
    std::chrono::milliseconds now{1000000};
    auto timer = std::make_shared<app::OmrTestTimerBloc>([&now] { return now; });
    timer->add(app::StartTimer{{}, false, running});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const auto before = timer->state();
        now += std::chrono::seconds(1);
        timer->poll();
        while (timer->state() == before) QCoreApplication::processEvents();
    }
    timer->add(app::StopTimer{});
    QCoreApplication::processEvents();
}

// The anchor: the same record's text written once as one preference.
void preferencesWrite(benchmark::State& state) {
    storeAttempts();
    const QString text = QString::fromStdString(attempt(kAttempts - 1).toJson());
    int n = 0;
    for (auto _ : state) {
        // Alternating the value so that no write is skipped as unchanged.
        app::LocalRepo::sharedPreferences().setString(u"bench_omr_record"_qs, ++n % 2 ? text : text + u' ');
    }
}

BENCHMARK(countdownSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(preferencesWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    app::LocalRepo::openStore(folder().filePath("prefs.sqlite"));
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.nsPerIteration.find("countdownSecond");
    const auto anchor = reporter.nsPerIteration.find("preferencesWrite");
    std::printf("one record of %d answers: %zu bytes; %d records stored\n", kAnswers,
                attempt(kAttempts - 1).toJson().size(), kAttempts);
    if (ours != reporter.nsPerIteration.end() && anchor != reporter.nsPerIteration.end() &&
        anchor->second > 0)
        std::printf("countdown second / one preferences write of the record: %.2fx\n",
                    ours->second / anchor->second);
    app::LocalRepo::closeStore();
    benchmark::Shutdown();
    return 0;
}
