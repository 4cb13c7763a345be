/*
 * Checks how Responsive turns a size into a phone or tablet choice, a text scale and percentage
 * lengths. The size comes from a followed window or from an override, which wins until it is
 * cleared. The last test works on the shared instance, so it clears its override before it ends,
 * or that size would stay for later users in the same process.
 */
#include "platform/ui/responsive.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using platform::Responsive;

namespace {

TEST(Responsive, TheShorterSideDecidesBetweenPhoneAndTablet) {
    struct Case {
        QSize size;
        bool tablet;
    };
    // The sizes straddle 600 on the shorter side: 1000x599 is a phone however wide, 600x600 is
    // already a tablet.
    const Case cases[] = {
        {{599, 1000}, false}, {{600, 1000}, true}, {{1000, 599}, false},
        {{1000, 600}, true},  {{599, 599}, false}, {{600, 600}, true},
    };
    Responsive responsive;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        responsive.setOverrideSize(c.size);
        EXPECT_EQ(responsive.isTablet(), c.tablet);
        EXPECT_EQ(responsive.isPhone(), !c.tablet);
        EXPECT_DOUBLE_EQ(responsive.textScale(), c.tablet ? 1.25 : 1.0);
        EXPECT_DOUBLE_EQ(responsive.textSize(16), c.tablet ? 20.0 : 16.0);
    }
}

TEST(Responsive, PercentagesFollowTheWindowAndAnOverrideWins) {
    QWidget window;
    window.resize(800, 500);
    window.show();
    Responsive responsive;
    QSignalSpy changed(&responsive, &Responsive::changed);
    responsive.follow(&window);
    EXPECT_DOUBLE_EQ(responsive.widthPercent(50), 400.0);
    EXPECT_DOUBLE_EQ(responsive.heightPercent(3.8), 19.0);
    EXPECT_TRUE(responsive.isPhone());

    // Counted after follow(), so that only signals raised by the resize can satisfy the check
    // below.
    const int before = changed.count();
    window.resize(1200, 900);
    EXPECT_GT(changed.count(), before);
    EXPECT_DOUBLE_EQ(responsive.widthPercent(25), 300.0);
    EXPECT_TRUE(responsive.isTablet());

    responsive.setOverrideSize({400, 800});
    EXPECT_DOUBLE_EQ(responsive.heightPercent(10), 80.0);
    // Resized under the override, so clearing it must give the window's present size, not the
    // earlier 1200x900.
    window.resize(1000, 1000);
    EXPECT_EQ(responsive.size(), QSize(400, 800));
    responsive.clearOverrideSize();
    EXPECT_EQ(responsive.size(), QSize(1000, 1000));
}

TEST(Responsive, TheSharedInstanceTakesATestSize) {
    Responsive& shared = Responsive::instance();
    EXPECT_EQ(&shared, &Responsive::instance());
    shared.setOverrideSize({1024, 768});
    EXPECT_TRUE(shared.isTablet());
    EXPECT_DOUBLE_EQ(shared.widthPercent(100), 1024.0);
    shared.clearOverrideSize();
}

}  // namespace
