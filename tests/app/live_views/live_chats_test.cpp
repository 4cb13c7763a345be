/*
 * Checks the live chat panel, its comment cards and the poll against an in-memory database. A test
 * writes nodes for class "c1", opens the panel, and then waits for the panel's state or widgets to
 * follow; nodes written later reach the open panel as live changes. Messages come from two places,
 * the students' node "youtubedata" and the admins' node "adminMessages", and the tests hold the
 * panel to that difference. The last test drives the same widgets at two screen sizes and saves
 * pictures of them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/helpers/url_launcher.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/poll.h"
#include "app/ui/growing_text_input.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/ui/responsive.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_chats_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// Builds a message as the database holds it. A userId of "-1" marks an admin, a pinstatus of "1"
// pins the message, and the name is in lower case so that a card's "Ravi Kumar" proves the
// capitals were added.
nlohmann::json message(const std::string& userId, const std::string& text, std::int64_t postedAt,
                       const char* pinstatus = "0") {
    return {{"pinstatus", pinstatus}, {"postedAt", postedAt}, {"userComment", text},
            {"userFlag", "0"},        {"userId", userId},     {"userName", "ravi kumar"}};
}

// One class "c1" with its own store, seen by student "501". The store is declared before the
// database built on it, and the chats come last, so they are destroyed first, while the database
// still exists.
struct ChatClass {
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase database{store};
    std::unique_ptr<LiveChats> chats;

    // Chat starts switched on, since with the switch off the panel hides its send row; a test of
    // the off state overwrites this before open().
    ChatClass() { set("chat_switcher/c1", true); }
    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(path), value);
    }
    nlohmann::json at(const std::string& path) { return store->read(platform::DatabasePath::parse(path)); }
    // Nodes set before this call are there when the panel starts. The panel is also sized and
    // shown, because isVisible() is false for a widget that was never shown.
    void open(const std::string& chatStatus = "1", bool overlay = false) {
        LiveChats::Params params;
        params.liveModel.recordingSchedule = "c1";
        params.liveModel.chatStatus = chatStatus;
        params.overlay = overlay;
        chats = std::make_unique<LiveChats>(
            std::move(params),
            FirebaseHelper(database, database, cloud_test::CloudTestBackend::session("501")));
        chats->resize(400, 700);
        chats->show();
    }
    const LiveChatState& state() const { return chats->state(); }
    // isHidden() reads the menu's own flag, so the answer does not depend on whether its parents
    // are shown.
    bool menuShown() const { return !chats->modeMenu()->isHidden(); }
    std::vector<QString> names() const {
        std::vector<QString> out;
        for (CommentCard* card : chats->cards())
            out.push_back(card->findChild<QLabel*>(u"senderName"_qs)->text());
        return out;
    }
};

// The switcher value decides the privacy: 1 turns it off and offers the mode menu, 2 turns it on
// and hides the menu. Each block builds a fresh class, so no value carries over from one to the
// next.
TEST(LiveChats, PrivacyAndModeStatesAsDrawn) {
    // Value 2 while the student reads "All Chats": back to "Self Chats", menu hidden.
    {
        ChatClass chat;
        chat.set("data/live_chat_switcher/c1", 1);
        // The sender "77" is not the session's "501", so this message appears under "All Chats"
        // and not under "Self Chats". That makes the card count a test of the mode: 1 after the
        // change to all, 0 once value 2 forces the mode back.
        chat.set("youtubedata/c1/m1", message("77", "from another student", 2'000'000'000'000));
        chat.open();
        ASSERT_TRUE(waitUntil([&] { return !chat.state().privacyOn; }, 1s));
        EXPECT_TRUE(chat.menuShown());
        EXPECT_TRUE(chat.chats->modeMenu()->isEnabled());
        chat.chats->bloc()->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
        ASSERT_TRUE(waitUntil([&] { return chat.chats->cards().size() == 1; }, 1s));
        EXPECT_EQ(chat.chats->modeMenu()->currentText(), QString::fromUtf8(kAllChats));
        chat.set("data/live_chat_switcher/c1", 2);
        ASSERT_TRUE(waitUntil([&] { return chat.state().privacyOn; }, 1s));
        EXPECT_FALSE(chat.menuShown());
        EXPECT_EQ(chat.chats->modeMenu()->currentText(), QString::fromUtf8(kSelfChats));
        EXPECT_TRUE(waitUntil([&] { return chat.chats->cards().empty(); }, 1s)) << "others' messages go";
        // From 2 to 1: "Self Chats" stays and the menu is offered again.
        chat.set("data/live_chat_switcher/c1", 1);
        ASSERT_TRUE(waitUntil([&] { return chat.menuShown(); }, 1s));
        EXPECT_EQ(chat.chats->modeMenu()->currentText(), QString::fromUtf8(kSelfChats));
    }
    // Value 1 on a class whose chatStatus is "2": the menu is offered; no node: hidden.
    {
        ChatClass chat;
        chat.set("data/live_chat_switcher/c1", 1);
        chat.open("2");
        EXPECT_TRUE(waitUntil([&] { return !chat.state().privacyOn && chat.menuShown(); }, 1s));
    }
    {
        ChatClass chat;
        chat.open("2");
        // The menu is expected to stay hidden, so there is no change to wait for; the spin gives a
        // wrong one time to appear.
        testing_support::spin(100ms);
        EXPECT_FALSE(chat.menuShown());
        EXPECT_EQ(chat.chats->modeMenu()->currentText(), QString::fromUtf8(kSelfChats));
    }
    // The on/off switch off: the sentence in place of the send row.
    {
        ChatClass chat;
        // This replaces the value set by the constructor before the panel opens, so the panel
        // starts in the disabled form; the later write checks that it recovers while open.
        chat.set("chat_switcher/c1", false);
        chat.open();
        testing_support::spin(100ms);
        EXPECT_TRUE(chat.chats->sendRow()->isHidden());
        EXPECT_TRUE(chat.chats->disabledNote()->isVisible());
        EXPECT_EQ(chat.chats->disabledNote()->text(), u"Chat is disabled"_qs);
        chat.set("chat_switcher/c1", true);
        EXPECT_TRUE(waitUntil([&] { return chat.chats->sendRow()->isVisible(); }, 1s));
        EXPECT_TRUE(chat.chats->disabledNote()->isHidden());
    }
}

// The panel beside the player has its title, the leaderboard link, the poll and the line that
// says what "Self Chats" shows; the overlay over a full-screen player has none of them. Both send
// with Return and grow their input with its lines up to 300.
TEST(LiveChats, PanelAndOverlayForms) {
    // findChildren also returns hidden labels, so they are filtered by isVisibleTo(root), which
    // asks whether a label would show if the root did.
    const auto shownTexts = [](QWidget* root) {
        QStringList texts;
        for (QLabel* label : root->findChildren<QLabel*>())
            if (label->isVisibleTo(root)) texts << label->text();
        return texts;
    };
    ChatClass panel;
    panel.set("data/live_chat_switcher/c1", 1);
    panel.set("data/live_quick_polls/c1/enable_leaderboard", true);
    panel.set("data/live_quick_polls/c1/active_poll",
              {{"question", "Total rise?"}, {"options", {"30%", "32%"}}, {"totalOptions", 2}});
    panel.set("data/live_quick_polls/c1/active_poll_answer", {{"option_0", 1}, {"option_1", 2}});
    panel.open();
    ASSERT_TRUE(waitUntil([&] { return !panel.state().privacyOn; }, 1s));
    // The leaderboard link is created with the panel but shows once its enable node has been read,
    // so its existence and its visibility are checked separately.
    auto* leaderboard = panel.chats->findChild<PollLeaderBoard*>();
    ASSERT_NE(leaderboard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return leaderboard->isVisible(); }, 2s));
    QStringList texts = shownTexts(panel.chats.get());
    EXPECT_TRUE(texts.contains(u"Live Chat"_qs)) << texts.join(u"|"_qs).toStdString();
    EXPECT_TRUE(texts.contains(u"  Admin's and self chats are visble"_qs))
        << texts.join(u"|"_qs).toStdString();
    EXPECT_NE(panel.chats->findChild<Poll*>(), nullptr);
    EXPECT_EQ(panel.chats->input()->placeholderText(), u"Type your doubts here"_qs);
    EXPECT_EQ(panel.chats->sendButton()->text(), u"Send"_qs);
    EXPECT_TRUE(panel.chats->scrollToEndButton()->isVisible());
    // "All Chats" has no line under the header.
    panel.chats->bloc()->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    ASSERT_TRUE(waitUntil(
        [&] { return panel.chats->modeMenu()->currentText() == QString::fromUtf8(kAllChats); }, 1s));
    EXPECT_FALSE(shownTexts(panel.chats.get()).contains(u"  Admin's and self chats are visble"_qs));

    // The input grows with its lines, to 300 at most; Shift+Return starts a line, Return sends.
    GrowingTextInput* input = panel.chats->input();
    input->setFocus();
    // The empty input's height is taken as the measure for one line, so the test does not depend
    // on the font.
    const int oneLine = input->height();
    input->setText(u"line"_qs);
    // Shift+Return must add a newline and not send: "line", the newline and "two" make the
    // two-line text checked below.
    QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input, u"two"_qs);
    EXPECT_EQ(input->text(), u"line\ntwo"_qs);
    EXPECT_GT(input->height(), oneLine);
    // Forty lines need far more than the limit, so the height must stop exactly at
    // kInputMaxHeight.
    input->setText(QString(u"a line\n"_qs).repeated(40));
    EXPECT_EQ(input->height(), LiveChats::kInputMaxHeight);
    input->setText(u"sent with Return"_qs);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(input->text().isEmpty());
    // The node was empty until now, so a size of 1 also shows that the earlier Shift+Return sent
    // nothing.
    EXPECT_TRUE(waitUntil([&] { return panel.at("youtubedata/c1").size() == 1; }, 1s));

    ChatClass overlay;
    // The leaderboard is enabled for the overlay too, so its absence below comes from the overlay
    // form and not from missing data.
    overlay.set("data/live_quick_polls/c1/enable_leaderboard", true);
    overlay.open("1", true);
    overlay.chats->setOpen(true);
    testing_support::spin(200ms);
    EXPECT_EQ(overlay.chats->findChild<Poll*>(), nullptr);
    EXPECT_EQ(overlay.chats->findChild<PollLeaderBoard*>(), nullptr);
    texts = shownTexts(overlay.chats.get());
    EXPECT_FALSE(texts.contains(u"Live Chat"_qs));
    EXPECT_FALSE(texts.contains(u"  Admin's and self chats are visble"_qs));
    EXPECT_EQ(overlay.chats->input()->placeholderText(), u"Type your doubts here"_qs);
}

// Three messages claim the admin's id "-1", but one of them sits in the students' node. The panel
// has to judge by the node as well as by the id, so that message must not appear as a card.
TEST(LiveChats, PinnedAndAdminCardsAndSending) {
    ChatClass chat;
    chat.set("data/live_chat_switcher/c1", 1);
    chat.set("adminMessages/c1/p1",
             message("-1", "Worksheet: https://example.com/w.pdf", 2'000'000'000'000, "1"));
    chat.set("adminMessages/c1/a2", message("-1", "We start now", 2'000'000'000'001));
    chat.set("youtubedata/c1/s1", message("-1", "a student posing as admin", 2'000'000'000'002));
    chat.open();
    ASSERT_TRUE(waitUntil([&] { return chat.chats->pinnedArea()->isVisible(); }, 1s));
    auto* pinned = chat.chats->pinnedArea()->findChild<CommentCard*>();
    ASSERT_NE(pinned, nullptr);
    EXPECT_NE(pinned->findChild<QLabel*>(u"pinIcon"_qs), nullptr);
    EXPECT_TRUE(pinned->body()->text().contains(u"href=\"https://example.com/w.pdf\""_qs));

    chat.chats->bloc()->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    ASSERT_TRUE(waitUntil([&] { return !chat.names().empty(); }, 1s));
    // The admins' card may arrive first, so the loop waits a little longer; otherwise it could
    // pass before the students' node had been handled.
    testing_support::spin(50ms);
    // The students' node cannot make an admin: only the admins' own messages are named so.
    for (CommentCard* card : chat.chats->cards())
        EXPECT_NE(card->body()->text(), u"a student posing as admin"_qs);
    EXPECT_EQ(chat.names().front(), u"Admin"_qs);

    chat.chats->input()->setText(u"  hello sir  "_qs);
    chat.chats->sendButton()->click();
    EXPECT_TRUE(chat.chats->input()->text().isEmpty());
    // The node held "s1" already, so the sent message makes two. It shows too that the message
    // left out of the cards is still in the database.
    EXPECT_TRUE(waitUntil([&] { return chat.at("youtubedata/c1").size() == 2; }, 1s));
}

// Tests the card's static helpers directly and then a built card. The admin's text holds a web
// address without a scheme and a mail address followed by a full stop, the two cases where the
// link differs from what was typed.
TEST(CommentCard, ColoursNamesAndLinks) {
    LiveCommentModel admin = LiveCommentModel::fromJson(message("-1", "see www.example.com or a@b.in.", 0));
    LiveCommentModel student = LiveCommentModel::fromJson(message("77", "hi", 0));
    QColor adminOverlay = QColor::fromRgba(0xFFD5F7D6);
    // Over the video the tile keeps its colour at half opacity, so the expected colour is made the
    // same way and can be compared exactly.
    adminOverlay.setAlphaF(0.5f);
    EXPECT_EQ(CommentCard::tileColor(admin, true), adminOverlay);
    EXPECT_EQ(CommentCard::tileColor(admin, false), QColor::fromRgba(0xFFD5F7D6));
    EXPECT_EQ(CommentCard::tileColor(student, false), QColor(Qt::white));
    // QColor stores alpha as an integer, so 0.5 does not come back exactly and a small tolerance
    // is needed.
    EXPECT_NEAR(CommentCard::tileColor(student, true).alphaF(), 0.5, 0.01);
    EXPECT_EQ(CommentCard::senderName(admin), u"Admin"_qs);
    EXPECT_EQ(CommentCard::senderName(student), u"Ravi Kumar"_qs);

    CommentCard card(admin, false, true);
    EXPECT_EQ(card.findChild<QLabel*>(u"senderInitial"_qs)->text(), u"A"_qs);
    const QString html = card.body()->text();
    EXPECT_TRUE(html.contains(u"href=\"https://www.example.com\""_qs)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"href=\"mailto:a@b.in\""_qs)) << "the full stop stays out of the address";
    // The body is shown as rich text, so typed tags must be escaped or a message could format
    // itself; the file address stays plain text and gets no link.
    EXPECT_EQ(CommentCard::linkedText(u"<b>x</b> file:///etc/passwd"_qs),
              u"&lt;b&gt;x&lt;/b&gt; file:///etc/passwd"_qs);
    // A web-looking address the launcher would refuse (it does not read as an address) stays text.
    EXPECT_EQ(CommentCard::linkedText(u"see http://[oops"_qs), u"see http://[oops"_qs);

    // The opener keeps a reference to this vector and is shared by the whole program, so it is
    // reset below before the vector goes out of scope.
    std::vector<QUrl> opened;
    UrlLauncher::setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The signal is emitted by hand, as a click would do. The file address never becomes a link in
    // the text, yet the launcher must still refuse it here: two signals, one opened address.
    Q_EMIT card.body()->linkActivated(u"https://www.example.com"_qs);
    Q_EMIT card.body()->linkActivated(u"file:///etc/passwd"_qs);
    UrlLauncher::setOpener({});
    ASSERT_EQ(opened.size(), 1u) << "only links the allow-list passes leave the app";
    EXPECT_EQ(opened.front(), QUrl(u"https://www.example.com"_qs));
}

// Eight lines fold to five with a "read more" toggle, while a message of exactly five stays whole
// and hides the toggle. The short message is thus the edge case: its length equals the folded
// length.
TEST(CommentCard, EightLinesFoldToFive) {
    const LiveCommentModel longOne = LiveCommentModel::fromJson(message("77", "1\n2\n3\n4\n5\n6\n7\n8", 0));
    CommentCard card(longOne, false, false);
    card.resize(360, 400);
    card.show();
    // The event loop runs once the card has its width and is shown, so the layout has settled
    // before lines are counted.
    testing_support::spin(20ms);
    auto* toggle = card.findChild<QLabel*>(u"readMore"_qs);
    ASSERT_FALSE(toggle->isHidden());
    EXPECT_TRUE(toggle->text().contains(u"read more"_qs));
    EXPECT_EQ(card.shownLines(), 5);
    card.setFolded(false);
    EXPECT_EQ(card.shownLines(), 8);
    EXPECT_TRUE(toggle->text().contains(u"show less"_qs));

    CommentCard shortOne(LiveCommentModel::fromJson(message("77", "1\n2\n3\n4\n5", 0)), false, false);
    shortOne.resize(360, 300);
    shortOne.show();
    testing_support::spin(20ms);
    EXPECT_TRUE(shortOne.findChild<QLabel*>(u"readMore"_qs)->isHidden());
}

// Pictures of the chat panel and the poll at a phone and a tablet size, for review.
TEST(LiveViewsPictures, ChatPanelAndPollAtPhoneAndTabletSizes) {
    const QString folder = QString::fromUtf8(VELMORA_BINARY_DIR "/artefacts/live");
    QDir().mkpath(folder);
    // Repaints and lets pending events run before the grab, so the picture shows the settled
    // layout. A picture that cannot be written fails the test.
    const auto save = [&](QWidget& widget, const QString& name) {
        widget.repaint();
        testing_support::spin(30ms);
        EXPECT_TRUE(widget.grab().save(folder + u"/"_qs + name + u".png"_qs)) << name.toStdString();
    };
    for (const auto& [size, label] :
         {std::pair{QSize(390, 844), u"phone"_qs}, std::pair{QSize(834, 1194), u"tablet"_qs}}) {
        // The override belongs to a shared instance, so it is set before the widgets of this round
        // are built and cleared at the end of the round, or it would reach the next tests.
        platform::Responsive::instance().setOverrideSize(size);
        ChatClass chat;
        chat.set("data/live_chat_switcher/c1", 1);
        chat.set("adminMessages/c1/p1",
                 message("-1", "Worksheet: https://example.com/w.pdf", 2'000'000'000'000, "1"));
        chat.set("adminMessages/c1/a2",
                 message("-1", "We start with successive percentages.", 2'000'000'000'001));
        chat.set("youtubedata/c1/s1", message("77", "Good morning, sir!", 2'000'000'000'002));
        const nlohmann::json poll = {{"question", "A price rises 20% and then 10%. Total rise?"},
                                     {"options", {"30%", "32%", "28%"}},
                                     {"totalOptions", 3},
                                     {"answer", {1}}};
        chat.set("data/live_quick_polls/c1/active_poll", poll);
        chat.set("data/live_quick_polls/c1/active_poll_answer",
                 {{"option_0", 4}, {"option_1", 9}, {"option_2", 2}});
        chat.set("data/live_quick_polls/c1/start_polling", 1);
        chat.set("data/live_quick_polls/c1/enable_leaderboard", true);
        chat.set("data/live_quick_poll_timer/c1/remainingTimer", 125);
        // The lower score is stored first, so the order of the rows in the picture does not simply
        // repeat the order of the data.
        chat.set("data/live_quick_polls/c1/leaderboard",
                 {{"user_1", {{"name", "Asha Rao"}, {"score", 8}, {"time_consumed", 4100}}},
                  {"user_2", {{"name", "Ravi Kumar"}, {"score", 12}, {"time_consumed", 5000}}}});
        chat.open();
        // The panel takes the full width and half the height: 390 by 422 on the phone and 834 by
        // 597 on the tablet.
        chat.chats->resize(size.width(), size.height() / 2);
        chat.chats->bloc()->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
        ASSERT_TRUE(waitUntil([&] { return chat.chats->cards().size() >= 2; }, 2s));
        save(*chat.chats, u"chat_panel_"_qs + label);

        const FirebaseHelper helper(chat.database, chat.database,
                                    cloud_test::CloudTestBackend::session("501"));
        QWidget player;
        player.setStyleSheet(u"background: #263238;"_qs);
        // A 16:9 video area with 200 more below it for the poll: on the phone 390 * 9 / 16 gives
        // 219 in whole numbers, so the widget is 419 high.
        player.resize(size.width(), size.width() * 9 / 16 + 200);
        // The overlay is a child of the player, which deletes it; the helper is declared earlier
        // and so outlives both.
        auto* overlay = new Poll(u"c1"_qs, true, helper, &player);
        overlay->move(10, 40);
        player.show();
        ASSERT_TRUE(waitUntil([&] { return overlay->rows().size() == 3; }, 2s));
        overlay->adjustSize();
        save(player, u"poll_overlay_before_vote_"_qs + label);
        // Options count from 0, so this votes for "32%". The wait then asks for the choice and the
        // three rows together, so that the picture is taken with the vote in place.
        overlay->tap(1);
        ASSERT_TRUE(
            waitUntil([&] { return overlay->state().choice == 1 && overlay->rows().size() == 3; }, 2s));
        overlay->setExpanded(true);
        testing_support::spin(50ms);
        save(player, u"poll_overlay_after_vote_"_qs + label);

        // The dialog has no parent here, so the unique_ptr owns it and deletes it at the end of
        // the round.
        std::unique_ptr<QWidget> board(PollLeaderBoard::buildLeaderBoardDialog(u"c1"_qs, helper));
        board->show();
        testing_support::spin(100ms);
        save(*board, u"poll_leaderboard_"_qs + label);

        // The poll at the head of the chat panel, opened, before and after a second student's vote.
        // A new question: the vote kept on this device was for the last one.
        nlohmann::json next = poll;
        next["question"] = "A sum doubles in 5 years at simple interest. The rate?";
        next["options"] = {"10%", "20%", "25%"};
        chat.set("data/live_quick_polls/c1/active_poll", next);
        // Another session on the same database: student "502" sees the new question but has not
        // voted on it.
        const FirebaseHelper second(chat.database, chat.database,
                                    cloud_test::CloudTestBackend::session("502"));
        Poll tile(u"c1"_qs, false, second);
        tile.resize(size.width(), 420);
        tile.show();
        ASSERT_TRUE(waitUntil([&] { return tile.rows().size() == 3; }, 2s));
        tile.setExpanded(true);
        testing_support::spin(50ms);
        save(tile, u"poll_panel_before_vote_"_qs + label);
        // Index 2 is the third option, "25%", of the new question.
        tile.tap(2);
        ASSERT_TRUE(waitUntil([&] { return tile.state().choice == 2 && tile.rows().size() == 3; }, 2s));
        tile.setExpanded(true);
        testing_support::spin(50ms);
        save(tile, u"poll_panel_after_vote_"_qs + label);

        // The chat panel as it stands over the class video.
        ChatClass over;
        over.set("data/live_chat_switcher/c1", 1);
        over.set("adminMessages/c1/p1",
                 message("-1", "Worksheet: https://example.com/w.pdf", 2'000'000'000'000, "1"));
        over.set("youtubedata/c1/s1", message("77", "Good morning, sir!", 2'000'000'000'002));
        over.open("1", true);
        QWidget video;
        video.setObjectName(u"classVideo"_qs);
        video.setAttribute(Qt::WA_StyledBackground);
        // The rule names the object, because a bare background would pass down to the child
        // widgets and colour the chat panel as well.
        video.setStyleSheet(u"#classVideo { background: #263238; }"_qs);
        video.resize(size.width(), size.width() * 9 / 16 + 320);
        over.chats->setParent(&video);
        // The panel covers the lowest 360 pixels. On the phone the video widget is 219 + 320 = 539
        // high, so the panel starts at 179.
        over.chats->setGeometry(0, video.height() - 360, size.width(), 360);
        video.show();
        // Qt hides a widget when its parent changes, so the panel must be shown again although
        // open() had already shown it.
        over.chats->show();
        over.chats->setOpen(true);
        over.chats->bloc()->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
        ASSERT_TRUE(waitUntil([&] { return over.chats->cards().size() >= 1; }, 2s));
        save(video, u"chat_panel_over_player_"_qs + label);
        // The panel belongs to the unique_ptr in "over", but the video would delete it as a child,
        // and the video is destroyed first. Taking it out of the video leaves one owner and
        // prevents a double delete.
        over.chats->setParent(nullptr);
        platform::Responsive::instance().clearOverrideSize();
    }
}

}  // namespace live_chats_test
}  // namespace app
