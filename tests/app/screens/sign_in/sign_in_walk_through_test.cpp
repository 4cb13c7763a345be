/*
 * Runs the whole root component from its splash to the home screen, signing in with a one-time
 * code on the way. The sandbox serves its fixture data, and the form on each screen is filled and
 * clicked as a user would. Each step waits for the next screen to be on top before touching it,
 * and four pictures of the window are saved along the way. The user's id and the remaining route
 * are checked at the end.
 */
#include "app/core/link_hand_off.h"
#include "app/core/quilo.h"
#include "app/core/startup_steps.h"
#include "app/core/universal_link_service.h"
#include "app/screens/home.h"
#include "app/screens/opening.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/screens/sign_in/otp_countdown.h"
#include "app/screens/sign_in/otp_input.h"
#include "app/screens/sign_in/login_button.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace app;
using namespace std::chrono_literals;
using Screens = signin_screens_test::SignInScreensTest;

namespace {

// The program as it starts: the root component with its own providers and splash, against the
// sandbox with its fixtures.
class SignInWalkThroughTest : public signin_test::SignInTest {
public:
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        UniversalLinkService::instance().setHandOff(&handOff);
        // With ticks left to the test, the countdown stands still and does not run during the
        // walk.
        OtpCountdown::setManualTicks(true);
    }
    void TearDown() override {
        // The hand-off is this fixture's and goes before the environment's reset would.
        UniversalLinkService::instance().setHandOff(nullptr);
        SignInTest::TearDown();
    }

    template <typename Screen>
    Screen* waitForTop(const Quilo& root) {
        // The result of the wait is not used: after a timeout the cast below gives null, and the
        // caller's assertion reports it.
        testing_support::waitUntil(
            [&] { return qobject_cast<Screen*>(root.navigator()->topRoute()) != nullptr; }, 10s);
        // Let the page settle (its slide-in) before it is looked at.
        testing_support::spin(400ms);
        return qobject_cast<Screen*>(root.navigator()->topRoute());
    }
    QString shoot(QWidget& root, const QString& name) {
        const QString path = QDir(testing_support::artefactDir(u"sign_in"_qs)).filePath(name + u".png"_qs);
        // The outcome of the save is not checked here; a file that is missing or empty has size 0
        // and fails the check at the end of the test.
        root.grab().save(path);
        return path;
    }

    // The process id in the name keeps two runs at the same time from sharing one hand-off.
    LinkHandOff handOff{u"velmora-signin-walk-"_qs + QString::number(QCoreApplication::applicationPid())};
};

TEST_F(SignInWalkThroughTest, WelcomeThroughOtpSignInToHome) {
    // The fixture owns the network object, so the shared pointer gets a deleter that does nothing;
    // the default one would delete a member.
    auto operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
    StartupSteps steps = standardStartupSteps(operations);
    // Shortens the splash only; the other startup steps remain the standard ones.
    steps.splashDuration = 50ms;
    Quilo root(operations, steps);
    root.resize(420, 860);
    root.show();
    QStringList shots;

    auto* opening = waitForTop<Opening>(root);
    ASSERT_NE(opening, nullptr);
    auto* form = qobject_cast<NewLoginOpening*>(opening->loginForm());
    ASSERT_NE(form, nullptr);
    Screens::type(form->input(), u"9876543210"_qs);
    shots << shoot(root, u"01_welcome"_qs);
    Screens::click(form->nextButton());

    auto* options = waitForTop<LoginOptionsScreen>(root);
    ASSERT_NE(options, nullptr);
    shots << shoot(root, u"02_login_options"_qs);
    Screens::click(options->otpButton());

    auto* otp = waitForTop<OtpAuthentication>(root);
    ASSERT_NE(otp, nullptr);
    Screens::type(otp->otpInput(), u"1234"_qs);
    shots << shoot(root, u"03_otp_entry"_qs);
    Screens::click(otp->nextButton());

    ASSERT_NE(waitForTop<Home>(root), nullptr);
    shots << shoot(root, u"04_home"_qs);
    EXPECT_EQ(root.navigator()->routeNames(), QStringList{u"Home"_qs});
    EXPECT_EQ(LocalRepo::getUserId(), "42");
    for (const QString& shot : shots) EXPECT_GT(QFileInfo(shot).size(), 0) << shot.toStdString();
}

}  // namespace
