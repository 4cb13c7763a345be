/*
 * Drives the comment card, the comments panel and the reply page as live widgets over a test
 * database. Each screen test builds a Panel, which holds that database and a visible navigator
 * registered as the global one, then opens a screen and polls until its state or list settles.
 * Pages pushed by a click are picked up from the navigator's top route. Results are checked both
 * in the widgets and in the stored tree, and refused writes are produced by setting failWrites.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/screens/comments/common_comments_screen.h"
#include "platform/ui/navigator.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace common_comments_screen_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

nlohmann::json comment(const std::string& text, std::int64_t postedAt,
                       const std::string& name = "ravi KUMAR") {
    return {{"userComment", text}, {"postedAt", postedAt}, {"userId", "7"}, {"userName", name}};
}

// Compares the whole text, not a part of it. isVisibleTo ignores whether the page itself is on
// screen but rejects a label hidden inside it.
bool shows(QWidget* page, const QString& text) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisibleTo(page) && label->text() == text) return true;
    return false;
}

// Destruction order matters: the destructor clears the global pointer first, then nav goes, then
// world. Tests declare their screen after the panel, so the screen dies while the database and
// navigator still exist.
struct Panel {
    chat_test::ChatWorld world;
    platform::Navigator nav;

    Panel() {
        nav.resize(420, 800);
        nav.show();
        platform::Navigator::setGlobal(&nav);
    }
    ~Panel() { platform::Navigator::setGlobal(nullptr); }
    // Text, key and time rise together, so the highest index is the newest: seed(60) ends with
    // c1059 holding t59 at time 1059. Starting at 1000 keeps the keys four digits long, so they
    // also sort in numeric order.
    void seed(int count) {
        nlohmann::json all = nlohmann::json::object();
        for (int i = 0; i < count; ++i)
            all["c" + std::to_string(1000 + i)] = comment("t" + std::to_string(i), 1000 + i);
        world.set("recordedComments/v1", all);
    }
    // One flag sets both fullScreen and loadAll, so the default gives the embedded panel with its
    // limited list. The screen has no parent widget; the returned pointer owns it.
    std::unique_ptr<CommonCommentsScreen> open(bool fullScreen = false) {
        CommonCommentsScreen::Params params;
        params.itemId = u"v1"_qs;
        params.fullScreen = fullScreen;
        params.loadAll = fullScreen;
        params.title = u"Lesson 1"_qs;
        auto screen = std::make_unique<CommonCommentsScreen>(params, CommentThreads(world.helper("42")));
        screen->resize(420, 700);
        screen->show();
        return screen;
    }
};

TEST(CommonCommentCard, ShowsTheCapitalisedNameItsLetterAndTheTwelveHourTime) {
    EXPECT_EQ(CommonCommentCard::shownName(std::string("  aSHa   kUMAR ")), u"Asha Kumar"_qs);
    EXPECT_EQ(CommonCommentCard::avatarLetter(std::string("  aSHa kUMAR")), u"A"_qs);
    EXPECT_EQ(CommonCommentCard::avatarLetter(std::nullopt), QString());
    EXPECT_EQ(CommonCommentCard::shownName(std::nullopt), QString());
    // Built in local time, so 15:07 must come back as 03:07 PM in whatever zone the test runs.
    const qint64 at = QDateTime(QDate(2026, 5, 6), QTime(15, 7)).toMSecsSinceEpoch();
    EXPECT_EQ(CommonCommentCard::timeText(at), u"03:07 PM"_qs);
    EXPECT_EQ(CommonCommentCard::timeText(std::nullopt), QString());

    // The braces around the two records make a JSON array, since neither record is a key and value
    // pair. fromFirebase is dereferenced unchecked, so these inputs have to parse.
    CommonCommentData two = *CommonCommentData::fromFirebase(
        "k", {{"userComment", "a"}, {"replies", {comment("r", 1), comment("r", 2)}}});
    EXPECT_EQ(CommonCommentCard(two, {}, {}, true).repliesText(), u"2 replies"_qs);
    CommonCommentData one =
        *CommonCommentData::fromFirebase("k", {{"userComment", "a"}, {"replies", {comment("r", 1)}}});
    EXPECT_EQ(CommonCommentCard(one, {}, {}, true).repliesText(), u"1 replies"_qs);
    CommonCommentCard none(*CommonCommentData::fromFirebase("k", comment("a", 1)), {}, {}, true);
    EXPECT_EQ(none.repliesText(), QString());
    EXPECT_NE(none.replyButton(), nullptr);
    EXPECT_EQ(CommonCommentCard(two, {}, {}, false).replyButton(), nullptr);
}

TEST(CommonCommentsScreen, ListsTheNewestFiftyAndViewAllOpensEveryComment) {
    Panel panel;
    panel.seed(60);
    auto screen = panel.open();
    ASSERT_TRUE(waitUntil([&] { return screen->shown().size() == 50; }, 10s));
    EXPECT_EQ(screen->shown().front().userComment, "t59");
    ASSERT_NE(screen->viewAllButton(), nullptr);
    screen->viewAllButton()->click();
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<CommonCommentsScreen*>(panel.nav.topRoute()) != nullptr; }, 10s));
    auto* all = qobject_cast<CommonCommentsScreen*>(panel.nav.topRoute());
    ASSERT_TRUE(waitUntil([&] { return all->shown().size() == 60; }, 10s));
    EXPECT_EQ(all->viewAllButton(), nullptr) << "the full-screen panel has no header";
    EXPECT_TRUE(shows(all, u"Comments"_qs)) << "its page's title";
    EXPECT_EQ(screen->shown().size(), 50u) << "the embedded panel keeps its own";
}

TEST(CommonCommentsScreen, SendsOnlyRealTextAndClearsTheFieldOnceWrittenOrKeepsItOnFailure) {
    Panel panel;
    auto screen = panel.open();
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<comments::CommonCommentsLoaded>(screen->bloc()->state()); },
        10s));
    screen->input()->setText(u"   "_qs);
    screen->sendButton()->click();
    // Nothing signals a send that was ignored, so the event loop runs for a while to give a wrong
    // write time to show up.
    testing_support::spin(100ms);
    EXPECT_TRUE(panel.world.at("recordedComments/v1").is_null());

    screen->input()->setText(u"first"_qs);
    screen->sendButton()->click();
    ASSERT_TRUE(
        waitUntil([&] { return screen->shown().size() == 1 && screen->input()->text().isEmpty(); }, 10s));

    panel.world.database.failWrites = true;
    screen->input()->setText(u"refused"_qs);
    screen->sendButton()->click();
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<comments::CommonCommentsError>(screen->bloc()->state()); }, 10s));
    // The typed text stays so it can be sent again; the field is emptied only after a successful
    // write.
    EXPECT_EQ(screen->input()->text(), u"refused"_qs);
    EXPECT_EQ(screen->shown().size(), 1u) << "a refused write loses nothing shown";
}

TEST(CommonCommentsScreen, InReviewModeTakesNoSpaceAndReadsNothing) {
    // Set before the screen is built, and declared first so that it outlasts both panel and
    // screen.
    testing_support::FlavorScope flavor;
    flavor->testMode = true;
    Panel panel;
    panel.seed(3);
    // Counted after seeding, so the difference covers just what opening the screen does.
    const int listens = panel.world.database.listensOpened;
    auto screen = panel.open();
    testing_support::spin(100ms);
    EXPECT_EQ(screen->bloc(), nullptr);
    EXPECT_EQ(panel.world.database.listensOpened, listens);
    EXPECT_EQ(screen->maximumHeight(), 0);
}

TEST(CommonCommentReplyWidget, SendsIndexZeroFirstThenTheShownCountAndKeepsAFailedReply) {
    Panel panel;
    panel.world.set("recordedComments/v1/c1", comment("question", 5));
    auto screen = panel.open();
    ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == 1; }, 10s));
    screen->cards()[0]->replyButton()->click();
    ASSERT_TRUE(waitUntil(
        [&] { return qobject_cast<CommonCommentReplyWidget*>(panel.nav.topRoute()) != nullptr; }, 10s));
    auto* replies = qobject_cast<CommonCommentReplyWidget*>(panel.nav.topRoute());
    // The index is derived from the replies shown, so it is read only once they have loaded: none
    // gives 0, one gives 1.
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<comments::CommentRepliesLoaded>(replies->bloc()->state()); },
        10s));
    EXPECT_EQ(replies->replyIndex(), u"0"_qs);

    replies->input()->setText(u"an answer"_qs);
    replies->sendButton()->click();
    ASSERT_TRUE(
        waitUntil([&] { return replies->cards().size() == 1 && replies->input()->text().isEmpty(); }, 10s));
    EXPECT_EQ(panel.world.at("recordedComments/v1/c1/replies/0/userComment"), "an answer");
    EXPECT_EQ(replies->replyIndex(), u"1"_qs);
    // The panel underneath is still listening and updates its card without being reopened. The
    // size is tested first so that cards()[0] is not read from an empty list.
    ASSERT_TRUE(waitUntil(
        [&] { return screen->cards().size() == 1 && screen->cards()[0]->repliesText() == u"1 replies"_qs; },
        10s));
    // Return sends a reply as the arrow does; the page says what it lists.
    EXPECT_TRUE(shows(replies, u"Replies"_qs));
    replies->input()->setFocus();
    replies->input()->setText(u"sent with Return"_qs);
    QTest::keyClick(replies->input(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return replies->cards().size() == 2 && replies->input()->text().isEmpty(); }, 10s));
    EXPECT_EQ(panel.world.at("recordedComments/v1/c1/replies/1/userComment"), "sent with Return");

    panel.world.database.failWrites = true;
    replies->input()->setText(u"not written"_qs);
    replies->sendButton()->click();
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<comments::CommentRepliesError>(replies->bloc()->state()); },
        10s));
    EXPECT_EQ(replies->input()->text(), u"not written"_qs);
    EXPECT_EQ(replies->cards().size(), 2u);
}

}  // namespace common_comments_screen_test
}  // namespace app
