/*
 * Drives the help chat, the course rooms, a single room and the comment views as real widgets over
 * a database held in the test. Each test first writes JSON into its world, then builds a screen
 * with a helper taken from that world, and polls with waitUntil until the bloc's state or the
 * widgets show the result. Where nothing should happen there is nothing to poll for, so the test
 * runs the event loop for a fixed time and then compares counts. Data has to be in place before a
 * screen opens, except where a test is about a message or pin that arrives later. The last test
 * saves pictures and checks only that the files were written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <set>

#include "app/blocs/chat/chat_days.h"
#include "app/screens/chat/chat_input_field.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/chat/group_chat_screens.h"
#include "app/screens/comments/common_comments_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/chat_routes.h"
#include "app/screens/routes/comments_routes.h"
#include "app/ui/load_failure_view.h"
#include "platform/ui/pressable.h"
#include "platform/ui/responsive.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/video_player/fake_video_surface.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace chat_screens_test {

using namespace std::chrono_literals;
using chat_test::message;
using testing_support::waitUntil;

// Post time of the first seeded message, in milliseconds. Other times are offsets from it, so the
// order of messages never depends on when the test runs.
constexpr std::int64_t kFirst = 1'766'200'000'000;

// Counts the messages the list holds, not its bubble widgets: the list makes rows only for what is
// in view, so bubbles() would fall short in a long chat.
std::size_t bubbleCount(ChatMessageList* list) { return list->messageCount(); }

// The world is declared before the screen, so it is destroyed after it; the screen works through a
// helper of that world and must not outlive it.
struct HelpChatScreen {
    chat_test::ChatWorld world;
    std::unique_ptr<ChatScreen> screen;

    // Messages 0..count-1, one minute apart.
    void seed(int count) {
        // Odd numbers come from "42", the user the screen is opened for, and even ones from "-1",
        // the admins. Starting the keys at k1000 keeps them the same length, so key order and time
        // order agree: 130 messages run from k1000 to k1129. Call this before open().
        nlohmann::json chats = nlohmann::json::object();
        for (int i = 0; i < count; ++i)
            chats["k" + std::to_string(1000 + i)] =
                message(i % 2 ? "42" : "-1", "m" + std::to_string(i), kFirst + i * 60'000);
        world.set("helpChats/42/chats", chats);
    }
    // Returns once the chat is listening, drawn and laid out, in that order, since the bloc's
    // state can be ahead of the widgets. It has to return void because the ASSERT macros leave by
    // a plain return, which ends this function and not the test that called it.
    void open() {
        screen = std::make_unique<ChatScreen>(false, world.helper("42"));
        screen->resize(420, 760);
        screen->show();
        ASSERT_TRUE(waitUntil([&] { return screen->bloc()->state().listening; }, 10s));
        // Both sides are read again at each poll, so a state that changes in the meantime is still
        // matched. In an empty chat the welcome message counts as one.
        ASSERT_TRUE(waitUntil(
            [&] { return bubbleCount(screen->list()) == screen->bloc()->state().messageCount(); }, 10s));
        // Laid out: a list longer than the window can scroll.
        const bool longList = screen->bloc()->state().messageCount() > 20;
        // A chat of 20 messages or fewer may fit the window and never get a scroll range, so for
        // it the wait is over at once. With 130 seeded messages the state holds 100, and the range
        // has to pass 100 before a test may scroll.
        ASSERT_TRUE(waitUntil(
            [&] { return !longList || screen->list()->verticalScrollBar()->maximum() > 100; }, 10s));
    }
    // Scrolls to the oldest end from a little below it, as a reader does.
    void scrollUp() {
        // A scroll bar reports a value only when it changes. Going to 50 first makes the step to 0
        // a real change even if the bar already stood at 0; with a range shorter than 50 it starts
        // from the maximum. The short spin before lets pending layout settle, so the range is the
        // current one.
        QScrollBar* bar = screen->list()->verticalScrollBar();
        testing_support::spin(50ms);
        bar->setValue(std::min(bar->maximum(), 50));
        bar->setValue(0);
    }
};

// The read count is taken after open(), so the reads of the first load are left out and only one
// caused by the scroll could change it.
TEST(ChatScreen, AnEmptyChatShowsTheWelcomeMessageAloneAndPagesNothing) {
    HelpChatScreen chat;
    chat.open();
    const auto bubbles = chat.screen->list()->bubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->kind(), ChatBubbleKind::adminText);
    const int reads = chat.world.database.reads;
    chat.scrollUp();
    testing_support::spin(100ms);
    EXPECT_EQ(chat.world.database.reads, reads) << "no older page without a cursor";
    EXPECT_EQ(bubbleCount(chat.screen->list()), 1u);
}

// With 130 messages the first page holds 100 and the first scroll brings the other 30. The second
// scroll has nothing older left to fetch, and startReached is awaited there. Only then is the read
// count taken, so that the third scroll can be shown to read nothing.
TEST(ChatScreen, ShowsTheNewestHundredThenOlderPagesUntilAnEmptyOneEndsThePaging) {
    HelpChatScreen chat;
    chat.seed(130);
    chat.open();
    EXPECT_EQ(bubbleCount(chat.screen->list()), 100u);
    EXPECT_EQ(chat.screen->list()->offsetFromNewest(), 0) << "opens at the newest message";
    // The expected number comes from the same grouping the app uses, so the check holds whether or
    // not the hundred minutes of messages cross a midnight.
    EXPECT_EQ(chat.screen->list()->dayCount(), groupChatDays(*chat.screen->bloc()->state().messages).size());

    chat.scrollUp();
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(chat.screen->list()) == 130; }, 10s));
    // The older page goes in above the reader, so the oldest end moves away from them. An offset
    // of 0 would mean the view had jumped to the top of the new page. It is polled because the
    // count can change before the layout does.
    EXPECT_TRUE(waitUntil([&] { return chat.screen->list()->offsetFromOldest() > 0; }, 10s))
        << "the reader stays where the older page went in";
    chat.scrollUp();
    ASSERT_TRUE(waitUntil([&] { return chat.screen->bloc()->state().startReached; }, 10s));
    const int reads = chat.world.database.reads;
    chat.scrollUp();
    testing_support::spin(100ms);
    EXPECT_EQ(chat.world.database.reads, reads) << "no page after the start was reached";
    EXPECT_EQ(bubbleCount(chat.screen->list()), 130u);
}

// The count tells the story: 3 seeded, 4 after the live message, 5 after the sent one, still 5
// while hidden, and 6 once the screen is shown again.
TEST(ChatScreen, ShowsALiveOrSentMessageOnceAndStopsListeningWhileHidden) {
    HelpChatScreen chat;
    chat.seed(3);
    chat.open();
    // Ten minutes after the first message is later than all three seeded ones, which end at two
    // minutes, so this one is the newest.
    chat.world.set("helpChats/42/chats/live", message("-1", "from the admins", kFirst + 10 * 60'000));
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(chat.screen->list()) == 4; }, 10s));

    chat.screen->input()->field()->setText(u"sent once"_qs);
    chat.screen->input()->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(chat.screen->list()) == 5; }, 10s));
    // A sent message could show up twice, once from sending and once from the listener. Reaching 5
    // does not rule that out, so the loop runs on to give a second copy time to appear.
    testing_support::spin(200ms);
    EXPECT_EQ(bubbleCount(chat.screen->list()), 5u);
    EXPECT_TRUE(chat.screen->input()->field()->text().isEmpty());

    // The write below must wait until listening is false; made earlier, it could still reach the
    // listener and the count of 5 would prove nothing.
    chat.screen->hide();
    ASSERT_TRUE(waitUntil([&] { return !chat.screen->bloc()->state().listening; }, 10s));
    chat.world.set("helpChats/42/chats/away", message("-1", "while away", kFirst + 20 * 60'000));
    testing_support::spin(100ms);
    EXPECT_EQ(bubbleCount(chat.screen->list()), 5u);
    chat.screen->show();
    // The message written while the screen was hidden has to come in now, without another write to
    // set it off.
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(chat.screen->list()) == 6; }, 10s));
    EXPECT_TRUE(chat.screen->bloc()->state().listening);
}

// Screens made by room() belong to the caller but use this world, so a test declares its RoomWorld
// first and the screens are destroyed before it.
struct RoomWorld {
    chat_test::ChatWorld world;

    void seedRoom(const std::string& room, int count) {
        // Messages are one second apart here, so 45 of them end at kFirst + 44'000 and a test can
        // add newer ones from there on. Odd numbers are from "42", the reader, and even ones from
        // "9".
        nlohmann::json chats = nlohmann::json::object();
        for (int i = 0; i < count; ++i)
            chats["q" + std::to_string(10000 + i)] =
                message(i % 2 ? "42" : "9", "m" + std::to_string(i), kFirst + i * 1000);
        world.set("data/CourseRoomChat/" + room, chats);
    }
    // Hands the screen back right after show(), with nothing loaded for certain; each test waits
    // for the part it needs. The room's id is set twice, for the screen and for the room's own
    // data.
    std::unique_ptr<GroupChatScreen> room(const std::string& id, bool onlyAdmins = false) {
        GroupChatScreen::Params params;
        params.roomId = QString::fromStdString(id);
        params.room.roomId = id;
        params.room.onlyAdminCanMessage = onlyAdmins;
        params.roomName = u"Doubts"_qs;
        auto screen = std::make_unique<GroupChatScreen>(params, world.helper("42"));
        screen->resize(420, 700);
        screen->show();
        return screen;
    }
};

// Three courses keep the cases apart. For c1 nothing is stored, and the General room is made and
// written. For c2 the user's list names a room that has no data. For c3 the list is a string,
// which makes the fetch fail.
TEST(GroupChatRoomsScreen, ListsTheGeneralRoomFirstLeavesOutMissingRoomsAndRetriesAFailedFetch) {
    RoomWorld rooms;
    {
        GroupChatRooms list(u"c1"_qs, u"maths"_qs, false, rooms.world.helper("42"));
        ASSERT_TRUE(waitUntil([&] { return list.cards().size() == 1; }, 10s));
        EXPECT_EQ(list.cards()[0]->findChild<QLabel*>(u"roomName"_qs)->text(), u"General"_qs);
        EXPECT_FALSE(rooms.world.at("data/CourseRoom/c1/room_c1").is_null())
            << "the core wrote the General room";
    }
    // "gone" has no entry under c2, so it must not get a card. General is not in the user's list
    // and still comes first, which gives two cards: General, then Batch A.
    rooms.world.set("data/CourseRoom/user/c2/42", nlohmann::json::array({"r1", "gone"}));
    rooms.world.set("data/CourseRoom/c2/room_c2",
                    {{"room_id", "room_c2"}, {"room_name", "General"}, {"created_at", kFirst}});
    rooms.world.set("data/CourseRoom/c2/r1", {{"room_id", "r1"}, {"room_name", "Batch A"}});
    {
        GroupChatRooms list(u"c2"_qs, u"maths"_qs, false, rooms.world.helper("42"));
        ASSERT_TRUE(waitUntil([&] { return list.cards().size() == 2; }, 10s));
        EXPECT_EQ(list.cards()[0]->findChild<QLabel*>(u"roomName"_qs)->text(), u"General"_qs);
        // Compared with the card's own formatter, so this checks that the stored time reaches the
        // label and not how the date is written.
        EXPECT_EQ(list.cards()[0]->findChild<QLabel*>(u"roomCreated"_qs)->text(),
                  GroupChatRoomCard::createdText(kFirst));
        EXPECT_EQ(list.cards()[1]->findChild<QLabel*>(u"roomName"_qs)->text(), u"Batch A"_qs);
        // The keyboard reaches a room as the mouse does.
        EXPECT_TRUE(platform::Pressable::isPressable(list.cards()[1]));
    }
    rooms.world.set("data/CourseRoom/user/c3/42", "not a list");
    GroupChatRooms failing(u"c3"_qs, u"maths"_qs, false, rooms.world.helper("42"));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<LoadFailureView*>(failing.content()) != nullptr; }, 10s));
    // Null takes the place of the bad value, so the retry finds no list, as for c1, and ends with
    // the General card alone.
    rooms.world.set("data/CourseRoom/user/c3/42", nullptr);
    qobject_cast<LoadFailureView*>(failing.content())->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return failing.cards().size() == 1; }, 10s));
}

// The 45 messages come as 20, 40 and 45. The bounded loop makes a stalled pager fail instead of
// hanging the test.
TEST(GroupChatScreen, PagesBackByTwentyAndKeepsAFarReadersPlaceWhenAMessageArrives) {
    RoomWorld rooms;
    rooms.seedRoom("r1", 45);
    auto screen = rooms.room("r1");
    ChatMessageList* list = screen->list();
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(list) >= 20 && screen->bloc()->state().listening; }, 10s));
    ASSERT_NE(screen->input(), nullptr);
    // Collects each count the list stops at. A page of another size would leave a different set,
    // even if the total came to 45 in the end.
    std::set<std::size_t> seen{bubbleCount(list)};
    for (int i = 0; i < 5 && bubbleCount(list) < 45; ++i) {
        // The range has to pass 500 first, or setValue(500) would be cut to the maximum. From 500
        // the step to 0 is a real move to the oldest end, which asks for the next page.
        ASSERT_TRUE(waitUntil([&] { return list->verticalScrollBar()->maximum() > 500; }, 10s));
        const std::size_t before = bubbleCount(list);
        list->verticalScrollBar()->setValue(500);
        list->verticalScrollBar()->setValue(0);
        ASSERT_TRUE(waitUntil([&] { return bubbleCount(list) > before; }, 10s));
        seen.insert(bubbleCount(list));
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{20, 40, 45})) << "pages of 20, the last one short";

    // Far from the newest end: the place is kept.
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 1500; }, 10s));
    // With a range above 1500 this leaves more than 900 above the reader, well away from the
    // oldest end. The assertion below makes sure that 600 from the newest end is really beyond the
    // reach in which the list follows new messages.
    bar->setValue(bar->maximum() - 600);
    const double far = list->offsetFromNewest();
    ASSERT_GT(far, kAutoScrollReach);
    rooms.world.set("data/CourseRoomChat/r1/live1", message("9", "live one", kFirst + 100'000));
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(list) == 46; }, 10s));
    // A scroll to the new message could start after the count has changed, so it is given time to
    // show before the distance from the newest end is compared.
    testing_support::spin(400ms);
    EXPECT_EQ(list->offsetFromNewest(), far);

    // Near it: the list goes to the new message.
    bar->setValue(bar->maximum() - 100);
    rooms.world.set("data/CourseRoomChat/r1/live2", message("9", "live two", kFirst + 200'000));
    // Both conditions share one wait because the count can reach 47 before the list has arrived at
    // its newest end.
    ASSERT_TRUE(waitUntil([&] { return bubbleCount(list) == 47 && list->offsetFromNewest() == 0; }, 10s));
}

// A pinned message has either a text or a picture, and the card must hold only the matching child.
// The room is opened with onlyAdmins set, so user "42" gets no input at all and input() is null.
TEST(GroupChatScreen, ShowsThePinnedMessageInBothFormsAndNoInputWhereOnlyAdminsWrite) {
    RoomWorld rooms;
    rooms.seedRoom("r2", 2);
    rooms.world.set("data/CourseRoomChat/pinnedMessages/r2",
                    {{"p1", {{"userComment", "Exam on Monday"}, {"postedAt", kFirst}, {"pinstatus", "1"}}}});
    auto screen = rooms.room("r2", true);
    EXPECT_EQ(screen->input(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->pinnedCard() != nullptr; }, 10s));
    // Has to be an ASSERT: the next check follows this pointer.
    ASSERT_NE(screen->pinnedCard()->findChild<QLabel*>(u"pinnedText"_qs), nullptr);
    EXPECT_TRUE(
        screen->pinnedCard()->findChild<QLabel*>(u"pinnedText"_qs)->text().contains(u"Exam on Monday"_qs));
    EXPECT_EQ(screen->pinnedCard()->findChild<QWidget*>(u"pinnedImage"_qs), nullptr);

    rooms.world.set(
        "data/CourseRoomChat/pinnedMessages/r2",
        {{"p2", {{"image", "https://img.test/p.png"}, {"postedAt", kFirst + 5}, {"pinstatus", "1"}}}});
    // The card of the first pin may still be there, so a card alone does not end the wait; its
    // picture does. The card is fetched anew at each poll, since a changed pin can replace the
    // widget and a kept pointer could dangle.
    ASSERT_TRUE(waitUntil(
        [&] { return screen->pinnedCard() && screen->pinnedCard()->findChild<QWidget*>(u"pinnedImage"_qs); },
        10s));
    EXPECT_EQ(screen->pinnedCard()->findChild<QLabel*>(u"pinnedText"_qs), nullptr);
}

TEST(GroupChatByIdScreen, OpensTheNamedRoomOrSaysNoData) {
    RoomWorld rooms;
    rooms.world.set("data/CourseRoom/user/c4/42", nlohmann::json::array({"r4"}));
    rooms.world.set("data/CourseRoom/c4/r4", {{"room_id", "r4"}, {"room_name", "Batch B"}});
    // Stands in for the course lookup and finds no course, so the room has to open from the room
    // data alone. It captures nothing, so the coroutine does not depend on the lambda staying
    // alive.
    auto noCourse = [](QString, bool) -> QCoro::Task<std::optional<AllCourseData>> {
        co_return std::nullopt;
    };
    GroupChatByIdScreen found(u"c4"_qs, u"r4"_qs, false, rooms.world.helper("42"), noCourse);
    ASSERT_TRUE(waitUntil([&] { return found.room() != nullptr; }, 10s));
    // "nope" is not in the user's list for c4, and the screen has to say so instead of waiting for
    // a room.
    GroupChatByIdScreen missing(u"c4"_qs, u"nope"_qs, false, rooms.world.helper("42"), noCourse);
    ASSERT_TRUE(
        waitUntil([&] { return missing.content()->findChild<QLabel*>(u"noData"_qs) != nullptr; }, 10s));
    EXPECT_EQ(missing.content()->findChild<QLabel*>(u"noData"_qs)->text(), u"No data"_qs);
}

TEST(ChatScreens, EveryConversationRouteOpensItsScreen) {
    for (const AnyRoute& route :
         {anyRoute(ChatRoute{}), anyRoute(GroupChatRoomsRoute{.courseId = u"c1"_qs}),
          anyRoute(GroupChatByIdRoute{.courseId = u"c1"_qs}), anyRoute(CommonCommentsRoute{})}) {
        SCOPED_TRACE(route.name().toStdString());
        // make() gives a plain pointer; the unique_ptr takes it over, so each screen is gone
        // before the next route is tried. A PlaceholderScreen in its place fails the test.
        std::unique_ptr<QWidget> screen(route.make());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(qobject_cast<PlaceholderScreen*>(screen.get()), nullptr);
        EXPECT_EQ(screen->objectName(), route.name());
    }
}

// The help chat of the drawer and the bottom bar, and a room a notification names.
TEST(ChatScreens, TheNamesInDataReadTheirFields) {
    const std::optional<AnyRoute> drawer = routeFromData(u"ChatScreen"_qs, {{u"showAppBar"_qs, true}});
    // Checks the optional and the route's type together, because as() yields null for another type
    // and the lines below follow it.
    ASSERT_TRUE(drawer && drawer->as<ChatRoute>());
    EXPECT_TRUE(drawer->as<ChatRoute>()->showAppBar);
    // With no data the field falls back to false, so only the drawer, which passes true, gets the
    // bar.
    const std::optional<AnyRoute> bar = routeFromData(u"ChatScreen"_qs, {});
    ASSERT_TRUE(bar && bar->as<ChatRoute>());
    EXPECT_FALSE(bar->as<ChatRoute>()->showAppBar) << "home's body frames the tab";
    const std::optional<AnyRoute> room =
        routeFromData(u"GroupChatByIdScreen"_qs,
                      {{u"courseId"_qs, u"c4"_qs}, {u"roomId"_qs, u"r4"_qs}, {u"isFolderWise"_qs, true}});
    ASSERT_TRUE(room && room->as<GroupChatByIdRoute>());
    EXPECT_EQ(room->as<GroupChatByIdRoute>()->courseId, u"c4"_qs);
    EXPECT_EQ(room->as<GroupChatByIdRoute>()->roomId, u"r4"_qs);
    EXPECT_TRUE(room->as<GroupChatByIdRoute>()->isFolderWise);
}

// Pictures of the help chat, the rooms, a room and the comments at a phone and a tablet size,
// for review.
TEST(ChatPictures, ConversationsAtPhoneAndTabletSizes) {
    const QString folder = QString::fromUtf8(VELMORA_BINARY_DIR "/artefacts/chat");
    // Saving does not create folders, so the path is made first; one that exists already is fine.
    QDir().mkpath(folder);
    video_test::FakeSurfaceWorld surfaces;
    // The pause runs pending events, so late layout and loading get into the picture. EXPECT lets
    // the remaining pictures be made when one cannot be saved.
    const auto save = [&](QWidget& widget, const QString& name) {
        widget.repaint();
        testing_support::spin(50ms);
        EXPECT_TRUE(widget.grab().save(folder + u"/"_qs + name + u".png"_qs)) << name.toStdString();
    };
    // Six pictures for each size, twelve in all, with the label keeping their names apart.
    for (const auto& [size, label] :
         {std::pair{QSize(390, 844), u"phone"_qs}, std::pair{QSize(834, 1194), u"tablet"_qs}}) {
        // Set before any screen of this round is built, so that all of them are laid out for this
        // size from the start.
        platform::Responsive::instance().setOverrideSize(size);
        {
            HelpChatScreen chat;
            chat.open();
            chat.screen->resize(size);
            save(*chat.screen, u"help_chat_welcome_"_qs + label);
        }
        {
            HelpChatScreen chat;
            // The first three messages are on one day and the other seven a day later, so the
            // picture shows more than one day separator.
            const std::int64_t day = 86'400'000;
            // The message is taken by value, so the fields are added to a copy that is then
            // returned.
            auto kind = [](nlohmann::json m, const char* type, const char* url) {
                m["type"] = type;
                m["url"] = url;
                return m;
            };
            nlohmann::json live = message("-1", "Live now: Number series", kFirst + day + 6000);
            live["type"] = "live_video";
            live["folder_wise_course"] = false;
            nlohmann::json picture = message("-1", "Today's diagram", kFirst + day + 1000);
            picture["image"] = "https://img.test/diagram.png";
            // Keys a to j follow the post times. Together the messages cover text with links and a
            // mail address, a picture, a document, a video, audio from both sides and a live
            // class.
            chat.world.set(
                "helpChats/42/chats",
                {{"a", message("42", "Hello, where is the worksheet?", kFirst)},
                 {"b",
                  message("-1", "Here: https://example.com/w.pdf or mail help@example.com", kFirst + 1000)},
                 {"c", message("-1", "Chat with us: https://wa.me/919876543210", kFirst + 2000)},
                 {"d", picture},
                 {"e", kind(message("-1", "Notes", kFirst + day + 2000), "pdf", "https://p.test/n.pdf")},
                 {"f", kind(message("-1", "Lecture", kFirst + day + 3000), "video", "https://v.test/l.mp4")},
                 {"g", kind(message("-1", "", kFirst + day + 4000), "audio", "https://a.test/v.m4a")},
                 {"h", kind(message("42", "", kFirst + day + 5000), "audio", "https://a.test/m.m4a")},
                 {"i", live},
                 {"j", message("42", "Thank you!", kFirst + day + 7000)}});
            chat.open();
            chat.screen->resize(size);
            testing_support::spin(100ms);
            // The resize changes the range after the chat has opened, so the list is sent to its
            // newest end again and both sizes show the same place.
            chat.screen->list()->scrollToNewest(false);
            save(*chat.screen, u"help_chat_"_qs + label);
        }
        // Shared by the blocks below and made anew for each size, so nothing written in the first
        // round is left in the second.
        RoomWorld rooms;
        rooms.world.set("data/CourseRoom/user/c8/42", nlohmann::json::array({"r8"}));
        rooms.world.set("data/CourseRoom/c8/room_c8",
                        {{"room_id", "room_c8"}, {"room_name", "General"}, {"created_at", kFirst}});
        rooms.world.set("data/CourseRoom/c8/r8",
                        {{"room_id", "r8"}, {"room_name", "Batch A"}, {"created_at", kFirst}});
        {
            GroupChatRooms list(u"c8"_qs, u"maths"_qs, false, rooms.world.helper("42"));
            list.resize(size);
            list.show();
            ASSERT_TRUE(waitUntil([&] { return list.cards().size() == 2; }, 10s));
            save(list, u"rooms_"_qs + label);
        }
        {
            rooms.seedRoom("r8", 8);
            rooms.world.set(
                "data/CourseRoomChat/pinnedMessages/r8",
                {{"p1", {{"userComment", "Test on Monday at 9"}, {"postedAt", kFirst}, {"pinstatus", "1"}}}});
            auto room = rooms.room("r8");
            room->resize(size);
            ASSERT_TRUE(waitUntil(
                [&] { return room->pinnedCard() != nullptr && bubbleCount(room->list()) == 8; }, 10s));
            save(*room, u"room_"_qs + label);
        }
        {
            // The inner braces make replies an array holding one object; with one pair fewer the
            // reply's own fields would become the value. c2 has no replies, so both kinds of
            // comment are in the picture.
            rooms.world.set("recordedComments/v9", {{"c1",
                                                     {{"userComment", "Which formula is this?"},
                                                      {"postedAt", kFirst},
                                                      {"userId", "7"},
                                                      {"userName", "ravi kumar"},
                                                      {"replies",
                                                       {{{"userComment", "Compound growth."},
                                                         {"postedAt", kFirst + 1},
                                                         {"userId", "8"},
                                                         {"userName", "asha"}}}}}},
                                                    {"c2",
                                                     {{"userComment", "Thanks!"},
                                                      {"postedAt", kFirst + 2},
                                                      {"userId", "9"},
                                                      {"userName", "meera"}}}});
            CommonCommentsScreen::Params params;
            params.itemId = u"v9"_qs;
            CommonCommentsScreen panel(params, CommentThreads(rooms.world.helper("42")));
            panel.resize(size.width(), 500);
            panel.show();
            ASSERT_TRUE(waitUntil([&] { return panel.cards().size() == 2; }, 10s));
            save(panel, u"comments_"_qs + label);
            const CommentThread thread{u"v9"_qs, false, false};
            // Takes its comment from the panel, so it must come after the wait for two cards:
            // back() needs a list that is not empty.
            CommonCommentReplyWidget replies(u"Lesson"_qs, panel.shown().back(), thread,
                                             CommentThreads(rooms.world.helper("42")));
            replies.resize(size);
            replies.show();
            ASSERT_TRUE(waitUntil([&] { return replies.cards().size() == 1; }, 10s));
            save(replies, u"replies_"_qs + label);
        }
    }
    // The size override sits in an instance shared by the whole program, so it is taken off for
    // the tests that run after this one.
    platform::Responsive::instance().setOverrideSize({});
}

}  // namespace chat_screens_test
}  // namespace app
