/*
 * Checks how comment threads are read, followed live and written, using a test database whose
 * clock is fixed. Thread joins that database with the comment and reply state machines: a test
 * seeds a node, loads it through a machine, and then compares either the emitted list or the
 * stored node. Recorded, folder and feed threads live under separate paths. Machines are closed
 * before the database goes away, and a test that loads again closes the previous machine first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/comments/comment_blocs.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace comment_threads_test {

using namespace std::chrono_literals;
using namespace app::comments;
// app has the doubt state machine's AddComment too, which a batch may bring in beside these.
using app::comments::AddComment;
using testing_support::waitUntil;

// Returned by the store's clock in each test that uses Thread, so a written postedAt can be
// compared exactly.
constexpr std::int64_t kServerNow = 1'766'400'000'000;

// The author is "7", while the session's user is "42", so a seeded comment cannot be mistaken for
// one the code under test wrote.
nlohmann::json comment(const std::string& text, std::int64_t postedAt) {
    return {{"userComment", text}, {"postedAt", postedAt}, {"userId", "7"}, {"userName", "N7"}};
}

struct Thread {
    // Declared before the machines and therefore destroyed after them, so the database is still
    // there while they are released.
    chat_test::ChatWorld world;
    std::shared_ptr<CommonCommentsBloc> comments;
    std::shared_ptr<CommentRepliesBloc> replies;

    Thread() {
        world.store->setClock([] { return kServerNow; });
    }
    ~Thread() {
        // Either pointer may be null, since a test usually makes just one machine. Tests that
        // close the machine themselves reach this a second time, so close() has to tolerate being
        // repeated.
        if (comments) comments->close();
        if (replies) replies->close();
    }
    CommentThreads threads(const std::string& userId = "42") { return CommentThreads(world.helper(userId)); }
    void seed(const std::string& node, int count) {
        nlohmann::json all = nlohmann::json::object();
        // Spreads the keys so that their order differs from the order in time: t0 gets c1000, t1
        // gets c1037 and t28 gets c1036. A list sorted by key would then fail. The keys are
        // distinct up to a count of 1000; beyond that they repeat and overwrite.
        for (int i = 0; i < count; ++i)
            all["c" + std::to_string(1000 + (i * 37) % 1000)] = comment("t" + std::to_string(i), 1000 + i);
        world.set(node, all);
    }
    // Waits for a loaded state and returns a reference into it, so use the result before the
    // machine can emit again. If no such state comes, the check fails and an empty list is
    // returned.
    const std::vector<CommonCommentData>& loaded() {
        EXPECT_TRUE(
            waitUntil([&] { return std::holds_alternative<CommonCommentsLoaded>(comments->state()); }, 10s));
        // Static because the function returns a reference, which must stay valid after the call.
        static const std::vector<CommonCommentData> none;
        const auto* state = std::get_if<CommonCommentsLoaded>(&comments->state());
        return state ? state->comments : none;
    }
    // Replaces the machine without closing the old one, which is why the tests call close() before
    // loading again.
    void load(const QString& item, bool folder, bool all, bool feed = false) {
        comments = std::make_shared<CommonCommentsBloc>(threads());
        comments->add(LoadComments{item, folder, all, feed});
    }
    // Copies the texts, so the result can be kept across later states. A comment without a text
    // shows up as "?".
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const CommonCommentData& c : loaded()) out.push_back(c.userComment.value_or("?"));
        return out;
    }
};

TEST(CommonCommentData, ReadsCommentsAndTheirRepliesLeavingOutOnlyWhatIsMalformed) {
    struct Case {
        const char* name;
        nlohmann::json node;
        bool kept;
        std::vector<std::string> replies;  // the texts kept, in index order
    };
    const nlohmann::json reply0 = comment("r0", 1), reply1 = comment("r1", 2), reply2 = comment("r2", 3);
    // A missing field is accepted, but one of the wrong type rejects the whole comment. Inside
    // replies the rule is milder: a bad entry or a null is dropped and its neighbours stay. With
    // the keys "0", "2" and "10" the expected order is numeric; sorted as text, "10" would come
    // before "2".
    const std::vector<Case> cases = {
        {"plain", comment("a", 5), true, {}},
        {"no time", {{"userComment", "a"}}, true, {}},
        {"time as text", {{"userComment", "a"}, {"postedAt", "5"}}, false, {}},
        {"name not text", {{"userComment", "a"}, {"userName", 3}}, false, {}},
        {"replies list", {{"userComment", "a"}, {"replies", {reply0, reply1}}}, true, {"r0", "r1"}},
        {"bad reply",
         {{"userComment", "a"}, {"replies", {reply0, {{"postedAt", "x"}}, reply2}}},
         true,
         {"r0", "r2"}},
        {"gap as null", {{"userComment", "a"}, {"replies", {reply0, nullptr, reply2}}}, true, {"r0", "r2"}},
        {"gap in keys",
         {{"userComment", "a"}, {"replies", {{"0", reply0}, {"2", reply2}, {"10", reply1}}}},
         true,
         {"r0", "r2", "r1"}},
        {"reply not a map", {{"userComment", "a"}, {"replies", {reply0, "oops"}}}, true, {"r0"}},
        {"replies a text", {{"userComment", "a"}, {"replies", "oops"}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CommonCommentData> read = CommonCommentData::fromFirebase("k", c.node);
        ASSERT_EQ(read.has_value(), c.kept);
        if (!read) continue;
        EXPECT_EQ(read->key, "k");
        std::vector<std::string> texts;
        // Absent replies and an empty list are treated alike here, so a case with no expected
        // texts accepts either.
        for (const CommonCommentReply& r : read->replies.value_or(std::vector<CommonCommentReply>{}))
            texts.push_back(r.userComment.value_or(""));
        EXPECT_EQ(texts, c.replies);
    }
    // Index 4 is the "replies list" case, so a case inserted above it would change what is written
    // here. The expected text shows that absent user fields are written as null and that the key
    // "k" is not part of the node.
    CommonCommentData written = *CommonCommentData::fromFirebase("k", cases[4].node);
    written.postedAt = 9;
    EXPECT_EQ(
        written.toJson().dump(),
        R"({"postedAt":9,"replies":[{"postedAt":1,"userComment":"r0","userId":"7","userName":"N7"},)"
        R"({"postedAt":2,"userComment":"r1","userId":"7","userName":"N7"}],"userComment":"a","userId":null,"userName":null})");
}

TEST(CommonCommentsBloc, KeepsTheNewestFiftyUnlessAllAreAskedForAndThreadsStayApart) {
    Thread thread;
    // Sixty comments, t0 to t59 in time, of which the newest fifty are t59 down to t10, newest
    // first.
    thread.seed("recordedComments/v1", 60);
    thread.world.set("recordedComments/v1_f", {{"only", comment("folder", 5)}});
    thread.load(u"v1"_qs, false, false);
    const std::vector<std::string> newest = thread.texts();
    ASSERT_EQ(newest.size(), 50u);
    EXPECT_EQ(newest.front(), "t59");
    EXPECT_EQ(newest.back(), "t10");
    thread.comments->close();

    thread.load(u"v1"_qs, false, true);
    EXPECT_EQ(thread.texts().size(), 60u);
    thread.comments->close();

    // The folder flag selects the "_f" node, whose single comment must appear without the sixty of
    // the plain thread.
    thread.load(u"v1"_qs, true, false);
    EXPECT_EQ(thread.texts(), std::vector<std::string>{"folder"});
    thread.comments->close();

    thread.load(u"nothing"_qs, false, false);
    EXPECT_TRUE(thread.texts().empty()) << "no node is an empty list, not an error";
}

TEST(CommonCommentsBloc, LeavesOutABadCommentAndFollowsTheThreadLive) {
    Thread thread;
    // Comment b is dropped for its text postedAt. Comment c stays although its only reply is
    // malformed, and it comes first because 20 is later than 10.
    thread.world.set(
        "feedComments/p1",
        {{"a", comment("good", 10)},
         {"b", {{"userComment", "bad"}, {"postedAt", "10"}}},
         {"c", {{"userComment", "later"}, {"postedAt", 20}, {"replies", {{{"postedAt", "x"}}}}}}});
    thread.load(u"p1"_qs, false, false, true);
    EXPECT_EQ(thread.texts(), (std::vector<std::string>{"later", "good"}));
    // Written straight to the database with no new load event, so only the live subscription can
    // bring it into the list.
    thread.world.set("feedComments/p1/d", comment("newest", 30));
    ASSERT_TRUE(waitUntil([&] { return thread.texts().size() == 3; }, 10s));
    EXPECT_EQ(thread.texts().front(), "newest");
    EXPECT_TRUE(thread.comments->isSubscribed());
    thread.comments->close();
    EXPECT_FALSE(thread.comments->isSubscribed()) << "closing ends the subscription";
}

TEST(CommonCommentsBloc, AddsACommentWithTheServersTimeAndTheSessionsUser) {
    Thread thread;
    thread.load(u"v2"_qs, false, false);
    ASSERT_TRUE(thread.texts().empty());
    for (const char* blank : {"", "   ", "\n\t"})
        thread.comments->add(AddComment{QString::fromUtf8(blank), u"v2"_qs, false, false});
    // Nothing is expected to happen, so there is no state to wait for; the pause gives a wrong
    // write time to show up.
    testing_support::spin(100ms);
    EXPECT_TRUE(thread.world.at("recordedComments/v2").is_null()) << "blank text writes nothing";
    EXPECT_TRUE(std::holds_alternative<CommonCommentsLoaded>(thread.comments->state()))
        << "and emits nothing";

    thread.comments->add(AddComment{u"  two words  "_qs, u"v2"_qs, false, false});
    ASSERT_TRUE(waitUntil([&] { return thread.texts().size() == 1; }, 10s));
    // The key is chosen when the comment is written, so the test takes the node's only child. Its
    // text keeps the outer spaces: trimming matters for the blank check, not for what is stored.
    const nlohmann::json written = thread.world.at("recordedComments/v2").begin().value();
    EXPECT_EQ(written, (nlohmann::json{{"userComment", "  two words  "},
                                       {"postedAt", kServerNow},
                                       {"userId", "42"},
                                       {"userName", "Asha"}}));

    // Comes last, since the refused write leaves the machine in an error state and loaded() would
    // then wait for a state that does not come.
    thread.world.database.failWrites = true;
    thread.comments->add(AddComment{u"refused"_qs, u"v2"_qs, false, false});
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<CommonCommentsError>(thread.comments->state()); }, 10s));
    EXPECT_EQ(std::get<CommonCommentsError>(thread.comments->state()).message, u"Permission denied"_qs);
}

TEST(CommentRepliesBloc, StoresAReplyUnderItsIndexOrAboveTheHighestKeyWithoutReplacingOne) {
    Thread thread;
    const nlohmann::json r = comment("old", 1);
    thread.world.set("recordedComments/v3/c1",
                     {{"userComment", "c"}, {"postedAt", 1}, {"replies", {r, r, r}}});
    thread.replies = std::make_shared<CommentRepliesBloc>(thread.threads());
    thread.replies->add(LoadReplies{u"v3"_qs, false, false, u"c1"_qs});
    // Returns -1 for any state that is not loaded, so a failure or a load in progress cannot pass
    // for an empty list.
    auto replyCount = [&] {
        const auto* loaded = std::get_if<CommentRepliesLoaded>(&thread.replies->state());
        return loaded ? static_cast<int>(loaded->replies.size()) : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return replyCount() == 3; }, 10s));

    // Three replies occupy the indexes 0 to 2, so the requested "3" is free and is used as it
    // stands.
    thread.replies->add(AddReply{u"fourth"_qs, u"v3"_qs, false, false, u"c1"_qs, u"3"_qs});
    ASSERT_TRUE(waitUntil([&] { return replyCount() == 4; }, 10s));
    EXPECT_EQ(thread.world.at("recordedComments/v3/c1/replies/3/userComment"), "fourth");
    EXPECT_EQ(thread.world.at("recordedComments/v3/c1/replies/3/postedAt"), kServerNow);

    // A screen that still shows three replies asks for "3" again: it goes above the highest.
    thread.replies->add(AddReply{u"fifth"_qs, u"v3"_qs, false, false, u"c1"_qs, u"3"_qs});
    ASSERT_TRUE(waitUntil([&] { return replyCount() == 5; }, 10s));
    EXPECT_EQ(thread.world.at("recordedComments/v3/c1/replies/3/userComment"), "fourth");
    EXPECT_EQ(thread.world.at("recordedComments/v3/c1/replies/4/userComment"), "fifth");

    // One reply has blank text, the other a blank comment key; neither may be stored, so index 5
    // stays empty and the count stays at 5.
    thread.replies->add(AddReply{u"  "_qs, u"v3"_qs, false, false, u"c1"_qs, u"5"_qs});
    thread.replies->add(AddReply{u"no key"_qs, u"v3"_qs, false, false, u" "_qs, u"5"_qs});
    testing_support::spin(100ms);
    EXPECT_EQ(replyCount(), 5);
    EXPECT_TRUE(thread.world.at("recordedComments/v3/c1/replies/5").is_null());
}

TEST(CommentThreads, TakesTheReplyKeyAboveTheHighestOnlyWhenTheOneAskedForIsTaken) {
    struct Case {
        const char* name;
        nlohmann::json current;
        std::string wanted;
        std::string key;
    };
    const nlohmann::json r = {{"userComment", "x"}};
    // A free key is kept even inside a gap: with 0 and 5 stored, "2" stays "2". A taken one moves
    // past the highest, not to the nearest gap: "0" becomes 5 + 1 = "6". A key that is not a
    // number is treated like a taken one, so "x" beside a single reply gives "1".
    const std::vector<Case> cases = {
        {"no replies", nullptr, "0", "0"},
        {"free index", {r, r}, "2", "2"},
        {"taken index", {r, r, r}, "1", "3"},
        {"gap below", {{"0", r}, {"5", r}}, "2", "2"},
        {"taken with gap", {{"0", r}, {"5", r}}, "0", "6"},
        {"not a number", {r}, "x", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommentThreads::replyKey(c.current, c.wanted), c.key);
    }
}

}  // namespace comment_threads_test
}  // namespace app
