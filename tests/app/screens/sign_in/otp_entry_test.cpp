/*
 * Exercises the screen that takes a one-time code: its countdown, the checks before and during
 * verification, and where a right code leads. openOtp() stacks the screen on the login options, as
 * a user would reach it. The countdown is moved by calling tick() by hand, apart from one test
 * that lets the real timer run. Tests about overlapping actions delay the server's reply and act
 * while the check is pending, then count the requests sent.
 */
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/screens/sign_in/otp_countdown.h"
#include "app/screens/sign_in/otp_input.h"
#include "app/screens/sign_in/otp_sign_up.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <thread>

using namespace app;
using signin_screens_test::SignInScreensTest;
using namespace std::chrono_literals;

namespace {

class OtpEntryTest : public SignInScreensTest {
public:
    // The flag decides the auth_type sent with the check: true gives "log_in", false gives
    // "sign_up".
    OtpAuthentication* openOtp(const QString& to, bool login) {
        open(new LoginOptionsScreen(to));
        return push(new OtpAuthentication(to, login));
    }
};

TEST_F(OtpEntryTest, CountdownOffersTheResendAtZeroAndRestartsAtSixty) {
    OtpAuthentication* screen = openOtp(u"9876543210"_qs, true);
    OtpCountdown* countdown = screen->countdown();
    EXPECT_EQ(screen->countdownLabel()->text(), u"00:60"_qs);
    EXPECT_FALSE(screen->resendBlock()->isVisible());

    // Sixty ticks take the label from 00:60 to 00:00 without a minute of waiting.
    for (int second = 1; second <= 60; ++second) countdown->tick();
    EXPECT_EQ(screen->countdownLabel()->text(), u"00:00"_qs);
    EXPECT_FALSE(screen->resendBlock()->isVisible());  // shown by the tick that finds 0
    // The 61st tick finds 0 already reached; it shows the resend block and stops the countdown.
    countdown->tick();
    EXPECT_TRUE(screen->resendBlock()->isVisible());
    EXPECT_FALSE(countdown->isRunning());
    // A tick after the stop must not take the count below zero.
    countdown->tick();
    EXPECT_EQ(screen->countdownLabel()->text(), u"00:00"_qs);

    // Resending sets the label back to 00:60 at once, but the block is hidden by the tick that
    // follows, which also moves the label to 00:59.
    click(screen->resendButton());
    EXPECT_EQ(screen->countdownLabel()->text(), u"00:60"_qs);
    EXPECT_TRUE(screen->resendBlock()->isVisible());  // until the next tick
    countdown->tick();
    EXPECT_EQ(screen->countdownLabel()->text(), u"00:59"_qs);
    EXPECT_FALSE(screen->resendBlock()->isVisible());
    EXPECT_EQ(takeMessage(), u"OTP sent again"_qs);
    const auto resent = sent("post/resend_otp_with_call");
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(param(resent[0], "mobile"), "9876543210");
    EXPECT_EQ(param(resent[0], "type"), "text");
}

TEST_F(OtpEntryTest, CountdownTicksOnItsOwnEverySecond) {
    // Switches to the real timer before start() is called. The limit of 1500 ms leaves half a
    // second of slack for the one-second tick.
    OtpCountdown::setManualTicks(false);
    OtpCountdown countdown;
    countdown.start();
    EXPECT_TRUE(testing_support::waitUntil([&] { return countdown.remaining() == 59; }, 1500ms));
    countdown.stop();
}

TEST_F(OtpEntryTest, OnlyAFourDigitOtpIsChecked) {
    OtpAuthentication* screen = openOtp(u"9876543210"_qs, true);
    type(screen->otpInput(), u"123"_qs);
    click(screen->nextButton());
    // Time for a request to go out, so that the empty list below means none was sent.
    testing_support::spin(100ms);
    EXPECT_TRUE(sent("get/otpverify").empty());
    EXPECT_TRUE(takeMessage(100ms).isEmpty());

    type(screen->otpInput(), u"4x5"_qs);  // the field takes four digits, nothing else
    // After "123" the 4 becomes the fourth digit, the x is no digit, and the 5 finds the field
    // full, which leaves 1234.
    EXPECT_EQ(screen->otpInput()->text(), u"1234"_qs);
    retype(screen->otpInput(), u"9999"_qs);
    click(screen->nextButton());
    EXPECT_EQ(takeMessage(), u"Invalid OTP"_qs);
    EXPECT_EQ(nav->topRoute(), screen);
    // Exactly one check in total: the earlier click with three digits has added none.
    ASSERT_EQ(sent("get/otpverify").size(), 1u);
    EXPECT_EQ(param(sent("get/otpverify")[0], "auth_type"), "log_in");
}

TEST_F(OtpEntryTest, RightOtpOfACompleteAccountLeadsHome) {
    OtpAuthentication* screen = openOtp(u"9876543210"_qs, true);
    type(screen->otpInput(), u"1234"_qs);
    click(screen->nextButton());
    // Home has to be the only route, so the sign-in screens cannot be reached by going back.
    ASSERT_TRUE(waitForRoutes({u"Home"_qs}));
    EXPECT_EQ(LocalRepo::getUserId(), "42");
    EXPECT_EQ(node(u"userLogins/42"_qs), nlohmann::json(""));
}

TEST_F(OtpEntryTest, IncompleteAccountIsSentToRegistrationAboveTheOtpScreen) {
    OtpAuthentication* screen = openOtp(u"9123456789"_qs, false);
    type(screen->otpInput(), u"1234"_qs);
    click(screen->nextButton());
    auto* form = waitForTop<OtpSignUp>();
    ASSERT_NE(form, nullptr);
    // The registration form is pushed on top and replaces nothing, so going back leads to the code
    // again.
    EXPECT_EQ(nav->routeNames(), QStringList({"LoginOptionsScreen", "OtpAuthentication", "OtpSignUp"}));
    EXPECT_EQ(form->phoneInput()->text(), u"9123456789"_qs);
    EXPECT_EQ(param(sent("get/otpverify")[0], "auth_type"), "sign_up");
    // A right code alone does not sign in an incomplete account; nothing is stored at this stage.
    EXPECT_FALSE(LocalRepo::getUserData());
    // The countdown below goes on while the form is on top.
    EXPECT_TRUE(screen->countdown()->isRunning());
}

TEST_F(OtpEntryTest, NextIsDisabledWhileTheCheckRuns) {
    // Answers after 300 ms, which leaves time to see the button loading and to click it again.
    server.addRoute("GET", "get/otpverify", [](const sandbox::RecordedRequest&) {
        std::this_thread::sleep_for(300ms);
        return sandbox::SandboxResponse::envelope(400, "Invalid OTP", nullptr);
    });
    OtpAuthentication* screen = openOtp(u"9876543210"_qs, true);
    type(screen->otpInput(), u"1111"_qs);
    click(screen->nextButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->nextButton()->isLoading(); }));
    click(screen->nextButton());
    // Waits for the refusal, so the loading state and the request count are read after the check
    // has finished.
    EXPECT_FALSE(takeMessage().isEmpty());
    EXPECT_FALSE(screen->nextButton()->isLoading());
    EXPECT_EQ(sent("get/otpverify").size(), 1u);
}

// "Resend OTP" pressed while the code is being checked sends nothing: the check's own answer
// decides, and a right code still leads home.
TEST_F(OtpEntryTest, ResendWaitsForTheCheckThatRuns) {
    // The reply is the sandbox's own record of an existing account, read from disk so that it can
    // be sent with a delay. The account is user 42, the id checked at the end.
    QFile account(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/signin/existing_user.json"));
    ASSERT_TRUE(account.open(QIODevice::ReadOnly));
    auto reply =
        sandbox::SandboxResponse::json(nlohmann::ordered_json::parse(account.readAll().toStdString()));
    // Long enough that a busy machine still finds the check running; the screen goes once it is
    // answered, so the wait holds it weakly.
    reply.delay = 1500ms;
    server.addRoute("GET", "get/otpverify", reply);
    QPointer<OtpAuthentication> screen = openOtp(u"9876543210"_qs, true);
    type(screen->otpInput(), u"1234"_qs);
    click(screen->nextButton());
    // Also ends when the screen is already gone, so the assertion below can tell that apart from a
    // check that never started.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen || screen->nextButton()->isLoading(); }));
    ASSERT_TRUE(screen) << "the check was answered before it was seen running";
    EXPECT_FALSE(screen->resendButton()->isEnabled());
    // Qt's click() does nothing on a disabled button, so no request may follow from it.
    screen->resendButton()->click();
    ASSERT_TRUE(waitForRoutes({u"Home"_qs}));
    EXPECT_TRUE(sent("post/resend_otp_with_call").empty());
    EXPECT_EQ(LocalRepo::getUserId(), "42");
}

}  // namespace
