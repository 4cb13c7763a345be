/*
 * Tests the live poll from the voting bloc up to its widgets, over a memory store that stands for
 * the server. PollClass seeds the nodes of class "c1", starts a bloc on them and reads back what a
 * vote wrote, while LocalRepo holds the vote kept on the device. The later tests feed the
 * countdown, the leaderboard and the option tiles directly, and the last one runs two poll widgets
 * on the same class. Nodes have to be seeded before start(), which waits for the first poll to
 * show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/firebase/live_poll_bloc.h"
#include "app/screens/live_views/poll.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_poll_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;
using Json = nlohmann::ordered_json;

// The answer array holds zero-based option indexes: the default {1} makes "32%" correct, and an
// empty array makes a poll without a correct option.
Json pollNode(const std::string& question, Json answer = Json::array({1})) {
    return {{"question", question},
            {"options", {"30%", "32%", "28%"}},
            {"totalOptions", 3},
            {"answer", std::move(answer)}};
}

// One class's poll key "c1" over the in-memory database (transactions work there) or the
// counting one (which can refuse writes).
struct PollClass {
    // Both databases below are built on this one store, so it is declared first, and a value set
    // here is seen through either of them.
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase memory{store};
    live_test::CountingDatabase counting{store};
    std::shared_ptr<LivePollBloc> bloc;

    void set(const std::string& path, const Json& value) {
        store->set(platform::DatabasePath::parse("data/live_quick_polls/c1/" + path), value);
    }
    // A path with nothing stored reads as a JSON null, which the tests use to show that no
    // leaderboard was written.
    nlohmann::json at(const std::string& path) {
        return store->read(platform::DatabasePath::parse("data/live_quick_polls/c1/" + path));
    }
    void seed(const std::string& question = "What is the total rise?", Json answer = Json::array({1})) {
        set("active_poll", pollNode(question, std::move(answer)));
        set("active_poll_answer", {{"option_0", 0}, {"option_1", 0}, {"option_2", 0}});
        set("start_polling", 1);
        set("positive_marks", 4);
        set("negative_marks", 1);
    }
    // The cast gives both branches the base type, so db refers to the chosen member itself. With
    // refusing set, writes go through the counting database, whose failWrites flag decides whether
    // they fail.
    FirebaseHelper helper(bool refusing = false, const std::string& user = "501") {
        platform::RealtimeDatabase& db =
            refusing ? static_cast<platform::RealtimeDatabase&>(counting) : memory;
        SignInData session = cloud_test::CloudTestBackend::session(user);
        session.name = "Asha Rao Menon";
        return FirebaseHelper(db, db, session);
    }
    void start(bool refusing = false) {
        bloc = std::make_shared<LivePollBloc>(
            LivePollBloc::Options{u"c1"_qs, [] { return std::int64_t{1000}; }}, helper(refusing));
        // Ends at once when no active_poll object is stored, because then no poll will come. A
        // test without a poll therefore has to spin on its own before it checks the state.
        ASSERT_TRUE(
            waitUntil([&] { return bloc->state().poll.has_value() || !at("active_poll").is_object(); }, 2s));
    }
    ~PollClass() {
        // Tests that use just the helper or the widgets never call start(), so there may be no
        // bloc to close.
        if (bloc) bloc->close();
    }
    const LivePollState& state() const { return bloc->state(); }
    void vote(std::int64_t index) { bloc->add(VoteLivePoll{index}); }
    bool settled() const { return !state().voting; }
};

TEST(LivePollBloc, NoPollOnShowClearsTheKeptVote) {
    PollClass poll;
    PollData kept;
    kept.totalOptions = 3;
    kept.question = "old";
    kept.selectedOptionIndex = 0;
    // A vote from an earlier poll, kept on the device under the same class key that the bloc is
    // about to follow.
    LocalRepo::recordPollVote(kept.toJson(), "c1");
    poll.start();
    // start() does not wait here, as nothing was seeded, so this gives the bloc time to learn that
    // there is no poll and drop the kept vote.
    testing_support::spin(50ms);
    EXPECT_FALSE(poll.state().poll.has_value());
    EXPECT_FALSE(LocalRepo::getPollVote("c1").has_value());
}

TEST(LivePollBloc, TwoTapsOrTwoOptionsGiveOneVote) {
    PollClass poll;
    poll.seed();
    poll.start();
    // The three taps come without the event loop running in between, so the second and third meet
    // a vote that is still under way.
    poll.vote(1);
    poll.vote(1);
    poll.vote(2);
    ASSERT_TRUE(
        waitUntil([&] { return poll.state().choice == 1 && poll.state().poll->totalVotes == 1; }, 2s));
    // This tap comes after the choice is known, a different case from the burst above. The spin
    // leaves time for a wrong write to show in the counters.
    poll.vote(0);
    testing_support::spin(100ms);
    EXPECT_EQ(poll.at("active_poll_answer"),
              nlohmann::json({{"option_0", 0}, {"option_1", 1}, {"option_2", 0}}));
    // One right vote earns positive_marks, which is 4; a second vote scored for the same option
    // would have made it 8.
    EXPECT_EQ(poll.at("leaderboard/user_501/score"), 4) << "one correct vote's marks";
    const auto kept = LocalRepo::getPollVote("c1");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(PollData::fromJson(*kept).selectedOptionIndex, 1);
}

TEST(LivePollBloc, AFailedCounterWriteKeepsNoVoteAndLeavesTheOptionsOpen) {
    PollClass poll;
    poll.seed("Which topic next?", Json::array());
    // Set before the start so that the very first vote fails. The poll has no correct options,
    // which keeps scoring out of this test.
    poll.counting.failWrites = true;
    poll.start(/*refusing=*/true);
    poll.vote(0);
    // Waits for the error and for the end of the vote; otherwise the next tap could still meet the
    // failed one under way.
    ASSERT_TRUE(waitUntil([&] { return poll.state().errorSerial == 1 && poll.settled(); }, 2s));
    EXPECT_EQ(poll.state().error, QString::fromUtf8(LivePollBloc::kVoteFailed));
    EXPECT_FALSE(poll.state().choice.has_value());
    EXPECT_FALSE(LocalRepo::getPollVote("c1").has_value());

    poll.counting.failWrites = false;
    // A different option is taken this time, which shows that the failed vote for option 0 left no
    // choice behind. The success also clears the error text.
    poll.vote(2);
    ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 2; }, 2s));
    EXPECT_EQ(poll.at("active_poll_answer/option_2"), 1);
    EXPECT_TRUE(poll.state().error.isEmpty());
}

TEST(LivePollBloc, AMissingCountsNodeOrClosedVotingCountsNothing) {
    {
        PollClass poll;
        poll.seed();
        poll.set("start_polling", "1");  // only the number 1 opens voting
        poll.start();
        poll.vote(0);
        // Nothing is expected to happen, so there is no condition to wait for; the spin gives an
        // unwanted count or error time to appear.
        testing_support::spin(150ms);
        EXPECT_FALSE(poll.state().choice.has_value());
        EXPECT_EQ(poll.state().errorSerial, 0u) << "closed voting says nothing";
        EXPECT_EQ(poll.at("active_poll_answer/option_0"), 0);
    }
    {
        // The counts node gone by the time of the vote: nothing is counted or scored.
        PollClass poll;
        poll.seed();
        poll.set("active_poll_answer", nullptr);
        const FirebaseHelper helper = poll.helper();
        // Calls the helper directly instead of going through the bloc, so the result comes from
        // the write itself. False means that the vote was not counted, and the missing counts node
        // must not be created by the attempt.
        const bool counted = testing_support::await(helper.markPollVote(
            FirebaseHelper::PollLeaderBoardEntry{"user_501", "Asha", true}, 0, u"option_1"_qs, u"c1"_qs));
        EXPECT_FALSE(counted);
        EXPECT_TRUE(poll.at("active_poll_answer").is_null());
        EXPECT_TRUE(poll.at("leaderboard").is_null());
    }
}

TEST(LivePollBloc, ANewQuestionAllowsANewVoteACounterChangeDoesNot) {
    PollClass poll;
    poll.seed();
    poll.start();
    poll.vote(0);  // wrong: minus the negative marks
    ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 0; }, 2s));
    // The entry starts from nothing, so one wrong answer with negative_marks 1 leaves the score at
    // -1.
    ASSERT_TRUE(waitUntil([&] { return poll.at("leaderboard/user_501/score") == -1; }, 2s));

    // The total becomes 8: the student's own vote on option 0 plus the 7 set here. The correct
    // answer changes as well, and the choice must outlast both changes.
    poll.set("active_poll_answer/option_2", 7);
    poll.set("active_poll/answer", Json::array({2}));
    ASSERT_TRUE(waitUntil([&] { return poll.state().poll && poll.state().poll->totalVotes == 8; }, 1s));
    EXPECT_EQ(poll.state().choice, 0) << "the same poll keeps the choice";

    // A different question makes it a new poll, so both the shown choice and the vote kept on the
    // device have to go before another vote is taken.
    poll.set("active_poll", pollNode("Second question", Json::array({1})));
    ASSERT_TRUE(
        waitUntil([&] { return poll.state().poll && poll.state().poll->question == "Second question"; }, 1s));
    EXPECT_FALSE(poll.state().choice.has_value());
    EXPECT_FALSE(LocalRepo::getPollVote("c1").has_value());
    poll.vote(1);  // right: plus the positive marks on the same entry
    ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 1; }, 2s));
    // The marks add up across polls on one entry: -1 from the wrong answer plus 4 gives 3.
    ASSERT_TRUE(waitUntil([&] { return poll.at("leaderboard/user_501/score") == 3; }, 2s));
    EXPECT_EQ(poll.at("leaderboard/user_501/name"), "Asha Rao Menon");
    EXPECT_TRUE(poll.at("leaderboard/user_501/time_consumed").is_number_integer());
}

TEST(LivePollBloc, APollWithoutCorrectOptionsOrMarksLeavesTheLeaderboard) {
    {
        PollClass poll;
        // With no correct option there is nothing to mark, so the vote is accepted but the student
        // gets no leaderboard entry.
        poll.seed("Which topic next?", Json::array());
        poll.start();
        poll.vote(2);
        ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 2; }, 2s));
        testing_support::spin(50ms);
        EXPECT_TRUE(poll.at("leaderboard").is_null());
    }
    {
        PollClass poll;
        poll.seed();
        poll.set("positive_marks", "4");  // not a whole number
        poll.start();
        poll.vote(1);
        ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 1; }, 2s));
        testing_support::spin(50ms);
        // Unusable marks stop the scoring alone; the vote itself is still counted.
        EXPECT_EQ(poll.at("active_poll_answer/option_1"), 1);
        EXPECT_TRUE(poll.at("leaderboard").is_null());
    }
}

TEST(LivePollBloc, AKeptVoteOfTheSamePollRefusesTaps) {
    PollClass poll;
    poll.seed();
    // Built from the same node that seed() stored, so that the kept vote belongs to the poll on
    // show; its choice then appears without any tap.
    PollData kept = PollData::fromFirebaseData(pollNode("What is the total rise?"));
    kept.selectedOptionIndex = 2;
    LocalRepo::recordPollVote(kept.toJson(), "c1");
    poll.start();
    ASSERT_TRUE(waitUntil([&] { return poll.state().choice == 2; }, 1s));
    poll.vote(1);
    testing_support::spin(100ms);
    // The counter is the proof here: a refused tap must leave the shared count at 0 and not merely
    // keep the shown choice.
    EXPECT_EQ(poll.at("active_poll_answer/option_1"), 0);
}

TEST(PollWatch, CountdownText) {
    // Seconds are split into minutes and a rest without zero padding: 125 is 2 times 60 plus 5,
    // shown as "2 : 5". A string of digits reads like the number, while other text, a fraction and
    // null give no text at all.
    const struct {
        nlohmann::json value;
        std::optional<QString> text;
    } cases[] = {
        {59, u"0 : 59"_qs}, {60, u"1 : 0"_qs},      {125, u"2 : 5"_qs},  {"125", u"2 : 5"_qs},
        {0, u"0 : 0"_qs},   {"soon", std::nullopt}, {1.5, std::nullopt}, {nullptr, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PollWatch::timerText(c.value), c.text) << c.value.dump();
}

TEST(PollWatch, LeaderBoardListsByScoreThenTimeWithDashesForEmptyCells) {
    // user_1 and user_2 tie on 8 points, so their times decide: 4100 comes before 5400. user_4 has
    // a text for a score and no time, and is left out, which leaves three rows.
    const nlohmann::json node = {
        {"user_1", {{"name", "Ravi Kumar"}, {"score", 8}, {"time_consumed", 5400}}},
        {"user_2", {{"name", "Asha"}, {"score", 8}, {"time_consumed", 4100}}},
        {"user_3", {{"name", "Meera Nair Iyer"}, {"score", 12}, {"time_consumed", 9000}}},
        {"user_4", {{"name", "Bad"}, {"score", "x"}}},
    };
    const std::vector<PollLeaderBoardRow> rows = PollWatch::leaderBoardRows(node);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, u"Meera Nair Iyer"_qs);
    EXPECT_EQ(rows[1].name, u"Asha"_qs) << "a tie goes to the quicker";
    EXPECT_EQ(rows[2].name, u"Ravi Kumar"_qs);
    // The rank is the row index plus one, and just the first word of the name is shown. An index
    // past the last row still gives its rank, with dashes in place of the name and the points.
    EXPECT_EQ(PollLeaderBoard::cellTexts(rows, 0), std::make_pair(u"1. Meera"_qs, u"12 Points"_qs));
    EXPECT_EQ(PollLeaderBoard::cellTexts(rows, 3), std::make_pair(u"4.    -"_qs, u"    -"_qs));
    EXPECT_EQ(PollLeaderBoard::cellTexts(rows, 9).first, u"10.    -"_qs);
}

TEST(PollWatch, LeaderBoardLinkOnlyForTheBooleanTrue) {
    auto store = std::make_shared<platform::MemoryStore>();
    platform::InMemoryDatabase db(store);
    FirebaseHelper helper(db, db, cloud_test::CloudTestBackend::session());
    const auto path =
        platform::DatabasePath::parse(std::string("data/live_quick_polls/c1/enable_leaderboard"));
    // The text "true" must not count as the boolean, so the link stays hidden.
    store->set(path, "true");
    QWidget host;
    auto* link = new PollLeaderBoard(u"c1"_qs, helper, &host);
    host.show();
    testing_support::spin(50ms);
    EXPECT_TRUE(link->isHidden());
    // Changed while the widget is already on screen: the link has to follow the database without
    // being built again.
    store->set(path, true);
    EXPECT_TRUE(waitUntil([&] { return !link->isHidden(); }, 1s));
}

TEST(PollOptionsTile, SharesAndColours) {
    // A node read this way carries no votes yet, which gives the zero case first; the counts are
    // filled in by hand further down.
    PollData poll = PollData::fromFirebaseData(pollNode("q"));
    using Tile = live_poll_view::PollOptionsTile;
    const auto tile = [&](bool voted, bool chosen, std::int64_t index, const PollData& p) {
        return std::make_unique<Tile>(Tile::Params{voted, chosen, false, index, p, {}});
    };
    // Nobody voted: share 0, no bar, even once the choice is known.
    EXPECT_EQ(tile(true, true, 1, poll)->shareText(), u"0 %"_qs);
    EXPECT_EQ(tile(true, true, 1, poll)->barFraction(), 0.0);
    poll.votes = {1, 2, 0};
    poll.totalVotes = 3;
    EXPECT_EQ(tile(false, false, 1, poll)->shareText(), QString()) << "no results before the choice";
    EXPECT_EQ(tile(false, false, 1, poll)->barFraction(), 0.0);
    // Two of three votes are 66.67 percent, and the fraction is dropped, not rounded up to 67.
    EXPECT_EQ(tile(true, false, 1, poll)->shareText(), u"66 %"_qs);
    EXPECT_EQ(tile(true, false, 1, poll)->barColor(), QColor(0x38, 0x8E, 0x3C)) << "the correct option";
    EXPECT_EQ(tile(true, true, 0, poll)->barColor(), QColor(0xD3, 0x2F, 0x2F)) << "a wrong choice";
    // Option 2 is neither chosen nor correct, so its border stays white.
    EXPECT_EQ(tile(true, false, 2, poll)->borderColor(), QColor(Qt::white));
    // Option 1 was the correct one in poll. With the answers cleared from this copy, the same
    // index is judged as a choice alone.
    PollData open = poll;
    open.answers.clear();
    EXPECT_EQ(tile(true, true, 1, open)->barColor(), QColor(0xD3, 0x2F, 0x2F))
        << "without correct options the choice is red";
}

TEST(Poll, OverlayStartsOpenAndPanelCollapsedAndAVoteFoldsIt) {
    PollClass poll;
    poll.seed();
    // The flag tells the overlay from the panel. Each has its own helper, but both helpers use the
    // same store, so a vote in one reaches the counts of the other.
    Poll overlay(u"c1"_qs, true, poll.helper());
    Poll panel(u"c1"_qs, false, poll.helper());
    ASSERT_TRUE(waitUntil([&] { return overlay.rows().size() == 3 && panel.rows().size() == 3; }, 2s));
    EXPECT_TRUE(overlay.isExpanded());
    EXPECT_FALSE(panel.isExpanded());
    // Opened by hand so that a fold caused by the overlay's vote would be noticed on the panel.
    panel.setExpanded(true);
    overlay.tap(1);
    ASSERT_TRUE(waitUntil([&] { return overlay.state().choice == 1; }, 2s));
    // The fold is waited for apart from the choice, with a longer limit, as it need not come in
    // the same moment.
    EXPECT_TRUE(waitUntil([&] { return !overlay.isExpanded(); }, 3s));
    EXPECT_TRUE(panel.isExpanded()) << "the panel kept its own expansion";
    // The single vote is the whole total, so option 1 shows 100 percent. The row count is checked
    // first to keep rows()[1] in range while the rows are rebuilt.
    EXPECT_TRUE(waitUntil(
        [&] { return overlay.rows().size() == 3 && overlay.rows()[1]->shareText() == u"100 %"_qs; }, 2s));
}

}  // namespace live_poll_test
}  // namespace app
