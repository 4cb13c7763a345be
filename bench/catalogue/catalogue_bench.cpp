/*
 * Times reading a generated course list into records and writing it back to the store, beside a
 * plain JSON parse, dump and store of the same text, then measures how long the GUI thread is held
 * up while 1,000 courses load. One cached text per course count feeds both the timed loops and the
 * loopback server's reply. The load runs through the bloc twice over, from the server and from the
 * store, with a timer ticking on the same thread. The store must be open before any benchmark
 * runs, and main prints the ratios and stalls from what the runs leave in the reporter and in
 * longestStallMs.
 */
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/models/all_course_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;

// A course list reply's "data" of `count` courses with every key set, plans and a coupon
// inside, as a folder level or the course list receives it.
const std::string& listText(int count) {
    // Each count's text is built once and kept until the program ends. A map's nodes do not move,
    // so a reference returned for 100 courses stays valid when the text for 1,000 is added.
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    // Looking up a new count has just inserted an empty string, so empty means not built yet. Even
    // a list of no courses dumps as "[]", never as an empty text.
    if (!text.empty()) return text;
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json course = app::AllCourseData().toJson();
        // Counts the nulls filled so far in this course, so every third one gets a link and the
        // others a number. In course 2 the first null becomes a link, the second 2 * 7 + 2 = "16",
        // the third "17" and the fourth a link again.
        int n = 0;
        for (auto& [key, value] : course.items())
            if (value.is_null()) value = (n++ % 3) ? std::to_string(i * 7 + n) : "https://cdn.example/" + key;
        // The assignments from here on must follow the fill: they replace its plain strings with
        // the objects, arrays, numbers and nulls these keys carry.
        course["book"] = Json{{"id", "7"}, {"title", "Quant"}, {"price", "300"}};
        course["study_material"] = nullptr;
        course["upsell_items"] = nullptr;
        course["pricing_plans"] = Json::parse(R"([{"id":"1","price":"499","validity":"6","mrp":"999",
            "validity_type":"month","price_without_gst":"-1"},{"id":"2","price":"799","validity":"12",
            "mrp":"1499","validity_type":"month","price_without_gst":"677"}])");
        course["installment_price"] = 250;
        course["installmentplan"] = Json::parse(R"([{"ins_no":"1","ins_price":250,"currency":"INR"}])");
        course["featured_discounts"] = Json::parse(
            R"([{"id":"3","coupon_code":"PO10","percent_off":"10","expiry_date":"2027-01-31T23:59:00.000"}])");
        course["subscription_plans"] = Json::array();
        course["currency"] = "INR";
        course["contents"] = Json::array();
        list.push_back(std::move(course));
    }
    // Writes through the reference into the map, so the next call with this count returns at once.
    text = list.dump();
    return text;
}

QTemporaryDir& storeFolder() {
    // Made on the first call, when main opens the store, and removed as statics are destroyed
    // after main returns, by which time the store is closed.
    static QTemporaryDir dir;
    return dir;
}

// What the catalogue does with a list: read every course, write every course back and store
// the list (LocalRepo::setAllCourses).
void readWriteAndStoreCourses(benchmark::State& state) {
    // The text is built before the loop, so generating it is not timed.
    const std::string& text = listText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<app::AllCourseData> courses;
        for (const Json& course : Json::parse(text)) courses.push_back(app::AllCourseData::fromJson(course));
        app::LocalRepo::setAllCourses(courses);
    }
    // Counts the bytes of the input text, not of what is stored, so the throughput compares
    // directly with the anchor's.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The anchor: the same text parsed and dumped by the JSON library and stored as one value.
void plainParseDumpAndStore(benchmark::State& state) {
    const std::string& text = listText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The ordered JSON type keeps the keys in their original order, so the dump has the same
        // layout as the text it came from.
        const std::string dumped = Json::parse(text).dump();
        app::LocalRepo::sharedPreferences().setString(u"ALL_COURSES"_qs, QString::fromStdString(dumped));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The run names end in these counts, as in "readWriteAndStoreCourses/100", and main looks them up
// by that text. A count or function renamed here must be changed there too, or its ratio is not
// printed.
BENCHMARK(readWriteAndStoreCourses)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParseDumpAndStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The client pointed at the loopback sandbox that serves the catalogue.
struct LoopbackEnvironment : app::ApiEnvironment {
    // Empty until Catalogue has started its server; both base addresses return it, so either one
    // leads to the loopback.
    QString base;
    app::Security::Keys keys{"JKY40uvSwMFLZDe1", QByteArray::fromBase64("pU3KGCUwux1tEyze1iN7Lg==")};
    QString baseUrl() const override { return base; }
    QString baseUrlAlias() const override { return base; }
    QString currentLinkedCourseId() const override { return {}; }
    QString testPassApiBase() const override { return {}; }
    QString authKey() const override { return QStringLiteral("vlmrcls"); }
    std::int64_t appVersionCode() const override { return 231; }
    QString storedAuth() const override { return QStringLiteral("session-token"); }
    QString storedUserId() const override { return QStringLiteral("42"); }
    bool inReviewMode() const override { return false; }
    std::optional<ReviewCreds> reviewCreds() const override { return std::nullopt; }
    void storeReviewCreds(const ReviewCreds&) const override {}
    std::vector<std::pair<QString, QString>> reviewLoginFields() const override { return {}; }
    QString doubtServiceToken() const override { return {}; }
    QString doubtServicePackageId() const override { return {}; }
    // Hands out a reference to the member, which is valid only while this environment lives.
    const app::Security::Keys& signingKeys() const override { return keys; }
    std::int64_t nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

// Members are destroyed in reverse order, so the helper goes before the client it was built on,
// and the server goes last.
struct Catalogue {
    sandbox::SandboxServer server;
    std::shared_ptr<LoopbackEnvironment> env = std::make_shared<LoopbackEnvironment>();
    std::unique_ptr<app::MainNetworkClient> client;
    std::unique_ptr<app::NetworkHelper> helper;

    Catalogue() {
        Json courses = Json::parse(listText(1000));
        for (Json& course : courses) course["api_url"] = nullptr;  // no linked base to decipher
        server.addRoute(
            "GET", "get/courselist",
            sandbox::SandboxResponse::json({{"message", ""}, {"status", 200}, {"data", courses}}));
        // The route is in place before the server starts, and the base address is read only
        // afterwards, before the client is made.
        server.start();
        env->base = QString::fromStdString(server.baseUrl());
        client = std::make_unique<app::MainNetworkClient>(env);
        helper = std::make_unique<app::NetworkHelper>(*client);
    }
    static Catalogue& get() {
        // The first call builds the list and starts the server. It comes from
        // loadWatchingTheGuiThread ahead of its clock, so this setup never counts as a stall.
        static Catalogue catalogue;
        return catalogue;
    }
};

double longestStallMs[2] = {0, 0};  // from the server, from the store

// Loads the catalogue through its state machine while a 1 ms timer on the GUI thread notes the
// longest time between two of its ticks: the longest the GUI thread could not draw a frame.
double loadWatchingTheGuiThread(const app::PaidCoursesEvent& event) {
    auto bloc = std::make_shared<app::PaidCoursesBloc>(*Catalogue::get().helper);
    QElapsedTimer clock;
    clock.start();
    // Zero is the clock's own start, so the first gap also covers the time before the first tick.
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    // With ticks at 3 ms and then at 15 ms the gap is 12 ms: whatever ran between them kept the
    // event loop from coming round.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    // Ticking starts before the event is added, so work done inside add itself is measured too.
    ticks.start();
    bloc->add(event);
    auto waiting = [&] {
        const app::PaidCoursesState& now = bloc->state();
        return !std::holds_alternative<app::AllCoursesLoaded>(now) &&
               !std::holds_alternative<app::CourseError>(now);
    };
    // Ends at a loaded or failed state, or after 20 seconds, so a load that never settles cannot
    // hang the run.
    while (waiting() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (const auto* error = std::get_if<app::CourseError>(&bloc->state()))
        std::fprintf(stderr, "the catalogue did not load: %s\n", qPrintable(error->message));
    // Adds the stretch since the last tick. If the final step blocks from 40 ms to 65 ms and ends
    // the loop, no tick follows it, and without this line its 25 ms would be lost.
    longest = std::max(longest, clock.nsecsElapsed() - last);
    ticks.stop();
    return static_cast<double>(longest) / 1e6;
}

// A fresh store each time, so the list is written as on a first start.
void catalogueFromServer(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        app::LocalRepo::remove(app::LocalRepoKeys::allCourses);
        worst = std::max(worst, loadWatchingTheGuiThread(app::LoadAllCourses{}));
    }
    longestStallMs[0] = worst;
    state.counters["longest_gui_stall_ms"] = worst;
}

void catalogueFromStore(benchmark::State& state) {
    // Filled before the loop, so the result does not depend on what catalogueFromServer left in
    // the store, nor on whether it ran.
    app::LocalRepo::setAllCourses([] {
        std::vector<app::AllCourseData> courses;
        for (const Json& course : Json::parse(listText(1000)))
            courses.push_back(app::AllCourseData::fromJson(course));
        return courses;
    }());
    double worst = 0;
    for (auto _ : state) worst = std::max(worst, loadWatchingTheGuiThread(app::LoadAllCoursesCache{}));
    longestStallMs[1] = worst;
    state.counters["longest_gui_stall_ms"] = worst;
}

// Both loads run the same fixed number of times: a worst case tends to grow with the number of
// tries, so unequal counts would not compare.
BENCHMARK(catalogueFromServer)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(catalogueFromStore)->Iterations(5)->Unit(benchmark::kMillisecond);

using CatalogueRatioReporter = bench_support::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app::LocalRepo::openStore(storeFolder().filePath(u"prefs.sqlite"_qs));
    benchmark::Initialize(&argc, argv);
    CatalogueRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"100", "1000"}) {
        const auto ours = reporter.nsPerIteration.find(std::string("readWriteAndStoreCourses/") + count);
        const auto anchor = reporter.nsPerIteration.find(std::string("plainParseDumpAndStore/") + count);
        // A benchmark filter can leave either run out, and then the line for this count is
        // skipped.
        if (ours != reporter.nsPerIteration.end() && anchor != reporter.nsPerIteration.end() &&
            anchor->second > 0)
            std::printf("%s courses: read + write + store / plain parse + dump + store: %.2fx\n", count,
                        ours->second / anchor->second);
    }
    std::printf(
        "longest GUI-thread stall while 1000 courses load: %.1f ms from the server, %.1f ms from the "
        "store (a 60 Hz frame: 16.7 ms)\n",
        longestStallMs[0], longestStallMs[1]);
    benchmark::Shutdown();
    app::LocalRepo::closeStore();
    return 0;
}
