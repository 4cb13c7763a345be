// Prints the time of reading the stored app-settings document's 100 tiles (the store's read, the
// JSON parse and every tile built with its filter keys) beside nlohmann's parse of the same text,
// and of one step of dragging the window's edge over a 20-tile grid (the relayout and the paint)
// beside the same step for a plain grid of 20 empty widgets in the same cells; and the ratio of
// each pair.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"
#include <cstdio>
#include <map>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/home/tiles/dashboard_tiles_builder.h"
#include "app/storage/local_repo.h"
#include "platform/ui/responsive.h"

namespace {

using Json = nlohmann::ordered_json;

const char* const kKinds[] = {
    "FOLDER_COURSES_FILTER_ONE", "PAID_COURSES_FILTER_TWO", "NOTES", "LIVE_TEST", "WEB_VIEW_LINK", "MY_ZONE"};

std::string document(int count) {
    Json tiles = Json::array();
    for (int i = 0; i < count; ++i) {
        tiles.push_back({{"title", "Tile number " + std::to_string(i)},
                         {"type", kKinds[i % 6]},
                         {"position", i},
                         {"background_color", "#FFF4E5"},
                         {"stroke_color", "#F38D1B"},
                         {"stroke_radius", "1.5"},
                         {"text_color", "7A3E00"},
                         {"font_size", "16"},
                         {"is_gradient", i % 2 == 0},
                         {"gradient_start_color", "#FFE0B2"},
                         {"gradient_end_color", "#FFFFFF"},
                         {"icon_path", "https://cdn.example.invalid/tiles/" + std::to_string(i) + ".png"},
                         {"link", "https://velmoraclasses.example/page/" + std::to_string(i)}});
    }
    return Json{{"tiles", tiles}, {"nav_drawer", Json::array()}}.dump();
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void ReadTiles(benchmark::State& state) {
    app::LocalRepo::setAppSettingsJsonData(document(100));
    for (auto _ : state) benchmark::DoNotOptimize(app::LocalRepo::getAppSettingsData());
}

// The anchor: the same text parsed, nothing built.
void ParseText(benchmark::State& state) {
    const std::string text = document(100);
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}

// One step of dragging the window's corner out from a phone's size: the window is a pixel wider
// and higher than at the step before (for 100 pixels, then from the start again), so every step
// lays out and paints the tiles at a size not seen just before.
constexpr int kDragSteps = 100;
QSize dragSize(int step) { return {390 + step % kDragSteps, 844 + step % kDragSteps}; }
// The window the grid is in: room for the grid at the largest step.
constexpr QSize kWindowSize(500, 1400);

template <typename Relayout>
void resizeSteps(benchmark::State& state, Relayout relayout) {
    int step = 0;
    for (auto _ : state) {
        const QSize window = dragSize(step++);
        platform::Responsive::instance().setOverrideSize(window);
        relayout(window.width() - 10);
    }
}

// The grid inside a window of its own, as the dashboard holds it.
std::unique_ptr<QWidget>& window() {
    static std::unique_ptr<QWidget> holder;
    return holder;
}
app::DashboardTilesBuilder* grid() {
    return window() ? window()->findChild<app::DashboardTilesBuilder*>() : nullptr;
}

void TileGridRelayout(benchmark::State& state) {
    if (!grid() || grid()->tiles().size() != 20) {
        state.SkipWithError("the grid has no tiles");
        return;
    }
    resizeSteps(state, [](int width) {
        grid()->resize(width, grid()->height());
        // The layout, then the paint of what changed (the window's update request), as a step of
        // the drag is shown.
        QCoreApplication::sendPostedEvents();
    });
}

// The anchor: 20 empty widgets moved to the same cells by hand, in a window of the same size.
void PlainGridRelayout(benchmark::State& state) {
    window().reset();  // its grid would follow the window too
    QWidget parent;
    parent.resize(kWindowSize);
    auto* grid = new QWidget(&parent);
    std::vector<QWidget*> cells;
    for (int i = 0; i < 20; ++i) cells.push_back(new QWidget(grid));
    parent.show();
    QCoreApplication::processEvents();
    resizeSteps(state, [&](int width) {
        const double height = platform::Responsive::instance().heightPercent(12.7);
        const double cell = (width - 3) / 2.0;
        grid->resize(width, 1200);
        for (int i = 0; i < 20; ++i)
            cells[static_cast<std::size_t>(i)]->setGeometry(
                QRectF((i % 2) * (cell + 3), 10 + (i / 2) * (height + 5), cell, height).toAlignedRect());
        QCoreApplication::sendPostedEvents();
    });
}

BENCHMARK(ReadTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseText)->Unit(benchmark::kMicrosecond);
BENCHMARK(TileGridRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainGridRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::LocalRepo::openStore(folder().filePath("prefs.sqlite"));
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    app::ConfigurationModel configuration;
    configuration.filterKey.FOLDER_COURSES_FILTER_ONE_KEY = "3";
    configuration.filterKey.PAID_COURSES_FILTER_TWO_KEY = "7";
    app::FlavorConfig::instance().remoteAppConfig =
        std::make_shared<const app::ConfigurationModel>(configuration);
    platform::Responsive::instance().setOverrideSize({390, 844});

    // The grid's tiles come the way the app gets them: a load of the stored document.
    app::LocalRepo::setAppSettingsJsonData(document(20));
    app::NetworkHelper network;
    auto bloc = std::make_shared<app::SecondaryHomeBloc>(network);
    window() = std::make_unique<QWidget>();
    window()->resize(kWindowSize);
    (new app::DashboardTilesBuilder(bloc, window().get()))->resize(380, 1200);
    window()->show();
    bloc->add(app::LoadDashBoardTiles{app::ConfigurationModel{}});
    for (int i = 0; i < 200 && grid()->tiles().size() != 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* ours, const char* anchor) {
        if (reporter.nsPerIteration.count(ours) && reporter.nsPerIteration.count(anchor) &&
            reporter.nsPerIteration[anchor] > 0)
            std::printf("%s / %s = %.2f\n", ours, anchor,
                        reporter.nsPerIteration[ours] / reporter.nsPerIteration[anchor]);
    };
    std::printf("100 tiles, %zu bytes; a grid of 20 tiles\n", document(100).size());
    ratio("ReadTiles", "ParseText");
    ratio("TileGridRelayout", "PlainGridRelayout");
    if (reporter.nsPerIteration.count("TileGridRelayout"))
        std::printf("a drag step over 20 tiles: %.2f ms (goal: 2 ms or less)\n",
                    reporter.nsPerIteration["TileGridRelayout"] / 1e3);
    window().reset();
    app::LocalRepo::closeStore();
    benchmark::Shutdown();
    return 0;
}
