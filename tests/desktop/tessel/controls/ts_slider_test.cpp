/*
 * Checks when a slider tells its delegate about a value: once at the end of a user's drag or
 * click, and not for changes made in code. Drags are played through the slider-down calls or
 * through real mouse events, and a recording delegate collects the reports. The last test covers
 * the float accessors over the double values.
 */
#include "desktop/tessel/controls/ts_slider.h"

#include <QMouseEvent>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tessel {
namespace {

struct SliderReports : QObject, TSSliderDelegate {
    std::vector<std::pair<double, ControlEvents>> reports;
    void slider(double value, ControlEvents event) override { reports.emplace_back(value, event); }
};

// What a drag does: the knob moves with the button down, and the value is let go at the end.
void drag(TSSlider& slider, double toFraction) {
    // The order matters: the position has to move while the slider is down, because letting it go
    // is what ends the drag and brings the report.
    slider.setSliderDown(true);
    slider.setSliderPosition(static_cast<int>(slider.maximum() * toFraction));
    slider.setSliderDown(false);
}

TEST(TSSliderTest, ADragIsReportedOnceWhenItEnds) {
    TSSlider slider;
    SliderReports delegate;
    slider.setDelegate(&delegate);
    slider.setMaximumValue(200);
    slider.setSliderDown(true);
    // maximum() is the widget's integer range; a quarter of it stands for 200 / 4 = 50 in the
    // slider's own values.
    slider.setSliderPosition(slider.maximum() / 4);
    EXPECT_TRUE(delegate.reports.empty()) << "nothing while the drag runs";
    slider.setSliderDown(false);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_DOUBLE_EQ(delegate.reports[0].first, 50.0);
    EXPECT_EQ(delegate.reports[0].second, ControlEvents::touchEnded);
    EXPECT_FLOAT_EQ(slider.floatValue(), 50.0f);
}

TEST(TSSliderTest, TheMouseJumpsDragsAndCommitsOnRelease) {
    TSSlider slider;
    SliderReports delegate;
    slider.setDelegate(&delegate);
    // With 6 pixels at either end, x = 26 is (26 - 6) / 100 = 0.2 of the track and x = 86 is 0.8,
    // hence the 80 reported below.
    slider.resize(112, 30);  // a 100-pixel track between the knob's halves
    slider.setMaximumValue(100);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(26, 15));
    // A move event names no button of its own; the held left button goes in the buttons argument,
    // which marks this as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(86, 15), slider.mapToGlobal(QPointF(86, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &move);
    slider.setFloatValue(3);  // playback goes on meanwhile; the knob stays with the pointer
    EXPECT_EQ(slider.sliderPosition(), slider.maximum() * 8 / 10);
    EXPECT_TRUE(delegate.reports.empty());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(86, 15));
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_NEAR(delegate.reports[0].first, 80.0, 0.01);
    // A plain click reports once as well, and x = 200 on a 112-pixel widget is clamped to the
    // maximum.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));  // past the end
    ASSERT_EQ(delegate.reports.size(), 2u);
    EXPECT_NEAR(delegate.reports[1].first, 100.0, 0.01);
}

TEST(TSSliderTest, SettingValuesInCodeReportsNothing) {
    TSSlider slider;
    SliderReports delegate;
    slider.setDelegate(&delegate);
    slider.setMaximumValue(100);
    slider.setFloatValue(40);
    // Lowering the maximum below the current 40 pulls the value down to 20, still without a
    // report.
    slider.setMaximumValue(20);  // clamps the value
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_FLOAT_EQ(slider.floatValue(), 20.0f);
}

TEST(TSSliderTest, ReportsAreGatedByInteractionAndTheDelegate) {
    TSSlider slider;
    slider.setMaximumValue(100);
    drag(slider, 0.5);  // no delegate: nothing to call, nothing breaks
    auto delegate = std::make_unique<SliderReports>();
    slider.setDelegate(delegate.get());
    // The drag still runs with interaction off, but its report is held back and isn't delivered
    // later: after switching on again, the count is 1.
    slider.setIsUserInteractionEnabled(false);
    drag(slider, 0.25);
    EXPECT_TRUE(delegate->reports.empty());
    slider.setIsUserInteractionEnabled(true);
    drag(slider, 0.75);
    EXPECT_EQ(delegate->reports.size(), 1u);
    delegate.reset();  // held weakly: a gone delegate is not called
    EXPECT_EQ(slider.delegate(), nullptr);
    drag(slider, 0.1);
}

TEST(TSSliderTest, FloatMembersNarrowTheDoubleModel) {
    TSSlider slider;
    slider.setMaxValue(7325.4);
    // A float can't hold 7325.4 exactly; the nearest is about 7325.3999, so the value read back
    // equals 7325.4f but not the double.
    EXPECT_EQ(slider.maximumValue(), 7325.4f);
    EXPECT_NE(double(slider.maximumValue()), 7325.4);
    slider.setMaximumValue(7325.4f);
    // Set through the float member, the double model keeps the float's rounding and doesn't regain
    // 7325.4.
    EXPECT_EQ(slider.maxValue(), double(7325.4f));
    EXPECT_DOUBLE_EQ(slider.trackHeigt(), 2);
    EXPECT_FALSE(slider.isPlayable());
    EXPECT_TRUE(slider.isUserInteractionEnabled());
}

}  // namespace
}  // namespace tessel
