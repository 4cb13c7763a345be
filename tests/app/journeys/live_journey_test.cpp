#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/screens/embedded_player/live_class_layout.h"
#include "app/screens/live_class_player/live_video_player_widget.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/meeting_rooms.h"
#include "app/screens/live_views/poll.h"
#include "app/ui/growing_text_input.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The live classes: "Number series live" from the bottom bar, its picture beside its chat, the
// chat and the poll; course 61's webinar room and meeting page.
class LiveJourney : public Journey {
protected:
    // "Live Classes" → "Watch" on "Number series live" → 720p: the class plays beside its panel.
    LiveVideoPlayerWidget* watchNumberSeries() {
        if (!tapBottomBar(u"Live Classes"_qs)) return nullptr;
        shot(u"00_live_classes"_qs);
        if (!tap(u"Watch"_qs, u"Number series live"_qs, 20s)) return nullptr;
        if (!tap(u"720p"_qs, u"Select Quality"_qs, 20s)) return nullptr;
        LiveVideoPlayerWidget* player = waitForTop<LiveVideoPlayerWidget>(20s);
        if (!player || !playsPast(player->host(), 1s)) return nullptr;
        return player;
    }
    // The chat panel beside the picture (not the one over the full-screen player).
    static LiveChats* panelChat(LiveVideoPlayerWidget* player) {
        auto* panel = player->findChild<QWidget*>(u"liveClassPanel"_qs);
        return panel ? panel->findChild<LiveChats*>() : nullptr;
    }
    std::vector<CommentCard*> cardsSaying(LiveChats* chat, const QString& text) {
        std::vector<CommentCard*> found;
        for (CommentCard* card : chat->cards())
            if (card->body()->text() == text) found.push_back(card);
        return found;
    }
};

TEST_F(LiveJourney, TheClassPlaysBesideItsChatWhereAMessageIsSentAndShownOnce) {
    ASSERT_TRUE(startSignedIn()) << where();
    LiveVideoPlayerWidget* player = watchNumberSeries();
    ASSERT_NE(player, nullptr) << where();
    LiveChats* chat = panelChat(player);
    ASSERT_NE(chat, nullptr);
    // The picture takes the room the panel leaves it, the panel beside it.
    EXPECT_TRUE(player->page()->panelBeside());
    EXPECT_GT(player->host()->width(), 2 * chat->width()) << "picture " << player->host()->width();
    EXPECT_GT(player->host()->height(), 400);
    EXPECT_TRUE(sees(u"Live Chat"_qs)) << where();
    EXPECT_TRUE(seesPart(u"Admin's and self chats are visble"_qs)) << where();
    // The switch of the class is on: the input, not "Chat is disabled".
    ASSERT_TRUE(testing_support::waitUntil([&] { return chat->sendRow()->isVisible(); }, 15s)) << where();
    EXPECT_FALSE(chat->disabledNote()->isVisible());
    EXPECT_TRUE(sees(u"Welcome! Keep your notebooks ready; the worksheet link is in the description."_qs))
        << "the pinned message " << where();
    videoShot(u"01_class_beside_its_chat"_qs);

    const QString text = u"Could we see one more example, sir?"_qs;
    clickWidget(chat->input());
    typeText(chat->input(), text);
    typeKey(chat->input(), Qt::Key_Return);
    EXPECT_TRUE(chat->input()->text().isEmpty());
    // The sandbox has it once, and the panel shows it once, then and after the server's echo.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            int sent = 0;
            const nlohmann::json messages = stored("youtubedata/401");
            for (const auto& [key, message] : messages.items())
                sent += message.value("userComment", "") == text.toStdString() &&
                        message.value("userId", "") == "42";
            return sent == 1;
        },
        15s))
        << stored("youtubedata/401").dump();
    ASSERT_TRUE(testing_support::waitUntil([&] { return cardsSaying(chat, text).size() == 1; }, 15s))
        << where();
    // "All Chats" reads the students' node, the message among them: still once.
    // The menu by the keyboard: its next entry.
    typeKey(chat->modeMenu(), Qt::Key_Down);
    ASSERT_EQ(chat->modeMenu()->currentText(), u"All Chats"_qs);
    EXPECT_TRUE(testing_support::waitUntil([&] { return sees(u"Good morning, sir!"_qs, 1s); }, 15s))
        << where();
    testing_support::spin(500ms);
    std::string shown;
    for (const LiveCommentModel& message : chat->state().messages)
        shown += message.userComment + (message.sendFailed == true ? " (not sent)" : "") + " @" +
                 std::to_string(message.postedAtMillis()) + "; ";
    EXPECT_EQ(cardsSaying(chat, text).size(), 1u) << shown << "\n" << where();
    videoShot(u"02_message_shown_once"_qs);
}

// The poll at the head of the chat: opened, one vote, its shares; a second tap changes nothing;
// then its leaderboard.
TEST_F(LiveJourney, ThePollTakesOneVoteAndItsLeaderboardOpens) {
    ASSERT_TRUE(startSignedIn()) << where();
    LiveVideoPlayerWidget* player = watchNumberSeries();
    ASSERT_NE(player, nullptr) << where();
    LiveChats* chat = panelChat(player);
    auto* poll = chat->findChild<Poll*>();
    ASSERT_NE(poll, nullptr);
    const QString question = u"A price rises 20% and then 10%. What is the total rise?"_qs;
    ASSERT_TRUE(sees(question, 20s)) << where();
    EXPECT_TRUE(sees(u"2 : 5"_qs)) << "the countdown of 125 s " << where();
    ASSERT_TRUE(tap(question)) << where();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return poll->isExpanded() && poll->rows().size() == 4; }, 10s));
    EXPECT_EQ(poll->rows()[1]->optionText(), u"32%"_qs);
    EXPECT_TRUE(poll->rows()[1]->shareText().isEmpty()) << "no shares before the vote";
    videoShot(u"03_poll_open"_qs);

    clickWidget(poll->rows()[1]);
    // The vote is counted once and the shares show: 12 of 23 for "32%".
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return stored("data/live_quick_polls/401/active_poll_answer/option_1") == 12; }, 15s))
        << stored("data/live_quick_polls/401").dump();
    if (!poll->isExpanded()) {
        ASSERT_TRUE(tap(question)) << where();
    }
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return poll->rows().size() == 4 && poll->rows()[1]->shareText() == u"52 %"_qs; }, 15s))
        << (poll->rows().empty() ? std::string() : poll->rows()[1]->shareText().toStdString());
    EXPECT_EQ(stored("data/live_quick_polls/401/leaderboard/user_42/score"), 12)
        << "8 and 4 for the right one";
    videoShot(u"04_poll_voted"_qs);
    if (!poll->isExpanded()) {
        ASSERT_TRUE(tap(question)) << where();
    }
    ASSERT_TRUE(testing_support::waitUntil([&] { return poll->rows().size() == 4; }, 5s));
    clickWidget(poll->rows()[2]);
    testing_support::spin(1s);
    EXPECT_EQ(stored("data/live_quick_polls/401/active_poll_answer/option_2"), 2) << "one vote only";
    EXPECT_EQ(stored("data/live_quick_polls/401/active_poll_answer/option_1"), 12);

    // The underlined link answers a click of its own (it is no button).
    auto* link = chat->findChild<PollLeaderBoard*>();
    ASSERT_TRUE(link && link->isVisible()) << where();
    clickWidget(link);
    ASSERT_TRUE(sees(u"Leaderboard"_qs)) << where();
    EXPECT_TRUE(seesPart(u"12 Points"_qs)) << where();
    EXPECT_TRUE(seesPart(u"Meera"_qs)) << "the first word of a name " << where();
    videoShot(u"05_leaderboard"_qs);
}

// Course 61's webinar, from the same list: its room page, whose button stands for the host
// removing the student; the room closes with its sentence.
TEST_F(LiveJourney, TheWebinarRoomClosesWithItsSentenceWhenTheHostRemovesYou) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapBottomBar(u"Live Classes"_qs)) << where();
    const int list = nav()->depth();
    ASSERT_TRUE(tap(u"Watch"_qs, u"Exam strategy webinar"_qs, 20s)) << where();
    Webinar* room = waitForTop<Webinar>(20s);
    ASSERT_NE(room, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !room->coverShown(); }, 40s))
        << "the room never showed";
    shot(u"06_webinar_room"_qs);
    ASSERT_TRUE(clickInPage(room, u"kick"_qs)) << "the room's button was not drawn";
    EXPECT_TRUE(seesMessage(u"You have been removed from the webinar."_qs)) << where();
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav()->depth() == list; }, 15s))
        << "the room closes " << where();
    shot(u"07_webinar_left"_qs);
}

// Course 61's meeting class opens the in-app meeting page (this desktop has no meeting program
// to hand it to).
TEST_F(LiveJourney, TheDoubtClearingMeetingOpensTheMeetingPage) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapBottomBar(u"Live Classes"_qs)) << where();
    ASSERT_TRUE(tap(u"Watch"_qs, u"Doubt clearing meeting"_qs, 20s)) << where();
    ZoomWebViewScreen* meeting = waitForTop<ZoomWebViewScreen>(20s);
    ASSERT_NE(meeting, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return meeting->page() != nullptr; }, 15s));
    const QString link = meeting->zoomUrl().toString();
    EXPECT_TRUE(link.contains(u"meetingNumber=81234567890"_qs)) << link.toStdString();
    EXPECT_TRUE(link.contains(u"userName="_qs)) << link.toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return asked("files/meeting_room.html") > 0; }, 40s))
        << "the meeting page was not asked for " << where();
    testing_support::spin(1s);
    shot(u"08_meeting_page"_qs);
}

// A raised hand: "Raise Hand" under the class's title sends the request; the admins take it into
// the call ("Connected"), and "End call" ends it.
TEST_F(LiveJourney, ARaisedHandIsTakenIntoTheCallAndEnded) {
    ASSERT_TRUE(startSignedIn()) << where();
    LiveVideoPlayerWidget* player = watchNumberSeries();
    ASSERT_NE(player, nullptr) << where();
    ASSERT_TRUE(tap(u"Raise Hand"_qs)) << where();
    ASSERT_TRUE(sees(u"Hand raised"_qs)) << where();
    std::string key;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            const nlohmann::json requests = stored("data/handRaise/401/users");
            for (const auto& [k, request] : requests.items())
                if (request.is_object() && request.value("user_id", "") == "42" &&
                    request.value("request_status", "") == "Pending")
                    key = k;
            return !key.empty();
        },
        15s))
        << stored("data/handRaise/401").dump();
    videoShot(u"09_hand_raised"_qs);

    // The admins accept it: the call's room and token, then the status.
    store("data/handRaise/401/current_live_call/42", {{"room_id", "room-401"}, {"voice_call_token", "t-42"}});
    store("data/handRaise/401/users/" + key + "/request_status", "Accepted");
    ASSERT_TRUE(sees(u"Connected"_qs)) << where();
    videoShot(u"10_in_the_call"_qs);
    ASSERT_TRUE(tap(u"End call"_qs)) << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return stored("data/handRaise/401/users/" + key + "/request_status") == "Ended"; }, 15s));
    EXPECT_TRUE(testing_support::waitUntil([&] { return !sees(u"Connected"_qs, 0ms); }, 15s)) << where();
    EXPECT_TRUE(sees(u"Raise Hand"_qs)) << where();
}

}  // namespace
}  // namespace journeys
