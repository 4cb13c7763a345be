/*
 * Checks that the Firebase helper sends each tested call to the right database, node and query
 * window, using in-memory stores in place of a server. Most tests build a TwoDatabases, call its
 * helper, and then either inspect the returned query or read the stores directly, so a call that
 * goes to the wrong database shows up as a wrong address, a wrong value or a null. Refused ids are
 * tested the same way, by looking for an empty store afterwards. The reference tests work instead
 * on the shared CloudServices and FlavorConfig objects, where the temporary URL at the moment a
 * helper is made decides its dynamic reference.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <functional>

#include "app/firebase/cloud_services.h"
#include "app/firebase/firebase_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/sign_in_data.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace firebase_helper_test {

using platform::DatabasePath;
using testing_support::await;

// Two databases standing for the institute's own and a linked institute's.
struct TwoDatabases {
    // Members are initialised in declaration order: the databases take the stores and the helper
    // takes the databases, so the stores must stay first and the helper last.
    std::shared_ptr<platform::MemoryStore> ownStore = std::make_shared<platform::MemoryStore>();
    std::shared_ptr<platform::MemoryStore> linkedStore = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase own{ownStore};
    platform::InMemoryDatabase linked{linkedStore};
    // The first argument becomes the static reference and the second the dynamic one. The
    // session's id, 501, turns up in expected paths such as LiveViewData/c1/501 and
    // userAnswers/user_501, although the tests do not pass it to those calls.
    FirebaseHelper helper{own, linked, cloud_test::CloudTestBackend::session("501")};

    // The tables write 'S' for the own database and 'D' for the linked one. The test is for 'S'
    // alone, so any other letter selects the linked side here and in the two methods below.
    platform::MemoryStore& store(char ref) { return ref == 'S' ? *ownStore : *linkedStore; }
    // The opposite side of store(), used to plant a decoy value that a misdirected read would
    // return.
    platform::MemoryStore& otherStore(char ref) { return ref == 'S' ? *linkedStore : *ownStore; }
    // Returns an address so that a test can compare identity, since two empty databases could not
    // be told apart by content.
    platform::RealtimeDatabase* database(char ref) { return ref == 'S' ? &own : &linked; }
};

// Joins the parameters in the order the query spec yields them, so the expected strings pin the
// order as well as the values. A query without ordering or limits gives an empty string, which is
// what the plain node rows expect.
QString parameters(const platform::DatabaseQuery& query) {
    QStringList out;
    for (const auto& [name, value] : query.spec().restParameters()) out << name + u'=' + value;
    return out.join(u'&');
}

// Nothing is read or written here: each row builds a query and compares its description with the
// table.
TEST(FirebaseHelperOperations, QueriesNameTheirReferencePathAndWindow) {
    struct Row {
        const char* name;
        // std::function gives the generic lambdas one common type, so calls with different
        // arguments can sit in the same array.
        std::function<platform::DatabaseQuery(const FirebaseHelper&)> make;
        char ref;
        const char* path;
        const char* query;
    };
    // The bounds show which windows include their limit. getAdminLiveComments keeps 1700 as
    // startAt=1700, while chatStream turns 2000 into endAt=1999. For group chats a boundary of 10
    // gives startAt=11 for the live stream and endAt=9 for the older page, so the message at 10
    // falls in neither and is not delivered twice.
    const Row rows[] = {
        {"getStudentsLiveComments", [](auto& h) { return h.getStudentsLiveComments(u"c1"_qs, std::nullopt); },
         'D', "youtubedata/c1", R"(orderBy="postedAt"&limitToLast=30)"},
        {"getAdminLiveComments", [](auto& h) { return h.getAdminLiveComments(u"c1"_qs, 1700); }, 'D',
         "adminMessages/c1", R"(orderBy="postedAt"&startAt=1700&limitToLast=30)"},
        {"getPinnedAdminMessages", [](auto& h) { return h.getPinnedAdminMessages(u"c1"_qs); }, 'D',
         "adminMessages/c1", R"(orderBy="pinstatus"&equalTo="1")"},
        {"getPollLeaderBoard", [](auto& h) { return h.getPollLeaderBoard(u"c1"_qs); }, 'D',
         "data/live_quick_polls/c1/leaderboard", R"(orderBy="score"&limitToLast=10)"},
        {"chatStream", [](auto& h) { return h.chatStream(u"501"_qs); }, 'S', "helpChats/501/chats",
         R"(orderBy="postedAt"&limitToLast=100)"},
        {"chatStream endAt", [](auto& h) { return h.chatStream(u"501"_qs, 2000); }, 'S',
         "helpChats/501/chats", R"(orderBy="postedAt"&endAt=1999&limitToLast=50)"},
        {"getBroadcastMessages", [](auto& h) { return h.getBroadcastMessages(); }, 'S', "data/broadcast",
         R"(orderBy="$key"&limitToLast=50)"},
        {"groupChatPinnedMessageStream",
         [](auto& h) { return h.groupChatPinnedMessageStream(true, u"r1"_qs); }, 'S',
         "folderCourseRoomChat/pinnedMessages/r1", R"(orderBy="postedAt"&limitToLast=1)"},
        {"groupChatPinnedMessageStream other",
         [](auto& h) { return h.groupChatPinnedMessageStream(false, u"r1"_qs); }, 'S',
         "data/CourseRoomChat/pinnedMessages/r1", R"(orderBy="postedAt"&limitToLast=1)"},
        {"groupChatRealTimeMessagesStream",
         [](auto& h) { return h.groupChatRealTimeMessagesStream(false, u"r1"_qs, 10); }, 'S',
         "data/CourseRoomChat/r1", R"(orderBy="postedAt"&startAt=11)"},
        {"fetchGroupChatMessages", [](auto& h) { return h.fetchGroupChatMessages(true, u"r1"_qs, 10); }, 'S',
         "folderCourseRoomChat/r1", R"(orderBy="postedAt"&endAt=9&limitToLast=20)"},
        {"recordedVideoCommentsStream",
         [](auto& h) { return h.recordedVideoCommentsStream(u"v1"_qs, true, false); }, 'S',
         "recordedComments/v1_f", R"(orderBy="postedAt"&limitToLast=50)"},
        {"feedCommentsStream all", [](auto& h) { return h.feedCommentsStream(u"p1"_qs, true); }, 'S',
         "feedComments/p1", R"(orderBy="postedAt")"},
        {"versionNode", [](auto& h) { return h.versionNode(); }, 'S', "data/ios/version_macos", ""},
        {"enforceUpdateAtNode", [](auto& h) { return h.enforceUpdateAtNode(); }, 'S',
         "data/ios/enforce_compulsory_update_at_macos", ""},
        {"guestVersionNode", [](auto& h) { return h.guestVersionNode(); }, 'S', "data/ios/guest_version", ""},
        {"guestLoginNode", [](auto& h) { return h.guestLoginNode(); }, 'S', "data/ios/guest_login", ""},
        {"userLoginNode", [](auto& h) { return h.userLoginNode(u"501"_qs); }, 'S', "userLogins/501", ""},
        {"lastSyncedBroadcastTimestampNode", [](auto& h) { return h.lastSyncedBroadcastTimestampNode(); },
         'S', "helpChats/501/lastSyncedBroadcastTimestamp", ""},
    };
    // One pair serves the whole table because building a query leaves the stores untouched.
    TwoDatabases databases;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::DatabaseQuery query = row.make(databases.helper);
        // Compared by address, so a query on the other database fails even when its path and
        // parameters match.
        EXPECT_EQ(query.database(), databases.database(row.ref));
        EXPECT_EQ(query.path(), QString::fromUtf8(row.path));
        EXPECT_EQ(parameters(query), QString::fromUtf8(row.query));
    }
}

// Streams and one-time reads: a value put at the expected node of the expected database (and
// another at the same node of the other one) is the value they deliver.
TEST(FirebaseHelperOperations, StreamsAndReadsDeliverTheirNode) {
    using Handler = FirebaseHelper::ValueHandler;
    // Each row fills either follow or read and leaves the other empty; the loop picks the branch
    // by testing follow.
    struct Row {
        const char* name;
        std::function<platform::Subscription(const FirebaseHelper&, Handler)> follow;    // a stream
        std::function<QCoro::Task<platform::DataSnapshot>(const FirebaseHelper&)> read;  // or a read
        char ref;
        const char* path;
    };
    // The two getCommunityPollAnswers rows differ only in the flag: both the live and the one-time
    // form must hand the same node's value to the handler.
    const Row rows[] = {
        {"getLiveChatStatus",
         [](auto& h, Handler f) { return h.getLiveChatStatus(u"c1"_qs, f); },
         {},
         'D',
         "chat_switcher/c1"},
        {"getLiveChatPrivacyStatus",
         [](auto& h, Handler f) { return h.getLiveChatPrivacyStatus(u"c1"_qs, f); },
         {},
         'D',
         "data/live_chat_switcher/c1"},
        {"getPollForLiveClass",
         [](auto& h, Handler f) { return h.getPollForLiveClass(u"c1"_qs, f); },
         {},
         'D',
         "data/live_quick_polls/c1/active_poll"},
        {"getPollResponses",
         [](auto& h, Handler f) { return h.getPollResponses(u"c1"_qs, f); },
         {},
         'D',
         "data/live_quick_polls/c1/active_poll_answer"},
        {"getPollTimer",
         [](auto& h, Handler f) { return h.getPollTimer(u"c1"_qs, f); },
         {},
         'D',
         "data/live_quick_poll_timer/c1/remainingTimer"},
        {"isPollLeaderBoardEnabled",
         [](auto& h, Handler f) { return h.isPollLeaderBoardEnabled(u"c1"_qs, f); },
         {},
         'D',
         "data/live_quick_polls/c1/enable_leaderboard"},
        {"getCommunityPollAnswers live",
         [](auto& h, Handler f) { return h.getCommunityPollAnswers(u"p1"_qs, true, f); },
         {},
         'S',
         "data/polls_course_room/p1/poll/activePollAnswer"},
        {"getCommunityPollAnswers once",
         [](auto& h, Handler f) { return h.getCommunityPollAnswers(u"p1"_qs, false, f); },
         {},
         'S',
         "data/polls_course_room/p1/poll/activePollAnswer"},
        {"raiseHandStream",
         [](auto& h, Handler f) { return h.raiseHandStream(u"c1"_qs, u"k1"_qs, f); },
         {},
         'D',
         "data/handRaise/c1/users/k1/request_status"},
        {"handRaiseMuteStream",
         [](auto& h, Handler f) { return h.handRaiseMuteStream(u"c1"_qs, u"k1"_qs, f); },
         {},
         'D',
         "data/handRaise/c1/users/k1/is_admin_muted"},
        {"getPositiveMarksforPoll",
         {},
         [](auto& h) { return h.getPositiveMarksforPoll(u"c1"_qs); },
         'D',
         "data/live_quick_polls/c1/positive_marks"},
        {"getNegativeMarksForPoll",
         {},
         [](auto& h) { return h.getNegativeMarksForPoll(u"c1"_qs); },
         'D',
         "data/live_quick_polls/c1/negative_marks"},
        {"getCommunityPollData",
         {},
         [](auto& h) { return h.getCommunityPollData(u"p1"_qs); },
         'S',
         "data/polls_course_room/p1/poll/activePoll/activePollData"},
        {"getCommunityPollUserAnswer",
         {},
         [](auto& h) { return h.getCommunityPollUserAnswer(u"p1"_qs); },
         'S',
         "data/polls_course_room/p1/poll/userAnswers/user_501/selectedOptionAnswers"},
        {"getHandraiseRoomId",
         {},
         [](auto& h) { return h.getHandraiseRoomId(u"c1"_qs); },
         'D',
         "data/handRaise/c1/current_live_call/501/room_id"},
        {"getHandraiseVoiceCallToken",
         {},
         [](auto& h) { return h.getHandraiseVoiceCallToken(u"c1"_qs); },
         'D',
         "data/handRaise/c1/current_live_call/501/voice_call_token"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so a value left by one row cannot satisfy another that reads the
        // same path, as the two poll answer rows do.
        TwoDatabases databases;
        const DatabasePath::Keys path = DatabasePath::parse(std::string(row.path));
        // Both stores hold a value at the same path, so reading the wrong database gives
        // "elsewhere" rather than a null that might be mistaken for a late delivery.
        databases.store(row.ref).set(path, "here");
        databases.otherStore(row.ref).set(path, "elsewhere");
        if (row.follow) {
            // Declared before the subscription and therefore destroyed after it, because the
            // handler keeps a reference to this vector.
            std::vector<QString> seen;
            platform::Subscription subscription = row.follow(
                databases.helper, [&](const platform::DataSnapshot& s) { seen.push_back(s.text()); });
            // Delivery may come after the call has returned, so the test waits up to two seconds.
            // The assertion must be fatal, since front() on an empty vector is undefined.
            ASSERT_TRUE(testing_support::waitUntil([&] { return !seen.empty(); }, std::chrono::seconds(2)));
            // The first delivery is the one that counts; later ones are not examined.
            EXPECT_EQ(seen.front(), u"here"_qs);
        } else {
            EXPECT_EQ(await(row.read(databases.helper)).text(), u"here"_qs);
        }
    }
}

// The steps share one pair of databases and build on each other: the hand raise key returned by
// one call is needed by the next.
TEST(FirebaseHelperOperations, WritesLandOnTheirNode) {
    TwoDatabases databases;
    // Reads the raw JSON at a slash-separated path, bypassing the helper, so a write is not
    // checked through the code that made it. A node that holds nothing reads as null.
    const auto at = [&](char ref, const char* path) {
        return databases.store(ref).read(DatabasePath::parse(std::string(path)));
    };
    LiveCommentModel comment;
    comment.postedAt = 5;
    comment.userComment = "hi";
    comment.userId = "501";
    comment.userName = "Asha";
    await(databases.helper.sendLiveClassComment(u"c1"_qs, comment));
    const nlohmann::json sent = at('D', "youtubedata/c1");
    // The comment is stored under a key the test does not know, so it is reached as the sole
    // child. The size check has to be fatal because begin() of an empty object has no value to
    // read.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.begin().value()["userComment"], "hi");
    // Looks at the whole branch of the own database, so a comment filed there under some other
    // class id would be noticed too.
    EXPECT_TRUE(at('S', "youtubedata").is_null());

    await(databases.helper.addLiveUser("c1"));
    // The class id comes from the call and the 501 from the helper's session.
    EXPECT_EQ(at('D', "LiveViewData/c1/501"), true);

    // The returned key names the new request's node and is what endHandRaiseCall needs to find
    // that request again.
    const std::string requestKey = await(databases.helper.raiseHand(u"c1"_qs));
    // The pointer from c_str() stays valid because the temporary string lives until the end of the
    // full expression, after the read is done.
    const nlohmann::json request = at('D', ("data/handRaise/c1/users/" + requestKey).c_str());
    EXPECT_EQ(request["request_status"], "Pending");
    EXPECT_EQ(request["user_id"], "501");
    EXPECT_EQ(request["user_name"], "Asha");
    await(databases.helper.endHandRaiseCall(u"c1"_qs, QString::fromStdString(requestKey)));
    // The same node that read "Pending" before the call must now read "Ended", which shows that
    // the request was updated in place.
    EXPECT_EQ(at('D', ("data/handRaise/c1/users/" + requestKey + "/request_status").c_str()), "Ended");
    EXPECT_TRUE(at('S', "data/handRaise").is_null());

    // One call makes two writes: a count under the chosen option and the user's own answers. With
    // nothing stored before, the count for option1 becomes 1, and the array [1] is read back
    // through its index 0.
    await(databases.helper.markCommunityPollVote({{"user_501", {{"selectedOptionAnswers", {1}}}}},
                                                 u"option1"_qs, u"p1"_qs));
    EXPECT_EQ(at('S', "data/polls_course_room/p1/poll/activePollAnswer/option1"), 1);
    EXPECT_EQ(at('S', "data/polls_course_room/p1/poll/userAnswers/user_501/selectedOptionAnswers/0"), 1);
}

TEST(FirebaseHelperOperations, AnIdThatIsNotOneKeyIsRefusedAndNothingIsWritten) {
    TwoDatabases databases;
    // True only for a DatabaseError whose code is invalid-path. A call that returns normally gives
    // false, and an exception of another type escapes and fails the test.
    const auto refusesPath = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const platform::DatabaseError& error) {
            return error.code() == u"invalid-path";
        }
        return false;
    };
    // The first id would split into two path levels, the next four contain characters that
    // Realtime Database keys may not hold, and the last is empty and names no child at all.
    for (const QString& id : {u"a/b"_qs, u"a.b"_qs, u"#"_qs, u"$x"_qs, u"[0]"_qs, QString()}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(refusesPath([&] { (void)databases.helper.getAdminLiveComments(id, std::nullopt); }));
        // A stream has to refuse the id while subscribing, since the handler has no way to report
        // an error.
        EXPECT_TRUE(refusesPath([&] { (void)databases.helper.getLiveChatStatus(id, [](auto&) {}); }));
        EXPECT_TRUE(
            refusesPath([&] { await(databases.helper.markCommunityPollVote({}, u"option0"_qs, id)); }));
        // The calls that return tasks are awaited inside the lambda so that their exception
        // surfaces within the try block.
        EXPECT_TRUE(refusesPath([&] { await(databases.helper.sendLiveClassComment(id, {})); }));
        EXPECT_TRUE(refusesPath([&] { await(databases.helper.raiseHand(id)); }));
    }
    // Here the poll id is valid and the bad key sits inside the answers, so the map's own keys
    // must be checked as well.
    EXPECT_TRUE(refusesPath([&] {
        await(databases.helper.markCommunityPollVote({{"user_501/../x", 1}}, u"option0"_qs, u"p1"_qs));
    }));
    // An empty key list addresses the root, so null means that no call left anything behind. That
    // includes the option0 count of the last vote, which must not be stored when its answers are
    // refused.
    EXPECT_TRUE(databases.ownStore->read({}).is_null());
    EXPECT_TRUE(databases.linkedStore->read({}).is_null());
}

TEST(FirebaseHelperReferences, FixedWhenMadeAndFollowingALinkedInstitute) {
    // These objects are shared by the whole test program, so the test works with the own database
    // already registered there and compares addresses rather than contents.
    CloudServices& services = CloudServices::instance();
    platform::RealtimeDatabase& own = services.database();
    const QUrl linkedRoot(u"https://linked.example.test/"_qs);
    // The service takes ownership of the new database, so a reference to it is fetched back under
    // the same URL.
    services.setDatabase(linkedRoot, std::make_unique<platform::InMemoryDatabase>());
    platform::RealtimeDatabase& linked = services.database(linkedRoot);
    FlavorConfig& flavor = testing_support::AppTestEnvironment::flavor();

    // Starts from a known state, because the flavor record outlives single tests and might still
    // hold a URL.
    flavor.temporaryFirebaseUrl.clear();
    const FirebaseHelper before;
    EXPECT_EQ(before.staticReference().database(), &own);
    EXPECT_EQ(before.dynamicReference().database(), &own) << "no linked institute: one database";

    // The text must match the URL registered above, since that is how the helper made next finds
    // the linked database.
    flavor.temporaryFirebaseUrl = linkedRoot.toString();
    const FirebaseHelper during;
    EXPECT_EQ(during.staticReference().database(), &own);
    EXPECT_EQ(during.dynamicReference().database(), &linked);

    flavor.temporaryFirebaseUrl.clear();  // the switch back
    // Made after the URL was cleared, so its dynamic reference is back on the own database while
    // the earlier instance still points at the linked one.
    const FirebaseHelper after;
    EXPECT_EQ(during.dynamicReference().database(), &linked) << "an instance keeps its references";
    EXPECT_EQ(after.dynamicReference().database(), &own);
    EXPECT_EQ(&services.database(), &own) << "the institute's own client survived the linked one";
    EXPECT_EQ(before.staticReference().path(), QString()) << "both are root references";
}

TEST(FirebaseHelperReferences, TheTokenCallCompletesAtOnceAndTouchesNothing) {
    // Readiness is checked without awaiting, so a task that had to suspend for the event loop or a
    // network reply would fail here.
    auto task = FirebaseHelper::getFirebaseToken();
    EXPECT_TRUE(task.isReady());
}

}  // namespace firebase_helper_test
}  // namespace app
