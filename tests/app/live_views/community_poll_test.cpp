/*
 * Tests a poll card and its option rows, first the rows alone on fixed data, then the card over an
 * in-memory database. The poll's status decides whether the card starts open; an open card builds
 * one row per option from the database, and a tap on a row writes a vote that comes back as shares
 * on the rows. Data and rows arrive on later turns of the event loop, so the tests wait for a
 * state before they read it.
 */
#include <gtest/gtest.h>

#include <QLayout>
#include <QMouseEvent>
#include <QVariantAnimation>

#include "app/screens/live_views/community_poll.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/memory_store.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace community_poll_test {

using community_poll_view::PollOptionsTile;

// Votes of 1, 2 and 0 out of 3 give shares of 33, 66 and 0 percent. Answers are indexes from 0, so
// {1} makes B the correct option, and an empty list means a poll without one.
PollData pollWith(std::vector<std::int64_t> answers) {
    PollData poll;
    poll.totalOptions = 3;
    poll.question = "Capital?";
    poll.options = {"A", "B", "C"};
    poll.votes = {1, 2, 0};
    poll.totalVotes = 3;
    poll.answers = std::move(answers);
    return poll;
}

TEST(CommunityPollOptionsTile, ColoursShareAndTextFollowTheChoiceAndTheCorrectOptions) {
    // A default QColor is invalid and stands here for a row without a fill.
    const QColor none;
    const QColor green(0x4C, 0xAF, 0x50, 153), green700(0x38, 0x8E, 0x3C);
    const QColor red(0xF4, 0x43, 0x36, 153), red700(0xD3, 0x2F, 0x2F);
    const QColor blue(0x21, 0x96, 0xF3), grey800(0x42, 0x42, 0x42);
    // Before the vote a row gives nothing away, even if it is the correct one. Afterwards the
    // correct option turns green even when it was not chosen, a wrong option turns red only when
    // it was, and without correct options the border alone marks the choice. The share is cut, not
    // rounded: 2 of 3 is 66.67 and reads 66 %.
    const struct {
        const char* name;
        std::vector<std::int64_t> answers;
        bool voted;
        bool chosen;
        std::int64_t index;
        QColor fill, bar, border;
        const char* share;
    } cases[] = {
        {"before the choice", {1}, false, false, 1, none, blue, grey800, ""},
        {"correct option after the choice", {1}, true, false, 1, green, green700, green700, "66 %"},
        {"wrong choice", {1}, true, true, 0, red, red700, red700, "33 %"},
        {"another option after the choice", {1}, true, false, 2, none, blue, grey800, "0 %"},
        {"no correct options: the choice stays blue", {}, true, true, 0, none, blue, blue, "33 %"},
        {"no correct options: other rows grey", {}, true, false, 1, none, blue, grey800, "66 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollOptionsTile row({c.voted, c.chosen, c.index, pollWith(c.answers), {}});
        EXPECT_EQ(row.boxFill().isValid(), c.fill.isValid());
        if (c.fill.isValid()) {
            EXPECT_EQ(row.boxFill().rgba(), c.fill.rgba());
        }
        EXPECT_EQ(row.barColor(), c.bar);
        EXPECT_EQ(row.borderColor(), c.border);
        EXPECT_EQ(row.shareText(), QString::fromUtf8(c.share));
        EXPECT_DOUBLE_EQ(row.barFraction(), c.voted ? row.share() : 0.0);
    }
    PollData nobody = pollWith({});
    nobody.totalVotes = 0;
    nobody.votes = {0, 0, 0};
    EXPECT_EQ(PollOptionsTile({true, true, 0, nobody, {}}).shareText(), u"0 %"_qs) << "no votes, no division";
}

TEST(CommunityPoll, OpensAtFirstOnlyWhileThePollRuns) {
    // The status is compared as it stands, so " 0" with its leading space does not count as "0".
    const struct {
        std::optional<std::string> status;
        bool expanded;
    } cases[] = {{"0", true}, {"1", false}, {std::nullopt, false}, {" 0", false}};
    for (const auto& c : cases) {
        ChatData message;
        message.pollStatus = c.status;
        CommunityPoll poll(message);
        EXPECT_EQ(poll.isExpanded(), c.expanded) << c.status.value_or("(absent)");
        poll.toggle();
        EXPECT_EQ(poll.isExpanded(), !c.expanded);
    }
}

// The card of a help chat's poll message over the database: open while the poll runs, one row per
// option, a tap votes once and shows the results; closing drops the body.
TEST(CommunityPoll, TheOpenCardShowsTheOptionsAndVotesOnce) {
    using namespace std::chrono_literals;
    auto store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    const std::string node = "data/polls_course_room/p1/poll/";
    store->set(
        platform::DatabasePath::parse(node + "activePoll/activePollData"),
        {{"question", "Capital?"}, {"options", {"A", "B", "C"}}, {"totalOptions", 3}, {"answer", {1}}});
    ChatData message;
    message.type = "poll";
    message.pollId = "p1";
    message.pollStatus = "0";
    message.question = "Capital?";
    CommunityPoll card(message,
                       FirebaseHelper(database, database, cloud_test::CloudTestBackend::session("501")));
    card.resize(400, 300);
    card.show();
    // Looked up afresh on each call, so the checks hold even if a vote rebuilds the rows; a
    // pointer kept from before could then dangle.
    const auto tiles = [&] { return card.findChildren<PollOptionsTile*>(); };
    ASSERT_TRUE(testing_support::waitUntil([&] { return tiles().size() == 3; }, 5s));
    EXPECT_EQ(tiles()[0]->optionText(), u"A"_qs);
    EXPECT_TRUE(tiles()[1]->shareText().isEmpty()) << "no results before the vote";

    QWidget* second = tiles()[1];
    // The release alone counts as a tap; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), second->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &release);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return tiles().size() == 3 && tiles()[1]->shareText() == u"100 %"_qs; }, 5s));
    // A vote is counted under "option" plus the index from 0, so a tap on B writes option1. One
    // vote out of one is the 100 % waited for above.
    EXPECT_EQ(store->read(platform::DatabasePath::parse(node + "activePollAnswer")),
              (nlohmann::json{{"option1", 1}}));

    card.toggle();
    testing_support::spin(50ms);
    EXPECT_TRUE(card.findChildren<ActiveCommunityPoll*>().isEmpty()) << "a closed card follows nothing";
}

// Opening and closing move the card's height over half a second, eased, towards what the card
// holds; at the end the card takes its own height again.
TEST(CommunityPoll, OpeningAndClosingAnimateTheHeight) {
    using namespace std::chrono_literals;
    auto store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    store->set(platform::DatabasePath::parse(
                   std::string("data/polls_course_room/p1/poll/activePoll/activePollData")),
               {{"question", "Capital?"}, {"options", {"A", "B", "C"}}, {"totalOptions", 3}});
    store->set(platform::DatabasePath::parse(std::string("data/polls_course_room/p1/poll/activePollAnswer")),
               {{"option0", 1}});
    ChatData message;
    message.pollId = "p1";
    // Status "1" starts the card closed, so that the first toggle opens it.
    message.pollStatus = "1";
    message.question = "Capital?";
    CommunityPoll card(message,
                       FirebaseHelper(database, database, cloud_test::CloudTestBackend::session("501")));
    card.resize(400, 40);
    card.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return card.isVisible(); }, 5s));
    const int closed = card.height();

    card.toggle();
    auto* animation = card.findChild<QVariantAnimation*>(u"communityPollHeight"_qs);
    ASSERT_NE(animation, nullptr);
    // Paused so that passing time cannot move the height while the rows load; the test then sets
    // the time itself.
    animation->pause();
    EXPECT_EQ(animation->duration(), 500);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::InOutQuad);
    EXPECT_EQ(card.height(), closed) << "the card starts from its closed height";
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return card.findChildren<PollOptionsTile*>().size() == 3; }, 5s));
    // The options' rows are laid out on later turns of the event loop: the open height is what
    // the card holds once they are.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return card.layout()->totalHeightForWidth(card.width()) > closed + 20; }, 5s));
    // InOutQuad has covered half the distance at half the time, so 250 of 500 ms gives the
    // midpoint: between 40 and 240 px that would be 140. The rows came after the animation began,
    // so this also shows that its target follows the content.
    animation->setCurrentTime(250);
    const int open = card.layout()->totalHeightForWidth(card.width());
    EXPECT_NEAR(card.height(), closed + (open - closed) / 2, 2) << "halfway in time is halfway in height";
    animation->resume();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return animation->state() == QAbstractAnimation::Stopped; }, 5s));
    EXPECT_EQ(card.height(), open);
    EXPECT_EQ(card.maximumHeight(), QWIDGETSIZE_MAX) << "the finished card follows its content again";
    EXPECT_EQ(card.minimumHeight(), 0);

    const int before = card.height();
    // The animation found after the first toggle is waited on again below, so that object has to
    // outlive its first run.
    card.toggle();
    EXPECT_EQ(card.height(), before) << "closing starts from the open height";
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return animation->state() == QAbstractAnimation::Stopped; }, 5s));
    EXPECT_LT(card.height(), before);
    EXPECT_TRUE(card.findChildren<ActiveCommunityPoll*>().isEmpty());
}

}  // namespace community_poll_test
}  // namespace app
