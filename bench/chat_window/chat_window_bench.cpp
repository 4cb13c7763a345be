// The help chat's live window is the last 100 messages, delivered whole on every change: each
// event decodes the window, leaves out what is held and keeps the list sorted. That is measured
// beside parsing the same snapshot's bytes alone. A course room follows its messages one by one:
// after 1,000 live messages, each new one is timed from the write to the machine's new state,
// with the bytes it carries.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/chat/chat_message_window.h"
#include "app/blocs/chat/group_chat_bloc.h"
#include "app/firebase/firebase_helper.h"
#include "app/models/sign_in_data.h"
#include "bench/support/paint_watch.h"
#include "bench/support/ratio_reporter.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindow = 100;
constexpr int kEvents = 1000;  // window events (and live room messages before the timed ones)
constexpr std::int64_t kFirst = 1'766'200'000'000;

nlohmann::json chatMessage(int i) {
    return {{"userId", i % 3 ? "42" : "-1"},
            {"userName", i % 3 ? "Asha" : "Admin"},
            {"userComment", "Message " + std::to_string(i) + ": is 20% then 10% the same as 32%?"},
            {"userFlag", "0"},
            {"readStatus", "0"},
            {"postedAt", kFirst + static_cast<std::int64_t>(i) * 1000}};
}

std::string pushKey(int i) { return "-Key" + std::to_string(100000 + i); }

// The window after message `last`: the 100 messages up to it.
nlohmann::json window(int last) {
    nlohmann::json children = nlohmann::json::object();
    for (int i = last - kWindow + 1; i <= last; ++i) children[pushKey(i)] = chatMessage(i);
    return children;
}

std::vector<std::string> windowBytes() {
    std::vector<std::string> out;
    for (int e = 0; e < kEvents; ++e) out.push_back(window(kWindow - 1 + e).dump());
    return out;
}

// Each event the window moves on by one message; the snapshot the layer hands over is parsed
// from the wire first, as it is when it arrives.
void BM_HelpChatWindowEvent(benchmark::State& state) {
    const std::vector<std::string> events = windowBytes();
    std::size_t bytes = 0;
    for (auto _ : state) {
        app::ChatMessageWindow held;
        for (const std::string& event : events) {
            const platform::DataSnapshot snapshot(QStringLiteral("chats"), nlohmann::json::parse(event));
            benchmark::DoNotOptimize(held.merge(app::FirebaseHelper::readChatMessages(snapshot)));
            bytes += event.size();
        }
        if (held.size() != static_cast<std::size_t>(kWindow + kEvents - 1)) {
            state.SkipWithError("the window lost or doubled messages");
            break;
        }
    }
    state.counters["bytes_per_event"] = benchmark::Counter(static_cast<double>(events.front().size()));
    benchmark::DoNotOptimize(bytes);
}

void BM_ParseWindowAlone(benchmark::State& state) {
    const std::vector<std::string> events = windowBytes();
    for (auto _ : state)
        for (const std::string& event : events) benchmark::DoNotOptimize(nlohmann::json::parse(event));
}

struct Room {
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase database{store};
    app::FirebaseHelper helper{database, database,
                               app::SignInData::fromJson({{"userid", "42"},
                                                          {"token", "t"},
                                                          {"email", "a@b.c"},
                                                          {"phone", "98765"},
                                                          {"name", "Asha"},
                                                          {"username", "asha"},
                                                          {"app_category", "1"},
                                                          {"is_tester", false}})};
    std::shared_ptr<app::GroupChatBloc> bloc;
    int written = 0;

    Room() {
        nlohmann::json first = nlohmann::json::object();
        for (int i = 0; i < 20; ++i) first[pushKey(i)] = chatMessage(i);
        store->set(platform::DatabasePath::parse(std::string("data/CourseRoomChat/r1")), first);
        written = 20;
        bloc = std::make_shared<app::GroupChatBloc>(false, QStringLiteral("r1"), helper);
        bench_support::spinUntil([&] { return bloc->state().listening; });
    }
    ~Room() { bloc->close(); }
    // One live message, until the machine holds it.
    bool send() {
        const int i = written++;
        store->set(platform::DatabasePath::parse("data/CourseRoomChat/r1/" + pushKey(i)), chatMessage(i));
        return bench_support::spinUntil(
            [&] { return bloc->state().messageCount() == static_cast<std::size_t>(written); });
    }
};

void BM_RoomLiveMessageAfterThousand(benchmark::State& state) {
    Room room;
    for (int i = 0; i < kEvents; ++i)
        if (!room.send()) {
            state.SkipWithError("a live message never reached the room");
            return;
        }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!room.send()) {
            state.SkipWithError("a live message never reached the room");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["bytes_per_event"] =
        benchmark::Counter(static_cast<double>(chatMessage(room.written).dump().size()));
}

BENCHMARK(BM_HelpChatWindowEvent)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWindowAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomLiveMessageAfterThousand)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double window = reporter.nsPerIteration["BM_HelpChatWindowEvent/iterations:3"];
    const double parse = reporter.nsPerIteration["BM_ParseWindowAlone/iterations:3"];
    const double room = reporter.nsPerIteration["BM_RoomLiveMessageAfterThousand/iterations:200/manual_time"];
    // The reporter keeps each time in the benchmark's unit, milliseconds here.
    if (window > 0 && parse > 0)
        std::printf(
            "window event (decode, dedupe, sort) / parsing it alone: %.2f (%.4f ms / %.4f ms per event)\n",
            window / parse, window / kEvents, parse / kEvents);
    if (room > 0)
        std::printf("room event after %d live messages: %.3f ms (goal: under 16 ms): %s\n", kEvents, room,
                    room < 16.0 ? "met" : "missed");
    return 0;
}
