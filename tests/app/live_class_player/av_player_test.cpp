/*
 * Drives the AV player's controller, controls and widget with a recording channel and a clock
 * moved by hand. A call on the controller goes out over its method channel to a messenger, whose
 * handler writes it down as text. Positions and errors are reported straight into the controller,
 * and the outcome is read from child widgets found by object name. Sent calls are compared through
 * a helper that runs the event loop first, while delays pass by advancing the clock.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/screens/player/watermark.h"
#include "app/screens/system_player/av_player_controller.h"
#include "app/screens/system_player/av_player_controls.h"
#include "app/screens/system_player/av_player_view.h"
#include "app/screens/system_player/av_player_widget.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// A native player's channel that records each call as "method" or "method seconds".
class ChannelDouble {
public:
    // The channel object is a local and gone when the constructor ends, so calls reach the lambda
    // through what the messenger holds under kName. The lambda captures this, so the double must
    // not move while calls can arrive.
    ChannelDouble() {
        const platform::MethodChannel handler(kName, &messenger);
        handler.setMethodCallHandler(
            [this](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
                QString line = call.method;
                // Values that are not double are left out of the line, and a call without a map
                // gives the bare method name.
                if (const auto* map = call.arguments.getIf<platform::EncodableValue::Map>())
                    for (const auto& [key, value] : *map)
                        if (const auto* seconds = value.getIf<double>())
                            line += u' ' + *key.getIf<QString>() + u'=' + QString::number(*seconds);
                calls << line;
                result->success();
            });
    }
    void attachTo(AVPlayerController& controller) { controller.channel.emplace(kName, &messenger); }
    // The calls that arrived once the event loop delivered them.
    QStringList delivered(int expected) {
        // The result of the wait is not read: with too few calls the caller's comparison fails and
        // shows the list. The extra processEvents lets surplus calls in, so one too many fails as
        // well. With 0 expected, the wait ends at once.
        testing_support::waitUntil([&] { return calls.size() >= expected; }, 2s);
        QCoreApplication::processEvents();
        return calls;
    }

    static inline const QString kName = u"test/av_player"_qs;
    platform::BinaryMessenger messenger;
    QStringList calls;
};

TEST(AVPlayerControllerTest, WithoutAChannelNothingIsSentChangedOrEmitted) {
    AVPlayerController controller;
    controller.seekEnabled = true;
    QSignalSpy changed(&controller, &AVPlayerController::changed);
    QSignalSpy playing(&controller, &AVPlayerController::playingStateStream);
    controller.play();
    controller.seekTo(12);
    controller.jumpToLive();
    EXPECT_FALSE(controller.isPlaying);
    // Set by hand, since pause would have nothing to change on a player that is not playing.
    controller.isPlaying = true;
    controller.pause();
    EXPECT_TRUE(controller.isPlaying);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(playing.count(), 0);
}

TEST(AVPlayerControllerTest, OperationsGoOverTheChannelAndSeeksOnlyWhenRewindingIsAllowed) {
    ChannelDouble native;
    AVPlayerController controller;
    native.attachTo(controller);
    QSignalSpy playing(&controller, &AVPlayerController::playingStateStream);
    controller.play();
    EXPECT_TRUE(controller.isPlaying);
    controller.seekTo(12.5);  // rewinding not allowed: dropped
    controller.seekEnabled = true;
    controller.seekTo(12.5);
    controller.jumpToLive();
    controller.pause();
    EXPECT_FALSE(controller.isPlaying);
    EXPECT_EQ(native.delivered(4),
              (QStringList{u"play"_qs, u"seekTo seconds=12.5"_qs, u"jumpToLive"_qs, u"pause"_qs}));
    ASSERT_EQ(playing.count(), 2);
    EXPECT_EQ(playing.at(0).at(0).toBool(), true);
    EXPECT_EQ(playing.at(1).at(0).toBool(), false);

    controller.dispose();
    controller.play();
    controller.reportError(u"gone"_qs);
    EXPECT_EQ(playing.count(), 2);
}

TEST(AVPlayerTimeText, TimesReadAsMinutesBelowAnHourAndWithHoursFromIt) {
    // formatTime drops the fraction, so 59.9 stays 00:59, and a negative time reads as zero. 3725
    // is 3600 + 2 * 60 + 5, hence 01:02:05.
    const std::pair<double, const char*> cases[] = {{3725, "01:02:05"}, {125, "02:05"},     {0, "00:00"},
                                                    {59.9, "00:59"},    {3600, "01:00:00"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AVPlayerControls::formatTime(seconds), QString::fromLatin1(text));
}

// Ready controls over a live stream with rewinding, on the manual clock and a recording channel.
class AVPlayerControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerSeam::setManual(true);
        native.attachTo(controller);
        controller.isReady = true;
        controller.seekEnabled = true;
        controller.isLive = true;
        controller.seekableStart = 0;
        controller.seekableEnd = 600;
        controller.position = 500;
    }
    // This flag belongs to the controls and is apart from controller.seekEnabled, which SetUp
    // leaves true.
    std::unique_ptr<AVPlayerControls> makeControls(bool seekEnabled = true) {
        auto controls = std::make_unique<AVPlayerControls>(
            controller, seekEnabled, [] {}, false, [](bool) {});
        controls->resize(640, 360);
        controls->show();
        return controls;
    }
    // A name that is not found also gives false, so an expected false does not prove that the
    // child exists.
    bool visible(AVPlayerControls& controls, const char* name) {
        auto* widget = controls.findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisibleTo(&controls);
    }
    QString text(AVPlayerControls& controls, const char* name) {
        auto* label = controls.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    void tap(AVPlayerControls& controls, const char* name) {
        controls.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // Declared before the controller and so destroyed after it, which keeps the messenger alive
    // for the controller's channel.
    ChannelDouble native;
    AVPlayerController controller;
};

// Each tap adds 10 s to one pending offset and starts the wait again, so three taps 300 ms apart
// end in one seek. The offset label keeps the full 30 while the target stays within the seekable
// range: 590 + 30 = 620 becomes 600, shown as 10:00, and 20 - 30 becomes 0.
TEST_F(AVPlayerControlsTest, ThreeForwardTapsMakeOneClampedSeekWithAPreview) {
    struct Case {
        const char* name;
        double position;
        const char* button;
        const char* seek;
        const char* preview;
        const char* target;
    };
    const Case cases[] = {
        {"forward", 500, "avForward10", "seekTo seconds=530", "+30s", "08:50"},
        {"forward past the live edge", 590, "avForward10", "seekTo seconds=600", "+30s", "10:00"},
        {"back past the start", 20, "avBack10", "seekTo seconds=0", "-30s", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one recorder, so the previous case's seek has to go before the list is
        // compared.
        native.calls.clear();
        controller.position = c.position;
        auto controls = makeControls();
        for (int i = 0; i < 3; ++i) {
            tap(*controls, c.button);
            TimerSeam::advance(300ms);
        }
        EXPECT_EQ(controls->seekOffset(), c.button == std::string("avForward10") ? 30 : -30);
        EXPECT_TRUE(visible(*controls, "avSeekPreview"));
        EXPECT_EQ(text(*controls, "avSeekPreviewOffset"), QString::fromLatin1(c.preview));
        EXPECT_EQ(text(*controls, "avSeekPreviewTarget"), QString::fromLatin1(c.target));
        TimerSeam::advance(400ms);  // 700 ms after the last tap: the preview goes
        EXPECT_FALSE(visible(*controls, "avSeekPreview"));
        EXPECT_TRUE(native.calls.isEmpty());
        TimerSeam::advance(100ms);  // 800 ms after the last tap: the one seek
        // The list holds everything since the clear, so this also shows that no tap sent a seek of
        // its own.
        EXPECT_EQ(native.delivered(1), QStringList{QString::fromLatin1(c.seek)});
        EXPECT_EQ(controls->seekOffset(), 0);
    }
}

TEST_F(AVPlayerControlsTest, StepsAreIgnoredWithoutRewindingOrBeforeReady) {
    auto live = makeControls(false);
    live->handleSeekTap(10);
    EXPECT_EQ(live->seekOffset(), 0);
    EXPECT_TRUE(visible(*live, "avLiveBadge"));
    EXPECT_FALSE(visible(*live, "avTime"));
    EXPECT_FALSE(visible(*live, "avGoLive"));
    EXPECT_FALSE(visible(*live, "avSeekBar"));

    controller.isReady = false;
    auto waiting = makeControls();
    waiting->handleSeekTap(10);
    EXPECT_EQ(waiting->seekOffset(), 0);
    // One second is past the 800 ms after which a pending step is sent, so a step kept by either
    // set of controls would show up in the list.
    TimerSeam::advance(1s);
    EXPECT_TRUE(native.delivered(0).isEmpty());
}

TEST_F(AVPlayerControlsTest, GoLiveShowsMoreThanTenSecondsBehindTheEdgeAndJumps) {
    auto controls = makeControls();
    controller.reportPosition(588);  // 12 s behind
    EXPECT_TRUE(visible(*controls, "avGoLive"));
    EXPECT_EQ(text(*controls, "avTime"), u"09:48 / 10:00"_qs);
    controller.reportPosition(592);  // 8 s behind
    EXPECT_FALSE(visible(*controls, "avGoLive"));
    // Half of the 0 to 600 range is 300 s, far behind the edge although the last report was only 8
    // s behind. dragEnd turns that place into the seek listed below.
    controls->dragTo(0.5);  // dragging shows the dragged place
    EXPECT_TRUE(visible(*controls, "avGoLive"));
    controls->dragEnd(0.5);
    controller.reportPosition(588);
    tap(*controls, "avGoLive");
    EXPECT_EQ(native.delivered(2), (QStringList{u"seekTo seconds=300"_qs, u"jumpToLive"_qs}));
}

TEST_F(AVPlayerControlsTest, ControlsHideThreeSecondsAfterShowingUnlessTheBarIsHeld) {
    auto controls = makeControls();
    EXPECT_TRUE(controls->controlsVisible());
    TimerSeam::advance(2999ms);
    EXPECT_TRUE(controls->controlsVisible());
    TimerSeam::advance(1ms);
    EXPECT_FALSE(controls->controlsVisible());
    EXPECT_FALSE(visible(*controls, "avControlsOverlay"));

    controls->showControlsTemporarily();  // a tap on the video
    // Two waits of 2 s make 4 s since the first call but only 2 s since the second, so the
    // controls are still up only if the timer began again.
    TimerSeam::advance(2s);
    controls->showControlsTemporarily();  // restarts the timer; never hides
    TimerSeam::advance(2s);
    EXPECT_TRUE(controls->controlsVisible());
    // Without a dragEnd the bar counts as held, and 5 s is well past the 3 s limit.
    controls->dragTo(0.2);
    TimerSeam::advance(5s);
    EXPECT_TRUE(controls->controlsVisible());
}

TEST_F(AVPlayerControlsTest, AnErrorDarkensTheVideoWithItsMessage) {
    auto controls = makeControls();
    EXPECT_FALSE(visible(*controls, "avErrorOverlay"));
    controller.reportError(u"Stream ended"_qs);
    EXPECT_TRUE(visible(*controls, "avErrorOverlay"));
    EXPECT_EQ(text(*controls, "avErrorText"), u"Stream ended"_qs);
}

TEST(AVPlayerWidgetTest, OnThisDesktopTheNoticeShowsUnderTheWatermarkAndReadyNeverComes) {
    TimerSeam::setManual(true);
    int ready = 0;
    QStringList errors;
    auto* overlay = new QWidget;
    AVPlayerWidget::Params params;
    params.url = u"https://live.example/class.m3u8"_qs;
    params.rewindEnabled = true;
    params.isLive = false;
    params.onReady = [&] { ++ready; };
    params.onError = [&](const QString& text) { errors << text; };
    params.fullScreenOverlays = {overlay};
    AVPlayerWidget widget(params);
    widget.resize(640, 360);
    widget.show();
    TimerSeam::advance(10s);

    auto* notice = widget.findChild<QLabel*>(u"avPlayerNotice"_qs);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"AVPlayer only supported on iOS"_qs);
    EXPECT_NE(widget.findChild<Watermark*>(), nullptr);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(widget.controls(), nullptr);
    EXPECT_FALSE(widget.controller().channel.has_value());
    EXPECT_TRUE(widget.controller().seekEnabled);
    EXPECT_FALSE(widget.controller().isLive);
    EXPECT_FALSE(overlay->isVisible());

    // What a native player's report would lead to.
    widget.controller().reportError(QString());
    widget.controller().reportError(u"Cannot open"_qs);
    // Two reports but one entry: an error with an empty text is not passed on to onError.
    EXPECT_EQ(errors, QStringList{u"Cannot open"_qs});
    // This call is what creates the controls; controls() was null until now.
    widget.onPlayerReady();
    EXPECT_EQ(ready, 1);
    ASSERT_NE(widget.controls(), nullptr);
    widget.toggleFullScreen();
    EXPECT_TRUE(overlay->isVisible());
}

}  // namespace
}  // namespace app
