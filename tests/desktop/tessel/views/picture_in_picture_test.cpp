// The floating picture: made by the engine for its video, shown one event-loop turn after the
// controller's flag goes up with the video's pixels in it, and its "close", "return" and playback
// buttons; an audio-only engine has none.

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/picture_in_picture_view.h"
#include "desktop/tessel/views/picture_in_picture_window.h"
#include "desktop/tessel/views/ts_picture_in_picture_controller.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/support/test_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QSet>

using namespace tessel;
using testing_support::spin;
using testing_support::waitUntil;

namespace {

// Every test here starts by making its layer through playingLayer() or makeLayer(), so the
// controller factory must already be registered by then. The static helpers read the floating
// window back through the layer's engine, which lets a test follow one picture without keeping its
// own pointers.
class PictureInPictureTest : public views_testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        TSPictureInPictureController::registerFactory();
    }
    void TearDown() override {
        // The helper can only take hold of a driver that is still loaded, so it is called at the
        // end of each test, after windows have drawn.
        views_testing::keepGlDriverLoaded();
        // The factory and the pop-up option are shared by the whole process; an empty factory and
        // false keep them from reaching tests of other fixtures.
        PictureInPictureContentSource::setControllerFactory({});
        TSOptions::global().isPipPopViewController = false;
        PlayerTest::TearDown();
    }

    // A timeout is recorded with EXPECT, not ASSERT, because googletest's fatal assertions need a
    // function returning void. The layer is therefore returned even when it never got to
    // bufferFinished, and the test goes on with a failure already noted.
    std::unique_ptr<TesselLayer> playingLayer() {
        auto layer = makeLayer(views_testing::clipUrl(3));
        EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished));
        return layer;
    }
    // Null means the engine has no controller or the controller has no window, so tests check
    // shown() or the pointer before they dereference it.
    static PictureInPictureWindow* window(TesselLayer& layer) {
        TSPictureInPictureController* pip = layer.player().pipController();
        return pip ? pip->window() : nullptr;
    }
    static bool shown(TesselLayer& layer) { return window(layer) && window(layer)->isVisible(); }
};

TEST_F(PictureInPictureTest, FlagShowsTheVideoOneTurnLaterAndHidesIt) {
    auto layer = playingLayer();
    TSPictureInPictureController* pip = layer->player().pipController();
    ASSERT_TRUE(pip);
    EXPECT_EQ(layer->player().pipController(), pip) << "the same controller on every read";
    QList<bool> published;
    QObject::connect(layer.get(), &TesselLayer::isPipActiveChanged,
                     [&](bool active) { published << active; });

    layer->setIsPipActive(true);
    EXPECT_FALSE(shown(*layer)) << "not before the event loop turns";
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown(*layer));
    EXPECT_TRUE(pip->isPictureInPictureActive());
    EXPECT_TRUE(window(*layer)->windowFlags() & Qt::WindowStaysOnTopHint);
    // Exactly one signal is expected: a second emission when the window appears would make the
    // list {true, true}.
    EXPECT_EQ(published, QList<bool>{true});

    // The test pattern's colour bars reach the second view.
    PictureInPictureView& view = window(*layer)->videoView();
    // A first picture only shows that a frame has arrived, so the event loop runs another 100 ms
    // before the framebuffer is read.
    ASSERT_TRUE(waitUntil([&] { return view.shownPicture() != nullptr; }));
    spin(std::chrono::milliseconds(100));
    const QImage picture = view.grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    QSet<QRgb> colours;
    // Samples one row a third of the way down, every eighth pixel: a picture 320 pixels wide gives
    // 40 samples. The set keeps distinct colours, so a view of one flat colour counts 1 and fails
    // the minimum of 4.
    for (int x = 0; x < picture.width(); x += 8) colours.insert(picture.pixel(x, picture.height() / 3));
    EXPECT_GE(colours.size(), 4) << "bars of several colours, not a blank view";

    // Hiding takes effect inside the setter, unlike showing, so no event-loop turn comes before
    // the checks.
    layer->setIsPipActive(false);
    EXPECT_FALSE(shown(*layer));
    EXPECT_FALSE(pip->isPictureInPictureActive());
}

TEST_F(PictureInPictureTest, CloseKeepsTheFlagAndReturnClearsIt) {
    auto layer = playingLayer();
    layer->setIsPipActive(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown(*layer));

    window(*layer)->closeButton().click();
    EXPECT_FALSE(shown(*layer));
    EXPECT_TRUE(layer->isPipActive()) << "the floating picture's own stop leaves the flag";
    // The delegate is gone after this stop although the flag still reads true, so a later start
    // cannot count on the old one being in place.
    EXPECT_FALSE(layer->player().pipController()->delegate());

    // The flag is already true here. A setter that returned early on an unchanged value would
    // leave the picture closed and break this step.
    layer->setIsPipActive(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown(*layer)) << "a write of true starts it again";
    window(*layer)->close();  // the window manager's close is "close"
    EXPECT_FALSE(shown(*layer));
    EXPECT_TRUE(layer->isPipActive());

    layer->setIsPipActive(true);
    QCoreApplication::processEvents();
    // The click runs its handler before returning, so window and flag are read at once. Only this
    // way out clears the flag; the two closes above left it set.
    window(*layer)->returnButton().click();
    EXPECT_FALSE(shown(*layer));
    EXPECT_FALSE(layer->isPipActive());
}

TEST_F(PictureInPictureTest, ButtonsDriveTheEnginesPlayback) {
    auto layer = playingLayer();
    layer->setIsPipActive(true);
    QCoreApplication::processEvents();
    PictureInPictureWindow* floating = window(*layer);
    ASSERT_TRUE(floating);
    // The label names what the next press will do, not the present state: "pause" while playing,
    // "play" once paused.
    EXPECT_EQ(floating->playPauseButton().text(), "pause");
    floating->playPauseButton().click();
    EXPECT_EQ(layer->player().playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(floating->playPauseButton().text(), "play");
    // The engine is paused, so its time cannot creep past 2.5 s of the 3 s clip by itself; only
    // the skip can take it there.
    floating->skipForwardButton().click();
    EXPECT_TRUE(waitUntil([&] { return layer->player().currentPlaybackTime() > 2.5; }));
    floating->playPauseButton().click();
    EXPECT_EQ(layer->player().playbackState(), MediaPlaybackState::playing);
}

TEST_F(PictureInPictureTest, EngineAnswersForTheFloatingPicturesPlayback) {
    auto layer = playingLayer();
    TSPictureInPictureController* pip = layer->player().pipController();
    ASSERT_TRUE(pip && pip->contentSource());
    PictureInPicturePlaybackDelegate* playback = pip->contentSource()->playbackDelegate();
    ASSERT_TRUE(playback);
    // The cast to a reference throws if the engine is of another type; it holds because the base
    // fixture selects TSMEPlayer for both engine slots.
    EXPECT_EQ(pip->contentSource()->displayLayer(), dynamic_cast<TSMEPlayer&>(layer->player()).videoOutput());

    // With a timescale of 1000000 the values count microseconds: a clip of 3 s gives a duration
    // near 3000000. The tolerance of 1 allows for rounding the engine's seconds to a whole number.
    const PictureInPictureTimeRange range = playback->timeRangeForPlayback();
    EXPECT_FALSE(range.unbounded);
    EXPECT_EQ(range.start.value, 0);
    EXPECT_EQ(range.start.timescale, 1000000);
    EXPECT_EQ(range.duration.timescale, 1000000);
    EXPECT_NEAR(static_cast<double>(range.duration.value), layer->player().duration() * 1e6, 1);

    EXPECT_FALSE(playback->isPlaybackPaused());
    playback->setPlaying(false);
    EXPECT_TRUE(playback->isPlaybackPaused());
    bool answered = false;
    // The callback must run before skipByInterval() returns, since the flag is checked on the next
    // line with no event-loop turn. The seek itself may land later, which is why the time is
    // waited for separately, with 0.1 s of slack below the 2 s asked for.
    playback->skipByInterval(2, [&] { answered = true; });
    EXPECT_TRUE(answered) << "answered once the seek is asked for";
    EXPECT_TRUE(waitUntil([&] { return layer->player().currentPlaybackTime() >= 1.9; }));
    playback->setPlaying(true);
    EXPECT_EQ(layer->player().playbackState(), MediaPlaybackState::playing);
    EXPECT_FALSE(playback->shouldProhibitBackgroundAudioPlayback());
}

TEST_F(PictureInPictureTest, AudioOnlyEngineHasNoControllerAndTheFlagDoesNothingMore) {
    auto layer = makeLayer(views_testing::toneUrl(2));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    EXPECT_FALSE(layer->player().pipController());
    layer->setIsPipActive(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(layer->isPipActive());
    // With no controller there is no window to ask the layer for, so the application's whole list
    // of top-level widgets is searched. Hidden windows do not count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<PictureInPictureWindow*>(widget) && widget->isVisible());
    layer->setIsPipActive(false);
}

TEST_F(PictureInPictureTest, PopUpOptionMutesTheFloatingEngineWhileAnotherPlaysAndReturnPlaysItAgain) {
    for (bool popUp : {false, true}) {
        SCOPED_TRACE(popUp);
        TSOptions::global().isPipPopViewController = popUp;
        auto floating = playingLayer();
        floating->setIsPipActive(true);
        QCoreApplication::processEvents();
        // Paused beforehand so that "return" has something to change: a floating engine still
        // playing would look the same with the option on or off.
        floating->pause();

        // Auto-play is off for the second layer, so play() is the moment at which the floating
        // engine may be muted.
        auto other = makeLayer(views_testing::clipUrl(3), false);
        other->play();
        EXPECT_EQ(floating->player().isMuted(), popUp);

        // Sound must be back in both rounds, whether or not the other engine had muted it;
        // playback resumes only in the round with the option on.
        window(*floating)->returnButton().click();
        EXPECT_FALSE(floating->player().isMuted());
        EXPECT_EQ(isPlaying(floating->state()), popUp) << "only the pop-up option plays it again";
        EXPECT_FALSE(TSPictureInPictureController::pipController());
    }
}

}  // namespace
