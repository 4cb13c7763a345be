/*
 * Opens the client flavors' welcome screens and the age confirmation in a navigator and checks
 * where their buttons lead. Screens are made from their route names, so registration is tested
 * along with behavior, and the route list after each tap shows whether a screen was pushed,
 * replaced or removed. The disclaimer tests add a stored user and a counting welcome screen, to
 * prove that every way out other than Yes signs the user out exactly once.
 */
#include <QLabel>
#include <QPushButton>

#include "app/blocs/session/session_lifecycle.h"
#include "app/screens/home.h"
#include "app/screens/opening.h"
#include "app/screens/screen_choice.h"
#include "app/screens/sign_in/lumcrest_login_onboarding.h"
#include "app/screens/sign_in/orvallis_welcome_screen.h"
#include "app/screens/sign_in/plimsworth_login_disclaimer_screen.h"
#include "app/screens/sign_in/plimsworth_welcome_screen.h"
#include "app/screens/sign_in/rastwell_login_onboarding.h"
#include "app/screens/sign_in/sorvinek_onboarding_screen.h"
#include "tests/app/profile/client_screens.h"
#include "tests/app/support/sign_in_screens_fixture.h"

using namespace app;
using namespace std::chrono_literals;
using testing_support::spin;
using testing_support::waitUntil;

namespace profile_test {
namespace {

class ClientWelcomeTest : public signin_screens_test::SignInScreensTest {
public:
    // Both settings are static and would carry over into the next test. The welcome factory may
    // also capture the fixture, which is about to be destroyed, so it has to be cleared here.
    void TearDown() override {
        LumcrestLoginOnboarding::setPageTime(0ms);
        SessionLifecycle::setWelcomeScreen({});
        SignInScreensTest::TearDown();
    }
    QWidget* openByName(const char* name) {
        // The whole stack is replaced, so the screen is the only route and a second one in a later
        // route list must come from the tap under test.
        QWidget* screen = clientScreen(QString::fromLatin1(name));
        (void)nav->replaceAll(screen, QString::fromLatin1(name));
        spin(20ms);
        return screen;
    }
    template <typename Screen>
    Screen* openClient(const char* name) {
        // The cast checks that the name leads to the expected class; a mismatch is reported with
        // the name and returns null.
        auto* screen = qobject_cast<Screen*>(openByName(name));
        EXPECT_NE(screen, nullptr) << name;
        return screen;
    }
};

TEST_F(ClientWelcomeTest, EveryWelcomeScreenIsRegisteredUnderTheNameTheFlavorChoiceAsksFor) {
    using Kind = ScreenChoice::WelcomeScreenChoice::Kind;
    const std::pair<Kind, const char*> screens[] = {
        {Kind::lumcrestLoginOnboarding, "LumcrestLoginOnboarding"},
        {Kind::plimsworthWelcomeScreen, "PlimsworthWelcomeScreen"},
        {Kind::orvallisWelcomeScreen, "OrvallisWelcomeScreen"},
        {Kind::rastwellLoginOnboarding, "RastwellLoginOnboarding"},
        {Kind::sorvinekOnboardingScreen, "SorvinekOnboardingScreen"}};
    for (const auto& [kind, name] : screens) {
        // The screen is never shown or given a parent, so the test owns it and deletes it after
        // each round.
        std::unique_ptr<QWidget> screen(ScreenChoice::welcomeScreenFor({kind, {}}));
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(name));
    }
    std::unique_ptr<QWidget> disclaimer(
        ScreenChoice::postSignInScreenFor(ScreenChoice::PostSignInChoice::plimsworthLoginDisclaimer));
    EXPECT_NE(qobject_cast<PlimsworthLoginDisclaimerScreen*>(disclaimer.get()), nullptr);
}

TEST_F(ClientWelcomeTest, GetStartedOpensThePlainSignInAboveTheWelcomeScreen) {
    const char* names[] = {"RastwellLoginOnboarding", "PlimsworthWelcomeScreen", "OrvallisWelcomeScreen",
                           "SorvinekOnboardingScreen", "LumcrestLoginOnboarding"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QWidget* screen = openByName(name);
        // findChild looks for the object name, not the visible text. Lumcrest's plain sign-in sits
        // behind Login, since its other button registers.
        auto* button = screen->findChild<QPushButton*>(
            QString::fromLatin1(name) == u"LumcrestLoginOnboarding"_qs ? u"Login"_qs : u"Get Started"_qs);
        ASSERT_NE(button, nullptr);
        click(button);
        auto* opening = waitForTop<Opening>();
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(nav->routeNames(), (QStringList{QString::fromLatin1(name), u"Opening"_qs}));
        // Neither a heading nor a note is what makes this the plain sign-in; the register path
        // sets both.
        EXPECT_EQ(opening->labelWidget(), nullptr);
        EXPECT_EQ(opening->bottomWidget(), nullptr);
    }
}

TEST_F(ClientWelcomeTest, TheRastwellButtonFollowsTheWidthUpTo500) {
    auto* screen = openClient<RastwellLoginOnboarding>("RastwellLoginOnboarding");
    // At 390 the button is 350 wide, 40 less than the window; at 1200 it stops at 500.
    for (const auto& [width, expected] : {std::pair{390, 350}, std::pair{1200, 500}}) {
        nav->resize(width, 860);
        spin(20ms);
        EXPECT_EQ(screen->getStartedButton()->width(), expected) << width;
    }
}

TEST_F(ClientWelcomeTest, LumcrestPagesTurnEveryThreeSecondsWhileShownAndStopOnceReplaced) {
    // The default is read from a fresh screen before the page time is shortened, so the real three
    // seconds are checked without waiting for them.
    EXPECT_EQ(LumcrestLoginOnboarding(nullptr).pageTimer().interval(), 3000);
    LumcrestLoginOnboarding::setPageTime(40ms);
    auto* screen = openClient<LumcrestLoginOnboarding>("LumcrestLoginOnboarding");
    // Becomes null when the screen is deleted, which makes it usable after the replacement, when
    // `screen` may dangle.
    QPointer<LumcrestLoginOnboarding> alive(screen);
    std::vector<int> seen{screen->currentPage()};
    // Only changes are recorded, so four entries mean three turns seen, however often the
    // condition runs.
    ASSERT_TRUE(waitUntil([&] {
        if (screen->currentPage() != seen.back()) seen.push_back(screen->currentPage());
        return seen.size() >= 4;
    }));
    // Page by page, back to the first after the last; on a busy machine a turn can come before
    // the first look, so the walk is checked from wherever it was first seen.
    const int pages = static_cast<int>(LumcrestLoginOnboarding::pages().size());
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % pages) << i;
    // The label has to match the page last recorded, which shows that the content turns along with
    // the page number.
    EXPECT_EQ(screen->titleLabel()->text(),
              ClientWelcomeParts::html(LumcrestLoginOnboarding::pages()[seen.back()].title));

    // Replaced: it changes no more, and goes.
    (void)nav->replaceAll(new QLabel(u"next"_qs), u"next"_qs);
    // The replaced screen may be gone already, or may linger a while; -1 only fills the variable
    // in the first case.
    const int last = alive ? alive->currentPage() : -1;
    // 200 ms is five page times of 40 ms, enough for a timer still running to turn the page.
    spin(200ms);
    if (alive) {
        EXPECT_EQ(alive->currentPage(), last);
    }
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
}

TEST_F(ClientWelcomeTest, LumcrestRegisterShowsItsHeadingAndNoteAndLoginGoesBackToAPlainSignIn) {
    auto* screen = openClient<LumcrestLoginOnboarding>("LumcrestLoginOnboarding");
    click(screen->registerButton());
    auto* opening = waitForTop<Opening>();
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(opening->labelWidget(), nullptr);
    QStringList heading;
    // Only labels are collected, so the login button in the same heading does not appear in the
    // list.
    for (auto* label : opening->labelWidget()->findChildren<QLabel*>()) heading << label->text();
    EXPECT_EQ(heading, (QStringList{u"Sign Up"_qs, u"Already have an account?"_qs}));
    auto* note = qobject_cast<QLabel*>(opening->bottomWidget());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), u"*We'll send you a secure OTP to verify your identity."_qs);

    // The leading space is part of the button's object name, and the lookup fails without it.
    auto* login = opening->labelWidget()->findChild<QPushButton*>(u" Login"_qs);
    ASSERT_NE(login, nullptr);
    click(login);
    // Both sign-in screens have the same class, so the new one is told apart by being another
    // object and by having no heading.
    EXPECT_TRUE(waitUntil([&] {
        auto* top = qobject_cast<Opening*>(nav->topRoute());
        return top && top != opening && !top->labelWidget();
    }));
    // A single Opening remains: Login replaced the register form instead of stacking a second one
    // on top.
    EXPECT_EQ(nav->routeNames(), (QStringList{u"LumcrestLoginOnboarding"_qs, u"Opening"_qs}));
}

// Puts the disclaimer above another route with a user signed in, so that leaving it and signing
// out both leave a visible trace.
class DisclaimerTest : public ClientWelcomeTest {
public:
    void SetUp() override {
        ClientWelcomeTest::SetUp();
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
        // Called when signing out needs a welcome screen, so the counter tells how many times that
        // happened.
        SessionLifecycle::setWelcomeScreen([this] {
            ++welcomes;
            auto* welcome = new QLabel(u"welcome"_qs);
            welcome->setObjectName(u"Welcome"_qs);
            return welcome;
        });
        auto* below = new QLabel(u"below"_qs);
        (void)nav->replaceAll(below, u"below"_qs);
        disclaimer = new PlimsworthLoginDisclaimerScreen;
        (void)nav->push(disclaimer, u"PlimsworthLoginDisclaimerScreen"_qs);
        spin(20ms);
    }
    bool endsSignedOutOnTheWelcomeScreen() {
        const bool welcomed = waitUntil([&] { return nav->routeNames() == QStringList{u"Welcome"_qs}; });
        // The extra 100 ms gives a second sign-out time to show up; it would raise the counter to
        // 2 and fail the check.
        spin(100ms);
        return welcomed && welcomes == 1 && !LocalRepo::getUserData();
    }

    PlimsworthLoginDisclaimerScreen* disclaimer = nullptr;
    int welcomes = 0;
};

TEST_F(DisclaimerTest, YesOpensHomeAboveIt) {
    click(disclaimer->yesButton());
    ASSERT_NE(waitForTop<Home>(), nullptr);
    // The disclaimer stays below Home. Opening Home over it must not count as leaving, or Yes
    // would sign the user out.
    EXPECT_EQ(nav->routeNames(),
              (QStringList{u"below"_qs, u"PlimsworthLoginDisclaimerScreen"_qs, u"Home"_qs}));
    spin(100ms);
    EXPECT_EQ(welcomes, 0);
    EXPECT_TRUE(LocalRepo::getUserData().has_value());
}

TEST_F(DisclaimerTest, NoSignsOutOnce) {
    // Signing out also removes the disclaimer from the stack, which is itself a way of leaving
    // without Yes, so this tap could easily sign out twice.
    click(disclaimer->noButton());
    EXPECT_TRUE(endsSignedOutOnTheWelcomeScreen());
}

TEST_F(DisclaimerTest, LeavingWithoutYesSignsOutOnce) {
    // Going back uses no button at all, so the screen has to notice its own removal.
    nav->pop();
    EXPECT_TRUE(endsSignedOutOnTheWelcomeScreen());
}

}  // namespace
}  // namespace profile_test
