// Streams 10,000 child additions to a child-added listener: through the REST client and its
// event stream over loopback, and through the in-memory client of the same store. Prints events
// per second of each and their ratio. Also reads one 4 MB event that comes in 16 KB chunks through
// the stream's parser, beside one pass of a line-end search and copy over the same chunks.
#include <utility>

#include "platform/cloud/event_stream_parser.h"

#include "platform/cloud/database_reference.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/rest_database.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kAdditions = 10000;
double restRate = 0;
double memoryRate = 0;

// Writes the additions into the store and runs the event loop until the listener saw them all.
double streamAdditions(platform::RealtimeDatabase& db, platform::MemoryStore& store, int round) {
    std::string node = "bench" + std::to_string(round);
    int seen = 0;
    bool ready = false;
    auto subscription = db.ref(QString::fromStdString(node))
                            .listen(static_cast<int>(platform::DatabaseEventType::ChildAdded) |
                                        static_cast<int>(platform::DatabaseEventType::Value),
                                    [&](const platform::DatabaseEvent& event) {
                                        if (event.type == platform::DatabaseEventType::Value) {
                                            ready = true;
                                        } else {
                                            ++seen;
                                        }
                                    });
    while (!ready) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // From here on only child additions: the value events would copy the growing node each time.
    subscription.reset();
    ready = false;
    auto additions =
        db.ref(QString::fromStdString(node)).onChildAdded([&](const platform::DatabaseEvent&) { ++seen; });
    seen = 0;
    QElapsedTimer timer;
    timer.start();
    platform::DatabasePath::Keys base{node};
    for (int i = 0; i < kAdditions; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%06d", i);
        store.set(platform::DatabasePath::concat(base, {key}), {{"postedAt", i}, {"text", "message"}});
        if (i % 100 == 0) QCoreApplication::processEvents();
    }
    while (seen < kAdditions && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return seen * 1000.0 / std::max<qint64>(1, timer.elapsed());
}

void BM_RestStreamChildAdditions(benchmark::State& state) {
    auto store = std::make_shared<platform::MemoryStore>();
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint endpoint(store);
    endpoint.mountOn(server);
    server.start();
    QNetworkAccessManager network;
    platform::RestDatabase db(QUrl(QString::fromStdString(server.baseUrl() + "rtdb/")), &network);
    int round = 0;
    for (auto _ : state) restRate = streamAdditions(db, *store, round++);
    state.counters["events_per_s"] = restRate;
    server.stop();
}

void BM_MemoryStreamChildAdditions(benchmark::State& state) {
    auto store = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase db(store);
    int round = 0;
    for (auto _ : state) memoryRate = streamAdditions(db, *store, round++);
    state.counters["events_per_s"] = memoryRate;
}

// One big "put" (a whole node sent at once) in the chunks a socket hands over.
std::vector<QByteArray> bigEventChunks() {
    const QByteArray event =
        "event: put\ndata: {\"path\":\"/\",\"data\":\"" + QByteArray(4 << 20, 'x') + "\"}\n\n";
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < event.size(); at += 16 << 10) chunks.push_back(event.mid(at, 16 << 10));
    return chunks;
}

void BM_ParseBigEventInChunks(benchmark::State& state) {
    const auto chunks = bigEventChunks();
    for (auto _ : state) {
        platform::EventStreamParser parser;
        std::size_t events = 0;
        for (const auto& chunk : chunks) events += parser.feed(chunk).size();
        if (events != 1) state.SkipWithError("the event was not read");
    }
}

// The anchor: each byte searched for a line end once and copied once.
void BM_ScanBigEventOnce(benchmark::State& state) {
    const auto chunks = bigEventChunks();
    for (auto _ : state) {
        QByteArray pending;
        qsizetype ends = 0;
        for (const auto& chunk : chunks) {
            for (qsizetype at = chunk.indexOf('\n'); at >= 0; at = chunk.indexOf('\n', at + 1)) ++ends;
            pending += chunk;
        }
        benchmark::DoNotOptimize(ends);
        benchmark::DoNotOptimize(pending.data());
    }
}

BENCHMARK(BM_ParseBigEventInChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBigEventOnce)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RestStreamChildAdditions)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryStreamChildAdditions)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double parser = reporter.nsPerIteration["BM_ParseBigEventInChunks"];
    const double scan = reporter.nsPerIteration["BM_ScanBigEventOnce"];
    if (parser > 0 && scan > 0)
        std::printf("a 4 MB event in 16 KB chunks: parser %.2f ms, one scan and copy %.2f ms, ratio %.2f\n",
                    parser, scan, parser / scan);
    if (restRate > 0 && memoryRate > 0) {
        std::printf(
            "child additions per second: REST over loopback %.0f, in memory %.0f, ratio REST/memory %.3f\n",
            restRate, memoryRate, restRate / memoryRate);
    }
    return 0;
}
