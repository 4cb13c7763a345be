/*
 * Checks that the common start supplies the session code with its functions for messages and for
 * changing screens. The test empties them, runs the start, then calls them on a navigator two
 * screens deep and watches the result through the event loop.
 */
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

#include "app/blocs/session/session_lifecycle.h"
#include "app/core/common_start.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

namespace {

using namespace std::chrono_literals;
using shell_test::ShellTest;

// The session's state machines cannot reach the screens themselves: the common start hands them
// the snack-bar message and the welcome screen in place of every route.
TEST_F(ShellTest, TheCommonStartGivesTheSessionItsScreens) {
    // Emptied first, so whatever is found afterwards must have come from the common start.
    app::SessionLifecycle::setScreens({});
    std::unique_ptr<QWidget> root(
        app::CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    const app::SessionLifecycle::Screens& screens = app::SessionLifecycle::screens();
    ASSERT_TRUE(screens.showMessage && screens.replaceAll && screens.welcomeScreen);

    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    auto* below = new QLabel(u"home"_qs);
    (void)nav.push(below, u"home"_qs);
    (void)nav.push(new QLabel(u"course"_qs), u"course"_qs);
    QWidget* welcome = app::SessionLifecycle::welcomeScreen();
    ASSERT_NE(welcome, nullptr);
    // Comparing class names spares the test from knowing the welcome screen's type.
    const QString welcomeClass = QString::fromLatin1(welcome->metaObject()->className());
    screens.replaceAll(nav.topRoute(), welcome);
    // The depth falls from 2 to 1, since the welcome screen takes the place of both the home and
    // the course route.
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }, 3s));
    EXPECT_EQ(QString::fromLatin1(nav.topRoute()->metaObject()->className()), welcomeClass);

    // Shown only after the replacement is done, so the host looked up next belongs to the screen
    // that stayed.
    screens.showMessage(nav.topRoute(), u"Session expired"_qs);
    platform::SnackBarHost* host = platform::SnackBarHost::of(nav.topRoute());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return host->isShowing(); }, 3s));
    EXPECT_EQ(host->currentMessage(), u"Session expired"_qs);
}

}  // namespace
