// Makes a feed of 50 posts whose bodies are HTML (headings, paragraphs, lists, links and bold
// text, as institutes write them), puts it in a phone-sized window and runs the clock until the
// list's first paint. The anchor makes the same number of rows with the same titles and the
// bodies' plain text as word-wrapped labels, in the same window, and waits for its first paint.
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/models/feed_data.h"
#include "app/screens/community/feed_card.h"
#include "app/ui/state_pane.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"

namespace feed_cards_bench {

using Clock = std::chrono::steady_clock;

// Times the way from building 50 rows to the first paint of the column that holds them, once with
// app::FeedCard rows and once with rows of two labels. Both benchmarks pass a row maker to
// timeFirstFrames, which owns the window, prepares the posts outside the timed span and hands each
// fresh set of rows to showAndTimeFirstPaint. Each benchmark leaves its median in a variable of
// the namespace, and main divides the two once the runs are over.
constexpr int kCards = 50;
constexpr QSize kWindow(390, 844);

// Medians in milliseconds. They stay 0 for a benchmark that was filtered out or gave no sample,
// and main prints the ratio only when both are above 0.
double cardsMs = 0;
double labelsMs = 0;

std::vector<app::FeedData> posts() {
    std::vector<app::FeedData> list;
    for (int i = 0; i < kCards; ++i) {
        app::FeedData post;
        post.id = std::to_string(i + 1);
        post.title = "Result of the weekly test " + std::to_string(i + 1) + " and what comes next";
        post.itemType = "2";
        // Post 1 is one hour old and post 50 is fifty hours old, so the feed runs from newest to
        // oldest.
        post.addedOn = QDateTime::currentDateTime().addSecs(-3600 * (i + 1));
        post.description =
            "<h3>Week " + std::to_string(i + 1) +
            "</h3><p>The <b>results</b> are out. Toppers of this week are listed below; the answer key "
            "and the <i>solutions</i> are in the course.</p><ul><li>First: Asha, 98</li><li>Second: "
            "Ravi, 95</li><li>Third: Meena, 93</li></ul><p>Read the <a href=\"https://example.org/"
            "notes\">revision notes</a> before the next test.</p>";
        list.push_back(std::move(post));
    }
    return list;
}

// Shows `rows` in a scrolling column as the window's only content and returns the milliseconds
// from `from` to the column's first paint, or -1.
double showAndTimeFirstPaint(QWidget& window, const std::vector<QWidget*>& rows, Clock::time_point from) {
    QWidget* column = app::scrollingColumn(rows);
    // The watch is set before the column enters the visible window, so the first paint cannot come
    // before it.
    bench_support::PaintWatch watch(column);
    window.layout()->addWidget(column);
    // On a timeout the column stays in the layout and is deleted with the window; the caller ends
    // its loop on -1.
    if (!bench_support::spinUntil([&] { return watch.painted; })) return -1;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    // The time is already taken, so tearing down is not counted. Deleting the column also takes it
    // out of the layout, which leaves the window empty for the next iteration.
    delete column;
    QCoreApplication::processEvents();
    return ms;
}

// `makeRows` must return newly allocated widgets on each call, because the column of the previous
// iteration has been deleted. `median` is written only if there is at least one sample.
template <typename MakeRows>
void timeFirstFrames(benchmark::State& state, MakeRows makeRows, double& median) {
    QWidget window;
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    window.resize(kWindow);
    window.show();
    // The condition never holds, so this runs the event loop for the full 30 ms and gives the
    // empty window time to appear before anything is timed.
    bench_support::spinUntil([] { return false; }, std::chrono::milliseconds(30));
    const std::vector<app::FeedData> feed = posts();
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // `start` is read before makeRows runs, so the building of the rows counts as well as
        // their layout and paint.
        const double ms = showAndTimeFirstPaint(window, makeRows(feed), start);
        if (ms < 0) {
            state.SkipWithError("the list was never painted");
            break;
        }
        samples.push_back(ms);
        // The library expects seconds: 250 ms is passed as 0.25.
        state.SetIterationTime(ms / 1000.0);
    }
    if (!samples.empty()) {
        std::sort(samples.begin(), samples.end());
        // With an even count this is the upper of the two middle samples: of 20 it takes index 10,
        // the eleventh smallest.
        median = samples[samples.size() / 2];
        state.counters["median_ms"] = median;
    }
}

void BM_FeedCardsWithHtmlBodies(benchmark::State& state) {
    timeFirstFrames(
        state,
        [](const std::vector<app::FeedData>& feed) {
            std::vector<QWidget*> rows;
            for (const app::FeedData& post : feed) rows.push_back(new app::FeedCard(post, true));
            return rows;
        },
        cardsMs);
}

void BM_PlainLabels(benchmark::State& state) {
    timeFirstFrames(
        state,
        [](const std::vector<app::FeedData>& feed) {
            std::vector<QWidget*> rows;
            for (const app::FeedData& post : feed) {
                auto* row = new QWidget;
                auto* column = new QVBoxLayout(row);
                auto* title = new QLabel(QString::fromStdString(post.title));
                title->setWordWrap(true);
                column->addWidget(title);
                // The conversion from HTML happens inside the row maker, so its cost is part of
                // the anchor's time.
                auto* body = new QLabel(
                    QTextDocumentFragment::fromHtml(QString::fromStdString(post.description)).toPlainText());
                body->setWordWrap(true);
                column->addWidget(body);
                rows.push_back(row);
            }
            return rows;
        },
        labelsMs);
}

BENCHMARK(BM_FeedCardsWithHtmlBodies)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabels)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace feed_cards_bench

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench_support::startFlavorAndStore(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (feed_cards_bench::cardsMs > 0 && feed_cards_bench::labelsMs > 0)
        std::printf("first frame, feed cards with HTML bodies / plain labels: %.2f\n",
                    feed_cards_bench::cardsMs / feed_cards_bench::labelsMs);
    return 0;
}
