/*
 * Walks the sign-in path from the welcome screen to the password or OTP screen, with the fixture's
 * sandbox server answering. The form inside Opening sends what was typed to get/check_user_exist;
 * an existing user is led to LoginOptionsScreen, a new one straight to OtpAuthentication. From the
 * options, one button opens Login, which posts post/userLogin, and the other requests get/sendotp
 * and opens the OTP screen. Screens lower in the stack stay alive and watch the same state
 * machine, so several tests check isListening() to see that only the screen that asked reacts. The
 * last test builds welcome screens directly from a flavor's choice.
 */
#include "app/screens/screen_choice.h"
#include "app/screens/home.h"
#include "app/screens/kobrival_style_opening.h"
#include "app/screens/opening.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/sign_in/login.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/screens/valdoment_style_opening.h"
#include "app/helpers/style_helper.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <atomic>
#include <QLabel>
#include <QPushButton>
#include <thread>

using namespace app;
using signin_screens_test::SignInScreensTest;
using namespace std::chrono_literals;

namespace {

class WelcomeScreenTest : public SignInScreensTest {
public:
    // The form is a part of Opening, and the cast gives null if it is of another type. EXPECT_NE
    // is used because the ASSERT macros return without a value and so do not compile in a method
    // that returns one.
    NewLoginOpening* openWelcome() {
        auto* opening = open(new Opening());
        auto* form = qobject_cast<NewLoginOpening*>(opening->loginForm());
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Types `text` on the welcome screen and presses "Next".
    NewLoginOpening* next(const QString& text) {
        NewLoginOpening* form = openWelcome();
        type(form->input(), text);
        click(form->nextButton());
        return form;
    }
};

TEST_F(WelcomeScreenTest, NextChecksThePhoneOrEmailBeforeAskingTheServer) {
    struct Case {
        QString typed;
        const char* message;  // null: the check goes out with the text as typed
        const char* screen;   // where the answer leads
    };
    // The first four rows stop at the form's own check, the other three go out as typed. The
    // screen then depends on the fixture's accounts: 9876543210 and the asha address exist, the
    // +91 number does not.
    const std::vector<Case> cases = {
        {u"98765 43210"_qs, NewLoginOpening::kInvalidInput, nullptr},  // a blank inside the number
        {u"12345"_qs, NewLoginOpening::kInvalidInput, nullptr},
        {u"asha"_qs, NewLoginOpening::kInvalidInput, nullptr},
        {u""_qs, NewLoginOpening::kInvalidInput, nullptr},
        {u"+919123456789"_qs, nullptr, "OtpAuthentication"},  // plus, country code, ten digits
        {u"9876543210"_qs, nullptr, "LoginOptionsScreen"},
        {u"asha@velmora.example"_qs, nullptr, "LoginOptionsScreen"},
    };
    for (const Case& c : cases) {
        // Requests of earlier rows would spoil both the check that nothing was sent and the
        // reading of element 0 below.
        server.clearRequests();
        next(c.typed);
        if (c.message) {
            EXPECT_EQ(takeMessage(), QString::fromLatin1(c.message)) << c.typed.toStdString();
            // A request would go out asynchronously, so it gets 50 ms to appear before its absence
            // is checked.
            testing_support::spin(50ms);
            EXPECT_TRUE(sent("get/check_user_exist").empty()) << c.typed.toStdString();
            continue;
        }
        ASSERT_TRUE(waitForRequest("get/check_user_exist")) << c.typed.toStdString();
        // The plus of +919123456789 is the delicate part: in a query string a bare plus can be
        // read as a blank, so it has to be escaped on the way.
        EXPECT_EQ(param(sent("get/check_user_exist")[0], "email_or_phone"), c.typed.toStdString());
        // The route changes only after the answer has come back, hence the wait; if it runs out,
        // the screen actually on top is printed.
        EXPECT_TRUE(testing_support::waitUntil([&] {
            return nav->topRouteName() == QLatin1String(c.screen);
        })) << c.typed.toStdString()
            << " ended on " << nav->topRouteName().toStdString();
    }
}

TEST_F(WelcomeScreenTest, ExistingUserSignsInWithThePassword) {
    next(u"asha@velmora.example"_qs);
    auto* options = waitForTop<LoginOptionsScreen>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->emailOrPhone(), u"asha@velmora.example"_qs);
    click(options->passwordButton());
    auto* login = waitForTop<Login>();
    ASSERT_NE(login, nullptr);
    // The address given on the welcome screen travels through the options to here and can no
    // longer be edited.
    EXPECT_EQ(login->emailInput()->text(), u"asha@velmora.example"_qs);
    EXPECT_FALSE(login->emailInput()->isEnabled());

    // The one password rule: blanks around it do not count and are not sent.
    struct Case {
        QString password;
        QString message;
    };
    // The first three are stopped by the screen itself: six blanks count as empty, and "ab    "
    // has two characters once trimmed. The last has ten characters, so it passes that check and
    // reaches the server.
    const std::vector<Case> refused = {
        {u"      "_qs, u"Password cannot be empty"_qs},
        {u"12345"_qs, u"Password should be min of 6 characters"_qs},
        {u"ab    "_qs, u"Password should be min of 6 characters"_qs},
        {u"wrong-pass"_qs, u"Incorrect email or password"_qs},  // the server's refusal
    };
    for (const Case& c : refused) {
        retype(login->passwordInput(), c.password);
        click(login->loginButton());
        EXPECT_EQ(takeMessage(), c.message) << c.password.toStdString();
        // Compares the object, not the route name: a refusal must keep this very screen, which the
        // next row goes on using.
        EXPECT_EQ(nav->topRoute(), login);
    }
    ASSERT_EQ(sent("post/userLogin").size(), 1u);  // only the last one went out

    retype(login->passwordInput(), u"  secret1 "_qs);
    click(login->loginButton());
    ASSERT_TRUE(waitForRoutes({u"Home"_qs}));
    // The refused wrong-pass attempt is counted too, so the successful sign-in is the second
    // request, at index 1.
    ASSERT_EQ(sent("post/userLogin").size(), 2u);
    EXPECT_EQ(param(sent("post/userLogin")[1], "password"), "secret1");
    EXPECT_EQ(LocalRepo::getUserId(), "42");
}

TEST_F(WelcomeScreenTest, LoginAsksForTheAddressWhenNoneWasGiven) {
    auto* login = open(new Login());
    EXPECT_TRUE(login->emailInput()->isEnabled());
    // The password is a valid one, so the missing address alone stops the press.
    type(login->passwordInput(), u"secret1"_qs);
    click(login->loginButton());
    EXPECT_EQ(takeMessage(), u"Email cannot be empty"_qs);
    EXPECT_TRUE(sent("post/userLogin").empty());
}

TEST_F(WelcomeScreenTest, ExistingUserTakesTheOtpPathAndNewUserGoesStraightToIt) {
    next(u"9876543210"_qs);
    auto* options = waitForTop<LoginOptionsScreen>();
    ASSERT_NE(options, nullptr);
    click(options->otpButton());
    auto* otp = waitForTop<OtpAuthentication>();
    ASSERT_NE(otp, nullptr);
    // This flag tells the two ways into the OTP screen apart: true for a known account, false for
    // the new number further down.
    EXPECT_TRUE(otp->isLogin());
    EXPECT_EQ(otp->phoneOrEmail(), u"9876543210"_qs);
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening", "LoginOptionsScreen", "OtpAuthentication"}));
    EXPECT_EQ(param(sent("get/sendotp").at(0), "phone"), "9876543210");

    // Starts over on a new welcome screen. The route list below no longer holds the earlier
    // screens, so their pointers must not be used from here on.
    NewLoginOpening* form = next(u"9123456789"_qs);
    auto* signUp = waitForTop<OtpAuthentication>();
    ASSERT_NE(signUp, nullptr);
    EXPECT_FALSE(signUp->isLogin());
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening", "OtpAuthentication"}));
    EXPECT_FALSE(form->isListening());
    EXPECT_EQ(signUp->findChild<QLabel*>(u"sentTo"_qs)->text(),
              u"OTP has been successfully sent to 9123456789"_qs);
}

TEST_F(WelcomeScreenTest, OnlyTheScreenThatAskedReactsToTheOtpAnswer) {
    NewLoginOpening* form = next(u"9876543210"_qs);
    auto* options = waitForTop<LoginOptionsScreen>();
    ASSERT_NE(options, nullptr);
    // Listening has moved on with the answer, from the form that asked to the options screen now
    // on top.
    EXPECT_FALSE(form->isListening());
    EXPECT_TRUE(options->isListening());

    // Both screens watch the same state machine; one OTP screen opens, from the one on top.
    click(options->otpButton());
    ASSERT_NE(waitForTop<OtpAuthentication>(), nullptr);
    // Gives a second, unwanted OTP screen time to open before the stack is compared.
    testing_support::spin(100ms);
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening", "LoginOptionsScreen", "OtpAuthentication"}));
    EXPECT_FALSE(options->isListening());

    // Back on the options, "OTP" arms it again and opens the OTP screen once more.
    ASSERT_TRUE(nav->pop());
    click(options->otpButton());
    ASSERT_TRUE(waitForRoutes({"Opening", "LoginOptionsScreen", "OtpAuthentication"}));
    // One request for each press: one from before the pop and one from the button armed again.
    EXPECT_EQ(sent("get/sendotp").size(), 2u);

    // A refused OTP request opens nothing, and the screen that asked may ask again.
    server.addRoute("GET", "get/sendotp",
                    sandbox::SandboxResponse::envelope(500, "SMS service down", nullptr));
    ASSERT_TRUE(nav->pop());
    click(options->otpButton());
    // The third request is the refused one, after two that were answered.
    ASSERT_TRUE(waitForRequest("get/sendotp", 3));
    // Nothing in the stack marks the refusal, so a wrong push gets 200 ms to show itself.
    testing_support::spin(200ms);
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening", "LoginOptionsScreen"}));
    EXPECT_TRUE(options->isListening());
    EXPECT_FALSE(form->isListening());
}

TEST_F(WelcomeScreenTest, NextIsIgnoredWhileTheCheckRuns) {
    // The answer waits until both extra clicks are in, however slow the machine. The route names
    // the number, as the fixture's does, so that it outranks the fixture's.
    auto released = std::make_shared<std::atomic<bool>>(false);
    sandbox::Route held;
    held.method = "GET";
    held.path = "get/check_user_exist";
    held.match = {{"email_or_phone", "9876543210"}};
    // The flag is shared through a shared_ptr captured by value, so it lives as long as the
    // handler does, even past the end of the test body.
    held.handler = [released](const sandbox::RecordedRequest&) {
        // Looks at the flag every 10 ms, at most 500 times. If the test ends early and never sets
        // it, the server is free again after about five seconds.
        for (int i = 0; i < 500 && !released->load(); ++i) std::this_thread::sleep_for(10ms);
        return sandbox::SandboxResponse::envelope(200, "User exists", true);
    };
    server.addRoute(std::move(held));
    NewLoginOpening* form = next(u"9876543210"_qs);
    ASSERT_TRUE(waitForRequest("get/check_user_exist"));
    // The request has been recorded by now, so both clicks fall while the check is running.
    click(form->nextButton());
    click(form->nextButton());
    released->store(true);
    ASSERT_NE(waitForTop<LoginOptionsScreen>(), nullptr);
    // An ignored click leaves no trace, so a late second request or screen gets 100 ms to turn up
    // before the counts are read.
    testing_support::spin(100ms);
    EXPECT_EQ(sent("get/check_user_exist").size(), 1u);
    EXPECT_EQ(nav->routeNames(), QStringList({"Opening", "LoginOptionsScreen"}));
}

TEST_F(WelcomeScreenTest, WelcomeScreenFollowsTheFlavorsChoice) {
    using Kind = ScreenChoice::WelcomeScreenChoice::Kind;
    std::unique_ptr<QWidget> mine(ScreenChoice::getCustomWelcomeScreen());
    EXPECT_NE(qobject_cast<Opening*>(mine.get()), nullptr);

    // Colours are passed by position: the second one, black, must come back as the sign-up border.
    std::unique_ptr<QWidget> kobrival(
        ScreenChoice::welcomeScreenFor({Kind::kobrivalStyleOpening, {QColor(0xFF07238E), Qt::black}}));
    auto* design = qobject_cast<KobrivalStyleOpening*>(kobrival.get());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->signUpBorderColor(), QColor(Qt::black));
    std::unique_ptr<QWidget> valdoment(
        ScreenChoice::welcomeScreenFor({Kind::valdomentStyleOpening, {Qt::black}}));
    EXPECT_NE(qobject_cast<ValdomentStyleOpening*>(valdoment.get()), nullptr);
    // Client designs are made by name through the screen registry.
    std::unique_ptr<QWidget> client(ScreenChoice::welcomeScreenFor({Kind::orvallisWelcomeScreen, {}}));
    // The cast has to fail, since a placeholder in place of the named design would also be a
    // widget; the object name then confirms which design was made.
    EXPECT_EQ(qobject_cast<PlaceholderScreen*>(client.get()), nullptr);
    EXPECT_EQ(client->objectName(), u"OrvallisWelcomeScreen"_qs);
}

}  // namespace
