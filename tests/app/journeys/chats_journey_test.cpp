#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/screens/chat/chat_input_field.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/chat/group_chat_screens.h"
#include "app/screens/live_views/community_poll.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The help chat from the bottom bar, and a course's rooms from its "Groups" tab.
class ChatsJourney : public Journey {
protected:
    // How many widgets on the top page show `text` now (a message's text as its bubble draws it,
    // with the line break an admin's bubble ends with).
    int showing(const QString& text) {
        int count = 0;
        for (QWidget* widget : nav()->topRoute()->findChildren<QWidget*>()) {
            const QVariant shown = widget->property("text");
            if (!widget->isVisible() || !shown.isValid()) continue;
            QString drawn = shown.toString().trimmed();
            if (drawn.endsWith(u"<br>"_qs)) drawn.chop(4);
            count += drawn == text;
        }
        return count;
    }
    bool seesMessageText(const QString& text, std::chrono::milliseconds limit = 15s) {
        return testing_support::waitUntil([&] { return showing(text) > 0; }, limit);
    }
    // Turns the mouse wheel over `list` towards its older messages until `text` shows.
    bool wheelUpUntil(QAbstractScrollArea* list, const QString& text, int notches = 400) {
        QWidget* viewport = list->viewport();
        const QPointF at = QRectF(viewport->rect()).center();
        for (int i = 0; i < notches; ++i) {
            if (showing(text) > 0) return true;
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            testing_support::spin(30ms);
        }
        return testing_support::waitUntil([&] { return showing(text) > 0; }, 5s);
    }
    // Types `text` into the input row's field and sends it with Return.
    void sendText(ChatInputField* input, const QString& text) {
        clickWidget(input->field());
        typeText(input->field(), text);
        typeKey(input->field(), Qt::Key_Return);
    }
    // The messages under `node` of the sandbox's database that say `text`.
    int storedSaying(const std::string& node, const QString& text) {
        int count = 0;
        const nlohmann::json messages = stored(node);
        for (const auto& [key, message] : messages.items())
            count += message.is_object() && message.value("userComment", "") == text.toStdString();
        return count;
    }
};

TEST_F(ChatsJourney, TheHelpChatShowsItsDaysPagesBackSendsATextOnceAndTakesOnePollVote) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapBottomBar(u"Chats"_qs)) << where();
    ChatScreen* chat = waitForTop<ChatScreen>();
    ASSERT_NE(chat, nullptr) << where();
    ASSERT_TRUE(seesMessageText(u"Hello Asha, how can we help you today?"_qs, 20s)) << where();
    EXPECT_EQ(showing(u"Reply 0 from the institute"_qs), 0) << "older than the newest hundred";
    shot(u"01_help_chat"_qs);
    // The list makes rows only for what is in view: the day's separator shows as the student
    // scrolls up to the day's first message.
    EXPECT_TRUE(wheelUpUntil(chat->list(), u"20 December 2025"_qs)) << "the day's separator " << where();

    // Older ones as the student scrolls up: the oldest page holds the first reply, under its day.
    ASSERT_TRUE(wheelUpUntil(chat->list(), u"Reply 0 from the institute"_qs)) << where();
    EXPECT_TRUE(wheelUpUntil(chat->list(), u"19 December 2025"_qs)) << where();
    shot(u"02_older_messages"_qs);

    const QString text = u"When is the next mock test?"_qs;
    sendText(chat->input(), text);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return storedSaying("helpChats/42/chats", text) == 1; }, 15s));
    ASSERT_TRUE(testing_support::waitUntil([&] { return showing(text) == 1; }, 15s)) << where();
    testing_support::spin(1s);  // the listener's later events bring nothing twice
    EXPECT_EQ(showing(text), 1) << where();
    EXPECT_TRUE(chat->input()->field()->text().isEmpty());
    shot(u"03_sent_once"_qs);

    // The admin's poll: its arrow opens it, one vote counts.
    auto* poll = chat->findChild<CommunityPoll*>();
    ASSERT_NE(poll, nullptr) << where();
    auto* arrow = poll->findChild<QToolButton*>(u"communityPollArrow"_qs);
    ASSERT_NE(arrow, nullptr);
    clickWidget(arrow);
    std::vector<community_poll_view::PollOptionsTile*> options;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            const auto found = poll->findChildren<community_poll_view::PollOptionsTile*>();
            options.assign(found.begin(), found.end());
            return options.size() == 3;
        },
        15s))
        << where();
    EXPECT_EQ(options[1]->optionText(), u"Profit and loss"_qs);
    clickWidget(options[1]);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return stored("data/polls_course_room/poll-7/poll/activePollAnswer/option1") == 3; }, 15s))
        << stored("data/polls_course_room/poll-7/poll").dump();
    // The list [1], which the database keeps under the key "0".
    const nlohmann::json chosen =
        stored("data/polls_course_room/poll-7/poll/userAnswers/user_42/selectedOptionAnswers");
    EXPECT_TRUE(chosen == nlohmann::json::array({1}) || chosen == nlohmann::json({{"0", 1}}))
        << chosen.dump();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            const auto found = poll->findChildren<community_poll_view::PollOptionsTile*>();
            return found.size() == 3 && found[1]->shareText() == u"37 %"_qs;
        },
        15s))
        << where();
    clickWidget(poll->findChildren<community_poll_view::PollOptionsTile*>()[2]);
    testing_support::spin(1s);
    EXPECT_EQ(stored("data/polls_course_room/poll-7/poll/activePollAnswer/option2"), 1) << "one vote only";
    shot(u"04_poll_voted"_qs);
}

TEST_F(ChatsJourney, ACoursesGroupsTabListsItsRoomsAndARoomPagesBackByTwenty) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapMyCourseTab(u"PO Prelims 2027"_qs, u"Groups"_qs)) << where();
    ASSERT_TRUE(sees(u"General"_qs, 20s)) << where();
    ASSERT_TRUE(sees(u"Doubt Clearing"_qs)) << where();
    shot(u"05_rooms"_qs);

    // "Doubt Clearing": its pinned message over its messages.
    ASSERT_TRUE(tap(u"Doubt Clearing"_qs)) << where();
    GroupChatScreen* room = waitForTop<GroupChatScreen>();
    ASSERT_NE(room, nullptr) << where();
    ASSERT_TRUE(seesMessageText(u"Doubt sessions every Friday at 6 PM"_qs, 15s)) << where();
    EXPECT_TRUE(seesMessageText(u"Can someone explain question 4?"_qs)) << where();
    shot(u"06_room_pinned"_qs);
    backTo(nav()->depth() - 1);

    // "General": the newest twenty, then twenty more, then the room's first message.
    ASSERT_TRUE(tap(u"General"_qs)) << where();
    room = waitForTop<GroupChatScreen>();
    ASSERT_NE(room, nullptr) << where();
    ASSERT_TRUE(seesMessageText(u"General room message 40"_qs, 15s)) << where();
    EXPECT_EQ(showing(u"General room message 20"_qs), 0) << "older than the first page";
    ASSERT_TRUE(wheelUpUntil(room->list(), u"General room message 21"_qs)) << where();
    EXPECT_EQ(showing(u"Welcome to the course's General room"_qs), 0) << "two pages back";
    ASSERT_TRUE(wheelUpUntil(room->list(), u"Welcome to the course's General room"_qs)) << where();
    shot(u"07_room_paged_back"_qs);

    const QString text = u"Hello everyone"_qs;
    sendText(room->input(), text);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return storedSaying("folderCourseRoomChat/room_31", text) == 1; }, 15s));
    ASSERT_TRUE(testing_support::waitUntil([&] { return showing(text) == 1; }, 15s)) << where();
}

}  // namespace
}  // namespace journeys
