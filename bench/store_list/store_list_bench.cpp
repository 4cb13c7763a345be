// Scrolls the store's product list (100 cards, each with a slider of three pictures from the
// loopback sandbox) frame by frame, built as the store screen builds it, and reports the time per
// frame. The anchor is a QListView over the same titles, each with its first picture as the icon.
#include "app/models/store_data.h"
#include "app/screens/store/store_card.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/network_image_cache.h"
#include "bench/support/app_bench.h"
#include "bench/support/sample_thumbnail.h"
#include "tools/sandbox/sandbox_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Measures two scrolling lists with the same loop: each benchmark builds and shows its list, then
// calls frame() once per iteration and divides its own elapsed time by the number of frames. The
// local server answers the requests for the cards' pictures, and main() sets the shared server
// pointer before a benchmark builds an address from it. Both averages are left in globals, from
// which main() prints the ratio after the runs.
constexpr int kProducts = 100;
constexpr QSize kWindow(390, 844);
constexpr int kFrameStep = 180;  // pixels scrolled per frame

sandbox::SandboxServer* server = nullptr;
// Zero means that the benchmark has not run, for example because a filter left it out; main() then
// prints no ratio.
double storeFrameMs = 0;
double plainFrameMs = 0;

// No slash is put between the two pieces, so the base URL has to end with one. Product 4, picture
// 2 gives img/4_2.jpg after the base.
QString pictureUrl(int product, int picture) {
    return QString::fromStdString(server->baseUrl()) +
           QStringLiteral("img/%1_%2.jpg").arg(product).arg(picture);
}

std::vector<app::StoreData> products() {
    std::vector<app::StoreData> list;
    for (int at = 0; at < kProducts; ++at) {
        app::StoreData product;
        product.id = std::to_string(1000 + at);
        product.title = "Practice book " + std::to_string(at + 1);
        // The three addresses share one string with commas between them, so an address must not
        // contain a comma itself.
        product.image =
            (pictureUrl(at, 1) + u',' + pictureUrl(at, 2) + u',' + pictureUrl(at, 3)).toStdString();
        product.price = "499";
        product.mrp = "600";
        list.push_back(std::move(product));
    }
    return list;
}

// One frame: move by a step (back to the top at the end), let pictures arrive, paint.
void frame(QAbstractScrollArea* area) {
    QScrollBar* bar = area->verticalScrollBar();
    // setValue() stops at the maximum, so the last step may be shorter: with a maximum of 1000 the
    // bar goes 900, 1000, 0.
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + kFrameStep);
    QCoreApplication::processEvents();
    // repaint() paints at once; update() would only queue the paint, which could then fall outside
    // this frame.
    area->viewport()->repaint();
}

void BM_StoreList(benchmark::State& state) {
    // The list's callback holds a reference to this vector, so it is declared first and destroyed
    // after the list.
    const std::vector<app::StoreData> shown = products();
    // The store screen's list: a padded cell around the flavor's card, made as it comes into view.
    app::LazyListView list(
        [&shown](QWidget* parent, int at) -> QWidget* {
            auto* cell = new QWidget(parent);
            auto* box = new QVBoxLayout(cell);
            box->setContentsMargins(12, 6, 12, 6);
            box->addWidget(app::StoreCard::forFlavor(shown[static_cast<std::size_t>(at)], cell));
            return cell;
        },
        kProducts);
    list.setReadingColumn(true);
    list.resize(kWindow);
    list.show();
    // Handles the events of showing the window before the clock starts, so that they do not count
    // towards the frames.
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    qint64 frames = 0;
    for (auto _ : state) {
        frame(&list);
        ++frames;
    }
    storeFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, frames));
    state.counters["ms_per_frame"] = storeFrameMs;
    state.counters["rows_created"] = list.rowsCreated();
    state.counters["image_requests"] = app::NetworkImageCache::instance().networkRequests();
}

void BM_PlainListView(benchmark::State& state) {
    const std::vector<app::StoreData> shown = products();
    QImage thumbnail;
    const std::string bytes = bench_support::sampleThumbnailJpeg();
    thumbnail.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    // One decoded and scaled picture serves all the rows, so loading pictures is no part of this
    // list's frame time.
    const QIcon icon(QPixmap::fromImage(thumbnail.scaled(160, 90)));
    QStandardItemModel model;
    for (const app::StoreData& product : shown)
        model.appendRow(new QStandardItem(icon, QString::fromStdString(product.title)));
    QListView view;
    view.setModel(&model);
    view.setIconSize(QSize(160, 90));
    view.resize(kWindow);
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    qint64 frames = 0;
    for (auto _ : state) {
        frame(&view);
        ++frames;
    }
    plainFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, frames));
    state.counters["ms_per_frame"] = plainFrameMs;
}

// A fixed count gives both lists the same 200 steps, and the library need not repeat a run to find
// a count.
BENCHMARK(BM_StoreList)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainListView)->Iterations(200)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir home;
    // Set before the application exists, so that pictures cached by an earlier run cannot shorten
    // this one.
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    bench_support::startFlavorAndStore(home);
    sandbox::SandboxServer sandboxServer;
    sandboxServer.addRoute("GET", "img/*",
                           sandbox::SandboxResponse{200, bench_support::sampleThumbnailJpeg(), "image/jpeg"});
    sandboxServer.start();
    server = &sandboxServer;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (storeFrameMs > 0 && plainFrameMs > 0)
        std::printf("frame time, store cards / plain list view: %.3f\n", storeFrameMs / plainFrameMs);
    sandboxServer.stop();
    return 0;
}
