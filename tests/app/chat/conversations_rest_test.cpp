/*
 * Opens the real chat screen, comment blocs and comments panel on devices that talk to a local
 * sandbox server. Reads and writes go over REST, changes come back on the event stream, and the
 * tests check both the widgets or states and the server's own tree. Answers and events may arrive
 * in either order, so the tests wait for a condition, and pause for a short time where nothing is
 * supposed to happen. Blocs end before the device whose client they use.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>
#include <set>

#include "app/blocs/comments/comment_blocs.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/comments/common_comments_screen.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/chat/chat_rest_backend.h"
#include "tests/support/test_helpers.h"

// The help chat and the comment threads once more, over the sandbox's REST database and its
// event stream, signed in: what the in-memory database proves must hold over the wire too.
namespace app {
namespace conversations_rest_test {

using namespace std::chrono_literals;
using namespace app::comments;
using chat_test::RestBackend;
using chat_test::RestDevice;
using testing_support::waitUntil;

// The server's clock is fixed to this value in the comment tests, so a time stamp it fills in can
// be compared exactly.
constexpr std::int64_t kServerNow = 1'766'400'000'000;

std::size_t shownBubbles(ChatScreen& screen) { return screen.list()->messageCount(); }

std::unique_ptr<ChatScreen> openHelpChat(RestDevice& device) {
    auto screen = std::make_unique<ChatScreen>(false, device.helper);
    screen->resize(420, 760);
    // The screen follows its chat only while shown, so without this the wait for listening would
    // time out.
    screen->show();
    EXPECT_TRUE(waitUntil([&] { return screen->bloc()->state().listening; }, 10s));
    // The state comes before the widgets. Waiting until as many bubbles are drawn as the state has
    // messages lets the tests count bubbles at once.
    EXPECT_TRUE(
        waitUntil([&] { return shownBubbles(*screen) == screen->bloc()->state().messageCount(); }, 10s));
    return screen;
}

// Scrolls to the oldest end from a little below it, as a reader does.
void scrollToOldest(ChatScreen& screen) {
    QScrollBar* bar = screen.list()->verticalScrollBar();
    testing_support::spin(50ms);
    // A slider reports only changes of its value, so a bar already at 0 has to leave it before it
    // can arrive there again. A short list with a maximum of 30 starts from 30, and a list that
    // does not scroll at all reports nothing.
    bar->setValue(std::min(bar->maximum(), 50));
    bar->setValue(0);
}

TEST(HelpChatOverRest, PagesTheSeededChatBackToItsStartAndFollowsTheAdminsWhileShown) {
    RestBackend backend;
    RestDevice student(backend, "42");
    RestDevice admin(backend, "admin-1");
    auto screen = openHelpChat(student);
    ASSERT_EQ(shownBubbles(*screen), 100u) << "the newest 100 of the seeded 130";
    // Waits for the layout, so that there is a real distance to scroll.
    ASSERT_TRUE(waitUntil([&] { return screen->list()->verticalScrollBar()->maximum() > 100; }, 10s));

    // The first page back brings the 30 messages still missing from the 130. The second scroll
    // makes sure that the start is known to be reached.
    scrollToOldest(*screen);
    ASSERT_TRUE(waitUntil([&] { return shownBubbles(*screen) == 130; }, 10s));
    scrollToOldest(*screen);
    ASSERT_TRUE(waitUntil([&] { return screen->bloc()->state().startReached; }, 10s));
    // Taken once the start is known, so the scroll that follows is the only thing that could raise
    // it.
    const int reads = student.database.reads;
    scrollToOldest(*screen);
    testing_support::spin(200ms);
    EXPECT_EQ(student.database.reads, reads) << "no page after the start was reached";

    // Both messages carry the same postedAt. They stay two messages because each gets its own key
    // from push().
    const auto adminMessage = [](const char* text) {
        return nlohmann::ordered_json{{"userId", "-1"},  {"userName", "Admin"}, {"userComment", text},
                                      {"userFlag", "0"}, {"readStatus", "0"},   {"postedAt", 1766500000000}};
    };
    testing_support::await(admin.database.ref(u"helpChats/42/chats"_qs).push().set(adminMessage("live")));
    ASSERT_TRUE(waitUntil([&] { return shownBubbles(*screen) == 131; }, 10s));

    screen->hide();
    // The next message must not be written before listening has really stopped, or it could still
    // arrive as a live event.
    ASSERT_TRUE(waitUntil([&] { return !screen->bloc()->state().listening; }, 10s));
    testing_support::await(admin.database.ref(u"helpChats/42/chats"_qs).push().set(adminMessage("away")));
    testing_support::spin(200ms);
    EXPECT_EQ(shownBubbles(*screen), 131u) << "nothing is followed while hidden";
    screen->show();
    // The message missed while hidden is fetched on showing the screen again. The pause after it
    // would reveal the same message coming in once more through the new listener.
    ASSERT_TRUE(waitUntil([&] { return shownBubbles(*screen) == 132; }, 10s));
    testing_support::spin(200ms);
    EXPECT_EQ(shownBubbles(*screen), 132u) << "each message once";
}

TEST(HelpChatOverRest, AnEmptyChatShowsTheWelcomeMessageAloneAndPagesNothing) {
    RestBackend backend;
    RestDevice student(backend, "77");
    auto screen = openHelpChat(student);
    const auto bubbles = screen->list()->bubbles();
    // The welcome message counts as a message of the state, which is why the wait in openHelpChat
    // also ends for a chat with nothing stored.
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->kind(), ChatBubbleKind::adminText);
    // With no stored message there is no key to page back from, so scrolling must leave this
    // number as it is.
    const int reads = student.database.reads;
    scrollToOldest(*screen);
    testing_support::spin(200ms);
    EXPECT_EQ(student.database.reads, reads) << "no older page without a cursor";
    EXPECT_TRUE(backend.at("helpChats/77/chats").is_null()) << "the welcome message is never written";
}

// One server and one device, with a comments bloc that each load() replaces. The device is built
// from the backend and so has to be declared after it.
struct RestThread {
    RestBackend backend;
    RestDevice device{backend, "42"};
    std::shared_ptr<CommonCommentsBloc> comments;

    RestThread() {
        backend.rtdb.store()->setClock([] { return kServerNow; });
    }
    ~RestThread() {
        if (comments) comments->close();
    }
    void load(const QString& item, bool folder, bool all) {
        // A new bloc for each load means that loaded() cannot take the previous thread's list for
        // the new one.
        if (comments) comments->close();
        comments = std::make_shared<CommonCommentsBloc>(CommentThreads(device.helper));
        comments->add(LoadComments{item, folder, all, false});
    }
    // Waits for the list and returns a copy of it. An empty result may be an empty thread or a
    // load that never finished, but the second also fails the test.
    std::vector<CommonCommentData> loaded() {
        EXPECT_TRUE(
            waitUntil([&] { return std::holds_alternative<CommonCommentsLoaded>(comments->state()); }, 10s));
        const auto* state = std::get_if<CommonCommentsLoaded>(&comments->state());
        return state ? state->comments : std::vector<CommonCommentData>{};
    }
};

std::vector<std::string> replyTexts(const CommonCommentData& comment) {
    std::vector<std::string> out;
    // A comment without replies gives an empty list. A reply without text becomes "?", so it shows
    // up in a comparison instead of vanishing.
    for (const CommonCommentReply& reply : comment.replies.value_or(std::vector<CommonCommentReply>{}))
        out.push_back(reply.userComment.value_or("?"));
    return out;
}

TEST(CommentThreadOverRest, TheSeededVideoThreadDropsOnlyItsBadReplyAndHidesNothingAfterTheGap) {
    RestThread thread;
    thread.load(u"702"_qs, true, false);
    const std::vector<CommonCommentData> comments = thread.loaded();
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments.back().userComment, "Which formula gives successive percentage changes?")
        << "the newest first";
    // Two good replies remain, the second one stored after the gap, so reading must not stop at
    // the missing or the bad entry.
    EXPECT_EQ(replyTexts(comments.back()),
              (std::vector<std::string>{"a + b + ab/100", "Thanks, that worked for 20% then 10%."}));

    // The same item with the folder flag off is looked up under another node, where the seed has
    // nothing.
    thread.load(u"702"_qs, false, false);
    EXPECT_TRUE(thread.loaded().empty()) << "a folder course's thread is kept apart";
}

TEST(CommentThreadOverRest, KeepsTheNewestFiftyOrAllAndWritesACommentWithTheServersTimeAndTheSessionsUser) {
    RestThread thread;
    nlohmann::json all = nlohmann::json::object();
    // Texts t0 to t59 with rising times under keys of equal length, so the order by key and the
    // order by time agree.
    for (int i = 0; i < 60; ++i)
        all["c" + std::to_string(1000 + i)] = {{"userComment", "t" + std::to_string(i)},
                                               {"postedAt", 1000 + i},
                                               {"userId", "7"},
                                               {"userName", "N7"}};
    thread.backend.set("recordedComments/v1", all);
    thread.load(u"v1"_qs, false, false);
    const std::vector<CommonCommentData> newest = thread.loaded();
    // The newest 50 of 60 run from t59 down to t10; t0 to t9 appear only when all comments are
    // asked for.
    ASSERT_EQ(newest.size(), 50u);
    EXPECT_EQ(newest.front().userComment, "t59");
    EXPECT_EQ(newest.back().userComment, "t10");
    thread.load(u"v1"_qs, false, true);
    EXPECT_EQ(thread.loaded().size(), 60u);

    thread.load(u"v2"_qs, false, false);
    ASSERT_TRUE(thread.loaded().empty());
    thread.comments->add(AddComment{u"   "_qs, u"v2"_qs, false, false});
    // There is no state to wait for when nothing is written, so the test allows time for a write
    // that should not come.
    testing_support::spin(200ms);
    EXPECT_TRUE(thread.backend.at("recordedComments/v2").is_null()) << "blank text writes nothing";
    // Over the wire the thread's own event may come before the write's answer, so the machine's
    // last state is the list or the added state: the added state is watched for as it passes.
    bool added = false;
    const platform::Subscription watching = thread.comments->listen([&](const CommonCommentsState& state) {
        if (std::holds_alternative<CommentAdded>(state)) added = true;
    });
    thread.comments->add(AddComment{u"a question"_qs, u"v2"_qs, false, false});
    ASSERT_TRUE(waitUntil([&] { return added; }, 10s));
    ASSERT_FALSE(thread.backend.at("recordedComments/v2").is_null());
    const nlohmann::json written = thread.backend.at("recordedComments/v2").begin().value();
    // The whole object is compared, so an extra field would fail as well. The time is the server's
    // and the user comes from the session; the event carried neither.
    EXPECT_EQ(written, (nlohmann::json{{"userComment", "a question"},
                                       {"postedAt", kServerNow},
                                       {"userId", "42"},
                                       {"userName", "Asha"}}));
}

// A comment's replies as one device's reply screen follows them: the last list drawn, and the
// machine's answers to its writes noted as they pass (over the wire the thread's own event may
// come before the write's answer, so the machine may end on either).
struct RestReplies {
    std::shared_ptr<CommentRepliesBloc> bloc;
    // -1 means that no list has been drawn yet, which keeps it apart from 0, a list that came and
    // was empty.
    int shown = -1;
    bool added = false;
    QString error;
    platform::Subscription watching;

    RestReplies(RestDevice& device, const QString& item, const QString& comment)
        : bloc(std::make_shared<CommentRepliesBloc>(CommentThreads(device.helper))) {
        // The callback writes into this object, so the destructor drops the subscription before it
        // closes the bloc, and no late state reaches fields that are going away.
        watching = bloc->listen([this](const CommentRepliesState& state) {
            if (const auto* loaded = std::get_if<CommentRepliesLoaded>(&state))
                shown = static_cast<int>(loaded->replies.size());
            if (std::holds_alternative<ReplyAdded>(state)) added = true;
            if (const auto* failed = std::get_if<CommentRepliesError>(&state)) error = failed->message;
        });
        // Added after the listener is in place, so the first list is noted too.
        bloc->add(LoadReplies{item, false, false, comment});
    }
    ~RestReplies() {
        watching.reset();
        bloc->close();
    }
};

TEST(CommentThreadOverRest, TwoRepliesSentForTheSameShownCountTakeTheNextTwoKeys) {
    RestBackend backend;
    backend.rtdb.store()->setClock([] { return kServerNow; });
    backend.set("recordedComments/v4/c1", {{"userComment", "c"}, {"postedAt", 1}, {"userId", "7"}});
    RestDevice asha(backend, "42");
    RestDevice ravi(backend, "9");
    {
        // The inner scope closes both blocs while their devices are still alive, which the last
        // check of this test depends on.
        RestReplies a(asha, u"v4"_qs, u"c1"_qs);
        RestReplies b(ravi, u"v4"_qs, u"c1"_qs);
        // Both must have drawn the empty list first; otherwise the two replies would not start
        // from the same count.
        ASSERT_TRUE(waitUntil([&] { return a.shown == 0 && b.shown == 0; }, 10s));
        // Both screens show no reply and ask for key "0" at once: the second goes above the first.
        a.bloc->add(AddReply{u"from Asha"_qs, u"v4"_qs, false, false, u"c1"_qs, u"0"_qs});
        b.bloc->add(AddReply{u"from Ravi"_qs, u"v4"_qs, false, false, u"c1"_qs, u"0"_qs});
        ASSERT_TRUE(waitUntil([&] { return a.added && b.added; }, 10s))
            << a.error.toStdString() << " / " << b.error.toStdString();
        EXPECT_TRUE(a.error.isEmpty() && b.error.isEmpty());
        const nlohmann::json replies = backend.at("recordedComments/v4/c1/replies");
        ASSERT_EQ(replies.size(), 2u) << replies.dump();
        // A set, because either reply may win key "0". Only the presence of both texts is certain,
        // not their order.
        std::set<std::string> texts;
        for (const nlohmann::json& reply : replies) {
            texts.insert(reply.value("userComment", ""));
            EXPECT_EQ(reply.value("postedAt", std::int64_t{0}), kServerNow);
        }
        EXPECT_EQ(texts, (std::set<std::string>{"from Asha", "from Ravi"}));
        // Each screen also has to learn of the other's reply through its own event stream.
        EXPECT_TRUE(waitUntil([&] { return a.shown == 2 && b.shown == 2; }, 10s));
    }
    // The machines' last writes end while both devices' clients still stand.
    EXPECT_TRUE(waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
}

// A reply goes out alone, as a write of its own key: the other students' replies are neither sent
// back nor rewritten. A count that is behind (a reply came meanwhile) sends it above the highest.
TEST(CommentThreadOverRest, AReplyIsWrittenAloneUnderItsOwnKey) {
    RestBackend backend;
    backend.set(
        "recordedComments/v6/c1",
        {{"userComment", "c"},
         {"postedAt", 1},
         {"userId", "7"},
         {"replies",
          {{{"userComment", "first, by Ravi"}, {"postedAt", 2}, {"userId", "9"}, {"userName", "Ravi"}},
           {{"userComment", "second, by Meena"}, {"postedAt", 3}, {"userId", "8"}, {"userName", "Meena"}}}}});
    RestDevice asha(backend, "42");
    // The thread already holds replies under 0 and 1, yet the reply below asks for key "1", as a
    // screen that had counted only one would. It must go to key 2 and leave the second reply in
    // place.
    RestReplies replies(asha, u"v6"_qs, u"c1"_qs);
    ASSERT_TRUE(waitUntil([&] { return replies.shown == 2; }, 10s));
    // Requests up to here belong to signing in and loading. Only those recorded after this point
    // are examined.
    const std::size_t before = backend.server.requests().size();
    replies.bloc->add(AddReply{u"mine"_qs, u"v6"_qs, false, false, u"c1"_qs, u"1"_qs});
    ASSERT_TRUE(waitUntil([&] { return replies.added; }, 10s)) << replies.error.toStdString();
    const std::vector<sandbox::RecordedRequest> requests = backend.server.requests();
    int writes = 0;
    for (std::size_t i = before; i < requests.size(); ++i) {
        const sandbox::RecordedRequest& request = requests[i];
        // Passes over reads and whatever is not addressed to the database, so only writes are
        // left.
        if (request.method == "GET" || request.path.rfind("/rtdb/", 0) != 0) continue;
        ++writes;
        EXPECT_EQ(request.path, "/rtdb/recordedComments/v6/c1/replies/2.json") << request.method;
        // The stored replies contain these names, so finding one in a body would mean that another
        // student's reply was sent back.
        EXPECT_EQ(request.body.find("Ravi"), std::string::npos) << request.body;
        EXPECT_EQ(request.body.find("Meena"), std::string::npos) << request.body;
    }
    // At least one write must have been seen, or the checks in the loop would have passed without
    // running. The number of tries is left open.
    EXPECT_GE(writes, 1);
    const nlohmann::json stored = backend.at("recordedComments/v6/c1/replies");
    ASSERT_EQ(stored.size(), 3u) << stored.dump();
    // The database holds keys "0" to "2", as a list or as a map.
    const auto reply = [&](int index) {
        return stored.is_array() ? stored.at(index) : stored.at(std::to_string(index));
    };
    EXPECT_EQ(reply(0)["userComment"], "first, by Ravi");
    EXPECT_EQ(reply(1)["userComment"], "second, by Meena");
    EXPECT_EQ(reply(2)["userComment"], "mine");
    EXPECT_EQ(reply(2)["userId"], "42");
}

// The screen closes and the device's client goes away while a reply's transaction still waits on
// the server: the transaction ends as failed, nothing is left waiting.
TEST(CommentThreadOverRest, AReplyStillOnItsWayWhenTheDeviceGoesAwayEnds) {
    RestBackend backend;
    backend.set("recordedComments/v5/c1", {{"userComment", "c"}, {"postedAt", 1}, {"userId", "7"}});
    // Held by pointer so that the test itself decides when the replies and then the device go
    // away, in the middle of the write.
    auto device = std::make_unique<RestDevice>(backend, "42");
    auto replies = std::make_unique<RestReplies>(*device, u"v5"_qs, u"c1"_qs);
    ASSERT_TRUE(waitUntil([&] { return replies->shown == 0; }, 10s));
    replies->bloc->add(AddReply{u"late"_qs, u"v5"_qs, false, false, u"c1"_qs, u"0"_qs});
    // The server has the reply; its answer, or the read of the time stamp it resolved, is still
    // on its way back.
    ASSERT_TRUE(waitUntil([&] { return !backend.at("recordedComments/v5/c1/replies").is_null(); }, 10s));
    // The replies go first, as their bloc uses the device's client. Once the device is gone no
    // answer can arrive, so the waiting task must end by itself for the count of running tasks to
    // reach 0.
    replies.reset();
    device.reset();
    EXPECT_TRUE(waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s));
}

TEST(CommentThreadOverRest, ThePanelFollowsTheSeededThreadLive) {
    RestBackend backend;
    RestDevice device(backend, "42");
    CommonCommentsScreen::Params params;
    params.itemId = u"702"_qs;
    // Together with the item id this selects the node "702_f", the one written to below.
    params.folderWiseCourse = true;
    params.title = u"Orientation lecture"_qs;
    CommonCommentsScreen panel(params, CommentThreads(device.helper));
    panel.resize(420, 700);
    panel.show();
    ASSERT_TRUE(waitUntil([&] { return panel.cards().size() == 3; }, 10s));
    // Put straight into the server's tree, so the fourth card can only come from the event stream
    // and not from something the panel did itself.
    backend.set(
        "recordedComments/702_f/-SeedComment004",
        {{"userComment", "a new one"}, {"postedAt", 1766300600000}, {"userId", "9"}, {"userName", "N9"}});
    ASSERT_TRUE(waitUntil([&] { return panel.cards().size() == 4; }, 10s));
}

}  // namespace conversations_rest_test
}  // namespace app
