/*
 * Runs the live chat and the community poll for two students at once against a test backend
 * reached through the REST database client. Each student has a separate sign-in and network, so
 * what one sees of the other has gone through the server. The tests wait for the seeded data in
 * both blocs before anyone acts, then for each side to see the other's change. At the end the
 * blocs are closed and the detached tasks run out before the students and the backend are
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/live/community_poll_bloc.h"
#include "app/blocs/live/live_chat_bloc.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/rest_database.h"
#include "tests/app/chat/chat_rest_backend.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_class_end_to_end_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

using Backend = chat_test::RestBackend;
// One student's own cloud sign-in, database client and access layer.
using Student = chat_test::RestDevice;

bool shows(const LiveChatBloc& chat, const std::string& text) {
    for (const LiveCommentModel& message : chat.state().messages)
        if (message.userComment == text) return true;
    return false;
}

TEST(LiveClassEndToEnd, TwoStudentsChatInAllChats) {
    Backend backend;
    Student a(backend, "501");
    Student b(backend, "777");
    // This client is built on A's network but without the signed-in access layer, so the same
    // network alone is not enough to read the node.
    EXPECT_THROW(
        testing_support::await(platform::RestDatabase(QUrl(backend.base + u"rtdb/"_qs), &a.network)
                                   .read(platform::DatabasePath::parse(std::string("youtubedata/401")), {})),
        platform::DatabaseError)
        << "the database answers signed-in users only";

    const auto open = [](Student& student) {
        auto chat =
            std::make_shared<LiveChatBloc>(LiveChatBloc::Options{u"401"_qs, {}, false, {}}, student.helper);
        return chat;
    };
    auto chatA = open(a);
    auto chatB = open(b);
    // The menu is locked while privacy is on, so a mode chosen before the switch has been read
    // could be ignored.
    ASSERT_TRUE(waitUntil([&] { return !chatA->state().privacyOn && !chatB->state().privacyOn; }, 5s));
    chatA->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chatB->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    // Seeing the seeded greeting on both sides shows that both lists are being filled before the
    // first message is sent.
    ASSERT_TRUE(waitUntil(
        [&] { return shows(*chatA, "Good morning, sir!") && shows(*chatB, "Good morning, sir!"); }, 5s));
    EXPECT_TRUE(chatA->state().pinned.has_value()) << "the admin's pinned message";

    chatA->add(SendLiveComment{u"hello from A"_qs});
    EXPECT_TRUE(waitUntil([&] { return shows(*chatB, "hello from A"); }, 10s));
    chatB->add(SendLiveComment{u"hi A, B here"_qs});
    EXPECT_TRUE(waitUntil([&] { return shows(*chatA, "hi A, B here"); }, 10s));

    for (auto* chat : {chatA.get(), chatB.get()}) chat->close();
    // The chats' last writes and reads end while both students' clients still stand.
    EXPECT_TRUE(waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
}

// Both students vote at once on the seeded community poll (7 votes so far): each vote is counted by
// the server, so neither is lost, and each following card ends with both.
TEST(LiveClassEndToEnd, TwoStudentsVoteAtOnceOnACommunityPoll) {
    Backend backend;
    Student a(backend, "501");
    Student b(backend, "777");
    auto pollA = std::make_shared<CommunityPollBloc>(u"poll-7"_qs, true, a.helper);
    auto pollB = std::make_shared<CommunityPollBloc>(u"poll-7"_qs, true, b.helper);
    // Gives -1 until the poll has loaded, so the waits can compare totals without reading an empty
    // optional.
    const auto total = [](const CommunityPollBloc& poll) {
        return poll.state().poll ? poll.state().poll->totalVotes : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return total(*pollA) == 7 && total(*pollB) == 7; }, 10s));

    pollA->add(VoteCommunityPoll{0});
    pollB->add(VoteCommunityPoll{2});
    // Over the wire the counts' event may come before the vote's own answer, which marks the choice.
    const auto voted = [](const CommunityPollBloc& poll) {
        return poll.state().selectedOptionIndex.has_value();
    };
    // 7 seeded votes and 2 new ones make 9. A total of 8 on either side would mean that one vote
    // had overwritten the other or not yet arrived.
    ASSERT_TRUE(waitUntil(
        [&] { return total(*pollA) == 9 && total(*pollB) == 9 && voted(*pollA) && voted(*pollB); }, 10s))
        << "A sees " << total(*pollA) << ", B sees " << total(*pollB) << "; "
        << pollA->state().error.toStdString() << " / " << pollB->state().error.toStdString();
    for (const auto* poll : {pollA.get(), pollB.get()}) {
        // A voted for option 0 and B for option 2, so the seeded counts were 4, 2 and 1. Both
        // blocs must end with the same counts, not only the same total.
        EXPECT_EQ(poll->state().poll->votes, (std::vector<std::int64_t>{5, 2, 2}));
        EXPECT_TRUE(poll->state().error.isEmpty());
    }
    EXPECT_EQ(pollA->state().selectedOptionIndex, 0);
    EXPECT_EQ(pollB->state().selectedOptionIndex, 2);

    for (auto* poll : {pollA.get(), pollB.get()}) poll->close();
    EXPECT_TRUE(waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
}

}  // namespace live_class_end_to_end_test
}  // namespace app
