#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/storage/download_helper.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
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

// 150 PDFs and 150 videos fetched for real from a loopback sandbox, each with its stored entry.
void fillDownloads(platform::BackgroundDownloader& downloader, sandbox::SandboxServer& server) {
    const QString files = scratch().filePath(u"data/files"_qs);
    QDir().mkpath(files);
    QDir().mkpath(scratch().filePath(u"downloads"_qs));
    for (int i = 0; i < kCount; ++i) {
        QFile file(files + u"/f"_qs + QString::number(i));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(2048, char('a' + i % 26)));
    }
    server.loadFixtures(scratch().filePath(u"data"_qs).toStdString());
    server.start();
    for (int i = 0; i < kCount; ++i) {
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app::LocalRepo::openStore(scratch().filePath(u"prefs.sqlite"_qs));
    {
        sandbox::SandboxServer server;
        platform::BackgroundDownloader downloader;
        fillDownloads(downloader, server);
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
        app::DownloadHelper::setDownloader(nullptr);
        server.stop();
    }
    app::LocalRepo::closeStore();
    return 0;
}
