/*
 * Runs chat blocs of two signed-in devices against one local sandbox server. What one device
 * writes, through its input bloc or its database client, must travel over REST and the event
 * stream into the other device's chat state. The tests wait until a chat listens before they
 * write, so the messages arrive as live events.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "app/blocs/chat/chat_input_bloc.h"
#include "app/blocs/chat/group_chat_bloc.h"
#include "app/blocs/chat/help_chat_bloc.h"
#include "tests/app/chat/chat_rest_backend.h"
#include "tests/app/support/app_test_environment.h"

namespace app {
namespace chat_end_to_end_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

using Backend = chat_test::RestBackend;
using Device = chat_test::RestDevice;

// Counts exact matches, so a message delivered twice shows as 2 instead of passing unnoticed.
std::size_t count(const ChatMessageWindow::List& messages, const std::string& text) {
    return std::count_if(messages->begin(), messages->end(),
                         [&](const ChatData& m) { return m.userComment == text; });
}

std::shared_ptr<ChatInputBloc> input(Device& device, FirebaseHelper::ChatTarget target) {
    ChatInputBloc::Options options;
    options.target = std::move(target);
    // Finishes at once without sending anything, so a text can be sent with no push service behind
    // it.
    options.notifyAdmins = [](nlohmann::ordered_json) -> QCoro::Task<> { co_return; };
    return std::make_shared<ChatInputBloc>(std::move(options), device.helper);
}

TEST(ChatEndToEnd, TwoStudentsInOneRoomSeeEachOthersMessagesOnce) {
    Backend backend;
    Device a(backend, "42");
    Device b(backend, "77");
    auto roomA = std::make_shared<GroupChatBloc>(true, u"doubts-31"_qs, a.helper);
    auto roomB = std::make_shared<GroupChatBloc>(true, u"doubts-31"_qs, b.helper);
    for (auto* room : {roomA.get(), roomB.get()})
        ASSERT_TRUE(waitUntil([&] { return room->state().listening; }, 10s));
    EXPECT_EQ(roomA->state().messageCount(), 3u) << "the seeded room";
    // The pinned message is waited for on its own, as listening alone does not promise that it has
    // arrived. Its time is text in the seed and must still be read as a number.
    ASSERT_TRUE(waitUntil([&] { return roomA->state().pinned.has_value(); }, 5s));
    EXPECT_EQ(pinnedPostedAt(*roomA->state().pinned), 1766200300000) << "the seed keeps it as text";

    auto inputA = input(a, {true, true, u"doubts-31"_qs});
    inputA->add(SendChatText{u"Question 4 is about ratios"_qs});
    ASSERT_TRUE(
        waitUntil([&] { return count(roomB->state().messages, "Question 4 is about ratios") == 1; }, 10s));
    auto inputB = input(b, {true, true, u"doubts-31"_qs});
    inputB->add(SendChatText{u"Got it, thanks"_qs});
    ASSERT_TRUE(waitUntil([&] { return count(roomA->state().messages, "Got it, thanks") == 1; }, 10s));
    // The waits above end with the first copy. This pause gives a second one time to arrive, on
    // the sender's side as well, before the counts are taken.
    testing_support::spin(200ms);
    EXPECT_EQ(count(roomA->state().messages, "Question 4 is about ratios"), 1u);
    EXPECT_EQ(count(roomB->state().messages, "Question 4 is about ratios"), 1u);
    EXPECT_EQ(count(roomB->state().messages, "Got it, thanks"), 1u);
    for (auto& bloc : {roomA, roomB}) bloc->close();
    inputA->close();
    inputB->close();
}

TEST(ChatEndToEnd, AnAdminReplyInTheHelpChatReachesTheStudent) {
    Backend backend;
    Device student(backend, "42");
    Device admin(backend, "admin-1");
    auto chat = std::make_shared<HelpChatBloc>(student.helper);
    ASSERT_TRUE(waitUntil([&] { return chat->state().listening; }, 10s));
    EXPECT_EQ(chat->state().messageCount(), 100u) << "the newest 100 of the seeded 130";

    const nlohmann::ordered_json reply = {
        {"userId", "-1"},  {"userName", "Admin"}, {"userComment", "Your doubt is answered"},
        {"userFlag", "0"}, {"readStatus", "0"},   {"postedAt", 1766300000000}};
    // Written straight through the admin device's database client under a new push key, with no
    // chat bloc on that side.
    testing_support::await(admin.database.ref(u"helpChats/42/chats"_qs).push().set(reply));
    ASSERT_TRUE(waitUntil([&] { return count(chat->state().messages, "Your doubt is answered") == 1; }, 10s));
    // The reply must also stand at the newest end of the list, after the 100 seeded messages.
    EXPECT_EQ(chat->state().messages->back().userId, "-1");
    chat->close();
}

}  // namespace chat_end_to_end_test
}  // namespace app
