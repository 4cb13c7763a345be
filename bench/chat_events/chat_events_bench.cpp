// A room screen on screen while 1,000 live messages arrive one after another: the clock runs from
// the first write to the painted frame after the last message is shown, per message, and apart
// for the first hundred and the last hundred. Beside it a QListView with rows of one height
// appends the same texts one at a time in the same window. The help chat scrolled back through
// 3,000 messages: the resident memory per message loaded, and what stays once the chat is left.
// Then a 5,000-comment thread loaded whole through its machine, and decoding those bytes into
// comments beside parsing them.
#include <QApplication>
#include <QFile>
#include <malloc.h>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/comments/comment_blocs.h"
#include "app/blocs/comments/comment_records.h"
#include "app/firebase/firebase_helper.h"
#include "app/models/sign_in_data.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/chat/group_chat_screens.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"
#include "bench/support/ratio_reporter.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::PaintWatch;

// The event loop as the app runs it, until `done`: besides the events, what was let go with
// deleteLater is deleted between two passes (a loop of processEvents alone never deletes it).
template <typename Done>
bool spinUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // The qualified name reaches the shared helper; this wrapper only puts the deletion pass in
    // front of each check.
    return bench_support::spinUntil(
        [&] {
            // Runs before the condition is asked, so done() sees the state after those objects are
            // gone and must not use a pointer to one of them.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        timeout);
}

constexpr int kLive = 1000;
// Must stay below kLive, or SpanClock never reaches the message that ends the first span.
constexpr int kSpan = 100;  // the first and the last messages timed apart
constexpr int kHelpMessages = 3000;
constexpr int kComments = 5000;
constexpr std::int64_t kFirst = 1'766'200'000'000;

std::string text(int i) { return "Message " + std::to_string(i) + ": is 20% then 10% the same as 32%?"; }

// Odd messages carry "42", the id student() signs in with, so the chat holds the student's own
// messages and another person's in turn. The posted times rise with the index.
nlohmann::json roomMessage(int i) {
    return {{"userId", i % 2 ? "42" : "9"},
            {"userName", i % 2 ? "Asha" : "Ravi"},
            {"userComment", text(i)},
            {"postedAt", kFirst + static_cast<std::int64_t>(i) * 1000}};
}

// Adding 100000 keeps every number six digits long for the counts used here, so the keys sort as
// text in the order of the messages: "100009" comes before "100010", where a bare "9" would come
// after "10".
std::string pushKey(int i) { return "-Key" + std::to_string(100000 + i); }

app::SignInData student() {
    return app::SignInData::fromJson({{"userid", "42"},
                                      {"token", "t"},
                                      {"email", "a@b.c"},
                                      {"phone", "98765"},
                                      {"name", "Asha"},
                                      {"username", "asha"},
                                      {"app_category", "1"},
                                      {"is_tester", false}});
}

// Set by main before the benchmarks run; every page is shown as a child of this one widget, so the
// room and the list view get the same size.
QWidget* window = nullptr;

// Milliseconds per message of the first and the last kSpan messages, by benchmark.
std::map<std::string, std::pair<double, double>> spans;

struct SpanClock {
    Clock::time_point start = Clock::now();
    Clock::time_point firstEnd, lastStart;
    // Called before message i is written. At 100 the messages 0 to 99 are finished, which closes
    // the first span; at 900 the last hundred are about to begin.
    void at(int i) {
        if (i == kSpan) firstEnd = Clock::now();
        if (i == kLive - kSpan) lastStart = Clock::now();
    }
    // Called after the final paint, so the last span includes that paint and the first does not.
    // Each iteration overwrites the entry, which leaves the figures of the last one.
    void done(const char* name) {
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count() / kSpan;
        };
        spans[name] = {ms(firstEnd - start), ms(Clock::now() - lastStart)};
    }
};

// Reads the process's resident size from Linux's /proc. A line such as "VmRSS:   12345 kB" loses
// its first six characters and its spaces, and the first word left is 12345. Gives 0 if the file
// cannot be opened or has no such line.
double residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble();
    return 0;
}

void show(QWidget* page) {
    // Giving a widget a new parent hides it, so show() has to come after this.
    page->setParent(window);
    page->resize(window->size());
    page->show();
}

void BM_RoomScreenLiveMessages(benchmark::State& state) {
    for (auto _ : state) {
        // A store for each iteration, so every room starts empty and the expected message count
        // starts from 1.
        auto store = std::make_shared<platform::MemoryStore>();
        platform::InMemoryDatabase database(store);
        app::FirebaseHelper helper(database, database, student());
        app::GroupChatScreen::Params params;
        params.roomId = QStringLiteral("r1");
        params.room.roomId = "r1";
        params.roomName = QStringLiteral("Doubts");
        auto* screen = new app::GroupChatScreen(params, helper);
        show(screen);
        // Nothing is written until the room listens, so all the messages arrive live and the
        // screen's opening stays outside the clock.
        if (!spinUntil([&] { return screen->bloc()->state().listening; })) {
            state.SkipWithError("the room never listened");
            // The window would keep the screen as its child after the helper and the database here
            // are gone, so every way out of the loop deletes it first.
            delete screen;
            break;
        }
        app::ChatMessageList* list = screen->list();
        const auto start = Clock::now();
        SpanClock clock;
        bool arrived = true;
        for (int i = 0; i < kLive && arrived; ++i) {
            clock.at(i);
            store->set(platform::DatabasePath::parse("data/CourseRoomChat/r1/" + pushKey(i)), roomMessage(i));
            // Waits for each message before writing the next, so the screen cannot take several in
            // one update and make the cost per message look smaller.
            arrived = spinUntil([&] { return list->messageCount() == static_cast<std::size_t>(i + 1); });
        }
        if (!arrived) {
            state.SkipWithError("a live message was never shown");
            delete screen;
            break;
        }
        // The newest bubble itself: the viewport behind the list's column (an opaque child that
        // covers it once the messages fill it) gets no paint event of its own.
        PaintWatch painted(list->bubbles().back());
        // Asks for a new paint, since the bubble may already have been painted before the watch
        // was put on it, and the wait below would then see nothing.
        list->bubbles().back()->update();
        if (!spinUntil([&] { return painted.painted; })) {
            state.SkipWithError("the newest message was never painted");
            delete screen;
            break;
        }
        clock.done("room");
        // Divided by the number of messages, so the reported time is per message: 2 s for the
        // 1,000 gives 2 ms.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / kLive);
        delete screen;
    }
}

void BM_ListViewAppend(benchmark::State& state) {
    for (auto _ : state) {
        auto* view = new QListView;
        // Rows of one height, as a chat list can take them: the view lays out no row on an append.
        view->setUniformItemSizes(true);
        // The view is the model's parent, so deleting the view frees both.
        auto* model = new QStringListModel(view);
        view->setModel(model);
        show(view);
        // The condition is never true, so this runs the event loop for 5 ms and lets the first
        // show and layout finish before the clock starts.
        spinUntil([] { return false; }, std::chrono::milliseconds(5));
        const auto start = Clock::now();
        SpanClock clock;
        for (int i = 0; i < kLive; ++i) {
            clock.at(i);
            const int row = model->rowCount();
            // An append takes two steps in this model: an empty row, then its text.
            model->insertRows(row, 1);
            model->setData(model->index(row), QString::fromStdString(text(i)));
            // Keeps the newest row in view, so that each append has something new to draw.
            view->scrollToBottom();
            QCoreApplication::processEvents();
        }
        // Ends on a painted frame as the room does, so both clocks cover the same stretch.
        PaintWatch painted(view->viewport());
        view->viewport()->update();
        spinUntil([&] { return painted.painted; });
        clock.done("list view");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / kLive);
        delete view;
    }
}

double helpBeforeKiB = 0, helpLoadedKiB = 0, helpLeftKiB = 0, helpTrimmedKiB = 0;
// Stays 0 if the help chat benchmark does not run, and main then leaves its line out.
std::size_t helpLoaded = 0;

// The help chat of a student with kHelpMessages messages, opened and read back to its first
// message page by page, then left.
void BM_HelpChatScrolledBack(benchmark::State& state) {
    auto store = std::make_shared<platform::MemoryStore>();
    nlohmann::json chats = nlohmann::json::object();
    for (int i = 0; i < kHelpMessages; ++i) chats[pushKey(i)] = roomMessage(i);
    // The path holds the id student() signs in with, which makes this the student's own chat.
    store->set(platform::DatabasePath::parse(std::string("helpChats/42/chats")), chats);
    platform::InMemoryDatabase database(store);
    app::FirebaseHelper helper(database, database, student());
    // Returns once the chat listens and shows at least one message, or when the wait runs out. The
    // caller owns the screen and hands it to leave.
    const auto open = [&] {
        auto* screen = new app::ChatScreen(false, helper);
        show(screen);
        spinUntil([&] { return screen->bloc()->state().listening && screen->list()->messageCount() > 0; });
        return screen;
    };
    // Deletes the screen, then whatever that left to deleteLater, then runs the event loop for 200
    // ms, so that late releases are over before the memory is read again.
    const auto leave = [](app::ChatScreen* screen) {
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        spinUntil([] { return false; }, std::chrono::milliseconds(200));
    };
    // A first visit loads what any chat needs (fonts, styles, code): the figures are the messages'.
    leave(open());
    for (auto _ : state) {
        // Read again in each iteration, after the warm-up visit, so the growth is that of one
        // visit.
        helpBeforeKiB = residentKiB();
        const auto start = Clock::now();
        app::ChatScreen* screen = open();
        app::ChatMessageList* list = screen->list();
        while (!screen->bloc()->state().startReached) {
            // Noted before the scroll, since the wait below tells a new page by the count going
            // above it. Reaching the start also ends the wait, for a last step that adds no
            // message. A wait that times out ends the reading, and the figures then cover the
            // messages loaded so far.
            const std::size_t shown = list->messageCount();
            list->scrollToOldest();
            if (!spinUntil(
                    [&] { return list->messageCount() > shown || screen->bloc()->state().startReached; }))
                break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The count and the loaded size are both taken while the screen still exists; leave
        // deletes the list.
        helpLoaded = list->messageCount();
        helpLoadedKiB = residentKiB();
        leave(screen);
        helpLeftKiB = residentKiB();
        // What of it is free memory the allocator keeps for the next allocations.
        malloc_trim(0);
        // The drop from the figure before it is memory that was already free inside the allocator;
        // what remains above the starting size is still held.
        helpTrimmedKiB = residentKiB();
    }
    state.counters["messages"] = static_cast<double>(helpLoaded);
}

nlohmann::json thread() {
    nlohmann::json all = nlohmann::json::object();
    for (int i = 0; i < kComments; ++i) {
        nlohmann::json comment = {{"userComment", text(i)},
                                  {"postedAt", kFirst + static_cast<std::int64_t>(i) * 1000},
                                  {"userId", "7"},
                                  {"userName", "Ravi Kumar"}};
        // One comment in ten carries a single reply, 500 in all. Replies sit inside their comment,
        // so the thread still counts 5,000 comments.
        if (i % 10 == 0)
            comment["replies"] = nlohmann::json::array({nlohmann::json{{"userComment", "an answer"},
                                                                       {"postedAt", kFirst},
                                                                       {"userId", "-1"},
                                                                       {"userName", "Admin"}}});
        all[pushKey(i)] = std::move(comment);
    }
    return all;
}

void BM_ThreadLoadAll(benchmark::State& state) {
    // The thread is built and stored once, outside the clock; each iteration loads it through a
    // new bloc.
    auto store = std::make_shared<platform::MemoryStore>();
    store->set(platform::DatabasePath::parse(std::string("recordedComments/v1")), thread());
    platform::InMemoryDatabase database(store);
    app::FirebaseHelper helper(database, database, student());
    for (auto _ : state) {
        const auto start = Clock::now();
        auto bloc = std::make_shared<app::CommonCommentsBloc>(app::CommentThreads(helper));
        bloc->add(app::comments::LoadComments{QStringLiteral("v1"), false, true, false});
        // Being in the loaded state is not enough: the wait goes on until that state holds all the
        // comments, so a partial list does not stop the clock.
        const bool loaded = spinUntil([&] {
            const auto* done = std::get_if<app::comments::CommonCommentsLoaded>(&bloc->state());
            return done && done->comments.size() == static_cast<std::size_t>(kComments);
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Comes after the time is set, so closing is not measured, and before the check, so the
        // bloc is closed on failure too.
        bloc->close();
        if (!loaded) {
            state.SkipWithError("the thread never loaded whole");
            break;
        }
    }
}

void BM_ThreadDecode(benchmark::State& state) {
    const std::string bytes = thread().dump();
    for (auto _ : state) {
        // Parsing is inside the timed loop on purpose: over BM_ThreadParseAlone's time, the ratio
        // shows what decoding adds. 30 ms against 20 ms gives 1.50, half as much again as the
        // parse.
        const nlohmann::json parsed = nlohmann::json::parse(bytes);
        std::vector<app::CommonCommentData> comments;
        comments.reserve(parsed.size());
        // An explicit iterator, because the key is needed beside the value. A record that yields
        // no comment is left out of the list.
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            if (auto comment = app::CommonCommentData::fromFirebase(it.key(), it.value()))
                comments.push_back(std::move(*comment));
        // Makes the result count as used, so the compiler cannot drop the work that built it.
        benchmark::DoNotOptimize(comments.data());
    }
}

void BM_ThreadParseAlone(benchmark::State& state) {
    const std::string bytes = thread().dump();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
}

// The fixed iteration count and the manual time become part of the run's name, such as
// "BM_RoomScreenLiveMessages/iterations:2/manual_time". Main looks the figures up by these full
// names, so a change here needs the same change there.
BENCHMARK(BM_RoomScreenLiveMessages)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewAppend)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelpChatScrolledBack)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadLoadAll)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadDecode)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadParseAlone)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication, which picks its platform while it is being constructed.
    bench_support::useOffscreenQuietDefaults();
    QTemporaryDir dir;
    QApplication application(argc, argv);
    bench_support::startFlavorAndStore(dir);
    QWidget host;
    host.resize(390, 844);
    host.show();
    // Must be set before the benchmarks run, since show() puts each page into it.
    window = &host;

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The reporter keeps each time in the benchmark's unit, milliseconds here.
    const double room = reporter.nsPerIteration["BM_RoomScreenLiveMessages/iterations:2/manual_time"];
    // A lookup with [] gives 0 for a name that did not run, so the checks for more than 0 below
    // leave out the lines of filtered benchmarks and keep the divisions from having a zero
    // divisor.
    const double list = reporter.nsPerIteration["BM_ListViewAppend/iterations:2/manual_time"];
    const double load = reporter.nsPerIteration["BM_ThreadLoadAll/iterations:10/manual_time"];
    const double decode = reporter.nsPerIteration["BM_ThreadDecode/iterations:10"];
    const double parse = reporter.nsPerIteration["BM_ThreadParseAlone/iterations:10"];
    if (room > 0 && list > 0)
        std::printf(
            "room screen / list view, per live message: %.2f (%.3f ms / %.3f ms; goal: 1.5 or less)\n",
            room / list, room, list);
    // Both entries must exist: [] would quietly add a missing one as zeros, and the ratios would
    // divide by them.
    if (spans.count("room") && spans.count("list view")) {
        const auto [roomFirst, roomLast] = spans["room"];
        const auto [listFirst, listLast] = spans["list view"];
        std::printf(
            "per live message, messages 1-%d: room %.3f ms, list view %.3f ms (%.2f); messages %d-%d: room "
            "%.3f ms, list view %.3f ms (%.2f); the room's last / first: %.2f\n",
            kSpan, roomFirst, listFirst, roomFirst / listFirst, kLive - kSpan + 1, kLive, roomLast, listLast,
            roomLast / listLast, roomLast / roomFirst);
    }
    // The cost per message is the growth over the count: 30,000 KiB more after loading 3,000
    // messages is 10.0 KiB each, just within the goal.
    if (helpLoaded > 0)
        std::printf(
            "help chat read back through %zu messages: resident memory %.0f KiB before, %.0f KiB loaded "
            "(%.1f KiB "
            "per message; goal: 10 or less), %.0f KiB after leaving it (%.0f KiB more than before; %.0f KiB "
            "once "
            "the allocator gives back the free memory it keeps)\n",
            helpLoaded, helpBeforeKiB, helpLoadedKiB,
            (helpLoadedKiB - helpBeforeKiB) / static_cast<double>(helpLoaded), helpLeftKiB,
            helpLeftKiB - helpBeforeKiB, helpTrimmedKiB - helpBeforeKiB);
    if (decode > 0 && parse > 0)
        std::printf("%d comments decoded / parsed alone: %.2f (%.2f ms / %.2f ms)\n", kComments,
                    decode / parse, decode, parse);
    if (load > 0)
        std::printf("%d comments loaded whole through the machine: %.2f ms (goal under 50 ms: %s)\n",
                    kComments, load, load < 50.0 ? "met" : "missed");
    // Closed before main returns, because the temporary folder is removed on the way out.
    app::LocalRepo::closeStore();
    return 0;
}
