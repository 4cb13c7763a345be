// Starts the program against the loopback sandbox with a fresh data folder (no stored user) and
// times, from the process start, its first painted frame and the welcome screen ("Opening"),
// the latter less the splash screen's fixed 1500 ms wait. The anchor is an empty Qt Widgets
// program that opens one window, timed to its first painted frame in the same run. Both run
// offscreen, and once more on the X display when there is one (its connection and window are part
// of every real start).
#include "tools/sandbox/sandbox_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double kSplashWaitMs = 1500.0;

sandbox::SandboxServer* server = nullptr;
// Every run's time: the ratios compare medians, as one slow start on a busy machine would
// otherwise decide them.
std::vector<double> anchorRuns;
std::vector<double> firstFrameRuns;
std::vector<double> welcomeRuns;
std::vector<double> xcbAnchorRuns;
std::vector<double> xcbFirstFrameRuns;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Times {
    double firstFrame = -1;
    double welcome = -1;
};

// Runs `program` until it prints `until` (or 20 s pass), noting when each marker line came.
Times run(const QString& program, const QStringList& arguments, const QString& until,
          const QString& platform = QStringLiteral("offscreen")) {
    QTemporaryDir data;
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path());
    env.insert(QStringLiteral("USER"),
               QStringLiteral("bench-") + QString::number(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Times times;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray pending;
    while (clock.elapsed() < 20000) {
        if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning) break;
        pending += process.readAllStandardOutput();
        int newline;
        bool done = false;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(newline)).trimmed();
            pending.remove(0, newline + 1);
            const double at = clock.nsecsElapsed() / 1e6;
            if (line == u"first-frame" && times.firstFrame < 0) times.firstFrame = at;
            if (line == until) {
                times.welcome = at;
                done = true;
            }
        }
        if (done) break;
    }
    process.kill();
    process.waitForFinished(5000);
    return times;
}

void BM_ProgramToWelcome(benchmark::State& state) {
    const QString base = QString::fromStdString(server->baseUrl());
    for (auto _ : state) {
        // The anchor runs right before each start of the program, so that both see the same load
        // of a busy machine.
        const Times anchor = run(QStringLiteral(VELMORA_ANCHOR), {}, QStringLiteral("first-frame"));
        if (anchor.firstFrame < 0) {
            state.SkipWithError("the anchor program did not paint");
            return;
        }
        anchorRuns.push_back(anchor.firstFrame);
        const Times times = run(QStringLiteral(VELMORA_PROGRAM),
                                {QStringLiteral("--api-base"), base, QStringLiteral("--startup-trace")},
                                QStringLiteral("route Opening"));
        if (times.firstFrame < 0 || times.welcome < 0) {
            state.SkipWithError("the program did not reach the welcome screen");
            return;
        }
        firstFrameRuns.push_back(times.firstFrame);
        welcomeRuns.push_back(times.welcome - kSplashWaitMs);
        state.SetIterationTime(welcomeRuns.back() / 1000.0);
    }
    state.counters["anchor_first_frame_ms"] = median(anchorRuns);
    state.counters["first_frame_ms"] = median(firstFrameRuns);
    state.counters["welcome_less_wait_ms"] = median(welcomeRuns);
}

BENCHMARK(BM_ProgramToWelcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_FirstFrameOnTheDisplay(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display");
        return;
    }
    const QString base = QString::fromStdString(server->baseUrl());
    const QString xcb = QStringLiteral("xcb");
    for (auto _ : state) {
        const Times anchor = run(QStringLiteral(VELMORA_ANCHOR), {}, QStringLiteral("first-frame"), xcb);
        const Times times = run(QStringLiteral(VELMORA_PROGRAM),
                                {QStringLiteral("--api-base"), base, QStringLiteral("--startup-trace")},
                                QStringLiteral("first-frame"), xcb);
        if (anchor.firstFrame < 0 || times.firstFrame < 0) {
            state.SkipWithError("a program painted nothing on the display");
            return;
        }
        xcbAnchorRuns.push_back(anchor.firstFrame);
        xcbFirstFrameRuns.push_back(times.firstFrame);
        state.SetIterationTime(times.firstFrame / 1000.0);
    }
    state.counters["anchor_first_frame_ms"] = median(xcbAnchorRuns);
    state.counters["first_frame_ms"] = median(xcbFirstFrameRuns);
}

BENCHMARK(BM_FirstFrameOnTheDisplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    sandbox::SandboxServer sandboxServer(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    sandboxServer.start();
    server = &sandboxServer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double anchorMs = median(anchorRuns);
    const double firstFrameMs = median(firstFrameRuns);
    const double welcomeMs = median(welcomeRuns);
    if (anchorMs > 0 && firstFrameMs > 0) {
        std::printf("medians of %zu runs\n", firstFrameRuns.size());
        std::printf("first frame: program %.1f ms, empty Widgets program %.1f ms, ratio %.2f\n", firstFrameMs,
                    anchorMs, firstFrameMs / anchorMs);
        std::printf("welcome screen less the %.0f ms wait: %.1f ms, ratio to the empty program %.2f\n",
                    kSplashWaitMs, welcomeMs, welcomeMs / anchorMs);
    }
    const double xcbAnchorMs = median(xcbAnchorRuns);
    const double xcbFirstFrameMs = median(xcbFirstFrameRuns);
    if (xcbAnchorMs > 0 && xcbFirstFrameMs > 0)
        std::printf(
            "first frame on the X display: program %.1f ms, empty Widgets program %.1f ms, ratio %.2f\n",
            xcbFirstFrameMs, xcbAnchorMs, xcbFirstFrameMs / xcbAnchorMs);
    return 0;
}
