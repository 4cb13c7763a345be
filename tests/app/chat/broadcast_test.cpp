/*
 * Checks how broadcasts under "data/broadcast" reach a student's help chat: which are copied,
 * under which key, with which fields, and how far the stored mark moves. The first tests seed the
 * in-memory tree through Sync, let a bloc run to a final state and read the student's nodes back.
 * The last two go below the bloc, one to overlap two syncs on a shared store, the other to count
 * and interrupt the merges of a large push.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/chat/broadcast_bloc.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace broadcast_test {

using namespace std::chrono_literals;
using testing_support::await;
using testing_support::waitUntil;

// Posts are dated by small offsets from this value, so the expected mark names the broadcast it
// came from: kBase + 2 is "-B2".
constexpr std::int64_t kBase = 1'766'000'000'000;

nlohmann::json broadcast(const std::string& text, std::int64_t postedAt, nlohmann::json topics = nullptr) {
    nlohmann::json b = {
        {"userId", "-1"}, {"userName", "Admin"}, {"userComment", text}, {"postedAt", postedAt}};
    // Without topics the key is left out altogether, which is a different input from an empty
    // array. Both forms are tested as meant for everyone.
    if (!topics.is_null()) b["topics"] = topics;
    return b;
}

struct Sync : chat_test::ChatWorld {
    // Each call builds a new bloc on the same database, so a second run finds no memory of the
    // first inside the bloc. The listener is in place before the event is added, so the syncing
    // state that must come first is not missed.
    BroadcastState run() {
        auto bloc = std::make_shared<BroadcastBloc>(BroadcastHelper(helper("42")));
        std::vector<BroadcastState> seen;
        auto subscription = bloc->listen([&](const BroadcastState& s) { seen.push_back(s); });
        bloc->add(SyncBroadcastMessages{});
        // Waiting for either outcome lets a failed sync come back as a state to compare instead of
        // running into the timeout.
        EXPECT_TRUE(waitUntil(
            [&] {
                return !seen.empty() && (std::holds_alternative<BroadcastSyncComplete>(seen.back()) ||
                                         std::holds_alternative<BroadcastSyncError>(seen.back()));
            },
            10s));
        EXPECT_TRUE(std::holds_alternative<SyncingBroadcastMessages>(seen.front()));
        const BroadcastState last = seen.back();
        bloc->close();
        return last;
    }
    nlohmann::json chats() const { return at("helpChats/42/chats"); }
    nlohmann::json mark() const { return at("helpChats/42/lastSyncedBroadcastTimestamp"); }
};

TEST(BroadcastSync, CopiesTheBroadcastsMeantForTheStudentsSlugsOnceAndAdvancesTheMark) {
    Sync sync;
    LocalRepo::setSlugs({"maths", "physics"}, LocalRepoKeys::myCoursesSlugsList);
    // One broadcast for each case: no topics, a topic among the slugs, a topic outside them, and a
    // value that is no object, which must not stop the others.
    sync.set("data/broadcast",
             {{"-B1", broadcast("for all", kBase + 1)},
              {"-B2", broadcast("for maths", kBase + 2, nlohmann::json::array({"maths"}))},
              {"-B3", broadcast("for chemistry", kBase + 3, nlohmann::json::array({"chemistry"}))},
              {"-B4", "not a broadcast"}});
    EXPECT_TRUE(std::holds_alternative<BroadcastSyncComplete>(sync.run()));
    const nlohmann::json chats = sync.chats();
    ASSERT_EQ(chats.size(), 2u);
    ASSERT_TRUE(chats.contains("-B1") && chats.contains("-B2")) << "a copy keeps its broadcast's key";
    EXPECT_EQ(chats["-B2"]["userComment"], "for maths");
    EXPECT_EQ(chats["-B2"]["postedAt"], kBase + 2);
    EXPECT_EQ(chats["-B2"]["readStatus"], "0");
    EXPECT_EQ(chats["-B2"]["userFlag"], "0");
    EXPECT_TRUE(chats["-B2"]["userTime"].is_string());
    EXPECT_FALSE(chats["-B2"].contains("topics"));
    // The mark stops at the newest broadcast copied, not the newest seen. Had the skipped "-B3"
    // moved it to kBase + 3, the third run below could not pick that one up.
    EXPECT_EQ(sync.mark(), kBase + 2);

    // A second opening copies nothing.
    EXPECT_TRUE(std::holds_alternative<BroadcastSyncComplete>(sync.run()));
    EXPECT_EQ(sync.chats().size(), 2u);
    EXPECT_EQ(sync.mark(), kBase + 2);

    // A chemistry course bought since: the chemistry broadcast after the mark comes, one for
    // chemistry posted before the mark never does.
    LocalRepo::setSlugs({"maths", "physics", "chemistry"}, LocalRepoKeys::myCoursesSlugsList);
    // Posted at kBase, below the mark of kBase + 2, so it stays out although its topic matches by
    // now.
    sync.set("data/broadcast/-B0",
             broadcast("older than the mark", kBase, nlohmann::json::array({"chemistry"})));
    EXPECT_TRUE(std::holds_alternative<BroadcastSyncComplete>(sync.run()));
    EXPECT_EQ(sync.chats().size(), 3u);
    EXPECT_TRUE(sync.chats().contains("-B3"));
    EXPECT_FALSE(sync.chats().contains("-B0"));
    EXPECT_EQ(sync.mark(), kBase + 3);
}

TEST(BroadcastSync, WithoutSlugsOnlyUntargetedBroadcastsAreKept) {
    Sync sync;
    sync.set("data/broadcast",
             {{"-B1", broadcast("for all", kBase + 1, nlohmann::json::array())},
              {"-B2", broadcast("for maths", kBase + 2, nlohmann::json::array({"maths"}))}});
    sync.run();
    EXPECT_EQ(sync.chats().size(), 1u);
    EXPECT_EQ(sync.mark(), kBase + 1);
}

TEST(BroadcastSync, ReviewModeSyncsNothing) {
    testing_support::FlavorScope flavor;
    // The run still ends in the complete state, but leaves neither a copy nor a mark behind.
    flavor->testMode = true;
    Sync sync;
    sync.set("data/broadcast", {{"-B1", broadcast("for all", kBase + 1)}});
    EXPECT_TRUE(std::holds_alternative<BroadcastSyncComplete>(sync.run()));
    EXPECT_TRUE(sync.chats().is_null());
    EXPECT_TRUE(sync.mark().is_null());
}

TEST(BroadcastSync, TwoOverlappingSyncsWriteEachCopyOnce) {
    Sync sync;
    sync.set("data/broadcast", {{"-B1", broadcast("one", kBase + 1)}, {"-B2", broadcast("two", kBase + 2)}});
    // Two devices of the same student: both read the same mark before either writes.
    platform::InMemoryDatabase other(sync.store);
    FirebaseHelper second(other, other, cloud_test::CloudTestBackend::session("42"));
    // Both tasks are started before either is awaited. Copies keep the broadcast's key, so the two
    // writers meet on the same children and the chat ends with two entries, not four.
    auto first = BroadcastHelper(sync.helper("42")).syncNewBroadcastMessages();
    auto overlapping = BroadcastHelper(second).syncNewBroadcastMessages();
    await(std::move(first));
    await(std::move(overlapping));
    EXPECT_EQ(sync.chats().size(), 2u);
    EXPECT_EQ(sync.mark(), kBase + 2);
}

TEST(BroadcastSync, SixHundredBroadcastsGoInThreeBatchesAndAFailureKeepsTheLastBatchsMark) {
    // More than one read's window: the copying itself is what batches.
    Sync sync;
    std::vector<FirebaseHelper::Broadcast> many;
    // Filled from 599 down, as the push expects the newest first. Adding 1000 gives all keys four
    // digits, so their text order is also their number order.
    for (int i = 599; i >= 0; --i) {
        ChatData m;
        m.userId = "-1";
        m.userComment = "b" + std::to_string(i);
        m.postedAt = kBase + i;
        many.push_back({"-K" + std::to_string(1000 + i), m});
    }
    // Counts the merges let through and refuses the rest once failAfter is reached; -1 refuses
    // none. With 2, the first and second merge pass and the third throws before it touches the
    // store.
    struct CountingUpdates : chat_test::ChatTestDatabase {
        using ChatTestDatabase::ChatTestDatabase;
        int merges = 0;
        int failAfter = -1;
        QCoro::Task<> merge(platform::DatabasePath::Keys path, nlohmann::json children) override {
            if (failAfter >= 0 && merges >= failAfter) throw platform::DatabaseError(u"lost"_qs, u"lost"_qs);
            ++merges;
            EXPECT_LE(children.size(), FirebaseHelper::kBroadcastBatch);
            co_await ChatTestDatabase::merge(std::move(path), std::move(children));
        }
    } counting(sync.store);
    FirebaseHelper helper(counting, counting, cloud_test::CloudTestBackend::session("42"));
    await(helper.pushBroadcastMessagesToHelpChats(u"42"_qs, many));
    // The batches hold numbers 599 to 350, 349 to 100 and 99 to 0. Each writes its own newest as
    // the mark, so the last one leaves kBase + 99.
    EXPECT_EQ(counting.merges, 3);
    EXPECT_EQ(sync.chats().size(), 600u);
    EXPECT_EQ(sync.mark(), kBase + 99) << "newest first: the mark is the last batch's newest";

    // The chat is emptied and the counter reset so that the second push starts afresh. It is cut
    // after two batches: 500 copies, and a mark from number 349.
    sync.set("helpChats/42", nullptr);
    counting.merges = 0;
    counting.failAfter = 2;
    EXPECT_THROW(await(helper.pushBroadcastMessagesToHelpChats(u"42"_qs, many)), platform::DatabaseError);
    EXPECT_EQ(sync.chats().size(), 500u);
    EXPECT_EQ(sync.mark(), kBase + 349) << "the last completed batch's";
}

}  // namespace broadcast_test
}  // namespace app
