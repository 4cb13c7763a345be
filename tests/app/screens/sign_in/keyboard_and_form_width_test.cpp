/*
 * Lays out the sign-in screens in a 1280 by 860 window and checks the form's alignment and its use
 * by keyboard alone. The fixture makes the window active first, because keys are sent to whichever
 * widget holds the application's focus. The walk then goes from the welcome form through the login
 * options to the password form by Return and Tab, and back by Escape. Waits stand between the
 * steps, since focus moves only after a new screen is up and a key sent too early would go to the
 * old one.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/opening.h"
#include "app/screens/sign_in/login.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "app/ui/input_field.h"
#include "app/ui/keyboard_navigation.h"
#include "tests/app/support/sign_in_screens_fixture.h"
#include "tests/app/support/ui_events.h"

using namespace app;
using signin_screens_test::SignInScreensTest;
using testing_support::waitUntil;

namespace {

// The sign-in screens on a desktop-sized window, opened as the app opens them.
class SignInDesktopTest : public SignInScreensTest {
public:
    void SetUp() override {
        SignInScreensTest::SetUp();
        nav->resize(1280, 860);
        nav->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the key presses would
        // have no target.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == nav.get(); }));
    }
    template <typename Screen>
    Screen* moveToScreen(Screen* screen) {
        // Being the top route is not enough, because the page may still be on its way in. The wait
        // asks for visibility too, and the short spin lets layout and focus settle before
        // positions are read.
        moveTo(nav.get(), screen);
        EXPECT_TRUE(waitUntil([&] { return nav->topRoute() == screen && screen->isVisible(); }));
        testing_support::spin(std::chrono::milliseconds(50));
        return screen;
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Sends the key to the widget in focus at that moment, not to a named one, so a test notices
    // when focus is in the wrong place.
    static void press(int key) { typeKey(QApplication::focusWidget(), key); }
};

TEST_F(SignInDesktopTest, FieldsAndButtonsOfAFormShareItsWidth) {
    auto* opening = moveToScreen(new Opening());
    auto* welcome = qobject_cast<NewLoginOpening*>(opening->loginForm());
    ASSERT_NE(welcome, nullptr);
    // The line edit sits inside its InputField, and it is the outer field whose width must equal
    // the button's.
    auto* field = qobject_cast<InputField*>(welcome->input()->parentWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->width(), UIHelper::kFormWidth);
    EXPECT_EQ(welcome->nextButton()->width(), UIHelper::kFormWidth);
    EXPECT_EQ(field->x(), welcome->nextButton()->x());
    // The tolerance of 1 covers integer rounding: the centre of a rectangle 400 wide is at 199,
    // while half of 400 is 200.
    EXPECT_NEAR(field->mapTo(welcome, field->rect().center()).x(), welcome->width() / 2, 1);

    auto* login = moveToScreen(new Login(u"asha@velmora.example"_qs));
    // Two levels up from the line edit is the whole row, the part that should have the form's
    // width.
    const QWidget* emailRow = login->emailInput()->parentWidget()->parentWidget();
    const QWidget* passwordRow = login->passwordInput()->parentWidget()->parentWidget();
    for (const QWidget* part : {emailRow, passwordRow, static_cast<const QWidget*>(login->loginButton())}) {
        EXPECT_EQ(part->width(), UIHelper::kFormWidth) << part->metaObject()->className();
        // Positions are mapped to the screen because the rows and the button need not share a
        // parent.
        EXPECT_EQ(part->mapTo(login, QPoint()).x(), login->loginButton()->x());
    }
    EXPECT_NEAR(login->loginButton()->geometry().center().x(), login->width() / 2, 1);
}

TEST_F(SignInDesktopTest, TheKeyboardAloneWalksTheSignInScreens) {
    auto* opening = moveToScreen(new Opening());
    auto* welcome = qobject_cast<NewLoginOpening*>(opening->loginForm());
    ASSERT_NE(welcome, nullptr);
    // The first field has focus: typing goes there at once, and Return submits the form.
    ASSERT_TRUE(waitUntil([&] { return focused() == welcome->input(); }));
    typeText(focused(), u"asha@velmora.example"_qs);
    press(Qt::Key_Return);
    auto* options = waitForTop<LoginOptionsScreen>();
    ASSERT_NE(options, nullptr);

    // Tab reaches the buttons, the one in focus is marked, Return presses it.
    ASSERT_TRUE(waitUntil([&] { return options->isVisible(); }));
    // Round and round the screen on show, never into the welcome screen below it.
    QWidgetList visited;
    // Focus is checked after every Tab, so one step out of this screen fails with the number of
    // the press.
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(focused() && options->isAncestorOf(focused())) << i;
        visited << focused();
    }
    EXPECT_TRUE(visited.contains(options->otpButton()));
    // Carries on from wherever the round above ended and gives up after eight more presses,
    // leaving the assertion below to report a button that cannot be reached.
    for (int i = 0; i < 8 && focused() != options->passwordButton(); ++i) press(Qt::Key_Tab);
    ASSERT_EQ(focused(), options->passwordButton());
    QWidget* mark = KeyboardNavigation::focusMark(options);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(waitUntil([&] { return mark->isVisible(); }));
    // The mark has to enclose the whole button; overlapping it is not sufficient.
    EXPECT_TRUE(mark->geometry().contains(options->passwordButton()->geometry()));
    press(Qt::Key_Return);
    auto* login = waitForTop<Login>();
    ASSERT_NE(login, nullptr);

    // Escape goes back where the back button would; the bottom screen stays.
    ASSERT_TRUE(waitUntil([&] { return login->isVisible() && focused() && login->isAncestorOf(focused()); }));
    // Sent only once focus is inside the login form, so that this screen is the one that receives
    // it.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return nav->topRoute() == options; }));
    testing_support::spin(std::chrono::milliseconds(50));  // the screen on top takes the focus back
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return nav->topRoute() == opening; }));
    testing_support::spin(std::chrono::milliseconds(50));
    press(Qt::Key_Escape);
    // Nothing should change now, so there is no condition to wait for; the spin gives a wrong pop
    // time to happen.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(nav->topRoute(), opening);
}

}  // namespace
