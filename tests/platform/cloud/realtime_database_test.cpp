/*
 * Runs one set of tests over both backends, in memory and REST, so the two are held to the same
 * reads, queries, events, transactions and on-disconnect writes. Tests act through `ref()`, the
 * client under test, and through `seed()` and `stored()`, which go straight to the shared store
 * and so serve as a second writer and an independent check. Events collect in a `Recorder` that
 * `take()` empties, so each expectation covers only what came since the last one. The path test at
 * the end needs no backend and uses an in-memory database of its own.
 */
#include "database_backend.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/server_value.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::await;
using testing_support::spin;
using testing_support::waitUntil;
using ojson = nlohmann::ordered_json;

namespace {

// Events as short lines: "added k {...} after p", "value {...}".
struct Recorder {
    std::vector<std::string> lines;

    // The returned handler keeps a pointer to this recorder, so the recorder must outlive the
    // subscription; the tests declare it first for that reason.
    DatabaseEventHandler handler() {
        return [this](const DatabaseEvent& event) {
            static const std::map<DatabaseEventType, std::string> names = {
                {DatabaseEventType::Value, "value"},
                {DatabaseEventType::ChildAdded, "added"},
                {DatabaseEventType::ChildChanged, "changed"},
                {DatabaseEventType::ChildRemoved, "removed"}};
            std::string line = names.at(event.type);
            if (event.type != DatabaseEventType::Value) line += " " + event.snapshot.key().toStdString();
            line += " " + event.snapshot.value().dump();
            // Unset for the first child in order and for removals: "removed m5" has no "after"
            // even though m4 stood before it.
            if (event.previousChildKey) line += " after " + event.previousChildKey->toStdString();
            lines.push_back(line);
        };
    }
    // Waits for `count` lines, then a little longer to catch any extra one.
    std::vector<std::string> take(size_t count) {
        // The result is ignored on purpose: after a timeout the lines so far are returned, and the
        // caller's comparison shows what is missing. With a count of 0 this passes at once, and
        // only the short spin below checks that nothing comes.
        waitUntil([&] { return lines.size() >= count; }, std::chrono::seconds(5));
        spin(std::chrono::milliseconds(60));
        return std::exchange(lines, {});
    }
};

// Event types are bit flags, so a listener's choice of events is their union.
constexpr int kAll =
    static_cast<int>(DatabaseEventType::Value) | static_cast<int>(DatabaseEventType::ChildAdded) |
    static_cast<int>(DatabaseEventType::ChildChanged) | static_cast<int>(DatabaseEventType::ChildRemoved);
constexpr int kChildren = kAll & ~static_cast<int>(DatabaseEventType::Value);

class RealtimeDatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    RealtimeDatabaseTest() : backend(GetParam()) {}

    DatabaseReference ref(const QString& path) { return backend.db().ref(path); }
    // Writes past the client, so under REST the client learns of the change only through its event
    // stream.
    void seed(const std::string& path, const nlohmann::json& value) {
        backend.store().set(DatabasePath::parse(path), value);
    }
    nlohmann::json stored(const std::string& path) { return backend.store().read(DatabasePath::parse(path)); }

    // Chat-like messages: key -> postedAt.
    void seedMessages() {
        // By postedAt the order is m2, m3, m1, m4, unlike the key order, so a query that ignored
        // its ordering would be caught.
        seed("chat", {{"m1", {{"postedAt", 30}, {"text", "c"}}},
                      {"m2", {{"postedAt", 10}, {"text", "a"}}},
                      {"m3", {{"postedAt", 20}, {"text", "b"}}},
                      {"m4", {{"postedAt", 40}, {"text", "d"}}}});
    }

    DatabaseBackend backend;
};

TEST_P(RealtimeDatabaseTest, WritesReachTheStoreAndReadBack) {
    await(ref("a/b").set(ojson{{"x", 1}, {"y", "two"}}));
    EXPECT_EQ(stored("a/b"), nlohmann::json({{"x", 1}, {"y", "two"}}));

    // A key with a slash is a path: only x under b is replaced and y stays, where a plain "b" key
    // would replace the whole node.
    await(ref("a").update(ojson{{"b/x", 5}, {"c", true}}));
    EXPECT_EQ(stored("a"), nlohmann::json({{"b", {{"x", 5}, {"y", "two"}}}, {"c", true}}));

    await(ref("a/b/y").remove());
    // A null in an update deletes that child.
    await(ref("a").update(ojson{{"c", nullptr}}));
    EXPECT_EQ(stored("a"), nlohmann::json({{"b", {{"x", 5}}}}));

    DataSnapshot snapshot = await(ref("a/b/x").get());
    EXPECT_TRUE(snapshot.exists());
    EXPECT_EQ(snapshot.key(), "x");
    EXPECT_EQ(snapshot.text(), "5");
    EXPECT_FALSE(await(ref("nothing/here").get()).exists());

    // Setting an object with only nulls removes the node, and its empty parent with it.
    await(ref("a/b").set(ojson{{"x", nullptr}}));
    EXPECT_TRUE(stored("a").is_null());
}

TEST_P(RealtimeDatabaseTest, PushedKeysSortInCreationOrder) {
    std::vector<QString> keys;
    for (int i = 0; i < 5; ++i) {
        auto child = ref("list").push();
        keys.push_back(child.key());
        await(child.set(i));
    }
    DataSnapshot list = await(ref("list").get());
    std::vector<QString> read;
    // Children come back in key order, so equality with `keys` means that a later push gets a
    // greater key, even if two pushes fall within the same millisecond.
    for (const auto& child : list.children()) read.push_back(child.key());
    EXPECT_EQ(read, keys);
    EXPECT_EQ(keys.front().size(), 20);
}

TEST_P(RealtimeDatabaseTest, ServerValuesAreResolvedByTheDatabase) {
    backend.store().setClock([] { return qint64(1700000000123); });
    await(ref("post").set(
        ojson{{"postedAt", ServerValue::timestamp()}, {"likes", ServerValue::increment(int64_t(1))}}));
    // An increment on the absent `likes` counted from zero and gave 1; this one makes it 3, and
    // the update below takes it back to 2.
    await(ref("post/likes").set(ServerValue::increment(int64_t(2))));
    await(ref("post").update(ojson{{"likes", ServerValue::increment(int64_t(-1))}}));
    EXPECT_EQ(stored("post"), nlohmann::json({{"postedAt", 1700000000123}, {"likes", 2}}));
}

// One query and the child keys it must give; `build` gets the root reference and picks the node
// itself.
struct QueryCase {
    std::string name;
    std::function<DatabaseQuery(DatabaseReference)> build;
    std::vector<std::string> keys;  // in the order the snapshot gives them
};

TEST_P(RealtimeDatabaseTest, OneTimeQueriesSelectAndOrder) {
    seedMessages();
    // bob and dan tie at 3, so their order has to come from the key.
    seed("scores", {{"ann", 7}, {"bob", 3}, {"cid", 9}, {"dan", 3}});
    // Integer keys sort as numbers and ahead of the others: 1, 9, 10, a. Plain string order would
    // put 10 before 9.
    seed("numbered", {{"10", "x"}, {"9", "y"}, {"a", "z"}, {"1", "w"}});
    // Ranges apply before limits. For "end at minus one, last two", endAt(39) leaves 10, 20 and
    // 30, and the last two of those are m3 and m1; limiting first would have left m1 alone.
    std::vector<QueryCase> cases = {
        {"whole node by key",
         [](auto r) { return DatabaseQuery(r.child("chat")); },
         {"m1", "m2", "m3", "m4"}},
        {"by child",
         [](auto r) { return r.child("chat").orderByChild("postedAt"); },
         {"m2", "m3", "m1", "m4"}},
        {"last two by child",
         [](auto r) { return r.child("chat").orderByChild("postedAt").limitToLast(2); },
         {"m1", "m4"}},
        {"first one by child",
         [](auto r) { return r.child("chat").orderByChild("postedAt").limitToFirst(1); },
         {"m2"}},
        {"start at",
         [](auto r) { return r.child("chat").orderByChild("postedAt").startAt(20); },
         {"m3", "m1", "m4"}},
        {"end at minus one, last two",
         [](auto r) { return r.child("chat").orderByChild("postedAt").endAt(39).limitToLast(2); },
         {"m3", "m1"}},
        {"start and end",
         [](auto r) { return r.child("chat").orderByChild("postedAt").startAt(15).endAt(35); },
         {"m3", "m1"}},
        {"equal to", [](auto r) { return r.child("chat").orderByChild("text").equalTo("b"); }, {"m3"}},
        {"by value, ties by key",
         [](auto r) { return r.child("scores").orderByValue(); },
         {"bob", "dan", "ann", "cid"}},
        {"top two scores",
         [](auto r) { return r.child("scores").orderByValue().limitToLast(2); },
         {"ann", "cid"}},
        {"integer keys first",
         [](auto r) { return r.child("numbered").orderByKey(); },
         {"1", "9", "10", "a"}},
        {"key range",
         [](auto r) { return r.child("chat").orderByKey().startAt("m2").endAt("m3"); },
         {"m2", "m3"}},
        {"nothing in range",
         [](auto r) { return r.child("chat").orderByChild("postedAt").startAt(100); },
         {}},
    };
    for (const auto& c : cases) {
        DataSnapshot snapshot = await(c.build(ref("")).get());
        std::vector<std::string> keys;
        for (const auto& child : snapshot.children()) keys.push_back(child.key().toStdString());
        EXPECT_EQ(keys, c.keys) << c.name;
        // The ordered value keeps the same order for readers of records.
        if (snapshot.exists()) {
            // An empty result has a null value with no keys to compare, hence the guard above.
            ojson value = snapshot.value();
            std::vector<std::string> valueKeys;
            for (auto it = value.begin(); it != value.end(); ++it) valueKeys.push_back(it.key());
            EXPECT_EQ(valueKeys, c.keys) << c.name;
        }
    }
}

TEST_P(RealtimeDatabaseTest, ValueStreamSeesTheDataThenEveryLaterWrite) {
    Recorder recorder;
    auto subscription = ref("flag").onValue(
        [&](const DataSnapshot& s) { recorder.lines.push_back("value " + s.rawValue().dump()); });
    // A listener on an absent node is still called once, with null, so callers can tell "no data"
    // from "not loaded yet".
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"value null"}));

    seed("flag", "1");
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"value \"1\""}));
    await(ref("flag").set("2"));
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"value \"2\""}));
    seed("", {{"flag", "3"}, {"other", 1}});  // a write above the location
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"value \"3\""}));
    seed("other", 2);  // beside it: nothing
    EXPECT_EQ(recorder.take(0), std::vector<std::string>());
    await(ref("flag").remove());
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"value null"}));

    subscription.reset();
    seed("flag", "4");
    EXPECT_EQ(recorder.take(0), std::vector<std::string>());
}

TEST_P(RealtimeDatabaseTest, ChildStreamsReportAddedChangedAndRemoved) {
    seed("room", {{"a", 1}});
    Recorder recorder;
    auto subscription = ref("room").listen(kAll, recorder.handler());
    // For one change the child events come before the value event.
    EXPECT_EQ(recorder.take(2), std::vector<std::string>({"added a 1", "value {\"a\":1}"}));

    seed("room/b", 2);
    EXPECT_EQ(recorder.take(2), std::vector<std::string>({"added b 2 after a", "value {\"a\":1,\"b\":2}"}));
    await(ref("room/a").set(5));
    EXPECT_EQ(recorder.take(2), std::vector<std::string>({"changed a 5", "value {\"a\":5,\"b\":2}"}));
    await(ref("room/a").set(5));  // the same value again changes nothing
    EXPECT_EQ(recorder.take(0), std::vector<std::string>());
    // One update gives a single value event after its child events, not one per key. The removal
    // comes first and carries the last value, 5; the path key c/deep shows up as the new child c
    // holding an object.
    await(ref("room").update(ojson{{"a", nullptr}, {"c/deep", true}}));
    EXPECT_EQ(recorder.take(3), std::vector<std::string>({"removed a 5", "added c {\"deep\":true} after b",
                                                          "value {\"b\":2,\"c\":{\"deep\":true}}"}));
}

TEST_P(RealtimeDatabaseTest, OrderedLimitedStreamKeepsItsWindow) {
    seedMessages();
    Recorder recorder;
    auto subscription =
        ref("chat").orderByChild("postedAt").limitToLast(2).listen(kChildren, recorder.handler());
    EXPECT_EQ(recorder.take(2),
              std::vector<std::string>({"added m1 {\"postedAt\":30,\"text\":\"c\"}",
                                        "added m4 {\"postedAt\":40,\"text\":\"d\"} after m1"}));
    // A newer message pushes the oldest of the window out.
    seed("chat/m5", {{"postedAt", 50}, {"text", "e"}});
    // The window held 30 and 40; adding 50 makes it 40 and 50. m1 is still in the database, yet
    // the listener is told "removed" because it left the window.
    EXPECT_EQ(recorder.take(2),
              std::vector<std::string>({"removed m1 {\"postedAt\":30,\"text\":\"c\"}",
                                        "added m5 {\"postedAt\":50,\"text\":\"e\"} after m4"}));
    // An older one does not enter; removing one of the window brings the next one back.
    seed("chat/m0", {{"postedAt", 1}, {"text", "z"}});
    EXPECT_EQ(recorder.take(0), std::vector<std::string>());
    await(ref("chat/m5").remove());
    // With m5 gone the window is m1 and m4 again, so m1 is reported as added although nobody wrote
    // it. It now comes first, hence no "after".
    EXPECT_EQ(recorder.take(2), std::vector<std::string>({"removed m5 {\"postedAt\":50,\"text\":\"e\"}",
                                                          "added m1 {\"postedAt\":30,\"text\":\"c\"}"}));

    Recorder values;
    auto window =
        ref("chat").orderByChild("postedAt").startAt(20).limitToFirst(2).onValue([&](const DataSnapshot& s) {
            values.lines.push_back(s.value().dump());
        });
    // The dump lists m3 before m1 because value() keeps the query's order, 20 before 30, not the
    // key order.
    EXPECT_EQ(values.take(1), std::vector<std::string>(
                                  {R"({"m3":{"postedAt":20,"text":"b"},"m1":{"postedAt":30,"text":"c"}})"}));
    // With postedAt 5 the message falls below startAt(20). The remaining candidates are m3 at 20
    // and m4 at 40, and a single value event shows the finished window.
    await(ref("chat/m1/postedAt").set(5));  // leaves the range; m4 fills the window
    EXPECT_EQ(values.take(1), std::vector<std::string>(
                                  {R"({"m3":{"postedAt":20,"text":"b"},"m4":{"postedAt":40,"text":"d"}})"}));
}

TEST_P(RealtimeDatabaseTest, TransactionRacedBySecondWriterRunsAgainOnTheNewValue) {
    seed("poll/votes", 10);
    int calls = 0;
    TransactionResult result = await(ref("poll/votes").runTransaction([&](const DataSnapshot& current) {
        // The first call has read 10 and would commit 11, but the store now holds 20, so that
        // commit must fail. The second call reads 20 and commits 21; a lost update would leave 11.
        if (++calls == 1) seed("poll/votes", 20);  // another voter gets in between
        return std::optional<ojson>(current.rawValue().get<int>() + 1);
    }));
    EXPECT_TRUE(result.committed);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(result.snapshot.rawValue(), 21);
    EXPECT_EQ(stored("poll/votes"), 21);

    // An absent node starts from null; an aborted transaction writes nothing.
    result = await(ref("poll/new").runTransaction([](const DataSnapshot& current) {
        return std::optional<ojson>(current.exists() ? 0 : 1);
    }));
    EXPECT_EQ(stored("poll/new"), 1);
    // An empty optional aborts: nothing is written, `committed` is false, and the snapshot still
    // shows the current value, 21.
    result =
        await(ref("poll/votes").runTransaction([](const DataSnapshot&) { return std::optional<ojson>(); }));
    EXPECT_FALSE(result.committed);
    EXPECT_EQ(result.snapshot.rawValue(), 21);
    EXPECT_EQ(stored("poll/votes"), 21);
}

TEST_P(RealtimeDatabaseTest, TransactionThatAlwaysLosesGivesUp) {
    seed("hot", 0);
    int calls = 0;
    auto attempt = [&]() -> QCoro::Task<bool> {
        try {
            auto update = [&](const DataSnapshot&) {
                // Each attempt stores a new number, 1, 2, 3 and so on, after the value was read,
                // so the commit never finds what it read.
                seed("hot", ++calls);
                return std::optional<ojson>(-1);
            };
            co_await ref("hot").runTransaction(update);
        } catch (const DatabaseError&) {
            co_return true;
        }
        co_return false;
    };
    EXPECT_TRUE(await(attempt()));
    // The update function runs once per attempt, so the count equals the limit exactly.
    EXPECT_EQ(calls, RealtimeDatabase::kMaxTransactionAttempts);
}

TEST_P(RealtimeDatabaseTest, OnDisconnectWritesRunWhenTheConnectionEnds) {
    // A client of its own, so taking it offline leaves the fixture's client connected.
    auto viewer = backend.newClient();
    await(viewer->ref("live/u1").set(true));
    viewer->ref("live/u1").onDisconnect().remove();
    viewer->ref("seen/u1").onDisconnect().set(ojson{{"at", 5}});
    viewer->ref("kept").onDisconnect().set(1);
    // Drops the write queued for this node on the line above, which is why `kept` stays null at
    // the end.
    viewer->ref("kept").onDisconnect().cancel();
    // Registering the writes changes nothing yet; they run once the client goes offline.
    EXPECT_EQ(stored("live/u1"), true);
    await(viewer->goOffline());
    EXPECT_TRUE(stored("live").is_null());
    EXPECT_EQ(stored("seen/u1"), nlohmann::json({{"at", 5}}));
    EXPECT_TRUE(stored("kept").is_null());
}

TEST_P(RealtimeDatabaseTest, DroppedConnectionReconnectsWithoutLosingAnEvent) {
    Recorder recorder;
    auto subscription = ref("feed").listen(kChildren, recorder.handler());
    seed("feed/a", 1);
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"added a 1"}));

    backend.dropConnections();
    seed("feed/b", 2);  // written while the stream may be down
    seed("feed/a", 3);
    auto events = recorder.take(2);
    // The two writes may arrive in either order, depending on when the stream is back, so only the
    // set of events is compared.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, std::vector<std::string>({"added b 2 after a", "changed a 3"}));
    seed("feed/c", 4);
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"added c 4 after b"}));
    if (backend.isRest()) {
        // Proves that the stream was really cut and reopened; otherwise the test would pass
        // without testing a reconnect.
        EXPECT_GE(backend.rest()->streamConnections(), 2);
    }
}

// A live class listens to some fifteen nodes at once: every listener hears its node, and reads
// and writes still go through while they all listen.
TEST_P(RealtimeDatabaseTest, ManyListenersAtOnceEachHearTheirNodeAndWritesStillGoThrough) {
    constexpr int kListeners = 15;
    std::vector<std::vector<std::string>> heard(kListeners);
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < kListeners; ++i) {
        seed("class/n" + std::to_string(i), i);
        // `i` is captured by value because the loop variable is gone when events arrive; `heard`
        // has its full size from the start, so its elements don't move.
        subscriptions.push_back(
            ref(QString(u"class/n%1"_qs).arg(i)).onValue([&heard, i](const DataSnapshot& s) {
                heard[i].push_back(s.rawValue().dump());
            }));
    }
    EXPECT_TRUE(waitUntil(
        [&] { return std::all_of(heard.begin(), heard.end(), [](const auto& h) { return !h.empty(); }); },
        std::chrono::seconds(10)));
    for (int i = 0; i < kListeners; ++i)
        EXPECT_EQ(heard[i], std::vector<std::string>({std::to_string(i)})) << "listener " << i;

    await(ref("class/n14").set(140));
    EXPECT_EQ(stored("class/n14"), 140);
    EXPECT_EQ(await(ref("class/n3").get()).rawValue(), 3);
    EXPECT_TRUE(waitUntil([&] { return heard[14].size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(heard[14].back(), "140");
    if (backend.isRest()) {
        // Division rounded up: 15 listeners need 3 managers when each takes five to seven streams.
        // QNetworkAccessManager opens at most six HTTP/1.1 connections per host, so long-lived
        // streams sharing one manager with ordinary requests could hold those requests back.
        EXPECT_EQ(backend.rest()->streamNetworkCount(),
                  (kListeners + RestDatabase::kStreamsPerNetwork - 1) / RestDatabase::kStreamsPerNetwork);
        // Managers are reused once their streams end.
        subscriptions.clear();
        auto again = ref("class/n0").onValue([](const DataSnapshot&) {});
        // Still 3: the new stream takes a place freed by clear() instead of opening a fourth
        // manager.
        EXPECT_EQ(backend.rest()->streamNetworkCount(), 3);
    }
}

TEST_P(RealtimeDatabaseTest, HandlerMayCancelItsOwnSubscription) {
    Recorder recorder;
    Subscription subscription;
    // Relies on the first event coming after onValue() has returned. An earlier reset() would find
    // nothing to cancel, and the assignment would then store a live subscription.
    subscription = ref("x").onValue([&](const DataSnapshot& s) {
        recorder.lines.push_back(s.rawValue().dump());
        // Cancels from inside the running callback, so the database must cope with losing this
        // listener in the middle of a delivery.
        subscription.reset();
    });
    EXPECT_EQ(recorder.take(1), std::vector<std::string>({"null"}));
    seed("x", 1);
    EXPECT_EQ(recorder.take(0), std::vector<std::string>());
}

// The parameter doubles as the test name suffix, so a new backend kind must use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, RealtimeDatabaseTest, ::testing::Values("memory", "rest"),
                         [](const auto& info) { return info.param; });

TEST(DatabasePathTest, KeysThatWouldAddressAnotherNodeAreRefused) {
    InMemoryDatabase db;
    for (const char* bad : {"a.b", "a#", "$x", "a[0]", "b]", "tab\t"}) {
        EXPECT_THROW(db.ref("room").child(bad), DatabaseError) << bad;
    }
    // Empty segments are dropped, and child() accepts a path of several keys.
    EXPECT_EQ(db.ref("/a//b/").child("c/d").path(), "a/b/c/d");
    // This check is for a single key, so the slash that child() accepts as a separator is refused
    // here.
    EXPECT_FALSE(DatabasePath::isValidKey(QStringLiteral("id/other")));
    // A query takes one ordering and one limit, and the limit must be above zero; breaking this
    // throws while the query is being built, before a request is made.
    EXPECT_THROW(db.ref("a").orderByKey().orderByChild("b"), DatabaseError);
    EXPECT_THROW(db.ref("a").limitToLast(0), DatabaseError);
    EXPECT_THROW(db.ref("a").limitToFirst(1).limitToLast(1), DatabaseError);
}

}  // namespace
