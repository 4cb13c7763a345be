/*
 * Runs the device-login watch of CloudSession against an in-memory and a REST backend, then checks
 * the cloud sign-in, the shipped service settings, the database switch and the user id in crash
 * reports. The watch tests share one path: store a user, put a value in the user's login node,
 * start the watch, write the node again, then look at the navigator's top route and at LocalRepo.
 * CloudSession, LocalRepo and FlavorConfig are reached through static calls, so state set there
 * can reach the next case or test. That is why cases set their own starting state and several
 * tests put old values back.
 */
#include "app/firebase/cloud_session.h"
#include "app/screens/home/default_home_screen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/config/configuration_model.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/user_login_watch.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/opening.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/cloud_test_backend.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

using namespace std::chrono_literals;
using app::CloudSession;
using app::LocalRepo;
using cloud_test::CloudTestBackend;
using testing_support::await;
using testing_support::spin;
using testing_support::waitUntil;

namespace {

// An event that should not come cannot be waited for, so each negative check sits through this
// whole time.
constexpr auto kQuiet = 300ms;  // long enough for a REST event stream to deliver what it has

// The string parameter picks the backend, so each TEST_P body runs once for "memory" and once for
// "rest" and must hold for both.
class CloudSessionTest : public ::testing::TestWithParam<std::string> {
protected:
    // A stored user has to be there before a watch is started: manageUserLogin() makes none
    // without it. The token source returns the same string the identity service accepts for uid
    // 501; any other would be refused.
    void SetUp() override {
        nav.resize(390, 844);
        nav.show();
        home = new QLabel(u"home"_qs);
        (void)nav.push(home, u"home"_qs);
        LocalRepo::setUserData(CloudTestBackend::session());
        // The watch signs the cloud user in first, where the database asks for one.
        backend.identity().acceptCustomToken("custom-501", "501");
        CloudSession::setTokenSource(
            []() -> QCoro::Task<QString> { co_return QStringLiteral("custom-501"); });
        // The welcome screen is what a session end opens; its sign-in form would look up state
        // machines this navigator does not provide, and say so over the session's message.
        app::Opening::setLoginFormFactory([](QWidget*, QWidget*) { return new QLabel(u"sign-in form"_qs); });
    }

    // Recognises only the app's own Opening screen. A test that installs another welcome screen
    // has to detect the end in its own way.
    bool sessionEnded() const { return nav.topRoute() && qobject_cast<app::Opening*>(nav.topRoute()); }
    // Waits for the session end, or makes sure none comes.
    bool endsSession() {
        // Returns as soon as the welcome screen is on top; the three seconds are only the upper
        // limit.
        return waitUntil([&] { return sessionEnded(); }, 3s);
    }
    // Checks the stored user as well as the route, because a session end both changes the screen
    // and clears the user.
    bool staysSignedIn() {
        spin(kQuiet);
        return !sessionEnded() && LocalRepo::getUserData().has_value();
    }
    // What the home screen hands the watch.
    CloudSession::EndedElsewhere endedElsewhere() {
        // The QPointer turns null if the home label is deleted before the callback runs, where a
        // plain pointer would dangle. It takes the value of home at this moment, so home must be
        // set before startWatch().
        return [shown = QPointer<QWidget>(home)] { app::DefaultHomeScreen::showSignedInElsewhere(shown); };
    }
    // Returns once the watch has its first value, so a later setNode() reaches it as a change and
    // not as the starting state. With "device-B" already in the node the watch may be gone by
    // then, which is why a null watch also ends the wait.
    void startWatch() {
        await(CloudSession::manageUserLogin(endedElsewhere()));
        ASSERT_NE(CloudSession::watch(), nullptr);
        // A foreign id already there ends the session (and drops the watch) at once.
        ASSERT_TRUE(waitUntil([] { return !CloudSession::watch() || CloudSession::watch()->isSynced(); }));
    }

    // Members are destroyed in reverse order, so the navigator and its screens go before the
    // backend.
    CloudTestBackend backend{GetParam()};
    platform::Navigator nav;
    QWidget* home = nullptr;
};

// What the login node holds when the watch starts, what is written later (absent: nothing), and
// whether that ends the session.
struct WatchCase {
    const char* what;
    // An absent value becomes JSON null through value_or(), so the node starts out empty.
    std::optional<nlohmann::json> initial;
    // An absent value and a JSON null differ here: the first writes nothing, the second is written
    // and removes the node.
    std::optional<nlohmann::json> later;
    bool ends;
};

// Only a string with something other than blanks in it ends the session. So "device-B" ends it,
// while "", "   ", a removed node, 42 and an object leave it alone. An unreadable first value must
// not stop the watch either: 42 followed by "device-B" still ends the session.
TEST_P(CloudSessionTest, WatchEndsTheSessionOnlyForARecordNamingAnotherDevice) {
    const nlohmann::json removed = nullptr;
    const WatchCase cases[] = {
        {"own sign-in (empty id) stays", "", std::nullopt, false},
        {"own sign-in written again", "", "", false},
        {"blank id", "", "   ", false},
        {"another device signs in", "", "device-B", true},
        {"another device at the start", "device-B", std::nullopt, true},
        {"a present node is removed", "", removed, false},
        {"a record never written", std::nullopt, std::nullopt, false},
        {"never written, then another device", std::nullopt, "device-B", true},
        {"an unreadable record (a number)", "", 42, false},
        {"an unreadable record (an object)", "", nlohmann::json{{"device", "device-B"}}, false},
        {"unreadable at the start, then another device", 42, "device-B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's watch first. manageUserLogin() keeps a watch that already
        // exists, so without this the next case would run on the old one, which would also see the
        // new starting value being written.
        CloudSession::endSession();
        (void)nav.replaceAll(home = new QLabel(u"home"_qs), u"home"_qs);
        // A case that ended the session has cleared the stored user and left the welcome screen on
        // top, so both are set up again.
        LocalRepo::setUserData(CloudTestBackend::session());
        // Written before the watch starts, so that it is the first value the watch reads.
        backend.setNode("userLogins/501", c.initial.value_or(nullptr));
        startWatch();
        if (c.later) backend.setNode("userLogins/501", *c.later);
        if (c.ends) {
            ASSERT_TRUE(endsSession());
            // One route means the welcome screen replaced the whole stack and was not pushed over
            // home.
            EXPECT_EQ(nav.routeNames().size(), 1);
            EXPECT_FALSE(LocalRepo::getUserData().has_value());
            // The host is looked up from the new top route, so the message has to show over the
            // welcome screen.
            EXPECT_EQ(platform::SnackBarHost::of(nav.topRoute())->currentMessage(),
                      QString::fromLatin1(app::DefaultHomeScreen::kLoggedInElsewhere));
            EXPECT_EQ(CloudSession::watch(), nullptr);
        } else {
            EXPECT_TRUE(staysSignedIn());
        }
    }
}

// With "0" the stored list of downloads survives the session end; with "1" it is gone. The rest of
// the run is the same for both.
TEST_P(CloudSessionTest, SessionEndKeepsDownloadsOnlyWhenTheConfigurationSaysSo) {
    auto& flavor = app::FlavorConfig::instance();
    // FlavorConfig is one shared instance, so the old configuration is kept here and put back
    // after the loop.
    const auto held = flavor.remoteAppConfig;
    for (const char* removeOnLogout : {"0", "1"}) {
        SCOPED_TRACE(removeOnLogout);
        auto config = std::make_shared<app::ConfigurationModel>();
        config->basic.REMOVE_DOWNLOAD_ON_LOGOUT = removeOnLogout;
        flavor.remoteAppConfig = config;
        (void)nav.replaceAll(home = new QLabel(u"home"_qs), u"home"_qs);
        LocalRepo::setUserData(CloudTestBackend::session());
        LocalRepo::setDownloadedVideos("[\"video-1\"]");
        backend.setNode("userLogins/501", "");
        // No endSession() is needed between the two passes: the first ends with a sign-in
        // elsewhere, which drops its watch.
        startWatch();
        backend.setNode("userLogins/501", "device-B");
        ASSERT_TRUE(endsSession());
        // The std::string makes this a comparison of text; comparing the two char pointers would
        // compare addresses.
        EXPECT_EQ(LocalRepo::getDownloadedVideos().has_value(), std::string(removeOnLogout) == "0");
    }
    flavor.remoteAppConfig = held;
}

// Follows one watch through a repeated start, a logout, a change of user and a session end.
TEST_P(CloudSessionTest, OneWatchPerSessionKeyedByTheCurrentUser) {
    backend.setNode("userLogins/501", "");
    startWatch();
    const app::UserLoginWatch* first = CloudSession::watch();
    await(CloudSession::manageUserLogin(endedElsewhere()));
    // Compares the pointers, so an equal but newly made watch would fail.
    EXPECT_EQ(CloudSession::watch(), first) << "the home screen started again: the same watch";

    // Logout, and another user signs in here: the first user's node no longer matters.
    CloudSession::endSession();
    EXPECT_EQ(CloudSession::watch(), nullptr);
    LocalRepo::clearData(true);
    LocalRepo::setUserData(CloudTestBackend::session("777"));
    backend.setNode("userLogins/777", "");
    startWatch();
    EXPECT_EQ(CloudSession::watch()->userId(), u"777"_qs);
    // This value would end the session if the watch for 501 were still listening.
    backend.setNode("userLogins/501", "device-B");
    EXPECT_TRUE(staysSignedIn());

    backend.setNode("userLogins/777", "device-C");
    ASSERT_TRUE(endsSession());
    // The ended session's watch is gone: the node changing again ends nothing more.
    (void)nav.replaceAll(home = new QLabel(u"home"_qs), u"home"_qs);
    // The user is stored again so that staysSignedIn() can hold, but no watch is started. Only a
    // leftover one could react to "device-D".
    LocalRepo::setUserData(CloudTestBackend::session("777"));
    backend.setNode("userLogins/777", "device-D");
    EXPECT_TRUE(staysSignedIn());
}

// A missing user is no error: the await returns normally and simply leaves no watch behind.
TEST_P(CloudSessionTest, NoStoredUserNoWatch) {
    LocalRepo::clearData(true);
    await(CloudSession::manageUserLogin(endedElsewhere()));
    EXPECT_EQ(CloudSession::watch(), nullptr);
}

TEST_P(CloudSessionTest, SignInElsewhereEndsTheSessionAsLogoutDoesThenOpensTheWelcomeScreenOnce) {
    auto& flavor = app::FlavorConfig::instance();
    // These fields get values other than empty or false so that their clearing can be seen.
    flavor.guestMode = flavor.testMode = true;
    flavor.reviewAuthToken = u"review-token"_qs;
    flavor.reviewAuthId = u"review-id"_qs;
    int built = 0;
    bool clearWhenBuilt = false;
    app::SessionLifecycle::setWelcomeScreen([&] {
        // The state is captured while the screen is being built. Checked afterwards, it would look
        // the same even if the cleanup had come after the screen.
        ++built;
        clearWhenBuilt = !LocalRepo::getUserData() && !flavor.guestMode && !flavor.testMode &&
                         flavor.reviewAuthToken.isEmpty() && flavor.reviewAuthId.isEmpty() &&
                         !CloudSession::watch();
        return new QLabel(u"welcome"_qs);
    });
    backend.setNode("userLogins/501", "");
    startWatch();
    backend.setNode("userLogins/501", "device-B");
    // sessionEnded() cannot serve here, since the screen opened is a plain QLabel; the build
    // counter shows the end instead.
    ASSERT_TRUE(waitUntil([&] { return built > 0; }, 3s));
    EXPECT_TRUE(clearWhenBuilt) << "the welcome screen is built only after the session is gone";
    EXPECT_EQ(nav.routeNames().size(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(nav.topRoute())->text(), u"welcome"_qs);
    EXPECT_EQ(platform::SnackBarHost::of(nav.topRoute())->currentMessage(),
              QString::fromLatin1(app::DefaultHomeScreen::kLoggedInElsewhere));
    // Further writes to the node open nothing more.
    backend.setNode("userLogins/501", "device-C");
    // Leaves time for a second event to arrive, so that the count of one means something.
    spin(kQuiet);
    EXPECT_EQ(built, 1);
    // The factory refers to this test's local variables, so it is taken out before they go.
    app::SessionLifecycle::setWelcomeScreen({});
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudSessionTest, ::testing::Values("memory", "rest"),
                         [](const auto& info) { return info.param; });

// Uses the REST backend only, because the in-memory one has no sign-in service.
class CloudSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.identity().acceptCustomToken("custom-501", "501");
        CloudSession::setTokenSource([this]() -> QCoro::Task<QString> {
            ++tokenRequests;
            co_return QStringLiteral("custom-501");
        });
    }
    // The token source points into this fixture: it goes with it, before detached work settles.
    void TearDown() override { CloudSession::setTokenSource({}); }

    CloudTestBackend backend{"rest"};
    int tokenRequests = 0;
};

// The second firebaseLogin() finds a current user and stops early. Both counters therefore stay at
// 1: no new token is requested and no new sign-in is sent.
TEST_F(CloudSignInTest, SignsInWithTheApiTokenOnceAndSkipsWhenSignedIn) {
    await(CloudSession::firebaseLogin());
    ASSERT_TRUE(waitUntil([&] { return backend.services().auth().currentUser().has_value(); }));
    EXPECT_EQ(backend.services().auth().currentUser()->uid, u"501"_qs);

    await(CloudSession::firebaseLogin());
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_EQ(backend.identity().signIns(), 1);

    // The database requests now carry the cloud user's token.
    backend.setNode("data/probe", "ok");
    EXPECT_EQ(await(backend.services().database().ref(u"data/probe"_qs).get()).text(), u"ok"_qs);

    // Ending the session also signs the cloud user out, not just the watch.
    CloudSession::endSession();
    EXPECT_FALSE(backend.services().auth().currentUser().has_value());
}

// Covers the two places a sign-in can break: the token source throws, or it returns a token the
// service refuses. Both failures must reach the caller as exceptions.
TEST_F(CloudSignInTest, AFailedTokenRequestOrSignInLeavesTheCloudUserSignedOut) {
    CloudSession::setTokenSource([]() -> QCoro::Task<QString> {
        throw platform::DatabaseError(u"network-error"_qs, u"no answer"_qs);
        // Never reached, but a co_return makes the lambda a coroutine. The exception is then kept
        // in the task and thrown where it is awaited.
        co_return QString();
    });
    EXPECT_THROW(await(CloudSession::firebaseLogin()), platform::DatabaseError);

    CloudSession::setTokenSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("not-accepted"); });
    EXPECT_ANY_THROW(await(CloudSession::firebaseLogin()));
    EXPECT_FALSE(backend.services().auth().currentUser().has_value());
}

// The token source works here, so the exception can only come from the sign-in step.
TEST(CloudSignIn, WithoutAConfiguredSignInServiceFailsClearly) {
    CloudTestBackend backend;  // in memory: no sign-in service
    CloudSession::setTokenSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("t"); });
    EXPECT_THROW(await(CloudSession::firebaseLogin()), platform::DatabaseError);
    CloudSession::setTokenSource({});
}

// Sets no token source, so the token has to come from the API, played here by a sandbox route that
// answers "custom-501".
TEST(CloudSignIn, ByDefaultTheTokenComesFromTheApiAndTheServiceFromTheShippedSettings) {
    // The shipped settings name both services of the identity REST API, as bases the paths go on.
    const app::CloudServices::Options defaults = app::CloudServices::defaultOptions();
    for (const QUrl& url : {defaults.identityUrl, defaults.tokenUrl}) {
        EXPECT_EQ(url.scheme(), u"https"_qs) << url.toString().toStdString();
        EXPECT_TRUE(url.path().endsWith(u'/')) << url.toString().toStdString();
    }
    EXPECT_FALSE(defaults.apiKey.isEmpty());

    CloudTestBackend backend{"rest"};
    backend.identity().acceptCustomToken("custom-501", "501");
    LocalRepo::setUserData(CloudTestBackend::session());
    sandbox::SandboxServer api;
    api.addRoute("GET", "auth/getFirebaseLoginToken",
                 sandbox::SandboxResponse::json({{"result", "custom-501"}}));
    api.start();
    auto& flavor = app::FlavorConfig::instance();
    const QString savedBase = flavor.baseUrl, savedAlias = flavor.baseUrlAlias;
    // Both addresses point at the sandbox, so the request lands there whichever of them is used.
    flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(api.baseUrl());

    await(CloudSession::firebaseLogin());
    // An EXPECT lets the test go on after a failure, so the two addresses are put back before the
    // ASSERT below can leave the test.
    EXPECT_TRUE(waitUntil([&] { return backend.services().auth().currentUser().has_value(); }));
    flavor.baseUrl = savedBase;
    flavor.baseUrlAlias = savedAlias;
    ASSERT_TRUE(backend.services().auth().currentUser().has_value());
    EXPECT_EQ(backend.services().auth().currentUser()->uid, u"501"_qs);
    const auto requests = api.requests();
    // Exactly one request shows that the token was fetched once and that nothing else was asked of
    // the API.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().path, "/auth/getFirebaseLoginToken");
    EXPECT_EQ(backend.identity().signIns(), 1);
}

// Two roots on one server hold different text at the same path, so the text read back tells which
// root the client is using.
TEST(CloudServices, ADatabaseUrlChangeRepointsTheDatabaseItMadeButKeepsOneSetFromOutside) {
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint one, two;
    one.mountOn(server, "one/");
    two.mountOn(server, "two/");
    server.start();
    const QString base = QString::fromStdString(server.baseUrl());
    app::CloudServices::Options options;
    options.databaseUrl = QUrl(base + u"one/"_qs);
    app::CloudServices services(options);
    // Written straight into the stores, so the client under test only ever reads.
    one.store()->set(platform::DatabasePath::parse(u"data/probe"_qs), "one");
    two.store()->set(platform::DatabasePath::parse(u"data/probe"_qs), "two");
    // Asks for database() on every call, since a change of address may replace the object and
    // leave a kept reference dangling.
    const auto probe = [&] { return await(services.database().ref(u"data/probe"_qs).get()).text(); };

    EXPECT_EQ(probe(), u"one"_qs);
    services.setDatabaseUrl(QUrl(base + u"two/"_qs));
    EXPECT_EQ(services.options().databaseUrl, QUrl(base + u"two/"_qs));
    EXPECT_EQ(probe(), u"two"_qs);
    services.setDatabaseUrl(QUrl(base + u"two/"_qs));  // the same root: the client stays
    EXPECT_EQ(probe(), u"two"_qs);

    auto store = std::make_shared<platform::MemoryStore>();
    store->set(platform::DatabasePath::parse(u"data/probe"_qs), "memory");
    // From here on the database comes from outside. The next address change must leave it in
    // place, so the probe reads "memory" and not "one".
    services.setDatabase(std::make_unique<platform::InMemoryDatabase>(store));
    services.setDatabaseUrl(QUrl(base + u"one/"_qs));
    EXPECT_EQ(probe(), u"memory"_qs);
    server.stop();
}

// Follows the id from the stored user through setCrashlyticsUser() into the report file, whose
// path recordError() returns. It is compared as the string "501", not as a number.
TEST(CrashlyticsUser, CrashReportsCarryTheStoredUserId) {
    CloudTestBackend backend;
    LocalRepo::setUserData(CloudTestBackend::session("501"));
    await(CloudSession::setCrashlyticsUser());
    const QString file = backend.services().crashReporting().recordError(u"boom"_qs, {}, u"reason"_qs, false);
    ASSERT_FALSE(file.isEmpty());
    QFile report(file);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(nlohmann::json::parse(report.readAll().toStdString())["user_id"], "501");
}

}  // namespace
