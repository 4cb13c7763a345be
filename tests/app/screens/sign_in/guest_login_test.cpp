/*
 * Checks when the guest button appears on the welcome screen and what a guest sign-in does. Two
 * database values steer the button, a version and a switch, and both are compared against the
 * application version, which the fixture pins to 1.0.5. Tests write those values, open the welcome
 * screen and poll the button, because the answers arrive through the event loop. For the sign-in
 * itself a route matching only the guest's email is added, so that its reply can be slowed down or
 * refused.
 */
#include "app/flavors/app_settings.h"
#include "app/screens/opening.h"
#include "app/screens/sign_in/guest_login_button.h"
#include "app/screens/sign_in/guest_login_switch.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <QCoreApplication>
#include <thread>

using namespace app;
using signin_screens_test::SignInScreensTest;
using namespace std::chrono_literals;

namespace {

class GuestLoginTest : public SignInScreensTest {
public:
    void SetUp() override {
        SignInScreensTest::SetUp();
        // This is process-wide state, so it is kept for TearDown to restore.
        m_savedVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(u"1.0.5"_qs);
    }
    void TearDown() override {
        QCoreApplication::setApplicationVersion(m_savedVersion);
        SignInScreensTest::TearDown();
    }
    // Takes JSON values so that a case can pass text, a number or null, where null plays the part
    // of a value that is not set.
    void setSwitch(const nlohmann::json& version, const nlohmann::json& on) {
        store->set(platform::DatabasePath::parse(u"data/ios/guest_version"_qs), version);
        store->set(platform::DatabasePath::parse(u"data/ios/guest_login"_qs), on);
    }
    // Returns the button even while it is hidden, so callers wait for isVisible() before clicking.
    // It relies on the opening screen showing the NewLoginOpening form.
    GuestLoginButton* openWelcome() {
        auto* opening = open(new Opening());
        return qobject_cast<NewLoginOpening*>(opening->loginForm())->guestButton();
    }
    // The guest account's sign-in, over the fixture's.
    static sandbox::Route guestRoute() {
        sandbox::Route route;
        route.method = "POST";
        route.path = "post/userLogin";
        // Restricts the route to requests carrying the guest's email; other sign-ins fall through
        // to the fixture's own route.
        route.match = {{"email", AppSettings::current().reviewEmail.toStdString()}};
        return route;
    }
    // Whether the button shows once its version check and the switch had time to answer.
    bool shownAfterSettling(GuestLoginButton* button) {
        // A fixed wait, since several cases expect the button to stay hidden and there is no event
        // to wait for then.
        testing_support::spin(150ms);
        return button->isVisible();
    }

private:
    QString m_savedVersion;
};

TEST_F(GuestLoginTest, VersionsMatchFieldByFieldOrAsAPlainNumber) {
    struct Case {
        const char* app;
        const char* guest;
        bool matches;
    };
    // A dotted guest version is compared field by field: 1.2.10 and 12.1.0 both read 1210 without
    // their dots, yet must not match. A version without dots is compared as a plain number, so 105
    // matches 1.0.5. A missing field counts as zero, which makes 1.0 equal 1.0.0, and empty or
    // non-numeric text matches nothing.
    const std::vector<Case> cases = {
        {"1.0.5", "1.0.5", true},    {"1.0.5", "105", true},     {"1.0.6", "1.0.5", false},
        {"1.2.10", "12.1.0", false}, {"1.2.10", "1.2.10", true}, {"1.0.5", "", false},
        {"1.0.5", "abc", false},     {"1.0", "1.0.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuestLoginSwitch::versionMatches(QString::fromLatin1(c.app), QString::fromLatin1(c.guest)),
                  c.matches)
            << c.app << " / " << c.guest;
}

TEST_F(GuestLoginTest, ButtonFollowsTheSwitchForThisVersionOnly) {
    struct Case {
        const char* name;
        nlohmann::json version;
        nlohmann::json on;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"this version, on as text", "1.0.5", "1", true},
        {"this version, on as a number", "1.0.5", 1, true},
        {"this version, off", "1.0.5", "0", false},
        {"this version, no switch", "1.0.5", nullptr, false},
        {"another version", "1.0.6", "1", false},
        {"no version", nullptr, "1", false},
    };
    for (const Case& c : cases) {
        setSwitch(c.version, c.on);
        EXPECT_EQ(shownAfterSettling(openWelcome()), c.shown) << c.name;
    }

    // A change of the switch shows and hides the open button at once.
    setSwitch("1.0.5", "1");
    GuestLoginButton* button = openWelcome();
    ASSERT_TRUE(testing_support::waitUntil([&] { return button->isVisible(); }));
    // Only the switch is rewritten; the version stays at 1.0.5, and the button already open has to
    // react without the screen being opened again.
    store->set(platform::DatabasePath::parse(u"data/ios/guest_login"_qs), "0");
    EXPECT_TRUE(testing_support::waitUntil([&] { return !button->isVisible(); }));
    store->set(platform::DatabasePath::parse(u"data/ios/guest_login"_qs), "1");
    EXPECT_TRUE(testing_support::waitUntil([&] { return button->isVisible(); }));
}

TEST_F(GuestLoginTest, GuestSignsInOnceAndEntersInGuestAndTestMode) {
    sandbox::Route slow = guestRoute();
    // The 300 ms delay keeps the sign-in running while the test presses again and looks at the
    // state in between.
    slow.handler = [](const sandbox::RecordedRequest&) {
        std::this_thread::sleep_for(300ms);
        return sandbox::SandboxResponse::envelope(200, "ok", user("900", "Guest"));
    };
    server.addRoute(slow);
    setSwitch("1.0.5", "1");
    GuestLoginButton* button = openWelcome();
    ASSERT_TRUE(testing_support::waitUntil([&] { return button->isVisible(); }));
    click(button->button());
    click(button->button());  // ignored while the first sign-in runs
    // Calls the handler directly, which gets past a disabled button, so the handler itself has to
    // refuse a second sign-in.
    button->onPressed();
    ASSERT_TRUE(waitForRequest("post/userLogin"));
    // Long enough for a second request to show up, yet shorter than the 300 ms reply, so
    // isSigningIn() must still be true afterwards.
    testing_support::spin(150ms);
    EXPECT_TRUE(button->isSigningIn());
    const auto logins = sent("post/userLogin");
    ASSERT_EQ(logins.size(), 1u);
    ASSERT_TRUE(waitForRoutes({u"Home"_qs}));
    EXPECT_EQ(param(logins[0], "email"), AppSettings::current().reviewEmail.toStdString());
    EXPECT_EQ(param(logins[0], "password"), AppSettings::current().reviewPassword.toStdString());
    // The guest mark is kept in the store as well as in the running configuration, and both are
    // checked.
    EXPECT_EQ(LocalRepo::isGuestUser(), std::optional<bool>(true));
    EXPECT_TRUE(FlavorConfig::instance().guestMode);
    EXPECT_TRUE(FlavorConfig::instance().testMode);
    EXPECT_EQ(node(u"userLogins/900"_qs), nlohmann::json(""));
}

TEST_F(GuestLoginTest, FailedGuestSignInSaysWhyAndStaysOnTheWelcomeScreen) {
    sandbox::Route refused = guestRoute();
    refused.response = sandbox::SandboxResponse::envelope(422, "Guest access is closed", nullptr);
    server.addRoute(refused);
    setSwitch("1.0.5", "1");
    GuestLoginButton* button = openWelcome();
    ASSERT_TRUE(testing_support::waitUntil([&] { return button->isVisible(); }));
    click(button->button());
    // Taking the message waits for the refusal to be handled, so the checks below see the state
    // after the sign-in ended.
    EXPECT_TRUE(takeMessage().contains(u"Guest access is closed"_qs));
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening"}));
    EXPECT_FALSE(button->isSigningIn());
    // The button has to be usable again, so the guest can try once more.
    EXPECT_TRUE(button->button()->isEnabled());
    EXPECT_FALSE(LocalRepo::getUserData());
    EXPECT_FALSE(FlavorConfig::instance().guestMode);
}

}  // namespace
