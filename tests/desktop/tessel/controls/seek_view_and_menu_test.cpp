/*
 * Covers the seek badge, the menu entries and the activity spinner. The badge and the menu answer
 * synchronously, so their tests act and then read the result. The spinner turns with the event
 * loop, so its test waits for the angle to grow before it stops and restarts the animation.
 */
#include "desktop/tessel/controls/seek_view.h"
#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/ui_action.h"
#include "desktop/tessel/controls/ui_activity_indicator_view.h"
#include "desktop/tessel/controls/view_helpers.h"
#include "tests/support/test_helpers.h"

#include <QMenu>
#include <gtest/gtest.h>
#include <vector>

namespace tessel {
namespace {

TEST(SeekViewTest, StartsHiddenWithTheForwardArrowUpright) {
    SeekView view;
    EXPECT_TRUE(view.isHidden());
    // Matching cache keys require systemImage to hand out the same shared picture on repeated
    // calls, as separately drawn copies would have different keys.
    EXPECT_EQ(view.seekToViewImage()->image().cacheKey(), systemImage("forward.fill").cacheKey());
    EXPECT_DOUBLE_EQ(rotation(view.seekToViewImage()), 0);
    EXPECT_EQ(backgroundColor(&view), QColor::fromRgbF(0, 0, 0, 0.7));
}

TEST(SeekViewTest, TheArrowPointsTheWayOfTheSeek) {
    SeekView view;
    // False means seeking backward. The forward arrow is turned by 180 degrees rather than
    // replaced by another picture, and the next call must turn it back to 0.
    view.set("01:20", false);
    EXPECT_EQ(view.seekToLabel()->text(), "01:20");
    EXPECT_DOUBLE_EQ(rotation(view.seekToViewImage()), 180);
    view.set("01:30", true);
    EXPECT_EQ(view.seekToLabel()->text(), "01:30");
    EXPECT_DOUBLE_EQ(rotation(view.seekToViewImage()), 0);
}

TEST(UIActionTest, ChoosingCallsTheHandlerOnceAndLeavesTheMark) {
    std::vector<UIAction*> calls;
    UIAction action("1.5 x", [&](UIAction* chosen) { calls.push_back(chosen); });
    EXPECT_FALSE(action.isChecked());
    action.trigger();
    EXPECT_EQ(calls, std::vector<UIAction*>{&action});
    EXPECT_FALSE(action.isChecked());
    // Triggering must not toggle the mark in either direction, so the same call is repeated with
    // the mark set. Whoever owns the menu has to move the mark.
    action.setChecked(true);
    action.trigger();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(action.isChecked());
}

TEST(UIActionTest, AMenuKeepsTheOrderOfItsEntries) {
    std::vector<UIAction*> entries;
    for (const char* title : {"0.75 x", "1.0 x", "1.25 x", "1.5 x", "2.0 x"})
        entries.push_back(new UIAction(title, {}));
    const std::unique_ptr<QMenu> menu = makeMenu("speed", entries);
    EXPECT_EQ(menu->title(), "speed");
    QStringList titles;
    for (QAction* action : menu->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"0.75 x", "1.0 x", "1.25 x", "1.5 x", "2.0 x"}));
    EXPECT_TRUE(makeMenu("empty", {})->actions().isEmpty());
}

TEST(UIActivityIndicatorViewTest, SpinsFromCreationAndRestartsFromZero) {
    UIActivityIndicatorView indicator;
    EXPECT_TRUE(indicator.isAnimating());
    EXPECT_EQ(indicator.size(), QSize(110, 110));
    // Waits for a clear turn of more than 30 degrees, so that the 0 read after stopping proves a
    // reset and not a spinner that had yet to move.
    ASSERT_TRUE(testing_support::waitUntil([&] { return rotation(indicator.loadingView()) > 30; },
                                           std::chrono::seconds(5)));
    indicator.stopAnimating();
    EXPECT_FALSE(indicator.isAnimating());
    EXPECT_DOUBLE_EQ(rotation(indicator.loadingView()), 0);
    indicator.stopAnimating();  // not spinning: nothing changes
    EXPECT_FALSE(indicator.isAnimating());
    indicator.startAnimating();
    EXPECT_TRUE(indicator.isAnimating());
    // Read straight after the restart with no event loop in between, so the angle is still near 0.
    // Carrying on from the old angle would give more than 30.
    EXPECT_LT(rotation(indicator.loadingView()), 30);
    EXPECT_TRUE(indicator.progressLabel()->text().isEmpty());
}

}  // namespace
}  // namespace tessel
