#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/blocs/downloads/download_cubits.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/downloads/download_card.h"
#include "app/screens/downloads/downloaded_pdf.h"
#include "app/screens/downloads/downloaded_videos.h"
#include "app/storage/download_helper.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/downloader/background_downloader.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr int kCount = 300;

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// Both maps, as the downloads screens build them (times in milliseconds, the benchmarks' unit).
void buildBothMaps(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::DownloadHelper::createPdfListForBuild());
        benchmark::DoNotOptimize(app::DownloadHelper::createVideoListForBuild());
    }
}

// The anchor: the same two list texts parsed by the JSON library.
void plainParseOfTheLists(benchmark::State& state) {
    const std::string pdfs = app::LocalRepo::getDownloadedPdfs().value_or("[]");
    const std::string videos = app::LocalRepo::getDownloadedVideos().value_or("[]");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::parse(pdfs));
        benchmark::DoNotOptimize(Json::parse(videos));
    }
}

BENCHMARK(buildBothMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParseOfTheLists)->Unit(benchmark::kMillisecond);

// The files the sandbox serves, for twice the downloads of one fill.
void serveFiles(sandbox::SandboxServer& server) {
    const QString files = scratch().filePath(u"data/files"_qs);
    QDir().mkpath(files);
    QDir().mkpath(scratch().filePath(u"downloads"_qs));
    for (int i = 0; i < 2 * kCount; ++i) {
        QFile file(files + u"/f"_qs + QString::number(i));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(2048, char('a' + i % 26)));
    }
    server.loadFixtures(scratch().filePath(u"data"_qs).toStdString());
    server.start();
}

// Downloads `from` to `from + kCount` (PDFs and videos in turn) fetched for real from the loopback
// sandbox, each with its stored entry.
void fillDownloads(platform::BackgroundDownloader& downloader, sandbox::SandboxServer& server, int from) {
    for (int i = from; i < from + kCount; ++i) {
        const bool pdf = i % 2 == 0;
        const std::string link = server.baseUrl() + "files/f" + std::to_string(i);
        downloader.enqueue(QString::fromStdString(link), {}, scratch().filePath(u"downloads"_qs),
                           u"f"_qs + QString::number(i), pdf);
        app::DownloadObject entry;
        entry.id = std::to_string(i);
        entry.name = "Lecture " + entry.id;
        entry.downloadLink = link;
        entry.type = pdf ? "PDF" : "VIDEO";
        entry.savedPath = "/downloads/f" + entry.id;
        entry.courseWiseDownloadData = app::CourseWiseDownloadData::others();
        if (pdf)
            app::DownloadList::downloadPdf(entry);
        else
            app::DownloadList::downloadVideo(entry);
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (const platform::DownloadTask& task : downloader.loadTasks())
            if (task.status != platform::DownloadTaskStatus::complete) return;
        loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("%zu tasks, %zu PDF entries, %zu video entries\n", downloader.loadTasks().size(),
                app::DownloadList::getDownloadedpdfData().size(),
                app::DownloadList::getDownloadedVideosData().size());
}

// Both downloads lists in a phone-sized window, rebuilt from their loaded state as each new
// state of the holders rebuilds them (a pause, a resume, a finished download), until each has
// drawn a frame: the fastest of five rebuilds, and the cards alive then (each listens to the progress
// holder, so a published progress reaches that many).
struct ListsShown {
    double ms = 0;
    int cards = 0;
};

// The lists with their rebuild from a loaded state open to the benchmark.
class PdfList : public app::DownloadedPdf {
public:
    using DownloadedList::showLoaded;
    using DownloadedPdf::DownloadedPdf;
};
class VideoList : public app::DownloadedVideos {
public:
    using DownloadedList::showLoaded;
    using DownloadedVideos::DownloadedVideos;
};

ListsShown showBothLists() {
    QWidget root;
    platform::BlocProvider providers(&root);
    app::DownloadCubits::provideInto(providers);
    providers.makeRoot();
    root.resize(390, 844);
    auto* videos = new VideoList(false, std::nullopt, &root);
    auto* pdfs = new PdfList(&root);
    videos->setGeometry(0, 0, 390, 844);
    pdfs->setGeometry(0, 0, 390, 844);
    root.show();
    QElapsedTimer wait;
    wait.start();
    // The first load waits its fixed pause.
    while ((videos->cards().empty() || pdfs->cards().empty()) && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ListsShown best{1e9, 0};
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        const auto videoState = providers.get<app::DownloadedVideosCubit>()->state();
        const auto pdfState = providers.get<app::DownloadedPdfsCubit>()->state();
        const auto& loadedVideos = std::get<app::VideosLoaded>(videoState);
        const auto& loadedPdfs = std::get<app::PdfLoaded>(pdfState);
        videos->showLoaded(loadedVideos.downloads, loadedVideos.tasks);
        pdfs->showLoaded(loadedPdfs.downloads, loadedPdfs.tasks);
        QCoreApplication::processEvents();
        videos->repaint();
        pdfs->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // The lists replaced go before the cards are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ms < best.ms) best = {ms, static_cast<int>(root.findChildren<app::DownloadCard*>().size())};
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    app::LocalRepo::openStore(scratch().filePath(u"prefs.sqlite"_qs));
    {
        sandbox::SandboxServer server;
        platform::BackgroundDownloader downloader;
        serveFiles(server);
        fillDownloads(downloader, server, 0);
        app::DownloadHelper::setDownloader(&downloader);
        app::DownloadHelper::setLocalDirectory(scratch().filePath(u"downloads"_qs));

        benchmark::Initialize(&argc, argv);
        bench_support::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto ours = reporter.nsPerIteration.find("buildBothMaps");
        const auto anchor = reporter.nsPerIteration.find("plainParseOfTheLists");
        if (ours != reporter.nsPerIteration.end() && anchor != reporter.nsPerIteration.end() &&
            anchor->second > 0)
            std::printf("both maps: %.2f ms; both maps / plain parse: %.2fx (goal: under 50 ms)\n",
                        ours->second, ours->second / anchor->second);
        benchmark::Shutdown();

        // The lists as the downloads page shows them, for N downloads and for 2N.
        const ListsShown once = showBothLists();
        fillDownloads(downloader, server, kCount);
        const ListsShown twice = showBothLists();
        std::printf(
            "lists shown, %d downloads: %.2f ms, %d cards alive; %d downloads: %.2f ms, %d cards alive\n",
            kCount, once.ms, once.cards, 2 * kCount, twice.ms, twice.cards);
        if (once.ms > 0)
            std::printf("lists shown, 2N / N: %.2fx time, %.2fx cards (linear: at most 2)\n",
                        twice.ms / once.ms, once.cards > 0 ? double(twice.cards) / once.cards : 0.0);
        app::DownloadHelper::setDownloader(nullptr);
        server.stop();
    }
    app::LocalRepo::closeStore();
    return 0;
}
