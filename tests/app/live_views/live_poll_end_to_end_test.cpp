/*
 * Runs two students' poll blocs against one shared backend, each through a device of its own, to
 * check that votes and marks meet in the database. Both wait for the seeded counts, vote for the
 * same option and must then see the sum of both votes. The scores are read from the database, not
 * from bloc state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/firebase/live_poll_bloc.h"
#include "tests/app/chat/chat_rest_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_poll_end_to_end_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

using chat_test::RestBackend;

// A signed-in student following the class's poll.
struct VotingStudent {
    // Declared before poll because the bloc is built from device.helper; members go in reverse
    // order, so the bloc pointer is dropped first.
    chat_test::RestDevice device;
    std::shared_ptr<LivePollBloc> poll;

    VotingStudent(RestBackend& backend, const std::string& userId) : device(backend, userId) {
        poll = std::make_shared<LivePollBloc>(LivePollBloc::Options{u"401"_qs, {}}, device.helper);
    }
    ~VotingStudent() { poll->close(); }
    // Gives -1 while no poll is shown or when the index is out of range, so a wait for a real
    // count cannot end early.
    std::int64_t votesFor(std::size_t index) const {
        const auto& shown = poll->state().poll;
        return shown && index < shown->votes.size() ? shown->votes[index] : -1;
    }
};

TEST(LivePollEndToEnd, TwoStudentsEachSeeBothVotes) {
    RestBackend backend;
    VotingStudent a(backend, "501");
    VotingStudent b(backend, "777");
    ASSERT_TRUE(waitUntil([&] { return a.votesFor(1) == 11 && b.votesFor(1) == 11; }, 5s))
        << "the seeded counts";
    a.poll->add(VoteLivePoll{1});
    b.poll->add(VoteLivePoll{1});
    // 11 seeded votes plus one from each student make 13, so each side must also have received the
    // other's vote.
    EXPECT_TRUE(waitUntil([&] { return a.votesFor(1) == 13 && b.votesFor(1) == 13; }, 5s))
        << a.votesFor(1) << " / " << b.votesFor(1);
    // The choice shows once each vote's leaderboard update is answered too.
    EXPECT_TRUE(waitUntil([&] { return a.poll->state().choice == 1 && b.poll->state().choice == 1; }, 5s));
    // Both were right: each got the positive marks on an entry of their own.
    const auto score = [&](const char* user) {
        // Both scores are read through a's device, which works because the two devices share the
        // backend.
        return testing_support::await(a.device.helper.dynamicReference()
                                          .child(QString::fromUtf8("data/live_quick_polls/401/leaderboard/") +
                                                 QString::fromUtf8(user))
                                          .get())
            .child(u"score"_qs)
            .rawValue();
    };
    EXPECT_TRUE(waitUntil([&] { return score("user_501") == 4 && score("user_777") == 4; }, 5s));
}

}  // namespace live_poll_end_to_end_test
}  // namespace app
