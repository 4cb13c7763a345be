#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "app/blocs/live/community_poll_bloc.h"
#include "app/blocs/live/live_chat_bloc.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/rest_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

namespace app {
namespace live_class_end_to_end_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// The seeded sandbox database, answering signed-in cloud users only.
struct Backend {
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint rtdb;
    sandbox::IdentityEndpoint identity;
    QString base;

    Backend() {
        rtdb.mountOn(server, "rtdb/");
        identity.mountOn(server, "identity/");
        rtdb.requireAuth(&identity);
        rtdb.loadSeed(VELMORA_SOURCE_DIR "/tools/sandbox/data/rtdb/seed.json");
        server.start();
        base = QString::fromStdString(server.baseUrl());
    }
    ~Backend() { server.stop(); }
};

// One student's own cloud sign-in, database client and access layer.
struct Student {
    QNetworkAccessManager network;
    platform::CloudAuth auth;
    platform::RestDatabase database;
    FirebaseHelper helper;

    Student(Backend& backend, const std::string& userId)
        : auth(&network, u"sandbox-api-key"_qs, QUrl(backend.base + u"identity/v1/"_qs),
               QUrl(backend.base + u"identity/v1/"_qs)),
          database(QUrl(backend.base + u"rtdb/"_qs), &network,
                   [this](bool forceRefresh) { return auth.idToken(forceRefresh); }),
          helper(database, database, cloud_test::CloudTestBackend::session(userId)) {
        backend.identity.acceptCustomToken("ct-" + userId, userId);
        testing_support::await(auth.signInWithCustomToken(QString::fromStdString("ct-" + userId)));
    }
};

bool shows(const LiveChatBloc& chat, const std::string& text) {
    for (const LiveCommentModel& message : chat.state().messages)
        if (message.userComment == text) return true;
    return false;
}

TEST(LiveClassEndToEnd, TwoStudentsChatInAllChats) {
    Backend backend;
    Student a(backend, "501");
    Student b(backend, "777");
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
    ASSERT_TRUE(waitUntil([&] { return !chatA->state().privacyOn && !chatB->state().privacyOn; }, 5s));
    chatA->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chatB->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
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
    const auto total = [](const CommunityPollBloc& poll) {
        return poll.state().poll ? poll.state().poll->totalVotes : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return total(*pollA) == 7 && total(*pollB) == 7; }, 10s));

    pollA->add(VoteCommunityPoll{0});
    pollB->add(VoteCommunityPoll{2});
    ASSERT_TRUE(waitUntil([&] { return total(*pollA) == 9 && total(*pollB) == 9; }, 10s))
        << "A sees " << total(*pollA) << ", B sees " << total(*pollB);
    for (const auto* poll : {pollA.get(), pollB.get()}) {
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
