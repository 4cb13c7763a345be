// Starts the program against the loopback sandbox with a fresh data folder (no stored user) and
// times, from the process start, its first painted frame and the welcome screen ("Opening"),
// the latter less the splash screen's fixed 1500 ms wait. The anchor is an empty Qt Widgets
// program that opens one window, timed to its first painted frame in the same run.
#include "tools/sandbox/sandbox_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr double kSplashWaitMs = 1500.0;

sandbox::SandboxServer* server = nullptr;
double anchorMs = 0;
double firstFrameMs = 0;
double welcomeMs = 0;

struct Times {
    double firstFrame = -1;
    double welcome = -1;
};

// Runs `program` until it prints `until` (or 20 s pass), noting when each marker line came.
Times run(const QString& program, const QStringList& arguments, const QString& until) {
    QTemporaryDir data;
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

void BM_EmptyWidgetsProgram(benchmark::State& state) {
    for (auto _ : state) {
        const Times times = run(QStringLiteral(VELMORA_ANCHOR), {}, QStringLiteral("first-frame"));
        if (times.firstFrame < 0) {
            state.SkipWithError("the anchor program did not paint");
            return;
        }
        state.SetIterationTime(times.firstFrame / 1000.0);
        anchorMs = times.firstFrame;
    }
    state.counters["first_frame_ms"] = anchorMs;
}

void BM_ProgramToWelcome(benchmark::State& state) {
    const QString base = QString::fromStdString(server->baseUrl());
    for (auto _ : state) {
        const Times times = run(QStringLiteral(VELMORA_PROGRAM),
                                {QStringLiteral("--api-base"), base, QStringLiteral("--startup-trace")},
                                QStringLiteral("route Opening"));
        if (times.firstFrame < 0 || times.welcome < 0) {
            state.SkipWithError("the program did not reach the welcome screen");
            return;
        }
        firstFrameMs = times.firstFrame;
        welcomeMs = times.welcome - kSplashWaitMs;
        state.SetIterationTime(welcomeMs / 1000.0);
    }
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["welcome_less_wait_ms"] = welcomeMs;
}

BENCHMARK(BM_EmptyWidgetsProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProgramToWelcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    sandbox::SandboxServer sandboxServer(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    sandboxServer.start();
    server = &sandboxServer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (anchorMs > 0 && firstFrameMs > 0) {
        std::printf("first frame: program %.1f ms, empty Widgets program %.1f ms, ratio %.2f\n", firstFrameMs,
                    anchorMs, firstFrameMs / anchorMs);
        std::printf("welcome screen less the %.0f ms wait: %.1f ms, ratio to the empty program %.2f\n",
                    kSplashWaitMs, welcomeMs, welcomeMs / anchorMs);
    }
    return 0;
}
