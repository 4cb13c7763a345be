/*
 * Drives TSVideoPlayer through makeNSView, updateNSView and dismantleNSView and checks the
 * Coordinator, which outlives the view. The player value carries the URL, options and callbacks;
 * making the view gives the coordinator a player layer, which reports ticks and states back to it
 * as its delegate. One test sends ticks by hand, while others play clips and wait for a state to
 * arrive. The last test goes through the same sequence by way of TSVideoPlayerHost.
 */
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/ts_video_player.h"
#include "desktop/tessel/views/ts_video_player_host.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/support/test_helpers.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using tessel::ContentMode;
using tessel::TesselState;
using tessel::TSVideoPlayer;
using testing_support::waitUntil;

class TSVideoPlayerTest : public views_testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The delay is static and so shared by coordinators. At 0.1 s a hide falls well within the
        // 300 ms and 2 s waits used below.
        TSVideoPlayer::Coordinator::animateDelayTimeInterval = 0.1;
    }
    void TearDown() override {
        // The static outlives the test; without this reset, later tests in the same process would
        // run with the short delay.
        TSVideoPlayer::Coordinator::animateDelayTimeInterval = 5;
        PlayerTest::TearDown();
    }
    // Each call builds a new object, so no two player values share their options.
    static std::shared_ptr<tessel::TSOptions> options() {
        auto made = std::make_shared<tessel::TSOptions>();
        made->hardwareDecode = false;
        return made;
    }

    // GoogleTest builds a new fixture for each test, so the coordinator starts without a
    // controller every time.
    TSVideoPlayer::Coordinator coordinator;
};

TEST_F(TSVideoPlayerTest, AFreshCoordinatorShowsTheMaskWithNoController) {
    EXPECT_EQ(coordinator.state(), TesselState::initialized);
    EXPECT_TRUE(coordinator.isMaskShow());
    EXPECT_EQ(coordinator.timemodel().currentTime(), 0);
    EXPECT_EQ(coordinator.timemodel().totalTime(), 1);
    // Without a controller the seeks do nothing.
    coordinator.skip(10);
    coordinator.seek(3);
    EXPECT_EQ(coordinator.playerLayer(), nullptr);
}

TEST_F(TSVideoPlayerTest, TicksPublishWholeSecondsOnlyWhenTheyChange) {
    const QUrl url = views_testing::clipUrl(1);
    ASSERT_FALSE(url.isEmpty());
    // The layer serves as the sender of ticks made by hand, which keeps the reported times exact.
    auto layer = makeLayer(url, false);
    QSignalSpy current(&coordinator.timemodel(), &tessel::ControllerTimeModel::currentTimeChanged);
    QSignalSpy total(&coordinator.timemodel(), &tessel::ControllerTimeModel::totalTimeChanged);
    int plays = 0;
    coordinator.onPlay = [&](double, double) { ++plays; };

    // 12.3 and 12.9 both become 12, so the second tick publishes nothing, though the callback
    // still counts it.
    coordinator.player(*layer, 12.3, 100.7);
    coordinator.player(*layer, 12.9, 100.7);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(total.count(), 1);
    EXPECT_EQ(coordinator.timemodel().currentTime(), 12);
    EXPECT_EQ(coordinator.timemodel().totalTime(), 100);

    struct Row {
        double current;
        double total;
        qint64 publishedCurrent;
        qint64 publishedTotal;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows build on one another: the refused ticks in the third to fifth must leave the 21 and
    // 0 of the second. 1e19 exceeds the 64-bit signed limit of about 9.22e18, and the whole tick
    // is dropped, so the valid 22 beside it is not published either.
    const Row rows[] = {
        {20.5, -3, 20, 0},      // a negative total counts as 0
        {21.2, nan, 21, 0},     // so does a total that is not a number
        {infinity, 50, 21, 0},  // an infinite current time changes nothing
        {nan, 50, 21, 0},       // nor one that is not a number
        {22, 1e19, 21, 0},      // nor a total past what whole seconds hold
        {-4.7, 30, -4, 30},     // truncated toward zero
    };
    for (const Row& row : rows) {
        coordinator.player(*layer, row.current, row.total);
        EXPECT_EQ(coordinator.timemodel().currentTime(), row.publishedCurrent) << row.current;
        EXPECT_EQ(coordinator.timemodel().totalTime(), row.publishedTotal) << row.current;
    }
    EXPECT_EQ(plays, 2 + static_cast<int>(std::size(rows)));  // every tick reaches the callback
}

TEST_F(TSVideoPlayerTest, SettersBeforeAControllerOnlyStoreAndAfterwardsForward) {
    const QUrl url = views_testing::clipUrl(1);
    ASSERT_FALSE(url.isEmpty());
    // No player exists yet, so these values are merely stored. The engine made below must still
    // start unmuted at volume 1.
    coordinator.setIsMuted(true);
    coordinator.setPlaybackVolume(0.25f);
    TSVideoPlayer value(coordinator, url, options());
    value.makeNSView(value.makeCoordinator());
    // The reference taken next dereferences this pointer, so a null has to end the test.
    ASSERT_NE(coordinator.playerLayer(), nullptr);
    tessel::MediaPlayerProtocol& engine = coordinator.playerLayer()->player();
    EXPECT_FALSE(engine.isMuted());
    EXPECT_FLOAT_EQ(engine.playbackVolume(), 1.0f);

    coordinator.setIsMuted(true);  // the same value is handed on too
    coordinator.setPlaybackVolume(0.5f);
    EXPECT_TRUE(engine.isMuted());
    EXPECT_FLOAT_EQ(engine.playbackVolume(), 0.5f);
    coordinator.setIsScaleAspectFill(true);
    EXPECT_EQ(engine.contentMode(), ContentMode::fill);
    // Changing the engine directly puts it out of step with the coordinator, so the next call
    // shows whether the setter skips a value it already has.
    engine.setContentMode(ContentMode::stretch);
    coordinator.setIsScaleAspectFill(true);  // assigning the value it has sets the scaling again
    EXPECT_EQ(engine.contentMode(), ContentMode::fill);
    coordinator.setIsScaleAspectFill(false);
    EXPECT_EQ(engine.contentMode(), ContentMode::fit);
}

TEST_F(TSVideoPlayerTest, TheMaskHidesWhilePlayingAndAgainAfterTheDelay) {
    const QUrl url = views_testing::clipUrl(4);
    ASSERT_FALSE(url.isEmpty());
    TSVideoPlayer(coordinator, url, options()).makeNSView(coordinator);
    // Reaching bufferFinished counts as playing and hides the mask at once, without the delay.
    ASSERT_TRUE(waitUntil([&] { return coordinator.state() == TesselState::bufferFinished; }));
    EXPECT_FALSE(coordinator.isMaskShow());
    // Qt returns null when no override cursor is set, so this has to hold before the shape is
    // read.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    // Shown again while playing: hidden after the delay, and the cursor is back meanwhile.
    coordinator.mask(true, true);
    EXPECT_TRUE(coordinator.isMaskShow());
    EXPECT_TRUE(coordinator.isHidePending());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !coordinator.isMaskShow(); }, std::chrono::seconds(2)));

    // Without the automatic hide: any pending hide is cancelled and none is scheduled.
    coordinator.mask(true, true);
    // The second call must cancel the hide that the first one scheduled, not just refrain from
    // adding another.
    coordinator.mask(true, false);
    EXPECT_FALSE(coordinator.isHidePending());
    // 300 ms is three times the hide delay, so a hide that survived would have fired by the next
    // check.
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_TRUE(coordinator.isMaskShow());

    // Paused: the state shows the mask, and no hide is scheduled while not playing.
    coordinator.setIsMaskShow(false);
    // This leaves a hide pending when the pause arrives. The mask still being up after the spin
    // below shows that the pending hide did not take effect.
    coordinator.mask(true, true);
    coordinator.playerLayer()->pause();
    ASSERT_TRUE(waitUntil([&] { return coordinator.state() == TesselState::paused; }));
    EXPECT_TRUE(coordinator.isMaskShow());
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_TRUE(coordinator.isMaskShow());
    coordinator.mask(true, true);
    EXPECT_FALSE(coordinator.isHidePending());
}

TEST_F(TSVideoPlayerTest, AnUpdateRetargetsTheSameControllerOnlyForAnotherUrl) {
    const QUrl first = views_testing::clipUrl(1);
    const QUrl second = views_testing::clipUrl(2);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    TSVideoPlayer value(coordinator, first, options());
    QWidget* view = value.makeNSView(coordinator);
    ASSERT_NE(view, nullptr);
    tessel::TesselLayer* layer = coordinator.playerLayer();
    ASSERT_NE(layer, nullptr);
    // Waiting for a settled state makes the next check meaningful: a reload caused by the same URL
    // would show as a change of state.
    ASSERT_TRUE(waitUntil([&] { return layer->state() == TesselState::bufferFinished; }));

    value.updateNSView(view, coordinator);  // same URL: nothing happens
    EXPECT_EQ(layer->state(), TesselState::bufferFinished);

    const TSVideoPlayer next(coordinator, second, options());
    EXPECT_FALSE(next == value);
    // Another URL has to be loaded into the existing layer: the pointer stays, the URL changes and
    // the coordinator remains the delegate.
    next.updateNSView(view, coordinator);
    EXPECT_EQ(coordinator.playerLayer(), layer);
    EXPECT_EQ(layer->url(), second);
    EXPECT_EQ(layer->delegate(), &coordinator);
}

TEST_F(TSVideoPlayerTest, DismantlingClearsTheCallbacksAndTheControllerButKeepsTheCoordinator) {
    const QUrl url = views_testing::clipUrl(1);
    ASSERT_FALSE(url.isEmpty());
    int plays = 0;
    int states = 0;
    // The chained calls build one value that holds the callbacks. makeNSView puts them on the
    // coordinator, and dismantling must clear them there.
    const TSVideoPlayer value = TSVideoPlayer(coordinator, url, options())
                                    .onPlay([&](double, double) { ++plays; })
                                    .onStateChanged([&](tessel::TesselLayer&, TesselState) { ++states; })
                                    .onFinish([](tessel::TesselLayer&, const tessel::TesselError*) {})
                                    .onBufferChanged([](int, double) {});
    QWidget* view = value.makeNSView(coordinator);
    // Waits for a tick from real playback, which proves that the callbacks were connected before
    // their removal is checked.
    ASSERT_TRUE(waitUntil([&] { return plays > 0; }));
    EXPECT_GT(states, 0);

    TSVideoPlayer::dismantleNSView(view, coordinator);
    EXPECT_FALSE(coordinator.onPlay);
    EXPECT_FALSE(coordinator.onStateChanged);
    EXPECT_FALSE(coordinator.onFinish);
    EXPECT_FALSE(coordinator.onBufferChanged);
    EXPECT_EQ(coordinator.playerLayer(), nullptr);
    EXPECT_EQ(coordinator.state(), TesselState::initialized);

    // The same value and coordinator must be able to make a view again, so dismantling may not use
    // up either of them.
    value.makeNSView(coordinator);
    EXPECT_NE(coordinator.playerLayer(), nullptr);
}

}  // namespace

// The host makes the view once, hands a later description to that view, and dismantles it when
// it goes.
TEST_F(TSVideoPlayerTest, TheHostMakesOneViewRetargetsItAndDismantlesWhenItGoes) {
    const QUrl first = views_testing::clipUrl(1);
    const QUrl second = views_testing::clipUrl(2);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // A unique_ptr lets the test end the host at a chosen point, while the coordinator, owned by
    // the fixture, lives on.
    auto host = std::make_unique<tessel::TSVideoPlayerHost>(
        TSVideoPlayer(coordinator, first, options()).onPlay([](double, double) {}));
    QWidget* view = host->playerView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), host.get());
    tessel::TesselLayer* layer = coordinator.playerLayer();
    ASSERT_NE(layer, nullptr);

    // The second description must update what exists: the widget and layer pointers stay the same
    // and the URL changes.
    host->setPlayer(TSVideoPlayer(coordinator, second, options()));
    EXPECT_EQ(host->playerView(), view);
    EXPECT_EQ(coordinator.playerLayer(), layer);
    EXPECT_EQ(layer->url(), second);

    // Destroying the host has to dismantle the view; otherwise the surviving coordinator would
    // keep its controller and callbacks.
    host.reset();
    EXPECT_EQ(coordinator.playerLayer(), nullptr);
    EXPECT_FALSE(coordinator.onPlay);
}
