/*
 * Runs the program's root widget against a local sandbox server and checks what it sets up, when
 * deep links start, how text scales with the window, and how sign-in and expired sessions reach
 * it. The fixture adds the server and a link socket of its own to the shared shell fixture, and
 * every test builds a root with a shortened splash. Work then goes on in the event loop, so the
 * tests spin or wait on signals before they read the navigator's route names. The flavor
 * configuration, link service, responsive settings and network client are process-wide, which
 * makes the order of set-up and teardown matter.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/blocs/live/hand_raise_bloc.h"

#include "app/flavors/flavor_config.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/core/startup_steps.h"
#include "app/core/root_providers.h"
#include "app/core/link_hand_off.h"
#include "app/core/quilo.h"
#include "app/screens/splash.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

#if __has_include("app/blocs/authentication/authentication_bloc.h")
#include "app/blocs/authentication/authentication_bloc.h"
// Guards the last two tests, which use the sign-in state machine directly; without its header the
// rest of the file still builds and runs.
#define VELMORA_HAS_SIGN_IN 1
#endif

using namespace app;

namespace {

class QuiloTest : public shell_test::ShellTest {
protected:
    // The base set-up goes first because it creates the flavor configuration if none exists, and
    // this method then writes to it. It also resets the link service, so the test's hand-off is
    // set after that reset.
    void SetUp() override {
        ShellTest::SetUp();
        server.start();
        auto& config = FlavorConfig::instance();
        // Both addresses point at the sandbox, so a request that uses either one stays on this
        // machine.
        config.baseUrl = config.baseUrlAlias = QString::fromStdString(server.baseUrl());
        // Links of this test come through a socket of its own, not the program's.
        UniversalLinkService::instance().setHandOff(&handOff);
    }
    // The size override belongs to the process and would carry over into the next test. The base
    // teardown still finds `handOff` alive, because gtest destroys the fixture's members only
    // after this method returns.
    void TearDown() override {
        platform::Responsive::instance().clearOverrideSize();
        server.stop();
        ShellTest::TearDown();
    }
    // Keeps the standard steps and shortens only the splash, so the routing under test is the real
    // one.
    StartupSteps quickSteps() {
        StartupSteps steps = standardStartupSteps(nullptr);
        steps.splashDuration = std::chrono::milliseconds(50);
        return steps;
    }

    sandbox::SandboxServer server{VELMORA_SOURCE_DIR "/tools/sandbox/data"};
    // The process id in the name keeps two test programs that run at the same time from meeting on
    // one socket.
    LinkHandOff handOff{u"velmora-quilo-test-"_qs + QString::number(QCoreApplication::applicationPid())};
};

}  // namespace

TEST_F(QuiloTest, RootHoldsTheNavigatorProvidersAndSessionHookAndStartsOnTheSplash) {
    Quilo root(nullptr, quickSteps());
    EXPECT_EQ(platform::Navigator::global(), root.navigator());
    EXPECT_EQ(platform::BlocProvider::root(), root.providers());
    EXPECT_TRUE(root.networkHelper()->client().hasSessionExpired());
    // Holds straight after construction, before the event loop has run.
    EXPECT_EQ(root.navigator()->routeNames(), QStringList{u"Splash"_qs});
    EXPECT_TRUE(FlavorConfig::instance().appVersion.has_value() ||
                QCoreApplication::applicationVersion().isEmpty());
}

TEST_F(QuiloTest, DeepLinkHandlingStartsOnlyAfterTheFirstFrame) {
    Quilo root(nullptr, quickSteps());
    QSignalSpy firstFrame(&root, &Quilo::firstFrame);
    // Lets queued work run while the root is still hidden, so a start tied to construction instead
    // of drawing would show up here.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(UniversalLinkService::instance().initialized()) << "nothing was drawn yet";
    root.resize(400, 700);
    root.show();
    ASSERT_TRUE(firstFrame.wait(5000));
    EXPECT_TRUE(root.firstFrameDrawn());
    EXPECT_TRUE(UniversalLinkService::instance().initialized());
}

TEST_F(QuiloTest, ALinkDuringTheSplashOpensOverHomeOnceStartUpIsDone) {
    // The stored session is what makes start-up end on Home; without one it ends on Opening, as
    // the sign-in test below shows.
    storeUser();
    StartupSteps steps = quickSteps();
    // Leaves room for the link to arrive and for the 30 ms spin below to pass while the splash is
    // still up.
    steps.splashDuration = std::chrono::milliseconds(300);
    Quilo root(nullptr, steps);
    root.resize(400, 700);
    root.show();
    auto* splash = qobject_cast<Splash*>(root.navigator()->topRoute());
    ASSERT_NE(splash, nullptr);
    QSignalSpy finished(splash, &Splash::routingFinished);
    // Both spies are in place before the link is handed over, so neither signal can be missed.
    QSignalSpy opened(&UniversalLinkService::instance(), &UniversalLinkService::navigated);

    UniversalLinkService::instance().handleDeepLink(u"velmoraclasses://app/quiz"_qs);
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(root.navigator()->routeNames(), QStringList{u"Splash"_qs})
        << "the splash stays until start-up ends";

    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 1; }));
    // The splash is gone and the link's screen lies above Home, so going back from the quiz leads
    // to Home.
    EXPECT_EQ(root.navigator()->routeNames(), (QStringList{u"Home"_qs, u"DailyQuiz"_qs}));
}

TEST_F(QuiloTest, TabletWindowsScaleTextByAQuarter) {
    struct Case {
        QSize window;
        double scale;
    };
    Quilo root(nullptr, quickSteps());
    auto& responsive = platform::Responsive::instance();
    // Measures the base font at a phone size, where the factor is 1, so the expected sizes below
    // are multiples of it.
    responsive.setOverrideSize({390, 844});
    const double phonePoints = root.font().pointSizeF();
    // The cases sit on both sides of a limit on the shorter side: 1024x700 and 600x900 have 700
    // and 600 and scale by 1.25, while 1024x599 and 390x844 have 599 and 390 and stay at 1. A
    // check on width alone would get 1024x599 wrong.
    for (const Case c :
         {Case{{1024, 700}, 1.25}, Case{{1024, 599}, 1.0}, Case{{600, 900}, 1.25}, Case{{390, 844}, 1.0}}) {
        responsive.setOverrideSize(c.window);
        EXPECT_DOUBLE_EQ(root.font().pointSizeF(), phonePoints * c.scale)
            << c.window.width() << "x" << c.window.height();
    }
    EXPECT_EQ(root.font().family(), u"Poppins"_qs);
}

#ifdef VELMORA_HAS_SIGN_IN
TEST_F(QuiloTest, TheFirstLookupMakesTheSignInStateMachineOnceAndStartsTheLoginCheck) {
    platform::BlocProvider providers;
    RootProviders::registerAll(providers, std::make_shared<NetworkHelper>());
    // Registering only records how to make the machine; the `get` below is what creates it.
    EXPECT_FALSE(providers.created<AuthenticationBloc>());
    auto first = providers.get<AuthenticationBloc>();
    int loginAnswers = 0;
    auto subscription = first->listen([&](const AuthenticationState& state) {
        if (std::holds_alternative<UserLoggedIn>(state)) ++loginAnswers;
    });
    EXPECT_EQ(providers.get<AuthenticationBloc>(), first);
    ASSERT_TRUE(testing_support::waitUntil([&] { return loginAnswers == 1; }));
    // Gives a second, unwanted answer time to arrive before the count is checked again.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(loginAnswers, 1) << "a later lookup asks nothing again";
    // The answer is false because this test never calls storeUser and its preferences store is
    // fresh.
    EXPECT_EQ(std::get<UserLoggedIn>(first->state()), UserLoggedIn{false});
    EXPECT_EQ(providers.providerNames().first(), u"app::AuthenticationBloc"_qs);
    // A live class's hand-raise control and call bar find one machine, made before they have parents.
    EXPECT_TRUE(providers.provides<HandRaiseBloc>());

    // In the app the splash is the first to look, and its routing follows the answer.
    Quilo root(nullptr, quickSteps());
    EXPECT_TRUE(root.providers()->created<AuthenticationBloc>());
    auto* splash = qobject_cast<Splash*>(root.navigator()->topRoute());
    ASSERT_NE(splash, nullptr);
    QSignalSpy finished(splash, &Splash::routingFinished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(root.navigator()->routeNames(), QStringList{u"Opening"_qs});
}

TEST_F(QuiloTest, A401AnswerTellsTheSignInStateMachineOnlyWhileANavigatorIsMounted) {
    server.addRoute("GET", "get/expired", sandbox::SandboxResponse::envelope(401, "expired", nullptr));
    storeUser();
    {
        // No navigator yet: the hook finds nobody to tell, and the answer still reaches its caller.
        platform::BlocProvider providers;
        providers.makeRoot();
        RootProviders::registerAll(providers, std::make_shared<NetworkHelper>());
        // Set by hand because no root exists in this block to install the hook.
        MainNetworkClient::shared().setSessionExpired(&Quilo::onSessionExpired);
        platform::Navigator::setGlobal(nullptr);
        const HttpAnswer answer =
            testing_support::await(MainNetworkClient::shared().request(RequestType::GET, u"get/expired"_qs));
        EXPECT_EQ(answer.statusCode, 401);
        EXPECT_FALSE(providers.created<AuthenticationBloc>());
        // Clears the hook, so the second half works only with what the root installs itself.
        MainNetworkClient::shared().setSessionExpired({});
    }

    Quilo root(nullptr, quickSteps());
    // Looking the machine up before the request lets the listener hear the change of state that
    // the 401 causes.
    auto bloc = root.providers()->get<AuthenticationBloc>();
    bool expired = false;
    auto subscription = bloc->listen([&](const AuthenticationState& state) {
        if (std::holds_alternative<SessionExpiredState>(state)) expired = true;
    });
    const HttpAnswer answer =
        testing_support::await(MainNetworkClient::shared().request(RequestType::GET, u"get/expired"_qs));
    EXPECT_EQ(answer.statusCode, 401);
    ASSERT_TRUE(testing_support::waitUntil([&] { return expired; }));
}
#endif
