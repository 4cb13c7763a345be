/*
 * Walks the password reset through its three steps, request, verify and change, and checks what
 * stops each one. The screen is reached from the login form's own reset button, so Login lies
 * beneath it and is where the flow ends. Wrong input is tried before right input at each step, and
 * the step must not move until the server or the local rule agrees. A second test leaves a reset
 * half done and opens it again to see that it starts afresh.
 */
#include "app/screens/sign_in/forgot_password.h"
#include "app/screens/sign_in/login.h"
#include "app/screens/sign_in/reset_password.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <QPushButton>

using namespace app;
using signin_screens_test::SignInScreensTest;
using namespace std::chrono_literals;
using Step = ResetPassword::Step;

namespace {

class ResetPasswordTest : public SignInScreensTest {
public:
    ResetPassword* openReset() {
        auto* login = open(new Login());
        click(login->findChild<ForgotPassword*>()->resetButton());
        return waitForTop<ResetPassword>();
    }
    // Asks for the top route as well as the step, because the wait dialog is a route of its own
    // and may still cover the screen when the step has already changed.
    bool waitForStep(ResetPassword* screen, Step step) {
        return testing_support::waitUntil(
            [&] { return screen->step() == step && nav->topRoute() == screen; });
    }
};

TEST_F(ResetPasswordTest, ThreeStepsChangeThePasswordAndReturnToLogin) {
    ResetPassword* screen = openReset();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->step(), Step::request);
    EXPECT_FALSE(screen->organisationInput()->isVisible());

    // Step 1: a valid address, and one the server knows.
    type(screen->emailOrPhoneInput(), u"98765 43210"_qs);
    // The space makes the number invalid, and the message comes from the form's own check.
    click(screen->sendOtpButton());
    EXPECT_EQ(takeMessage(), u"Enter a valid email / phone number"_qs);
    // Well formed this time, but a number the server refuses, so the step has to stay where it is.
    retype(screen->emailOrPhoneInput(), u"9000000001"_qs);
    click(screen->sendOtpButton());
    EXPECT_FALSE(takeMessage().isEmpty());  // the server's refusal
    EXPECT_EQ(screen->step(), Step::request);
    EXPECT_EQ(nav->routeNames(), QStringList({"Login", "ResetPassword"}));  // the wait dialog is closed
    retype(screen->emailOrPhoneInput(), u"9876543210"_qs);
    click(screen->sendOtpButton());
    ASSERT_TRUE(waitForStep(screen, Step::verify));
    EXPECT_EQ(nav->routeNames(), QStringList({"Login", "ResetPassword"}));

    // Step 2: four digits, and the right ones.
    type(screen->otpInput(), u"123"_qs);
    click(screen->verifyOtpButton());
    EXPECT_EQ(takeMessage(), u"Invalid OTP"_qs);
    // Three digits are turned down on the spot; no request reaches the server.
    EXPECT_EQ(sent("get/otpverify").size(), 0u);
    retype(screen->otpInput(), u"9999"_qs);
    click(screen->verifyOtpButton());
    EXPECT_FALSE(takeMessage().isEmpty());
    EXPECT_EQ(screen->step(), Step::verify);
    retype(screen->otpInput(), u"1234"_qs);
    click(screen->verifyOtpButton());
    ASSERT_TRUE(waitForStep(screen, Step::change));

    // Step 3: both fields the same, under the password rule of the sign-in form.
    struct Case {
        QString password, confirmation, message;
    };
    // Two entries that differ are refused, and so are two equal ones made of blanks only. "abcd"
    // passes the comparison but has 4 characters where 6 are needed.
    const std::vector<Case> refused = {
        {u"newpass1"_qs, u"newpass2"_qs, u"Invalid Data"_qs},
        {u"  "_qs, u"  "_qs, u"Invalid Data"_qs},
        {u"abcd"_qs, u"abcd"_qs, u"Password should be min of 6 characters"_qs},
    };
    for (const Case& c : refused) {
        retype(screen->newPasswordInput(), c.password);
        retype(screen->confirmPasswordInput(), c.confirmation);
        click(screen->changePasswordButton());
        EXPECT_EQ(takeMessage(), c.message) << c.password.toStdString();
    }
    // None of the three refusals above may have sent a request.
    EXPECT_TRUE(sent("post/changepasswordwithotpv3").empty());
    // One entry has a leading space and the other a trailing one. Both are trimmed before they are
    // compared, so they match as "newpass1", which is also what the server receives.
    retype(screen->newPasswordInput(), u" newpass1"_qs);
    retype(screen->confirmPasswordInput(), u"newpass1 "_qs);
    click(screen->changePasswordButton());
    ASSERT_TRUE(waitForRoutes({"Login"}));
    EXPECT_EQ(takeMessage(), u"Password Changed Successfully"_qs);
    const auto changed = sent("post/changepasswordwithotpv3");
    ASSERT_EQ(changed.size(), 1u);
    // The number from step 1 and the code from step 2 must be carried along to the final request.
    EXPECT_EQ(param(changed[0], "useremail"), "9876543210");
    EXPECT_EQ(param(changed[0], "otp"), "1234");
    EXPECT_EQ(param(changed[0], "newpassword"), "newpass1");
}

TEST_F(ResetPasswordTest, OpenedAgainItStartsAtTheFirstStepAndLeavesLoginAlone) {
    ResetPassword* first = openReset();
    type(first->emailOrPhoneInput(), u"9876543210"_qs);
    click(first->sendOtpButton());
    ASSERT_TRUE(waitForStep(first, Step::verify));
    // Leaves while the code has been sent but not yet verified.
    ASSERT_TRUE(nav->pop());

    // The state machine still holds the sent OTP of the reset left behind.
    auto* login = qobject_cast<Login*>(nav->topRoute());
    ASSERT_NE(login, nullptr);
    click(login->findChild<ForgotPassword*>()->resetButton());
    auto* second = waitForTop<ResetPassword>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->step(), Step::request);
    // Leftover state could still open or close a route a moment later; the spin gives it time
    // before the routes are compared.
    testing_support::spin(100ms);
    EXPECT_EQ(nav->routeNames(), QStringList({"Login", "ResetPassword"}));
}

}  // namespace
