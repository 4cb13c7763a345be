/*
 * Drives the tool bar through its setters and reads the result from its labels, slider and
 * buttons. A total time and a current time go in, and three labels and the slider's range and
 * value follow from them. A total of 0 means a live stream, for which the slider spans a day of
 * 86400 seconds and shows the time of day. Setting a time that is already stored leaves the
 * display alone, which several tests depend on.
 */
#include "desktop/tessel/controls/player_button_type.h"
#include "desktop/tessel/controls/player_tool_bar.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace tessel {
namespace {

TEST(PlayerToolBarTest, ANewBarShowsZeroTimes) {
    PlayerToolBar bar;
    EXPECT_EQ(bar.currentTimeLabel()->text(), "00:00");
    EXPECT_EQ(bar.totalTimeLabel()->text(), "00:00");
    EXPECT_EQ(bar.timeLabel()->text(), "00:00 / 00:00");
    EXPECT_TRUE(bar.isLiveStream());
    // The total is already 0, so this call has nothing to change. The range of 24 × 60 × 60 =
    // 86400 seconds must be there from construction.
    bar.setTotalTime(0);  // unchanged, still spans a day
    EXPECT_FLOAT_EQ(bar.timeSlider()->maximumValue(), 86400.0f);
    EXPECT_FLOAT_EQ(bar.timeSlider()->minimumValue(), 0.0f);
}

TEST(PlayerToolBarTest, TimesAreWrittenRoundedUp) {
    struct Case {
        double current;
        const char* text;
    };
    PlayerToolBar bar;
    bar.setTotalTime(7325.4);
    // Rounding goes up to the next whole second: 59.2 becomes 60 and is written 01:00, and 0.1
    // becomes 00:01. The total of 7325.4 becomes 7326, which is 2 hours, 2 minutes and 6 seconds.
    // The hour digit appears once the rounded value reaches 3600.
    for (const Case& c :
         {Case{59.2, "01:00"}, Case{3599.0, "59:59"}, Case{3599.5, "1:00:00"}, Case{0.1, "00:01"}}) {
        bar.setCurrentTime(c.current);
        EXPECT_EQ(bar.currentTimeLabel()->text(), c.text) << c.current;
        EXPECT_EQ(bar.timeLabel()->text(), QString(c.text) + " / 2:02:06") << c.current;
        // The slider keeps the unrounded time as a float, so the expected value is narrowed the
        // same way and can be compared exactly.
        EXPECT_EQ(bar.timeSlider()->floatValue(), static_cast<float>(c.current)) << c.current;
    }
    EXPECT_EQ(bar.totalTimeLabel()->text(), "2:02:06");
    EXPECT_EQ(bar.timeSlider()->maximumValue(), 7325.4f);
    EXPECT_FALSE(bar.isLiveStream());
}

TEST(PlayerToolBarTest, AnUnchangedTimeChangesNothing) {
    PlayerToolBar bar;
    bar.setTotalTime(100);
    bar.setCurrentTime(10);
    bar.timeSlider()->setFloatValue(50);  // as a drag would leave it
    // A text the bar would not write itself, so it survives only if the repeated time below leaves
    // the label untouched.
    bar.currentTimeLabel()->setText("marker");
    bar.setCurrentTime(10);
    EXPECT_EQ(bar.currentTimeLabel()->text(), "marker");
    EXPECT_FLOAT_EQ(bar.timeSlider()->floatValue(), 50);
}

TEST(PlayerToolBarTest, NotANumberStoresZeroAndLeavesTheDisplay) {
    PlayerToolBar bar;
    bar.setTotalTime(100);
    bar.setCurrentTime(42);
    // The stored time drops to 0 while the label keeps 00:42, so the stored value and the display
    // differ on purpose after such input.
    bar.setCurrentTime(std::nan(""));
    EXPECT_EQ(bar.currentTime(), 0);
    EXPECT_EQ(bar.currentTimeLabel()->text(), "00:42");
    bar.setTotalTime(std::nan(""));
    EXPECT_EQ(bar.totalTime(), 0);
    EXPECT_FLOAT_EQ(bar.timeSlider()->maximumValue(), 100);
    // The stored total is 0 at this point, so infinity counts as a change and reaches the label.
    bar.setTotalTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ(bar.totalTimeLabel()->text(), "00:00") << "an endless total is written as 0, not overflowed";
}

TEST(PlayerToolBarTest, ALiveStreamsSliderCountsFromLocalMidnight) {
    PlayerToolBar bar;
    bar.setTotalTime(0);
    bar.setCurrentTime(5);
    // The start of the local day in seconds since the epoch. At one in the morning on a day
    // without a clock change, the slider would stand near 3600.
    const double midnight = QDate::currentDate().startOfDay().toMSecsSinceEpoch() / 1000.0;
    EXPECT_DOUBLE_EQ(bar.startDateTimeInteral(), midnight);
    const double sinceMidnight = QDateTime::currentMSecsSinceEpoch() / 1000.0 - midnight;
    // The clock is read again after the bar has read it, so the two differ slightly. A float near
    // 86400 also has steps of about 0.008 seconds.
    EXPECT_NEAR(bar.timeSlider()->floatValue(), sinceMidnight, 2.0);
    EXPECT_EQ(bar.currentTimeLabel()->text(), "00:05");
}

TEST(PlayerToolBarTest, ATimeTypeRewritesTheLabels) {
    PlayerToolBar bar;
    bar.setTotalTime(3725);
    bar.timeSlider()->setFloatValue(7);
    EXPECT_EQ(bar.totalTimeLabel()->text(), "1:02:05");
    // In this type hours are folded into minutes: 3725 seconds is 62 × 60 + 5, written 62:05 in
    // place of 1:02:05. The slider keeps its 7, which shows that the labels are rewritten without
    // putting the current time back into it.
    bar.setTimeType(TimeType::min);
    EXPECT_EQ(bar.totalTimeLabel()->text(), "62:05");
    EXPECT_EQ(bar.timeLabel()->text(), "00:00 / 62:05");
    EXPECT_FLOAT_EQ(bar.timeSlider()->floatValue(), 7);
}

TEST(PlayerToolBarTest, SeekableGatesTheSlider) {
    PlayerToolBar bar;
    EXPECT_TRUE(bar.isSeekable());
    bar.setIsSeekable(false);
    EXPECT_FALSE(bar.timeSlider()->isUserInteractionEnabled());
    bar.setIsSeekable(true);
    EXPECT_TRUE(bar.timeSlider()->isUserInteractionEnabled());
}

TEST(PlayerToolBarTest, ArrangingAHiddenItemShowsIt) {
    QWidget window;
    auto* bar = new PlayerToolBar(&window);
    // isVisible is true only when the ancestors are shown too, so the window has to be on screen
    // before the button's own state can be seen.
    window.show();
    EXPECT_FALSE(bar->pipButton()->isVisible()) << "not arranged yet";
    bar->pipButton()->hide();
    bar->addArrangedSubview(bar->pipButton());
    EXPECT_TRUE(bar->pipButton()->isVisible());
    EXPECT_EQ(bar->row()->indexOf(bar->pipButton()), 0);
}

TEST(PlayerToolBarTest, ButtonsCarryTheirTagsAndPictures) {
    PlayerToolBar bar;
    const std::vector<std::pair<TSButton*, PlayerButtonType>> tags{
        {bar.playButton(), PlayerButtonType::play},
        {bar.playbackRateButton(), PlayerButtonType::rate},
        {bar.definitionButton(), PlayerButtonType::definition},
        {bar.audioSwitchButton(), PlayerButtonType::audioSwitch},
        {bar.videoSwitchButton(), PlayerButtonType::videoSwitch},
        {bar.srtButton(), PlayerButtonType::srt},
        {bar.pipButton(), PlayerButtonType::pictureInPicture}};
    for (const auto& [button, type] : tags) {
        EXPECT_EQ(button->tag(), static_cast<int>(type));
        EXPECT_FALSE(button->icon().isNull()) << button->tag();
        EXPECT_EQ(button->contentTintColor(), QColor(Qt::white));
    }
    // Of these buttons, play is the one checked here for a second picture for its selected state.
    EXPECT_TRUE(bar.playButton()->image(ControlState::selected));
    EXPECT_EQ(bar.height(), 49);
}

TEST(PlayerToolBarTest, AddTargetRegistersThePrimaryActionOfTheSevenButtons) {
    PlayerToolBar bar;
    QObject target;
    std::vector<int> pressed;
    bar.addTarget(&target, [&](TSButton* b) { pressed.push_back(b->tag()); });
    // Registering the same target again replaces its handler. The negated tags tell the two apart,
    // since a surviving first handler would add positive numbers to the list.
    bar.addTarget(&target, [&](TSButton* b) { pressed.push_back(-b->tag()); });  // replaces
    for (TSButton* b : {bar.playButton(), bar.playbackRateButton(), bar.definitionButton(),
                        bar.audioSwitchButton(), bar.videoSwitchButton(), bar.srtButton(), bar.pipButton()})
        b->sendActions(ControlEvents::primaryAction);
    // The values follow the order of the loop, not numeric order.
    EXPECT_EQ(pressed, (std::vector<int>{-101, -108, -109, -111, -112, -104, -110}));
}

TEST(PlayerToolBarTest, ResetReturnsToANewVideo) {
    PlayerToolBar bar;
    // Moves the state away from its defaults first, so that the checks below show what reset does
    // and not what construction left behind.
    bar.setTotalTime(100);
    bar.setCurrentTime(30);
    bar.playButton()->setSelected(true);
    bar.timeSlider()->setIsPlayable(true);
    bar.reset();
    EXPECT_EQ(bar.timeLabel()->text(), "00:00 / 00:00");
    EXPECT_FALSE(bar.playButton()->isSelected());
    // Equal cache keys mean the button shows the very picture stored for the normal state, so
    // clearing the selection has also switched the icon back.
    EXPECT_EQ(bar.playButton()->icon().cacheKey(), bar.playButton()->image(ControlState::normal)->cacheKey());
    EXPECT_FLOAT_EQ(bar.timeSlider()->floatValue(), 0);
    EXPECT_FLOAT_EQ(bar.timeSlider()->maximumValue(), 86400);
    EXPECT_FALSE(bar.timeSlider()->isPlayable());
    EXPECT_EQ(bar.playbackRateButton()->text(), "speed");
}

}  // namespace
}  // namespace tessel
