// Pages a course root of 1000 mixed items (50 pages of 20) into the first-level content screen
// at phone size, timing each page from the sandbox receiving its request (the answer leaves at
// once) to the frame that shows it, then scrolls all 1000 rows frame by frame. The anchor is a
// QListView over a QStandardItemModel with the same titles and thumbnails, scrolled by the same
// steps. It prints the frame-time ratio, the row widgets alive, the widgets painted, the pictures
// fetched again and the decipher calls per frame.
#include "app/api/security.h"
#include "app/blocs/course/course_content_steps.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/models/all_course_data.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course/folder_level_course_content_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/network_image_cache.h"
#include "bench/support/sample_thumbnail.h"
#include "tools/sandbox/sandbox_server.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;
using SteadyTime = std::chrono::steady_clock::time_point;

// At 20 items a page, the 1000 items take 50 requests, which is why page 50 is the last one
// reported.
constexpr int kItems = 1000;
constexpr int kPage = 20;
constexpr QSize kWindow(390, 844);
constexpr int kFrameStep = 180;  // pixels scrolled per frame
constexpr int kFrames = 400;

// Points at main's local sandbox. It must be set before a benchmark runs, because imageUrl reads
// it while items are built.
sandbox::SandboxServer* server = nullptr;
// Guards arrivals, which the sandbox's request observer writes and the paging benchmark's listener
// reads.
std::mutex arrivalsLock;
std::map<int, SteadyTime> arrivals;  // page start -> when its request reached the sandbox

// Filled by the paging benchmark and kept after it, so that the scrolling benchmark finds the 1000
// rows loaded.
std::unique_ptr<app::FolderLevelCourseContentScreen> screen;
std::map<int, double> pageMs;  // page number (1-based) -> answer to painted frame
double contentFrameMs = 0;
double anchorFrameMs = 0;

// The path is appended directly, so the base URL has to end in a slash. Items have distinct URLs
// although the sandbox answers them with the same JPEG.
QString imageUrl(int row) {
    return QString::fromStdString(server->baseUrl()) + QStringLiteral("img/%1.png").arg(row);
}

// Joins the ciphertext and the Base64 text of the initialisation vector with a colon, the form in
// which the items carry video_id.
std::string enciphered(const QString& plain) {
    return (app::Security::encrypt(plain) + u':' +
            QString::fromLatin1(app::Security::settingsKeys().signingIv.toBase64()))
        .toStdString();
}

// Item `i` of the root: videos with thumbnails, videos of the video site (a deciphered id),
// PDFs, folders with counts, tests and links, in turn.
Json item(int i) {
    // The parent id matches the root folder that contentPage hands out. Item 0 has id "10000" and
    // title "Lesson 1".
    Json json{{"id", std::to_string(10000 + i)},
              {"parent_id", "900"},
              {"Title", "Lesson " + std::to_string(i + 1)},
              {"course_id", "77"},
              {"low_latency_enabled", false},
              {"livestream_links", Json::array()},
              {"links", Json::array()},
              {"date_and_time", ""}};
    // The kind follows from the index, so neighbouring rows differ. Items 0 to 19 hold four of
    // each of the first two kinds and three of each of the other four; the next page starts at 20
    // % 6 = 2, a PDF.
    switch (i % 6) {
        case 0:
            json["material_type"] = "video";
            json["thumbnail"] = imageUrl(i).toStdString();
            json["duration"] = "12:00";
            break;
        case 1:
            json["material_type"] = "video";
            json["thumbnail"] = "";
            json["ytFlag"] = "1";
            // The enciphered text is a sandbox image URL, not an id of the video site.
            json["video_id"] = enciphered(imageUrl(i));
            break;
        case 2:
            json["material_type"] = "pdf";
            break;
        case 3:
            json["material_type"] = "folder";
            json["videos_count"] = "3";
            json["tests_count"] = "1";
            json["files_count"] = "12";
            break;
        case 4:
            json["material_type"] = "test";
            json["thumbnail"] = imageUrl(i).toStdString();
            break;
        default:
            json["material_type"] = "link";
            break;
    }
    return json;
}

sandbox::SandboxResponse contentPage(const sandbox::RecordedRequest& request) {
    Json data = Json::array();
    // A request for parent -1 is answered with the root folder alone; other parents get a slice of
    // the items. Both answers give the total as 1000.
    if (request.param("parent_id") == "-1") {
        data.push_back(Json{{"id", "900"},
                            {"Title", "Root"},
                            {"course_id", "77"},
                            {"material_type", "folder"},
                            {"low_latency_enabled", false},
                            {"livestream_links", Json::array()},
                            {"links", Json::array()}});
    } else {
        // A missing start counts as 0. Start 980 yields items 980 to 999, and a start of 1000 or
        // more yields an empty list.
        const int start = std::atoi(request.param("start").value_or("0").c_str());
        for (int i = start; i < std::min(kItems, start + kPage); ++i) data.push_back(item(i));
    }
    return sandbox::SandboxResponse::json(
        {{"status", 200}, {"data", data}, {"message", "ok"}, {"total", kItems}});
}

// Runs the event loop until the condition holds, and returns false once the limit has passed. The
// condition is tested first, so one that already holds returns true without handling an event.
bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Counts the paint events every widget receives, and the scroll bars' among them.
class PaintCounter : public QObject {
public:
    // A filter on the application object sees the events of widgets created later too, so rows
    // made while scrolling are counted. The QApplication must exist by then.
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long long widgets = 0;
    long long scrollBars = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++widgets;
            // A scroll bar's paint is in both totals, so subtract this one to get the paints of
            // the other widgets.
            if (qobject_cast<QScrollBar*>(watched)) ++scrollBars;
        }
        // False lets the event go on to its widget; true would swallow the paint.
        return false;
    }
};

void countPaints(benchmark::State& state, const PaintCounter& counter) {
    state.counters["widget_paints_per_frame"] = double(counter.widgets) / double(state.iterations());
    state.counters["bar_paints_per_frame"] = double(counter.scrollBars) / double(state.iterations());
}

// One frame: move the bar, handle the events that causes, then paint the viewport at once instead
// of leaving it to a later update.
void scrollFrame(QAbstractScrollArea* area, QScrollBar* bar) {
    // QScrollBar clamps the value to its maximum, so the end is reached exactly before the jump
    // back to 0. With a maximum of 1000 the values run 0, 180, up to 900, then 1000, then 0.
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + kFrameStep);
    QCoreApplication::processEvents();
    area->viewport()->repaint();
}

void BM_PagesAnswerToFrame(benchmark::State& state) {
    for (auto _ : state) {
        screen = std::make_unique<app::FolderLevelCourseContentScreen>(
            app::AllCourseData::fromJson(Json{{"id", "77"}, {"type", "COURSE"}, {"is_paid", "1"}}));
        screen->resize(kWindow);
        screen->show();
        int shown = 0;
        auto timing = screen->bloc()->listen([&](const app::FolderInitialContentState& s) {
            const auto* loaded = std::get_if<app::FolderInitialContentLoaded>(&s);
            // Other states, and loaded states that add no rows, are passed over, so a page is
            // timed at its first appearance.
            if (!loaded || static_cast<int>(loaded->count) <= shown) return;
            // The screen drew the state just before this listener: paint its frame now.
            screen->list()->viewport()->repaint();
            // Taken before the lock, so waiting for the observer does not count as painting time.
            const SteadyTime painted = std::chrono::steady_clock::now();
            const int page = static_cast<int>(loaded->count) / kPage;
            std::lock_guard lock(arrivalsLock);
            // Here shown is still the old row count, which is the start value of the request just
            // answered. With 20 rows shown, a state of 40 rows is timed from arrivals[20] and
            // stored as page 2.
            pageMs[page] = std::chrono::duration<double, std::milli>(painted - arrivals[shown]).count();
            shown = static_cast<int>(loaded->count);
        });
        waitUntil([&] { return shown == kPage; });
        while (shown < kItems) {
            const int before = shown;
            // Jumping to the end is what makes the screen ask for the next page, so the jump waits
            // until the screen is no longer fetching. A timeout in either wait ends the paging
            // early.
            if (!waitUntil([&] { return !screen->fetching(); })) break;
            QScrollBar* bar = screen->list()->scrollBar();
            bar->setValue(bar->maximum());
            if (!waitUntil([&] { return shown > before; })) break;
        }
    }
    for (int page : {1, 25, 50}) state.counters["page_" + std::to_string(page) + "_ms"] = pageMs[page];
    state.counters["pages"] = static_cast<double>(pageMs.size());
}

// Needs the screen left by the paging benchmark; if that one was filtered out, this is reported as
// an error instead of dereferencing null.
void BM_ScrollContentScreen(benchmark::State& state) {
    if (!screen || !screen->list()) {
        state.SkipWithError("no content screen");
        return;
    }
    app::LazyListView* list = screen->list();
    // Paging left the list at its end. Returning to the top and handling the events first keeps
    // that jump out of the counts taken below.
    list->scrollBar()->setValue(0);
    QCoreApplication::processEvents();
    // These counters are running totals that already include the paging, so the loop's share is
    // the difference from the values taken here.
    const long long decipherBefore = app::CourseContentSteps::decipherCalls();
    const int madeBefore = list->rowsCreated();
    const int reboundBefore = list->rowsRebound();
    const int requestsBefore = app::NetworkImageCache::instance().networkRequests();
    int maxLive = 0;
    QElapsedTimer clock;
    std::optional<PaintCounter> paints;
    // Installed before the clock starts. The anchor counts its paints in the same way, so both
    // frame times carry the filter's cost.
    paints.emplace();
    clock.start();
    for (auto _ : state) {
        scrollFrame(list, list->scrollBar());
        maxLive = std::max(maxLive, list->liveRows());
    }
    // Total nanoseconds become milliseconds per frame: 800,000,000 ns over 400 frames is 2 ms.
    contentFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations());
    countPaints(state, *paints);
    state.counters["ms_per_frame"] = contentFrameMs;
    state.counters["max_live_rows"] = maxLive;
    state.counters["rows_made"] = list->rowsCreated() - madeBefore;
    state.counters["rows_rebound"] = list->rowsRebound() - reboundBefore;
    state.counters["image_requests"] = app::NetworkImageCache::instance().networkRequests() - requestsBefore;
    state.counters["decipher_per_frame"] =
        double(app::CourseContentSteps::decipherCalls() - decipherBefore) / double(state.iterations());
}

QIcon thumbnailIcon() {
    // Larger than the 117 by 72 icon size of the anchor, so the icon has to be scaled; keeping its
    // proportions it is drawn about 117 by 66.
    QImage image(480, 270, QImage::Format_RGB32);
    image.fill(QColor(0xF3, 0x8D, 0x1B));
    return QIcon(QPixmap::fromImage(image));
}

void BM_ScrollItemViewAnchor(benchmark::State& state) {
    QStandardItemModel model;
    const QIcon icon = thumbnailIcon();
    for (int i = 0; i < kItems; ++i)
        model.appendRow(new QStandardItem(icon, QStringLiteral("Lesson %1").arg(i + 1)));
    QListView view;
    view.setModel(&model);
    view.setIconSize(QSize(117, 72));
    // Rows share one icon size and a single line of text, so the view need not measure them one by
    // one.
    view.setUniformItemSizes(true);
    view.resize(kWindow);
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    std::optional<PaintCounter> paints;
    paints.emplace();
    clock.start();
    for (auto _ : state) scrollFrame(&view, view.verticalScrollBar());
    anchorFrameMs = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations());
    countPaints(state, *paints);
    state.counters["ms_per_frame"] = anchorFrameMs;
}

// What one row costs to make and lay out, by itself: the scrolling frames above make about two.
void BM_MakeTile(benchmark::State& state) {
    const auto course =
        app::AllCourseData::fromJson(Json{{"id", "77"}, {"type", "COURSE"}, {"is_paid", "1"}});
    std::vector<app::CourseRecordData> items;
    // Sixty items are ten of each kind, and 300 iterations go through them five times. They are
    // parsed here so that parsing is not timed.
    for (int i = 0; i < 60; ++i) items.push_back(app::CourseRecordData::fromJson(item(i)));
    QWidget host;
    host.resize(kWindow);
    host.show();
    std::size_t next = 0;
    for (auto _ : state) {
        auto* tile = new app::FolderCourseContentTile(items[next++ % items.size()], course, {}, &host);
        tile->resize(kWindow.width(), tile->sizeHint().height());
        tile->show();
        // Rendering into a pixmap forces layout and painting now, without waiting for the event
        // loop.
        tile->grab();
        // Deleted inside the iteration, so the time includes destruction and the host does not
        // fill up with old tiles.
        delete tile;
    }
}

BENCHMARK(BM_MakeTile)->Iterations(300)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order they are registered, so this must stay ahead of
// BM_ScrollContentScreen. One iteration loads the whole course.
BENCHMARK(BM_PagesAnswerToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollContentScreen)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollItemViewAnchor)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform when constructed, so this comes first. A value set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // On Linux, QStandardPaths takes the cache location from this variable, so files cached there
    // go into the temporary directory and are removed with it.
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    app::LocalRepo::openStore(QDir(home.path()).filePath(QStringLiteral("prefs.sqlite")));
    sandbox::SandboxServer sandboxServer;
    server = &sandboxServer;
    sandboxServer.addRoute("GET", "img/*",
                           sandbox::SandboxResponse{200, bench_support::sampleThumbnailJpeg(), "image/jpeg"});
    sandboxServer.addRoute("GET", "get/folder_contentsv3", &contentPage);
    sandboxServer.setRequestObserver([](const sandbox::RecordedRequest& request) {
        // The root look-up is left out, so it cannot be taken for the arrival of the first page
        // under start 0.
        if (request.path != "/get/folder_contentsv3" || request.param("parent_id") == "-1") return;
        std::lock_guard lock(arrivalsLock);
        arrivals[std::atoi(request.param("start").value_or("0").c_str())] = std::chrono::steady_clock::now();
    });
    sandboxServer.start();
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    // Set before a screen exists, so that requests built on these URLs go to the sandbox.
    flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(sandboxServer.baseUrl());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (pageMs.count(1) && pageMs.count(50) && pageMs[1] > 0)
        std::printf("answer to painted frame, page 50 / page 1: %.3f (aim: at most 1.5)\n",
                    pageMs[50] / pageMs[1]);
    // Both values stay 0 unless their benchmarks ran, and then no ratio is printed.
    if (contentFrameMs > 0 && anchorFrameMs > 0)
        std::printf("frame time, content screen / item view: %.3f (aim: at most 1.5)\n",
                    contentFrameMs / anchorFrameMs);
    // The screen is a global, and widgets must be destroyed before the QApplication, which ends
    // with main. The sandbox and the store are still open at this point.
    screen.reset();
    sandboxServer.stop();
    app::LocalRepo::closeStore();
    return 0;
}
