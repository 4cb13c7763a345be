/*
 * Checks the life of a snack bar message and which widget hosts it. A message shows until its time
 * runs out, another replaces it or it is hidden by hand. SnackBarHost::of finds one shared host
 * for a navigator and the widgets on its pages, and falls back to the window where there is no
 * navigator.
 */
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "support/test_helpers.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::SnackBarHost;

namespace {

TEST(SnackBarHost, ShowsOneMessageAtTheBottomAndHidesItWhenItsTimeIsUp) {
    QWidget window;
    window.resize(640, 480);
    window.show();
    SnackBarHost host(&window);
    QSignalSpy hidden(&host, &SnackBarHost::messageHidden);

    EXPECT_FALSE(host.isShowing());
    host.showMessage("Saved", 30ms);
    EXPECT_TRUE(host.isShowing());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.currentMessage(), "Saved");
    EXPECT_EQ(host.geometry().bottom(), window.rect().bottom());
    EXPECT_EQ(host.width(), window.width());

    ASSERT_TRUE(testing_support::waitUntil([&] { return !host.isShowing(); }, 2s));
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(host.currentMessage().isEmpty());
    // The signal carries the text, since currentMessage() is already empty once the message is
    // hidden.
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden.at(0).at(0).toString(), "Saved");
}

TEST(SnackBarHost, ANewMessageReplacesTheShownOneWithItsOwnTime) {
    QWidget window;
    window.resize(640, 480);
    SnackBarHost host(&window);
    host.showMessage("first", 20ms);
    host.showMessage("second", 10s);
    EXPECT_EQ(host.currentMessage(), "second");
    // Waits well past the first message's 20 ms but far short of the second's 10 s, so only a
    // leftover first timer could hide it.
    testing_support::spin(100ms);
    EXPECT_TRUE(host.isShowing()) << "the first message's time no longer counts";
    EXPECT_EQ(host.currentMessage(), "second");

    host.hideCurrent();
    EXPECT_FALSE(host.isShowing());
    host.hideCurrent();  // nothing shown: no effect
    EXPECT_FALSE(host.isShowing());
}

TEST(SnackBarHost, ScreensShareTheHostOfTheirNavigator) {
    platform::Navigator nav;
    nav.resize(400, 300);
    auto* page = new QWidget;
    auto* field = new QLabel(page);
    (void)nav.push(page, "page");

    SnackBarHost* host = SnackBarHost::of(field);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->parentWidget(), &nav);
    EXPECT_EQ(SnackBarHost::of(page), host);
    EXPECT_EQ(SnackBarHost::of(&nav), host);
    // A null widget has no parents to search, so the global navigator decides the host.
    platform::Navigator::setGlobal(&nav);
    EXPECT_EQ(SnackBarHost::of(nullptr), host);
    // The navigator is local to this test; left registered, the global pointer would dangle after
    // it.
    platform::Navigator::setGlobal(nullptr);
    host->showMessage("hello");
    EXPECT_EQ(host->currentMessage(), "hello");
    EXPECT_EQ(SnackBarHost::kDefaultDuration, 2s);

    QWidget loose;
    SnackBarHost* own = SnackBarHost::of(new QLabel(&loose));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->parentWidget(), &loose) << "without a navigator the window hosts it";
}

}  // namespace
