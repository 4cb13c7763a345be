/*
 * Checks how a course-room poll is read from its database map, and how the bloc votes on it
 * against an in-memory store. The PollData tests parse JSON maps directly. The bloc tests go
 * through Card: they seed the poll's nodes, open the bloc, add vote events and wait on its state,
 * then read the store back to see what was written. Because the test and the bloc share one store,
 * the test can also act as another student whose votes arrive from outside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/live/community_poll_bloc.h"
#include "app/models/json_read_error.h"
#include "platform/cloud/database_path.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace community_poll_bloc_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// The right answer is option 1, so a vote for 1 is recorded as correct and a vote for 0 is not.
// There are no count keys here; each test supplies its own, either merged into this map or under
// activePollAnswer.
const nlohmann::ordered_json kPoll = {
    {"question", "Which?"}, {"options", {"a", "b", "c"}}, {"totalOptions", 3}, {"answer", {1}}};

TEST(PollData, CountsAreOnePerOptionFromEitherKeyForm) {
    struct Row {
        const char* name;
        nlohmann::ordered_json counts;
        std::vector<std::int64_t> votes;
    };
    // The last value of each row is the expected votes, one entry per option in option order. With
    // option1 at 3 and option_1 at 9, the result is 3, not 12 or 9.
    const Row rows[] = {
        {"plain keys", {{"option0", 2}, {"option1", 5}, {"option2", 1}}, {2, 5, 1}},
        {"underscored keys", {{"option_0", 2}, {"option_1", 5}, {"option_2", 1}}, {2, 5, 1}},
        {"mixed, a missing count is 0", {{"option0", 2}, {"option_2", 4}}, {2, 0, 4}},
        {"both forms: counted once, the plain key wins", {{"option1", 3}, {"option_1", 9}}, {0, 3, 0}},
        {"no counts", nlohmann::ordered_json::object(), {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nlohmann::ordered_json map = kPoll;
        // Counts sit beside the question and options in the same map, which is where
        // fromFirebaseData looks for them.
        for (const auto& [key, count] : row.counts.items()) map[key] = count;
        const PollData poll = PollData::fromFirebaseData(map);
        EXPECT_EQ(poll.votes, row.votes);
        std::int64_t total = 0;
        for (std::int64_t v : row.votes) total += v;
        EXPECT_EQ(poll.totalVotes, total);
        EXPECT_EQ(PollData::fromJson(poll.toJson()), [&] {
            PollData local = poll;  // the local form keeps no id or status
            local.pollId.reset();
            local.pollStatus.reset();
            return local;
        }());
    }
}

TEST(PollData, AMapThatIsNoPollFailsTheRead) {
    // Each map carries the one fault it is named after, so a row that stops throwing points at the
    // check that was lost.
    const std::vector<std::pair<const char*, nlohmann::ordered_json>> broken = {
        {"no question", {{"options", {"a"}}, {"totalOptions", 1}}},
        {"options not a list", {{"question", "q"}, {"options", "a"}, {"totalOptions", 1}}},
        {"total as text", {{"question", "q"}, {"options", {"a"}}, {"totalOptions", "1"}}},
        {"negative total", {{"question", "q"}, {"options", {"a"}}, {"totalOptions", -1}}},
        {"answer not whole", {{"question", "q"}, {"options", {"a"}}, {"totalOptions", 1}, {"answer", {"0"}}}},
        {"count not whole", {{"question", "q"}, {"options", {"a"}}, {"totalOptions", 1}, {"option0", "3"}}},
    };
    for (const auto& [name, map] : broken)
        EXPECT_THROW(PollData::fromFirebaseData(map), JsonReadError) << name;
}

// With one vote for option 0 and three for option 1, the shares are 1/4 and 3/4, and option 2 has
// no count and so no share. An option that is not a string shows as its compact JSON text. Indexes
// 3 and -1 fall outside the three options and must give 0 and an empty text, not a read past the
// list.
TEST(PollData, SharesAndOptionTextsStayInsideTheOptions) {
    nlohmann::ordered_json map = kPoll;
    map["options"] = {"a", 7, nlohmann::ordered_json{{"text", "c"}}};
    map["option0"] = 1;
    map["option1"] = 3;
    const PollData poll = PollData::fromFirebaseData(map);
    const struct {
        std::int64_t index;
        double share;
        const char* text;
    } rows[] = {
        {0, 0.25, "a"}, {1, 0.75, "7"}, {2, 0.0, R"({"text":"c"})"}, {3, 0.0, ""}, {-1, 0.0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_DOUBLE_EQ(poll.shareOf(row.index), row.share);
        EXPECT_EQ(poll.optionText(row.index), row.text);
    }
    PollData nobody = poll;
    nobody.votes = {0, 0, 0};
    nobody.totalVotes = 0;
    EXPECT_DOUBLE_EQ(nobody.shareOf(1), 0.0) << "no votes, no division";
}

// One poll, p1, with its store, a database over that store and the bloc under test. The member
// order matters: the database is built from the store, and the bloc is released before both.
struct Card {
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    std::shared_ptr<CommunityPollBloc> bloc;
    const std::string poll = "data/polls_course_room/p1/poll/";

    // Writes straight to the store, not through the CountingDatabase, with the path taken relative
    // to the poll's node.
    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(poll + path), value);
    }
    nlohmann::json at(const std::string& path) {
        return store->read(platform::DatabasePath::parse(poll + path));
    }
    // Seed the nodes before calling this, as the tests do. The user id becomes part of the
    // answer's key: 501 is stored under user_501.
    void open(bool active, const std::string& user = "501") {
        bloc = std::make_shared<CommunityPollBloc>(
            u"p1"_qs, active,
            FirebaseHelper(database, database, cloud_test::CloudTestBackend::session(user)));
    }
    // The bloc is closed while the database is still alive. A test may have closed it already, so
    // close() has to accept a second call; a card that was never opened has no bloc.
    ~Card() {
        if (bloc) bloc->close();
    }
    const CommunityPollState& state() const { return bloc->state(); }
};

TEST(CommunityPollBloc, AVoteWithoutACountsNodeCountsAndRecordsTheAnswer) {
    Card card;
    card.set("activePoll/activePollData", kPoll);
    card.open(false);
    ASSERT_TRUE(waitUntil([&] { return card.state().poll.has_value(); }, 2s));
    EXPECT_EQ(card.state().poll->votes, (std::vector<std::int64_t>{0, 0, 0}))
        << "no counts node: nobody voted";

    // Option 1 is the right answer, so the vote must create the missing counts node with option1
    // at 1 and store is_correct as true.
    card.bloc->add(VoteCommunityPoll{1});
    ASSERT_TRUE(waitUntil([&] { return card.state().selectedOptionIndex == 1; }, 2s));
    EXPECT_EQ(card.at("activePollAnswer"), (nlohmann::json{{"option1", 1}}));
    // The database keeps the one-element list as a map of its positions.
    EXPECT_EQ(card.at("userAnswers"), (nlohmann::json{{"user_501",
                                                       {{"is_correct", true},
                                                        {"name", "Asha"},
                                                        {"selectedOptionAnswers", {{"0", 1}}},
                                                        {"source", "iOS"}}}}));
    ASSERT_TRUE(waitUntil([&] { return card.state().poll.has_value(); }, 2s));
    EXPECT_EQ(card.state().poll->votes, (std::vector<std::int64_t>{0, 1, 0}));

    card.bloc->add(VoteCommunityPoll{2});
    // A refused vote gives no state change to wait for, so the test allows a fixed time and then
    // checks that nothing moved.
    testing_support::spin(100ms);
    EXPECT_EQ(card.at("activePollAnswer"), (nlohmann::json{{"option1", 1}})) << "a second vote is refused";
    EXPECT_EQ(card.state().selectedOptionIndex, 1);
}

TEST(CommunityPollBloc, AnEarlierAnswerShowsTheResultsAndRefusesAVote) {
    Card card;
    card.set("activePoll/activePollData", kPoll);
    // The counts use the underscored keys and leave option 1 out, so the votes read as 4, 0, 1.
    card.set("activePollAnswer", {{"option_0", 4}, {"option_2", 1}});
    card.set("userAnswers/user_501/selectedOptionAnswers", {2});
    card.open(false);
    ASSERT_TRUE(waitUntil([&] { return card.state().poll.has_value(); }, 2s));
    EXPECT_EQ(card.state().selectedOptionIndex, 2);
    EXPECT_EQ(card.state().poll->votes, (std::vector<std::int64_t>{4, 0, 1}));
    card.bloc->add(VoteCommunityPoll{0});
    testing_support::spin(100ms);
    // Both key forms are checked: an accepted vote could have shown up as a new option0 or as
    // option_0 raised to 5.
    EXPECT_EQ(card.at("activePollAnswer/option0"), nullptr);
    EXPECT_EQ(card.at("activePollAnswer/option_0"), 4);
}

TEST(CommunityPollBloc, AFailedVoteIsReportedAndMayBeTriedAgain) {
    Card card;
    card.set("activePoll/activePollData", kPoll);
    card.set("activePollAnswer", {{"option0", 0}});
    card.open(false);
    ASSERT_TRUE(waitUntil([&] { return card.state().poll.has_value(); }, 2s));
    card.database.failWrites = true;
    card.bloc->add(VoteCommunityPoll{0});
    ASSERT_TRUE(waitUntil([&] { return card.state().errorSerial == 1; }, 2s));
    EXPECT_EQ(card.state().error, QString::fromUtf8(CommunityPollBloc::kVoteFailed));
    // With no option selected and voting false again, the card is back where a vote can be made,
    // which the retry below depends on.
    EXPECT_FALSE(card.state().selectedOptionIndex);
    EXPECT_FALSE(card.state().voting);
    EXPECT_TRUE(card.at("userAnswers").is_null()) << "nothing half-written";

    card.database.failWrites = false;
    card.bloc->add(VoteCommunityPoll{0});
    ASSERT_TRUE(waitUntil([&] { return card.state().selectedOptionIndex == 0; }, 2s));
    // The count started at 0, so 1 shows that only the retry was counted and the failed attempt
    // added nothing.
    EXPECT_EQ(card.at("activePollAnswer/option0"), 1);
    EXPECT_EQ(card.at("userAnswers/user_501/is_correct"), false);
}

TEST(CommunityPollBloc, AnActivePollFollowsOtherStudentsVotes) {
    Card card;
    card.set("activePoll/activePollData", kPoll);
    card.set("activePollAnswer", {{"option0", 1}});
    card.open(true);
    ASSERT_TRUE(waitUntil([&] { return card.state().poll.has_value(); }, 2s));
    // Stands in for other students' votes: written behind the bloc's back, it must reach the state
    // through the listener, taking the total from 1 to 1 + 3 = 4.
    card.set("activePollAnswer/option2", 3);
    ASSERT_TRUE(waitUntil([&] { return card.state().poll && card.state().poll->totalVotes == 4; }, 2s));
    // One listener is open on the counts while the poll is followed, and closing the bloc must
    // bring that to 0, or it would go on listening after its card is gone.
    EXPECT_EQ(card.database.open("data/polls_course_room/p1/poll/activePollAnswer", ""), 1);
    card.bloc->close();
    EXPECT_EQ(card.database.open("data/polls_course_room/p1/poll/activePollAnswer", ""), 0);
}

}  // namespace community_poll_bloc_test
}  // namespace app
