// The history opened over the stored list at its cap (a mix of rich-text and plain messages with
// addresses to link): the clock runs from putting the screen in place of every route until the
// list's first paint, which comes after the screen's own first frame has asked for the load. The
// anchor puts an empty widget of the same size in the same navigator and waits for its paint.
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/notification/notification_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/notification/notification_history_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/lazy_list_view.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"
#include "bench/support/ratio_reporter.h"
#include "platform/ui/navigator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStoredMessages = 100;  // the store keeps the newest 100

platform::Navigator* navigator = nullptr;
std::shared_ptr<app::NotificationBloc> bloc;

using bench_support::PaintWatch;
using bench_support::spinUntil;

// The median of the samples, in milliseconds, as the run's counter.
void reportMedian(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
}

void BM_OpenHistoryWithFullList(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        QPointer<app::NotificationHistoryScreen> history = new app::NotificationHistoryScreen(bloc);
        app::moveTo(navigator, history, {.clearRoute = true});
        PaintWatch list;
        QPointer<QWidget> watched;
        if (!spinUntil([&] {
                if (history && history->list() && !watched) {
                    watched = history->list()->viewport();
                    list.watch(watched);
                }
                return list.painted;
            })) {
            state.SkipWithError("the list was never painted");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        if (history && history->list()) state.counters["rows_made"] = history->list()->rowsCreated();
        spinUntil([] { return false; }, std::chrono::milliseconds(20));  // the mark-read step settles
        // Else every earlier history would still hear the shared state machine (and build its
        // list) while the next one is timed.
        bench_support::leaveScreen(*navigator);
    }
    reportMedian(state, samples);
}

void BM_EmptyScreenFirstFrame(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        QWidget* empty = bench_support::whitePage();
        PaintWatch watch;
        watch.watch(empty);
        app::moveTo(navigator, empty, {.clearRoute = true});
        if (!spinUntil([&] { return watch.painted; })) {
            state.SkipWithError("the empty screen was never painted");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        bench_support::leaveScreen(*navigator);
    }
    reportMedian(state, samples);
}

BENCHMARK(BM_OpenHistoryWithFullList)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyScreenFirstFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void storeFullList() {
    for (int i = 0; i < kStoredMessages; ++i) {
        app::PushNotification n;
        n.notificationId = std::to_string(i);
        n.notificationTitle = "Message " + std::to_string(i);
        n.body =
            i % 2 ? "<p>Join <b>Physics</b> at 5 PM, {name}. <a href=\"https://velmora.in/live\">Open</a></p>"
                  : "Mail help@velmora.in or visit www.velmora.in, call +91 98765 43210";
        if (i % 5 == 0) n.image = "https://127.0.0.1:1/banner.png";  // never loads: the placeholder
        app::LocalRepo::addNotification(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir dir;
    QApplication application(argc, argv);
    bench_support::startFlavorAndStore(dir);
    storeFullList();
    bloc = std::make_shared<app::NotificationBloc>();

    platform::Navigator nav;
    bench_support::showAsPhone(nav);
    navigator = &nav;

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double history = reporter.nsPerIteration["BM_OpenHistoryWithFullList/iterations:30/manual_time"];
    const double empty = reporter.nsPerIteration["BM_EmptyScreenFirstFrame/iterations:30/manual_time"];
    if (history > 0 && empty > 0) {
        // The reporter keeps each time in the benchmark's unit, milliseconds here.
        std::printf(
            "first frame, history of %d messages / empty screen of the same size: %.2f (%.2f ms / %.2f ms)\n",
            kStoredMessages, history / empty, history, empty);
    }

    (void)nav.replaceAll(new QWidget, QStringLiteral("end"));
    QCoreApplication::processEvents();
    platform::Navigator::setGlobal(nullptr);
    bloc.reset();
    app::LocalRepo::closeStore();
    return 0;
}
