/*
 * Checks sign-in, token refresh, database access with tokens, topic subscriptions and crash report
 * files, all on the local machine. Most sign-in tests share a fixture whose REST backend serves
 * the identity and database endpoints from one loopback server, so a token issued by the first can
 * be revoked while the second is in use. Time there is a variable that a test moves by hand. The
 * closing, push and crash tests build their own objects instead.
 */
#include "database_backend.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/local_push_messaging.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::await;
using testing_support::waitUntil;

namespace {

// The auth client under test, wired to the sandbox identity endpoint and to a clock that stands
// still unless a test moves `now`.
class CloudAuthTest : public ::testing::Test {
protected:
    // The backend has to be "rest": with "memory" no server is started for these URLs to reach.
    CloudAuthTest()
        : backend("rest"),
          auth(&backend.network(), "sandbox-api-key", url("identity/v1/"), url("identity/v1/"),
               [this] { return now; }) {
        backend.identity().acceptCustomToken("custom-1", "student-7");
    }
    QUrl url(const std::string& path) {
        return QUrl(QString::fromStdString(backend.server().baseUrl() + path));
    }

    // Runs the task to its end and tells whether it threw a DatabaseError; another kind of
    // exception passes through to the test.
    template <typename T>
    bool fails(QCoro::Task<T> task) {
        // The task goes in as a parameter, not a capture, so the coroutine's own frame keeps it
        // across the suspension.
        auto run = [](QCoro::Task<T> inner) -> QCoro::Task<bool> {
            try {
                co_await std::move(inner);
            } catch (const DatabaseError&) {
                co_return true;
            }
            co_return false;
        };
        return await(run(std::move(task)));
    }

    // Declared first because the initialiser of `auth` takes the network manager and the server's
    // URL from it; it is also destroyed last, after `auth`.
    DatabaseBackend backend;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    CloudAuth auth;
};

TEST_F(CloudAuthTest, CustomTokenSignInGivesTheUserAndRefreshesBeforeExpiry) {
    CloudUser user = await(auth.signInWithCustomToken("custom-1"));
    EXPECT_EQ(user.uid, "student-7");
    ASSERT_TRUE(auth.currentUser());
    QString first = await(auth.idToken(false));
    EXPECT_EQ(first, user.idToken);
    EXPECT_EQ(backend.identity().refreshes(), 0);

    // For a token that lasts 3600 seconds this leaves kRefreshMarginSeconds - 1 seconds, so an
    // unforced idToken() has to refresh although the token has not expired.
    now = now.addSecs(3600 - CloudAuth::kRefreshMarginSeconds + 1);  // within the margin
    QString second = await(auth.idToken(false));
    EXPECT_NE(second, first);
    EXPECT_EQ(backend.identity().refreshes(), 1);
    EXPECT_EQ(backend.identity().check(second.toStdString()), sandbox::IdentityEndpoint::TokenState::Valid);

    auth.signOut();
    EXPECT_FALSE(auth.currentUser());
    EXPECT_EQ(await(auth.idToken(false)), "");
}

TEST_F(CloudAuthTest, RefusedCustomTokenLeavesTheUserSignedOut) {
    EXPECT_TRUE(fails(auth.signInWithCustomToken("forged")));
    EXPECT_FALSE(auth.currentUser());
}

// The program's network manager can go while a sign-in waits on the identity service (at quit):
// the sign-in then ends with a network error at once, neither waiting for its timeout nor reading
// the deleted reply.
TEST(CloudAuthClosing, ASignInWaitingWhenItsNetworkManagerGoesFailsAtOnce) {
    QTcpServer silent;  // accepts the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QUrl identity(QStringLiteral("http://127.0.0.1:%1/identity/v1/").arg(silent.serverPort()));
    auto network = std::make_unique<QNetworkAccessManager>();
    CloudAuth auth(network.get(), "sandbox-api-key", identity, identity,
                   [] { return QDateTime::currentDateTimeUtc(); });
    std::optional<QString> failure;
    // The closure has to outlive the coroutine, which reaches `auth` and `failure` through its
    // captures.
    auto signIn = [&]() -> QCoro::Task<> {
        try {
            co_await auth.signInWithCustomToken("custom-1");
        } catch (const DatabaseError& error) {
            failure = error.code();
        }
    };
    QCoro::Task<> running = signIn();
    // Makes sure the request is under way before the manager goes; otherwise the test could miss
    // the waiting state.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
    network.reset();
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(*failure, "network-error");
    EXPECT_FALSE(auth.currentUser());
}

TEST_F(CloudAuthTest, DatabaseUsesTheTokenAndListenersSurviveRevocation) {
    await(auth.signInWithCustomToken("custom-1"));
    backend.endpoint().requireAuth(&backend.identity());
    AuthTokenProvider tokens = [this](bool force) { return auth.idToken(force); };
    RestStreamOptions options;
    options.initialBackoff = std::chrono::milliseconds(20);
    RestDatabase db(url("rtdb/"), &backend.network(), tokens, options);
    RestDatabase anonymous(url("rtdb/"), &backend.network());

    await(db.ref("userLogins/student-7").set(""));
    EXPECT_TRUE(fails(anonymous.ref("userLogins/student-7").get()));

    std::vector<std::string> seen;
    auto subscription = db.ref("userLogins/student-7").onValue([&](const DataSnapshot& s) {
        seen.push_back(s.rawValue().dump());
    });
    // The first value must be in before the revocation, or the listener could see only the later
    // write.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    backend.identity().revokeIdTokens();  // the stream gets "auth_revoked"
    // Goes straight to the store, so the write itself needs no token and the client hears of it
    // only through its stream.
    backend.store().set(DatabasePath::parse(std::string("userLogins/student-7")), "other-device");
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    // Exactly two entries: reconnecting must not repeat the value already reported.
    EXPECT_EQ(seen, std::vector<std::string>({"\"\"", "\"other-device\""}));
    EXPECT_GE(backend.identity().refreshes(), 1);
    // A plain request with the revoked token is retried once with a fresh one.
    backend.identity().revokeIdTokens();
    EXPECT_EQ(await(db.ref("userLogins/student-7").get()).text(), "other-device");
}

TEST(LocalPushMessagingTest, KeepsTopicsAndRefusesNamesThePushServiceRefuses) {
    LocalPushMessaging push;
    await(push.subscribeToTopic("com.velmora.classes-all"));
    await(push.subscribeToTopic("com.velmora.classes-np-algebra"));
    await(push.unsubscribeFromTopic("com.velmora.classes-np-algebra"));
    EXPECT_EQ(push.topics(), QStringList({"com.velmora.classes-all"}));
    for (const char* bad : {"", "has space", "slash/topic", "ümlaut"}) {
        auto run = [&]() -> QCoro::Task<bool> {
            try {
                co_await push.subscribeToTopic(bad);
            } catch (const DatabaseError&) {
                co_return true;
            }
            co_return false;
        };
        EXPECT_TRUE(await(run())) << bad;
    }
    EXPECT_EQ(push.topics().size(), 1);
}

TEST(CrashReportingTest, ReportsAreFilesWithTheKeysSetSoFar) {
    QTemporaryDir dir;
    CrashReporting crashes(dir.filePath("crash_reports"));
    crashes.setUserIdentifier("student-7");
    crashes.setCustomKey("error_code", "startup_configNoCache");
    crashes.setCustomKey("severity", "fatal");
    QString first = crashes.recordError("boom", "", "startup_configNoCache", true);
    crashes.setCustomKey("error_code", "startup_configDegraded");
    crashes.setCustomKey("cached_config_available", "true");
    QString second =
        crashes.recordError("handleRemoteAppConfiguration failed", "", "startup_configDegraded", false);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);

    auto read = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return nlohmann::ordered_json::parse(file.readAll().toStdString());
    };
    auto report = read(second);
    EXPECT_EQ(report["fatal"], false);
    EXPECT_EQ(report["reason"], "startup_configDegraded");
    EXPECT_EQ(report["user_id"], "student-7");
    // Keys keep the place of their first setting: error_code is overwritten but stays ahead of
    // severity, which carries over from before the first report. Comparing the ordered dump checks
    // that order too.
    EXPECT_EQ(
        report["custom_keys"].dump(),
        R"({"error_code":"startup_configDegraded","severity":"fatal","cached_config_available":"true"})");
    EXPECT_EQ(read(first)["fatal"], true);

    // On Linux no folder can be created under /proc, so the report can't be saved; the caller gets
    // an empty path instead of an exception.
    CrashReporting unwritable("/proc/no-such-folder");
    EXPECT_EQ(unwritable.recordError("x", "", "y", false), "");
}

}  // namespace
