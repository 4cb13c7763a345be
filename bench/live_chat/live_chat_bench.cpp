// A live class chat whose students' node holds 5,000 messages.
//   Work per event: the chat machine over the in-memory database; one event is one new message
//   reaching its window: in "All Chats" a student's (the 30 students' and 30 admins' messages
//   merged and sorted), in "Self Chats" an admin's (the device's 100 messages and the admins'),
//   each until the machine's list shows it. The anchor parses the 30-message window's text alone.
//   Bytes per event: the students' 30-message window followed over the REST client and the
//   sandbox's event stream on loopback, counted by a relay between them, beside the window's and
//   the node's size.
//   The app's share of an event (the machine's handlers, from the snapshot to its new state) is
//   timed apart from the rest, which is the in-memory store's: the write, the query over the node
//   and the delivery.
// Prints each figure and its ratio (goals: under 16 ms per event; bytes near the window's size).
#include "app/blocs/live/live_chat_bloc.h"
#include "app/firebase/firebase_helper.h"
#include "app/storage/local_repo.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/rest_database.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Measures what one new chat message costs, in time and in bytes received. perEvent fills a
// MemoryStore, runs a LiveChatBloc over a TimedDatabase on it and writes messages one by one,
// waiting until the machine's list ends with each. BM_RestWindowBytes follows the students'
// messages through a RestDatabase instead, with CountingRelay between the client and the loopback
// server. The benchmarks leave their figures in the variables of this namespace, and main turns
// them into ratios after the run; a figure stays 0 if its benchmark did not run.
constexpr int kNodeMessages = 5000;
// Sets how many admin messages are seeded and how many messages the anchor parses. It is not
// passed to the app's code, so changing it does not change the window the app asks for.
constexpr int kWindow = 30;
constexpr int kLocalCopy = 100;
const QString kChat = QStringLiteral("bench-class");

double allChatsMs = 0;
double selfChatsMs = 0;
double allChatsAppMs = 0;
double selfChatsAppMs = 0;
double parseMs = 0;
double bytesPerEvent = 0;
// Both sizes are lengths of the JSON text as dumped, without any HTTP or stream framing.
std::size_t windowBytes = 0;
std::size_t nodeBytes = 0;

// Each item is a pair that begins with a string, so the JSON library builds an object from the
// list, and ordered_json keeps the fields in this order. User "-1" is named Teacher; "612" becomes
// "Student 612".
nlohmann::ordered_json message(std::int64_t postedAt, const std::string& user, const std::string& text) {
    return {{"postedAt", postedAt},
            {"userComment", text},
            {"userFlag", "0"},
            {"userId", user},
            {"userName", user == "-1" ? "Teacher" : "Student " + user},
            {"userTime", "9:15 AM"}};
}

// The zero padding makes text order equal to number order: 42 with "s" gives "s0000042", while
// unpadded "s10" would sort before "s9". Live messages use "t" and "b", which sort after the
// seeded "s" and "a".
std::string pushKey(const char* prefix, int i) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%07d", prefix, i);
    return key;
}

// The class: the chat on, privacy off, 30 admins' and 5,000 students' messages.
void seed(platform::MemoryStore& store, std::int64_t start) {
    const std::string chat = kChat.toStdString();
    store.set({"chat_switcher", chat}, true);
    store.set({"data", "live_chat_switcher", chat}, 0);
    // Admin messages lie 10 ms apart, from start to start + 290.
    for (int i = 0; i < kWindow; ++i)
        store.set({"adminMessages", chat, pushKey("a", i)},
                  message(start + i * 10, "-1", "Note " + std::to_string(i)));
    // Student messages lie 1 ms apart, so the last 30 run from start + 4970 to start + 4999, later
    // than the admins'. The senders are 50 users, 600 to 649, with 100 messages each; none is the
    // device's own user 501.
    for (int i = 0; i < kNodeMessages; ++i)
        store.set({"youtubedata", chat, pushKey("s", i)},
                  message(start + i, std::to_string(600 + i % 50), "Question " + std::to_string(i)));
}

// The id matches the sender of the local messages that perEvent saves.
app::SignInData student() {
    app::SignInData user;
    user.userid = "501";
    user.name = "Asha";
    return user;
}

// The in-memory database, timing the app's handlers of the events it delivers.
class TimedDatabase : public platform::InMemoryDatabase {
public:
    using InMemoryDatabase::InMemoryDatabase;
    // Wraps the handler so that each call adds its duration to m_handlerNs, then leaves the
    // listening to the base class. Only work done before the handler returns is counted, not what
    // it puts off to the event loop. The wrapper holds `this`, so the database must outlive its
    // subscriptions.
    platform::Subscription listen(platform::DatabasePath::Keys path, platform::QuerySpec spec, int eventMask,
                                  platform::DatabaseEventHandler onEvent,
                                  platform::DatabaseErrorHandler onError) override {
        auto timed = [this, onEvent = std::move(onEvent)](const platform::DatabaseEvent& event) {
            QElapsedTimer timer;
            timer.start();
            onEvent(event);
            m_handlerNs += timer.nsecsElapsed();
        };
        return InMemoryDatabase::listen(std::move(path), std::move(spec), eventMask, std::move(timed),
                                        std::move(onError));
    }
    qint64 handlerNs() const { return m_handlerNs; }

private:
    // Sum over all listeners since construction, the first load included; perEvent therefore works
    // with a difference.
    qint64 m_handlerNs = 0;
};

// Checks the condition before handling any event, so one that already holds costs nothing.
// processEvents does not wait for new events here, so the condition is polled without sleeping and
// the measured times gain no idle pauses.
template <typename Done>
void spinUntil(Done done, int limitMs = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Looks at the last message only, which is enough because each live message has its own text and
// the latest time. The empty check comes first, since back() on an empty list is undefined.
bool shows(const app::LiveChatBloc& chat, const std::string& text) {
    const auto& messages = chat.state().messages;
    return !messages.empty() && messages.back().userComment == text;
}

// appMs is part of ms, not an addition to it: the handlers run inside the timed loop, and main
// subtracts one from the other to get the rest.
struct PerEvent {
    double ms = 0;
    double appMs = 0;  // in the machine's handlers
};

// Milliseconds per event of `events` new messages reaching the machine's list.
PerEvent perEvent(bool allChats, int events) {
    auto store = std::make_shared<platform::MemoryStore>();
    TimedDatabase database(store);
    // Puts the seeded messages about 2 h 47 min in the past. The latest of them is at start + 4999
    // ms, so each live message, stamped with the current time, sorts to the end of the list, where
    // shows() looks.
    const std::int64_t start = QDateTime::currentMSecsSinceEpoch() - 10'000'000;
    seed(*store, start);
    std::vector<nlohmann::ordered_json> local;
    // Stamps 7 ms apart, up to start + 693, fall in between the admins' 10 ms steps, so the two
    // sets interleave when sorted by time.
    for (int i = 0; i < kLocalCopy; ++i)
        local.push_back(message(start + 7 * i, "501", "Mine " + std::to_string(i)));
    // Saved before the machine is built, so the copy is there whenever the machine reads it.
    app::LocalRepo::saveLocalChatMessages(kChat.toStdString(), local);

    auto chat = std::make_shared<app::LiveChatBloc>(app::LiveChatBloc::Options{kChat, {}, false, {}},
                                                    app::FirebaseHelper(database, database, student()));
    // For Self Chats no event is sent: that case measures the mode the machine starts in.
    if (allChats) chat->add(app::ChangeChatMode{QString::fromUtf8(app::kAllChats)});
    // Waits for the first load and the privacy setting, so that neither falls into the timed loop.
    spinUntil([&] { return chat->state().messagesArrived && !chat->state().privacyOn; });
    const std::string chatKey = kChat.toStdString();
    QElapsedTimer timer;
    timer.start();
    const qint64 handlerBefore = database.handlerNs();
    for (int i = 0; i < events; ++i) {
        const std::string text = "Live " + std::to_string(i);
        // Adding i keeps the stamps strictly rising even when two messages fall in the same
        // millisecond: at time T, messages 3 and 4 get T + 3 and T + 4.
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch() + i;
        if (allChats)
            store->set({"youtubedata", chatKey, pushKey("t", i)}, message(now, "700", text));
        else
            store->set({"adminMessages", chatKey, pushKey("b", i)}, message(now, "-1", text));
        // The next message is written only after this wait, so that events do not pile up and the
        // total divided by their number is the cost of one.
        spinUntil([&] { return shows(*chat, text); });
    }
    PerEvent result;
    // Nanoseconds to milliseconds, then per event: 400,000,000 ns over 200 events gives 2 ms.
    result.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / events;
    result.appMs = static_cast<double>(database.handlerNs() - handlerBefore) / 1e6 / events;
    // Closed while the database it listens to still exists.
    chat->close();
    return result;
}

// The single iteration covers 200 messages and also the seeding, so the library's own time column
// is not a time per event; the counters carry that.
void BM_AllChatsEvent(benchmark::State& state) {
    for (auto _ : state) {
        const PerEvent measured = perEvent(true, 200);
        allChatsMs = measured.ms;
        allChatsAppMs = measured.appMs;
    }
    state.counters["ms_per_event"] = allChatsMs;
    state.counters["app_ms_per_event"] = allChatsAppMs;
}

// Here the new messages come from the admin side, while the 5,000 student messages stay in the
// store.
void BM_SelfChatsEvent(benchmark::State& state) {
    for (auto _ : state) {
        const PerEvent measured = perEvent(false, 200);
        selfChatsMs = measured.ms;
        selfChatsAppMs = measured.appMs;
    }
    state.counters["ms_per_event"] = selfChatsMs;
    state.counters["app_ms_per_event"] = selfChatsAppMs;
}

// The anchor: the 30-message window's text parsed, nothing else.
void BM_ParseWindowSnapshot(benchmark::State& state) {
    nlohmann::ordered_json window = nlohmann::ordered_json::object();
    for (int i = 0; i < kWindow; ++i)
        window[pushKey("s", i)] = message(i, "600", "Question " + std::to_string(i));
    const std::string text = window.dump();
    // DoNotOptimize keeps the result in use, so the optimizer cannot drop the parse. The text
    // itself is built once, before the loop.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}

// Hands every connection on to the sandbox and counts the bytes that come back.
class CountingRelay {
public:
    // Listens on a free port chosen by the system, which port() then reports. The lambdas hold
    // `this`, so the relay must stay in place while its connections live.
    explicit CountingRelay(quint16 target) : m_target(target) {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* in = m_server.nextPendingConnection()) {
                // The outgoing socket is a child of the incoming one and is deleted with it.
                auto* out = new QTcpSocket(in);
                out->connectToHost(QHostAddress::LocalHost, m_target);
                // The other socket is given as context, so the connection ends when either of the
                // two is destroyed and the lambda never writes to a deleted one.
                QObject::connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
                QObject::connect(out, &QTcpSocket::readyRead, in, [this, in, out] {
                    const QByteArray bytes = out->readAll();
                    // Counts the raw bytes towards the client, HTTP headers and event framing
                    // included. Requests going the other way are not counted.
                    m_down += bytes.size();
                    in->write(bytes);
                });
                // A close on either side is passed to the other. disconnectFromHost first sends
                // what is still waiting to be written.
                QObject::connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
                QObject::connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
                // deleteLater, because the socket is still emitting its own signal at this point.
                QObject::connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    qint64 down() const { return m_down; }

private:
    QTcpServer m_server;
    quint16 m_target;
    qint64 m_down = 0;
};

void BM_RestWindowBytes(benchmark::State& state) {
    constexpr int kEvents = 50;
    auto store = std::make_shared<platform::MemoryStore>();
    // Fixed stamps suffice here: the seeded students end at 1,004,999 and the live messages begin
    // at 2,000,000, so they are the newest.
    seed(*store, 1'000'000);
    const std::string chatKey = kChat.toStdString();
    // Taken before any live message is added, so it is the size of the 5,000 seeded ones.
    nodeBytes = store->read({"youtubedata", chatKey}).dump().size();
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint endpoint(store);
    endpoint.mountOn(server);
    server.start();
    // The server has to be started first, since the relay takes its target port from the server's
    // address.
    CountingRelay relay(static_cast<quint16>(QUrl(QString::fromStdString(server.baseUrl())).port()));
    QNetworkAccessManager network;
    // The client is given the relay's port, not the server's; otherwise no byte would be counted.
    platform::RestDatabase database(QUrl(QStringLiteral("http://127.0.0.1:%1/rtdb/").arg(relay.port())),
                                    &network);
    app::FirebaseHelper helper(database, database, student());
    for (auto _ : state) {
        int events = 0;
        std::size_t lastWindow = 0;
        auto subscription = helper.getStudentsLiveComments(kChat, std::nullopt)
                                .onValue([&](const platform::DataSnapshot& window) {
                                    ++events;
                                    lastWindow = window.rawValue().dump().size();
                                });
        // The first callback brings the window as it stands. Reading the relay's count only
        // afterwards keeps connection set-up and this first load out of the result.
        spinUntil([&] { return events >= 1; });
        const qint64 before = relay.down();
        for (int i = 0; i < kEvents; ++i) {
            store->set({"youtubedata", chatKey, pushKey("t", i)},
                       message(2'000'000 + i, "700", "Live " + std::to_string(i)));
            // The first load was event 1, so live message 0 waits for a count of 2 and message 49
            // for 51.
            spinUntil([&] { return events >= 2 + i; });
        }
        bytesPerEvent = static_cast<double>(relay.down() - before) / kEvents;
        windowBytes = lastWindow;
        // The callback refers to `events` and `lastWindow`, so the subscription ends while both
        // still exist.
        subscription.reset();
    }
    state.counters["bytes_per_event"] = bytesPerEvent;
    server.stop();
}

// main looks this run up by its bare name and divides its microseconds by 1,000. Options such as
// Iterations or UseRealTime add a suffix to the name, and another unit would shift the figure, so
// either change must be matched in main.
BENCHMARK(BM_ParseWindowSnapshot)->Unit(benchmark::kMicrosecond);
// One iteration is enough because the repetition is inside perEvent. Real time is used so that
// waiting counts as well as processor time.
BENCHMARK(BM_AllChatsEvent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelfChatsEvent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RestWindowBytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench_support::useOffscreenQuietDefaults();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench_support::startFlavorAndStore(dir);
    benchmark::Initialize(&argc, argv);
    // Passed to the run so that the parse time can be read back afterwards; the other figures come
    // from the variables above.
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The table keeps each run in its own unit: microseconds for the parse.
    parseMs = reporter.nsPerIteration["BM_ParseWindowSnapshot"] / 1e3;
    // The parse time is the divisor of the ratios, so without that benchmark none of the timings
    // are printed.
    if (parseMs > 0) {
        std::printf(
            "per event: All Chats (30 + 30) %.3f ms, Self Chats (100 + 30) %.3f ms, parsing the 30-message "
            "window alone %.3f ms; ratios %.1f and %.1f (goal: under 16 ms per event)\n",
            allChatsMs, selfChatsMs, parseMs, allChatsMs / parseMs, selfChatsMs / parseMs);
        // With 2 ms per event and 0.5 ms of it in the handlers, this prints a share of 25.0% and a
        // rest of 1.5 ms. A time of 0 gives a share of 0 instead of a division by zero.
        std::printf(
            "the app's share per event (the machine's handlers): All Chats %.3f ms (%.1f%%), Self Chats "
            "%.3f ms (%.1f%%); ratios to parsing the window %.1f and %.1f; the rest is the in-memory "
            "store's (the write, the query over the node, the delivery): %.3f and %.3f ms\n",
            allChatsAppMs, allChatsMs > 0 ? 100 * allChatsAppMs / allChatsMs : 0.0, selfChatsAppMs,
            selfChatsMs > 0 ? 100 * selfChatsAppMs / selfChatsMs : 0.0, allChatsAppMs / parseMs,
            selfChatsAppMs / parseMs, allChatsMs - allChatsAppMs, selfChatsMs - selfChatsAppMs);
    }
    // BM_RestWindowBytes sets both sizes. A ratio to the window near 1 means that an event costs
    // about as many bytes as the whole window; 300 bytes against a window of 4,000 would print
    // 0.07.
    if (windowBytes > 0 && nodeBytes > 0) {
        std::printf(
            "bytes per event of the 30-message window: %.0f; the window %zu, the node %zu; per event / "
            "window "
            "%.2f, per event / node %.3f\n",
            bytesPerEvent, windowBytes, nodeBytes, bytesPerEvent / static_cast<double>(windowBytes),
            bytesPerEvent / static_cast<double>(nodeBytes));
    }
    return 0;
}
