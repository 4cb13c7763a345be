// A dashboard whose carousel has its banners from the loopback sandbox is covered by another
// page; the process's CPU time is measured over 10 s of the event loop waiting. The anchor is a
// window holding only an empty page, measured the same way in the same run. A covered
// carousel's timer is stopped, so the two should differ by noise only.
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/models/sign_in_data.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/dashboard/dashboard_sliders.h"
#include "app/storage/local_repo.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"
#include "platform/ui/navigator.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

// Both benchmarks wait for this same span, so their CPU times can be divided directly.
constexpr int kWindowMs = 10'000;

// Set by main to its local navigator before the benchmarks run; the library calls them with
// nothing but their state.
platform::Navigator* navigator = nullptr;
std::shared_ptr<app::DashboardBloc> dashboardBloc;
std::shared_ptr<app::SecondaryHomeBloc> tilesBloc;
double coveredCpuMs = 0;
double emptyCpuMs = 0;

// Adds user and system time over the threads of the process, so work done by the sandbox inside
// this process counts too. A timeval of 1 s and 250,000 us becomes 1250 ms.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU the process spends while the event loop waits for `kWindowMs`.
double idleCpuMs() {
    const double before = processCpuMs();
    // While exec waits for events it uses almost no CPU, so what is measured comes from timers and
    // events that wake the process.
    QEventLoop loop;
    QTimer::singleShot(kWindowMs, &loop, &QEventLoop::quit);
    loop.exec();
    return processCpuMs() - before;
}

void BM_CoveredDashboardCpu(benchmark::State& state) {
    for (auto _ : state) {
        auto* dashboard = new app::Dashboard(dashboardBloc, tilesBloc);
        (void)navigator->replaceAll(dashboard, QStringLiteral("Dashboard"));
        auto* sliders = dashboard->findChild<app::DashboardSliders*>();
        // The carousel must be seen running first. Otherwise a stopped timer under the cover would
        // show nothing about covering it.
        if (!sliders || !bench_support::spinUntil([&] { return sliders->autoplays(); })) {
            state.SkipWithError("the carousel never started");
            break;
        }
        (void)navigator->push(bench_support::whitePage(), QStringLiteral("Cover"));
        // The dashboard's other loads (tiles, pictures) end before the clock starts.
        bench_support::spinUntil([] { return false; }, std::chrono::seconds(2));
        // This counter appears in the report just when the timer still runs under the cover; the
        // measurement is taken either way.
        if (sliders->autoplays()) state.counters["timer_left_running"] = 1;
        coveredCpuMs = idleCpuMs();
        // The library expects seconds, so 50 ms of CPU is passed as 0.05. With manual time this
        // replaces the ten seconds of waiting in the reported time.
        state.SetIterationTime(coveredCpuMs / 1000.0);
        state.counters["cpu_ms"] = coveredCpuMs;
    }
}

void BM_IdleEmptyWindowCpu(benchmark::State& state) {
    for (auto _ : state) {
        (void)navigator->replaceAll(bench_support::whitePage(), QStringLiteral("Empty"));
        // The condition is never true, so this runs for the full 500 ms and gives work left from
        // replacing the pages time to finish.
        bench_support::spinUntil([] { return false; }, std::chrono::milliseconds(500));
        emptyCpuMs = idleCpuMs();
        state.SetIterationTime(emptyCpuMs / 1000.0);
        state.counters["cpu_ms"] = emptyCpuMs;
    }
}

// The count is fixed because the library would otherwise repeat until enough reported time had
// gathered. At 5 ms of CPU per window, half a second would take 100 windows of ten seconds.
BENCHMARK(BM_CoveredDashboardCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleEmptyWindowCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication, which chooses its platform during construction.
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir dir;
    QApplication application(argc, argv);
    bench_support::startFlavorAndStore(dir);

    sandbox::SandboxServer server{VELMORA_SOURCE_DIR "/tools/sandbox/data"};
    server.start();
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(server.baseUrl());
    // A signed-in user is stored before the blocs and the dashboard are created.
    app::LocalRepo::setUserData(app::SignInData::fromJson({{"userid", "501"},
                                                           {"token", "tok-501"},
                                                           {"email", "u501@mail.in"},
                                                           {"phone", "9000000501"},
                                                           {"photo", ""},
                                                           {"name", "Asha"},
                                                           {"username", "asha"},
                                                           {"state", nullptr},
                                                           {"app_category", "1"},
                                                           {"is_tester", false},
                                                           {"report_url", nullptr},
                                                           {"info_1", nullptr},
                                                           {"cd", nullptr}}));

    app::NetworkHelper network;
    dashboardBloc = std::make_shared<app::DashboardBloc>(network);
    tilesBloc = std::make_shared<app::SecondaryHomeBloc>(network);
    platform::Navigator nav;
    bench_support::showAsPhone(nav);
    navigator = &nav;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Either value stays 0 if its benchmark was skipped or filtered out, so the ratio is not
    // printed and there is no division by zero.
    if (coveredCpuMs > 0 && emptyCpuMs > 0) {
        std::printf("CPU over %d s, covered dashboard / idle empty window: %.2f (%.1f ms / %.1f ms)\n",
                    kWindowMs / 1000, coveredCpuMs / emptyCpuMs, coveredCpuMs, emptyCpuMs);
    }

    (void)nav.replaceAll(new QWidget, QStringLiteral("end"));
    // Lets deletions queued by the last page change run while the blocs, the store and the sandbox
    // still exist.
    bench_support::spinUntil([] { return false; }, std::chrono::milliseconds(200));
    // The navigator is a local of main, so the global reference is cleared before it is destroyed.
    platform::Navigator::setGlobal(nullptr);
    // The blocs are held by globals, which would otherwise outlive the network helper and the
    // QApplication, both locals of main.
    dashboardBloc.reset();
    tilesBloc.reset();
    app::LocalRepo::closeStore();
    server.stop();
    return 0;
}
