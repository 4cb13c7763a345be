/*
 * Checks the group chat bloc and the room list against an in-memory chat database, signed in as
 * user "42". Each test seeds nodes through the world, opens a bloc or asks the helper for rooms,
 * then waits on the bloc's state or reads the database and the recorded topic subscriptions. What
 * should be in the first page has to be set before open(); what is set afterwards arrives through
 * the live listener. Positive results are polled with a time limit, while "nothing happens" is
 * checked after spinning for a fixed time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/chat/group_chat_bloc.h"
#include "app/blocs/chat/group_chat_rooms_bloc.h"
#include "app/storage/local_repo.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace group_chat_test {

using namespace std::chrono_literals;
using chat_test::message;
using testing_support::await;
using testing_support::waitUntil;

// Posting time of the oldest seeded message, in milliseconds; the tests add small offsets to it to
// fix the order.
constexpr std::int64_t kFirst = 1'766'200'000'000;

// Owns the database and one bloc on it. The world is declared first, so it is destroyed last and
// outlives the bloc's pointer.
struct Room {
    chat_test::ChatWorld world;
    std::shared_ptr<GroupChatBloc> bloc;

    // The destructor body runs before the members go, so the bloc closes while its database is
    // still there. A test that stopped before open() has no bloc, hence the check.
    ~Room() {
        if (bloc) bloc->close();
    }
    // The folder flag picks the tree: true reads folderCourseRoomChat/<room>, false
    // data/CourseRoomChat/<room>. Waiting for both flags matters, since a message set before the
    // listener is up would not test live delivery. A failed ASSERT here leaves only this method,
    // not the calling test.
    void open(bool folder = true, const QString& room = u"r1"_qs) {
        bloc = std::make_shared<GroupChatBloc>(folder, room, world.helper("42"));
        ASSERT_TRUE(waitUntil([&] { return state().initialLoadDone && state().listening; }, 5s));
    }
    const GroupChatState& state() const { return bloc->state(); }
    // Message texts in the order the state holds them, oldest first; a message without a text
    // shows as "?".
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ChatData& m : *state().messages) out.push_back(m.userComment.value_or("?"));
        return out;
    }
};

TEST(GroupChatBloc, PagesOfTwentyBackToTheStartAndLiveMessagesOnce) {
    Room room;
    nlohmann::json chats = nlohmann::json::object();
    // Keys p100 to p144 have equal length, so their text order agrees with the posting times.
    for (int i = 0; i < 45; ++i)
        chats["p" + std::to_string(100 + i)] = message("7", "m" + std::to_string(i), kFirst + i);
    room.world.set("folderCourseRoomChat/r1", chats);
    room.open();
    ASSERT_EQ(room.state().messageCount(), 20u);
    EXPECT_EQ(room.texts().front(), "m25");

    // The first page held m25 to m44. The next brings 20 more (40), the next only the remaining 5
    // (45), and a further request at the start adds nothing.
    for (std::size_t expected : {40u, 45u, 45u}) {
        room.bloc->add(LoadOlderRoomMessages{});
        // Waiting for loadingOlder to clear as well as for the count keeps one page request from
        // running into the next.
        ASSERT_TRUE(waitUntil(
            [&] { return room.state().messageCount() == expected && !room.state().loadingOlder; }, 2s));
    }
    EXPECT_EQ(room.texts().front(), "m0");

    room.world.set("folderCourseRoomChat/r1/live1", message("9", "hello", kFirst + 100));
    ASSERT_TRUE(waitUntil([&] { return room.state().messageCount() == 46u; }, 2s));
    // Delivered again under another key: held already.
    room.world.set("folderCourseRoomChat/r1/live2", message("9", "hello", kFirst + 100));
    room.world.set("folderCourseRoomChat/r1/junk", "not a message");
    // Neither the repeat nor the plain string should change the state, so there is nothing to wait
    // for; the spin gives a wrong addition time to show.
    testing_support::spin(80ms);
    EXPECT_EQ(room.state().messageCount(), 46u);
    EXPECT_EQ(room.texts().back(), "hello");
}

// Guards the cost of live delivery. Were the whole list read again at each event, 1000 arrivals
// would read 1 + 2 + ... + 1000 = 500500 children; the counter must stand at 1000.
TEST(GroupChatBloc, AfterAThousandLiveMessagesEachNewOneIsReadAlone) {
    Room room;
    room.open(false, u"r2"_qs);
    for (int i = 0; i < 1000; ++i)
        room.world.set("data/CourseRoomChat/r2/q" + std::to_string(10000 + i),
                       message("8", "x" + std::to_string(i), kFirst + i));
    ASSERT_TRUE(waitUntil([&] { return room.state().messageCount() == 1000u; }, 20s));
    // Taken before the last write, so the check below measures that one event by itself.
    const std::size_t read = room.bloc->liveChildrenRead();
    EXPECT_EQ(read, 1000u);
    room.world.set("data/CourseRoomChat/r2/last", message("8", "one more", kFirst + 5000));
    ASSERT_TRUE(waitUntil([&] { return room.state().messageCount() == 1001u; }, 2s));
    EXPECT_EQ(room.bloc->liveChildrenRead(), read + 1) << "an event costs its own message";
}

// Each row sets two pins and expects the later one, with its time read from a number or from
// digits in a text. A text that is no number gives 0, yet the pin is still shown.
TEST(GroupChatBloc, PinnedMessageWithItsTimeAsNumberOrText) {
    struct Row {
        const char* name;
        nlohmann::json postedAt;
        std::int64_t shown;
    } rows[] = {{"number", 1766200000123, 1766200000123},
                {"text", "1766200000456", 1766200000456},
                {"unparsable text", "soon", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh world for each row, so that no pin from the row before takes part.
        Room room;
        room.world.set(
            "data/CourseRoomChat/pinnedMessages/r3",
            {{"a", {{"postedAt", 5}, {"userId", "-1"}, {"userComment", "old pin"}}},
             {"b", {{"postedAt", row.postedAt}, {"userId", "-1"}, {"userComment", "Exam on Monday"}}}});
        room.open(false, u"r3"_qs);
        ASSERT_TRUE(waitUntil([&] { return room.state().pinned.has_value(); }, 2s));
        // Numbers sort before texts: with a text time the text one is the last by "postedAt".
        EXPECT_EQ(room.state().pinned->userComment, "Exam on Monday");
        // The pin keeps its time as it was stored; pinnedPostedAt turns it into a number, so
        // "1766200000456" gives 1766200000456 and "soon" gives 0.
        EXPECT_EQ(pinnedPostedAt(*room.state().pinned), row.shown);
    }
    Room empty;
    empty.open(false, u"r4"_qs);
    testing_support::spin(50ms);
    EXPECT_FALSE(empty.state().pinned.has_value()) << "no pinned node: no card";
}

// Runs the room lookup to its end for user "42" and returns the list; an error in the lookup comes
// out of rooms() as an exception. The slug matters only to the tests that look at topic names.
struct Rooms : chat_test::ChatWorld {
    std::vector<GroupChatRoomModel> rooms(const QString& course, bool folder,
                                          const QString& slug = u"maths"_qs) {
        return await(helper("42").getChatRooms(course, slug, folder));
    }
};

// The user has no node under folderCourseRoom/user/c9, so the list is the general room alone, with
// an id made of "room_" and the course id.
TEST(GroupChatRooms, WithoutAssignedRoomsTheGeneralRoomIsWrittenOnceInItsFourFieldsAndGetsNoTopic) {
    Rooms world;
    const std::vector<GroupChatRoomModel> first = world.rooms(u"c9"_qs, true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].roomId, "room_c9");
    EXPECT_EQ(first[0].roomName, "General");
    EXPECT_EQ(first[0].onlyAdminCanMessage, false);
    // The rooms can be returned before the write has landed, so the node is polled for.
    ASSERT_TRUE(waitUntil([&] { return !world.at("folderCourseRoom/c9/room_c9").is_null(); }, 2s));
    const nlohmann::json written = world.at("folderCourseRoom/c9/room_c9");
    EXPECT_EQ(written.size(), 4u);
    EXPECT_EQ(written["room_id"], "room_c9");
    EXPECT_EQ(written["room_name"], "General");
    EXPECT_EQ(written["only_admin_can_message"], false);
    EXPECT_TRUE(written["created_at"].is_number_integer());

    const std::vector<GroupChatRoomModel> again = world.rooms(u"c9"_qs, true);
    testing_support::spin(50ms);
    // The whole node is compared, created_at included, so a second write with a later time would
    // show up here.
    EXPECT_EQ(world.at("folderCourseRoom/c9/room_c9"), written) << "written once, then read";
    EXPECT_EQ(again, std::vector<GroupChatRoomModel>{GroupChatRoomModel::fromRTDB(written)});
    EXPECT_TRUE(world.backend.push().subscribed.isEmpty()) << "no topic for General";
}

// Four ids are assigned and two survive: the blank one and "gone", which has no node, are dropped.
// With the general room in front, which the user's list does not name, that makes three.
TEST(GroupChatRooms, AssignedRoomsFollowTheGeneralRoomAndMissingOnesAreLeftOut) {
    Rooms world;
    world.set("data/CourseRoom/user/c5/42", nlohmann::json::array({"Batch A", " ", "gone", "r7"}));
    world.set("data/CourseRoom/c5/room_c5",
              {{"room_id", "room_c5"}, {"room_name", "General"}, {"created_at", 1}});
    world.set("data/CourseRoom/c5/Batch A",
              {{"room_id", "Batch A"}, {"room_name", "Doubts"}, {"room_image", "x.png"}});
    world.set("data/CourseRoom/c5/r7", {{"room_name", "No id"}, {"only_admin_can_message", true}});
    const std::vector<GroupChatRoomModel> rooms = world.rooms(u"c5"_qs, false);
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].roomName, "General");
    EXPECT_EQ(rooms[1].roomId, "Batch A");
    EXPECT_EQ(rooms[2].roomName, "No id");
    EXPECT_EQ(rooms[2].onlyAdminCanMessage, true);
    // A topic joins the package name, the course slug and the room id, the id in lower case with
    // its space as a hyphen: "Batch A" becomes "batch-a".
    EXPECT_EQ(world.backend.push().subscribed,
              QStringList{FlavorConfig::instance().packageName + u"-maths-batch-a"_qs})
        << "General and a room without an id leave the topics";
}

TEST(GroupChatRooms, RefusedIdsAndMalformedNodesFailAndTheRoomMachineShowsAnErrorToRetry) {
    Rooms world;
    // EXPECT_THROW checks only the type, so the inner catch looks at the code and throws again to
    // let the outer check see the exception.
    EXPECT_THROW(
        {
            try {
                world.rooms(u"a/b"_qs, true);
            } catch (const platform::DatabaseError& e) {
                EXPECT_EQ(e.code(), u"invalid-path"_qs);
                throw;
            }
        },
        platform::DatabaseError);
    world.set("folderCourseRoom/user/c6/42", {{"x", "r1"}});
    EXPECT_THROW(world.rooms(u"c6"_qs, true), platform::DatabaseError) << "a user node that is no list";

    // The same malformed node through the bloc: the exception becomes an error state with a
    // general text rather than leaving the event handler.
    auto bloc = std::make_shared<GroupChatRoomsBloc>(world.helper("42"));
    bloc->add(LoadChatRooms{u"c6"_qs, u"maths"_qs, true});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<ChatRoomsError>(bloc->state()); }, 2s));
    EXPECT_EQ(std::get<ChatRoomsError>(bloc->state()).message, u"Something went wrong"_qs);
    // Setting null removes the node, so the user has no assigned rooms and the same bloc recovers
    // on the next load with the general room.
    world.set("folderCourseRoom/user/c6/42", nullptr);
    bloc->add(LoadChatRooms{u"c6"_qs, u"maths"_qs, true});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<ChatRoomsLoaded>(bloc->state()); }, 2s));
    EXPECT_EQ(std::get<ChatRoomsLoaded>(bloc->state()).rooms.at(0).roomId, "room_c6");
    bloc->close();
}

// Opening by id needs the course first, because its slug goes into the topic names; only then is
// the room looked up among the user's rooms.
TEST(GroupChatRooms, OpeningByIdFetchesTheCourseThenFindsTheRoomOrSaysNoData) {
    Rooms world;
    world.set("folderCourseRoom/user/c7/42", nlohmann::json::array({"r1"}));
    world.set("folderCourseRoom/c7/r1", {{"room_id", "r1"}, {"room_name", "Doubts"}});
    QStringList asked;
    // Stands in for the course request and notes each call with its folder flag. It holds asked by
    // reference, so asked is declared ahead of the bloc that calls it.
    const auto fetch = [&asked](QString courseId, bool folder) -> QCoro::Task<std::optional<AllCourseData>> {
        asked << courseId + (folder ? u" folder"_qs : u""_qs);
        AllCourseData course;
        course.id = nlohmann::ordered_json("c7");
        course.courseSlug = nlohmann::ordered_json("physics");
        co_return course;
    };
    auto bloc = std::make_shared<GroupChatRoomsBloc>(world.helper("42"), fetch);
    bloc->add(LoadChatRoomById{u"c7"_qs, u"r1"_qs, true});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<ChatRoomFound>(bloc->state()); }, 2s));
    // Refers into the bloc's state, so it must not be used once the next event has replaced that
    // state.
    const ChatRoomFound& found = std::get<ChatRoomFound>(bloc->state());
    EXPECT_EQ(found.room.roomName, "Doubts");
    ASSERT_TRUE(found.course.has_value());
    EXPECT_EQ(asked, QStringList{u"c7 folder"_qs});
    EXPECT_EQ(world.backend.push().subscribed,
              QStringList{FlavorConfig::instance().packageName + u"-physics-r1"_qs})
        << "the topics use the fetched course's slug";

    // The id is not in the user's list, so the same bloc moves from found to not found.
    bloc->add(LoadChatRoomById{u"c7"_qs, u"elsewhere"_qs, true});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<ChatRoomNotFound>(bloc->state()); }, 2s));
    bloc->close();
}

}  // namespace group_chat_test
}  // namespace app
