#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "app/firebase/live_poll_bloc.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/rest_database.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

namespace app {
namespace live_poll_end_to_end_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// The seeded sandbox database, answering signed-in cloud users only.
struct SeededSandbox {
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint rtdb;
    sandbox::IdentityEndpoint identity;
    QString base;

    SeededSandbox() {
        rtdb.mountOn(server, "rtdb/");
        identity.mountOn(server, "identity/");
        rtdb.requireAuth(&identity);
        rtdb.loadSeed(VELMORA_SOURCE_DIR "/tools/sandbox/data/rtdb/seed.json");
        server.start();
        base = QString::fromStdString(server.baseUrl());
    }
    ~SeededSandbox() { server.stop(); }
};

struct VotingStudent {
    QNetworkAccessManager network;
    platform::CloudAuth auth;
    platform::RestDatabase database;
    FirebaseHelper helper;
    std::shared_ptr<LivePollBloc> poll;

    VotingStudent(SeededSandbox& backend, const std::string& userId)
        : auth(&network, u"sandbox-api-key"_qs, QUrl(backend.base + u"identity/v1/"_qs),
               QUrl(backend.base + u"identity/v1/"_qs)),
          database(QUrl(backend.base + u"rtdb/"_qs), &network,
                   [this](bool forceRefresh) { return auth.idToken(forceRefresh); }),
          helper(database, database, cloud_test::CloudTestBackend::session(userId)) {
        backend.identity.acceptCustomToken("ct-" + userId, userId);
        testing_support::await(auth.signInWithCustomToken(QString::fromStdString("ct-" + userId)));
        poll = std::make_shared<LivePollBloc>(LivePollBloc::Options{u"401"_qs, {}}, helper);
    }
    ~VotingStudent() { poll->close(); }
    std::int64_t votesFor(std::size_t index) const {
        const auto& shown = poll->state().poll;
        return shown && index < shown->votes.size() ? shown->votes[index] : -1;
    }
};

TEST(LivePollEndToEnd, TwoStudentsEachSeeBothVotes) {
    SeededSandbox backend;
    VotingStudent a(backend, "501");
    VotingStudent b(backend, "777");
    ASSERT_TRUE(waitUntil([&] { return a.votesFor(1) == 11 && b.votesFor(1) == 11; }, 5s))
        << "the seeded counts";
    a.poll->add(VoteLivePoll{1});
    b.poll->add(VoteLivePoll{1});
    EXPECT_TRUE(waitUntil([&] { return a.votesFor(1) == 13 && b.votesFor(1) == 13; }, 5s))
        << a.votesFor(1) << " / " << b.votesFor(1);
    // The choice shows once each vote's leaderboard update is answered too.
    EXPECT_TRUE(waitUntil([&] { return a.poll->state().choice == 1 && b.poll->state().choice == 1; }, 5s));
    // Both were right: each got the positive marks on an entry of their own.
    const auto score = [&](const char* user) {
        return testing_support::await(a.helper.dynamicReference()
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
