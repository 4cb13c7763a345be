// lecture_memory [benchmark flags]: the program's resident memory (VmRSS) around video lectures.
// A lecture is what "Watch" does: the verification page in its hidden web view until it posts
// its token (the browser engine loads with the first one), then the recorded player on a
// generated 30 s HLS stream from the loopback sandbox, played for 5 s, then closed. Prints the
// figure before the first lecture, the highest during each, and after each once the player and
// the page are gone (as the program leaves it: the benchmark gives the allocator nothing back
// itself), with the anonymous part of the last (the rest is the pages of mapped files: the
// libraries' code, shared and dropped by the system when it needs them); the anchor is the figure
// before, and the goal is to be back within 100 MB of it. Audio goes to SDL's disk driver; needs an
// X display with OpenGL.

#include "app/screens/player/verification_dialog.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"
#include "bench/support/player_bench.h"
#include "platform/embedder/heap_policy.h"
#include "platform/ui/navigator.h"
#include "tests/app/embedded_player/kept_player_views.h"
#include "tests/app/video_player/walk/walk_media.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

using app::RecordedVideoPlayer;

// Posts a token to its own window every 100 ms, as the sandbox's page of scripts/run does.
constexpr const char* kVerificationPage =
    "<!doctype html><html><body><script>function post(){window.postMessage({token:'bench'},'*');}"
    "window.addEventListener('load',function(){post();setInterval(post,100);});</script></body></html>";

platform::Navigator* navigator = nullptr;
QString streamLink;
double beforeMb = 0;
double beforeAnonymousMb = 0;
std::vector<double> duringMb;
std::vector<double> afterMb;

// A figure of /proc/self/`file` ("VmRSS:" of status, "Anonymous:" of smaps_rollup) in MB.
double memoryMb(const char* file, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/") + QLatin1String(file));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double residentMb() { return memoryMb("status", "VmRSS:"); }

// What the process holds once deferred deletions ran and the event loop went quiet.
double settledMb() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench_support::spinUntil([] { return false; }, 100ms);
    }
    return residentMb();
}

bool lecture(benchmark::State& state) {
    auto token = QCoro::waitFor(app::VerificationDialog::getReCaptchaValue(navigator->topRoute()));
    if (!token || token->isEmpty()) {
        state.SkipWithError("the verification page posted no token");
        return false;
    }
    app::LocalRepo::setVideoWatchTime("903", 0);
    RecordedVideoPlayer::Params params;
    params.videoModel.id = "903";
    params.videoModel.courseId = "31";
    params.videoModel.ytFlag = "0";
    params.videoModel.title = "Vectors in motion";
    params.videoModel.url = streamLink.toStdString();
    params.course = app::AllCourseData{};
    auto* screen = new RecordedVideoPlayer(std::move(params));
    screen->resize(navigator->size());
    (void)navigator->push(screen, QStringLiteral("playerPage"));
    double highest = residentMb();
    const bool played = bench_support::spinUntil(
        [&] {
            highest = std::max(highest, residentMb());
            auto* host = screen->playerHost();
            return host && host->controller().value().position > 5s;
        },
        30s);
    if (!played) {
        state.SkipWithError("the lecture did not play");
        return false;
    }
    duringMb.push_back(highest);
    navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench_support::spinUntil([] { return !app::embedded_test::playerViewsKept(); }, 10s);
    afterMb.push_back(settledMb());
    return true;
}

void BM_LectureResidentMemory(benchmark::State& state) {
    for (auto _ : state)
        if (!lecture(state)) return;
    state.counters["before_MB"] = beforeMb;
    state.counters["during_MB"] = duringMb.empty() ? 0 : *std::max_element(duringMb.begin(), duringMb.end());
    state.counters["after_MB"] = afterMb.empty() ? 0 : afterMb.back();
}

BENCHMARK(BM_LectureResidentMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As the program's own start does.
    platform::HeapPolicy::install();
    QTemporaryDir home;
    bench_support::usePlayerBenchEnvironment(home);
    bench_support::allowBrowserEngineAsRoot();
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication application(argc, argv);
    const app::embedded_test::WalkMedia media = app::embedded_test::WalkMedia::make();
    if (media.downloadFile.isEmpty()) {
        std::fprintf(stderr, "lecture_memory: ffmpeg made no stream\n");
        return 1;
    }
    bench_support::PlayerBenchWorld world(home, media.stream.dataDir);
    world.sandbox.addRoute("GET", "verify", sandbox::SandboxResponse::text(kVerificationPage, "text/html"));
    world.start();
    streamLink = world.link(media.stream.playlistPath);
    app::FlavorConfig::instance().verificationPage = world.link("verify");

    platform::Navigator nav;
    navigator = &nav;
    nav.resize(1280, 800);
    nav.show();
    platform::Navigator::setGlobal(&nav);
    (void)nav.push(new QWidget, QStringLiteral("firstPage"));
    beforeMb = settledMb();
    beforeAnonymousMb = memoryMb("smaps_rollup", "Anonymous:");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("resident memory: before %.0f MB", beforeMb);
    for (std::size_t i = 0; i < afterMb.size(); ++i)
        std::printf("; lecture %zu: during %.0f MB, after %.0f MB", i + 1, duringMb[i], afterMb[i]);
    if (!afterMb.empty())
        std::printf(
            "; after the last less before %.0f MB (goal: at most 100 MB), of which anonymous %.0f MB\n",
            afterMb.back() - beforeMb, memoryMb("smaps_rollup", "Anonymous:") - beforeAnonymousMb);
    else
        std::printf("\n");
    std::fflush(stdout);
    platform::Navigator::setGlobal(nullptr);
    return 0;
}
