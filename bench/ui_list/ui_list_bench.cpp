// Scrolls a list of 1000 featured-class cards whose thumbnails come from the loopback sandbox,
// frame by frame, and reports the row widgets made and the time per frame. The anchor is the
// same list with every row built up front in a plain scroll area.
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/network_image_cache.h"
#include "app/ui/youtube_card.h"
#include "bench/support/sample_thumbnail.h"
#include "tools/sandbox/sandbox_server.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000;
constexpr QSize kWindow(390, 844);
constexpr int kFrameStep = 180;  // pixels scrolled per frame

sandbox::SandboxServer* server = nullptr;
double lazyFrameMs = 0;
double eagerFrameMs = 0;

QString imageUrl(int row) {
    return QString::fromStdString(server->baseUrl()) + QStringLiteral("img/%1.png").arg(row);
}

QWidget* card(QWidget* parent, int row) {
    return new app::YoutubeCard(imageUrl(row), QStringLiteral("Featured class %1").arg(row + 1), parent);
}

// Runs one frame: move by a step (back to the top at the end), let pictures arrive, paint.
void frame(QAbstractScrollArea* area) {
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + kFrameStep);
    QCoreApplication::processEvents();
    area->viewport()->repaint();
}

void BM_LazyList(benchmark::State& state) {
    QElapsedTimer setup;
    setup.start();
    app::CustomListBuilder list({.itemCount = kRows, .itemBuilder = card});
    list.resize(kWindow);
    list.show();
    QCoreApplication::processEvents();
    const double setupMs = double(setup.nsecsElapsed()) / 1e6;
    int maxLive = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 frames = 0;
    for (auto _ : state) {
        frame(&list);
        maxLive = std::max(maxLive, list.liveRows());
        ++frames;
    }
    lazyFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, frames));
    state.counters["setup_ms"] = setupMs;
    state.counters["rows_created"] = list.rowsCreated();
    state.counters["max_live_rows"] = maxLive;
    state.counters["ms_per_frame"] = lazyFrameMs;
    state.counters["image_requests"] = app::NetworkImageCache::instance().networkRequests();
}

void BM_EagerList(benchmark::State& state) {
    QElapsedTimer setup;
    setup.start();
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < kRows; ++row) column->addWidget(card(content, row));
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(kWindow);
    area.show();
    QCoreApplication::processEvents();
    const double setupMs = double(setup.nsecsElapsed()) / 1e6;
    QElapsedTimer clock;
    clock.start();
    qint64 frames = 0;
    for (auto _ : state) {
        frame(&area);
        ++frames;
    }
    eagerFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, frames));
    state.counters["setup_ms"] = setupMs;
    state.counters["rows_created"] = kRows;
    state.counters["ms_per_frame"] = eagerFrameMs;
}

// A full pass over the list is about 800 frames; 200 keep the default run short.
BENCHMARK(BM_LazyList)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EagerList)->Iterations(200)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    QApplication app(argc, argv);
    // The kit draws with the flavor's values, as in the app.
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings{});
    sandbox::SandboxServer sandboxServer;
    sandboxServer.addRoute("GET", "img/*",
                           sandbox::SandboxResponse{200, bench_support::sampleThumbnailJpeg(), "image/jpeg"});
    sandboxServer.start();
    server = &sandboxServer;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lazyFrameMs > 0 && eagerFrameMs > 0) {
        std::printf("frame time, lazy rows / all rows up front: %.3f\n", lazyFrameMs / eagerFrameMs);
    }
    sandboxServer.stop();
    return 0;
}
