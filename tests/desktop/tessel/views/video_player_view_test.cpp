/*
 * Drives a player view the way a user, the media engine and an embedding bridge would, and reads
 * the result back from its widgets, its layer and the log that the outward delegate fills. Tests
 * make the view, hand it a resource, and so get a player layer; those that need real playback then
 * run the event loop until the layer reports a state. Others call the view's layer callbacks by
 * hand with a chosen state or time, so results don't depend on what the clip really does. Global
 * options are written before the view that should obey them is built.
 */
#include "desktop/tessel/controls/layer_container_view.h"
#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/controls/ui_activity_indicator_view.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/controls/view_helpers.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/subtitle_part.h"
#include "desktop/tessel/views/button_menu.h"
#include "desktop/tessel/views/subtitle_back_view.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/desktop/tessel/views/player_view_fixture.h"
#include "tests/support/test_helpers.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

using namespace tessel;
using namespace std::chrono_literals;
using views_testing::PartsInfo;
using views_testing::PlayerViewTest;

namespace {

TEST_F(PlayerViewTest, TheBridgesCallingOrderGivesAPlayingControllerWithTheViewAsDelegate) {
    TSOptions::global().isAutoPlay = true;
    MacVideoPlayerView& player = makeView();
    // A new view has no layer until it gets a resource, yet the watermark is set in between, so
    // that setup must work without a layer.
    EXPECT_EQ(player.playerLayer(), nullptr);
    player.setUpWatermark(QStringLiteral("98765"), 2.5);
    player.set(resourceOf(QStringLiteral("Lesson"), {views_testing::clipUrl(2)}), 0, true);
    ASSERT_TRUE(player.playerLayer());
    EXPECT_EQ(player.playerLayer()->delegate(), &player);
    EXPECT_EQ(player.titleLabel()->text(), QStringLiteral("Lesson"));
    EXPECT_TRUE(waitForLayerState(TesselState::bufferFinished));
    EXPECT_TRUE(player.toolBar()->playButton()->isSelected());
    // The number given to clipUrl is the clip's length in seconds, which is why a clip made with 2
    // is expected to last about 2.0 here.
    EXPECT_NEAR(player.totalTime(), 2.0, 0.1);
    // The outward delegate hears every state, in order.
    ASSERT_FALSE(viewLog.states.empty());
    EXPECT_EQ(viewLog.states.back(), TesselState::bufferFinished);
}

TEST_F(PlayerViewTest, DefinitionsAreClampedShownAndKeptByAnEqualResource) {
    // Different lengths also give different addresses, so the url checks below can tell which
    // definition was opened.
    const QUrl one = views_testing::clipUrl(1), two = views_testing::clipUrl(2),
               three = views_testing::clipUrl(3);
    MacVideoPlayerView& player = makeView();
    TSButton* definitionButton = player.toolBar()->definitionButton();

    // An index past the end is clamped to the last definition: 5 with three entries becomes 2, so
    // the third address opens and the button reads q2.
    player.set(resourceOf(QStringLiteral("Three"), {one, two, three}), 5, true);
    EXPECT_EQ(player.currentDefinition(), 2);
    ASSERT_TRUE(player.playerLayer());
    EXPECT_EQ(player.playerLayer()->url(), three);
    EXPECT_FALSE(definitionButton->isHidden());
    EXPECT_EQ(definitionButton->title(ControlState::normal), QStringLiteral("q2"));

    // The same definitions under another name: the address is opened again, nothing else moves.
    TesselLayer* before = player.playerLayer();
    // Equality goes by the definitions and not by the name: the label keeps "Three" although the
    // new resource is called "Renamed". The old layer pointer is compared as an address only and
    // must not be dereferenced after this call.
    player.set(resourceOf(QStringLiteral("Renamed"), {one, two, three}), 0, true);
    EXPECT_NE(player.playerLayer(), before);
    EXPECT_EQ(player.titleLabel()->text(), QStringLiteral("Three"));

    // With a single definition there is nothing to switch to, so the button is hidden. This
    // resource differs from the last one, so this time the title does change.
    player.set(resourceOf(QStringLiteral("Single"), {two}), 0, true);
    EXPECT_TRUE(definitionButton->isHidden());
    EXPECT_EQ(player.titleLabel()->text(), QStringLiteral("Single"));

    // Nothing to choose from is refused rather than guessed.
    TesselLayer* kept = player.playerLayer();
    // An index that is too large is clamped, but a negative one and an empty list are both
    // refused: the layer and the title from "Single" must survive the two calls.
    player.set(resourceOf(QStringLiteral("Empty"), {}), 0, true);
    player.set(resourceOf(QStringLiteral("Negative"), {one}), -1, true);
    EXPECT_EQ(player.playerLayer(), kept);
    EXPECT_EQ(player.titleLabel()->text(), QStringLiteral("Single"));
}

TEST_F(PlayerViewTest, ChangingTheDefinitionKeepsThePositionUnlessPlaybackEnded) {
    TSOptions::global().isAutoPlay = true;
    // The lengths are chosen around the seek to 42: both clips contain that position, and the
    // shorter one has just two seconds left after the switch, so its end is soon reached.
    const QUrl high = views_testing::clipUrl(45), low = views_testing::clipUrl(44);
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Long"), {high, low}), 0, true);
    ASSERT_TRUE(waitForLayerState(TesselState::bufferFinished));
    player.playerLayer()->seek(42, true, {});
    ASSERT_NEAR(settledTime(*player.playerLayer()), 42, 0.3);

    // The layer is asked for again after each change instead of being held in a reference, because
    // a change of definition may put another layer in its place.
    player.change(1);
    ASSERT_TRUE(player.playerLayer());
    EXPECT_EQ(player.playerLayer()->url(), low);
    EXPECT_EQ(player.toolBar()->definitionButton()->title(ControlState::normal), QStringLiteral("q1"));
    ASSERT_TRUE(waitForLayerState(TesselState::bufferFinished));
    // The tolerance is wider than before the switch, since the second clip is playing while its
    // position is read.
    EXPECT_NEAR(settledTime(*player.playerLayer()), 42, 0.5);

    // Played to the end, the other definition starts from the beginning.
    ASSERT_TRUE(waitForLayerState(TesselState::playedToTheEnd));
    player.change(0);
    EXPECT_EQ(player.playerLayer()->url(), high);
    ASSERT_TRUE(waitForLayerState(TesselState::bufferFinished));
    // A kept position would be near 44, the end of the other clip; a reading below 1.5 shows that
    // playback started over, with some room for the time played since.
    EXPECT_LT(player.playerLayer()->player().currentPlaybackTime(), 1.5);
}

TEST_F(PlayerViewTest, EachControllerStateSetsTheControlsItStandsFor) {
    struct Case {
        TesselState state;
        bool spinner;
        bool replayShown;
        bool replaySelected;
        bool hidePending;
    };
    // Columns follow the fields above. Only buffering shows the spinner, only bufferFinished arms
    // the automatic hiding, and the replay button is selected, not just shown, solely after the
    // end was reached.
    const Case cases[] = {
        {TesselState::buffering, true, false, false, false},
        {TesselState::bufferFinished, false, false, false, true},
        {TesselState::paused, false, true, false, false},
        {TesselState::error, false, true, false, false},
        {TesselState::playedToTheEnd, false, true, true, false},
    };
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("States"), {views_testing::clipUrl(2)}), 0, true);
    TesselLayer& layer = *player.playerLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(description(c.state));
        // States that stop playback clear this button, and hiding is armed only while it is
        // selected, so it is set again for each row to keep the rows independent of each other.
        player.toolBar()->playButton()->setSelected(true);
        // The callback is called directly, which allows the error state to be checked with a clip
        // that has no error.
        player.player(layer, c.state);
        EXPECT_EQ(player.loadingIndector()->isVisible(), c.spinner);
        EXPECT_EQ(player.loadingIndector()->isAnimating(), c.spinner);
        EXPECT_EQ(player.replayButton()->isVisible(), c.replayShown);
        EXPECT_EQ(player.replayButton()->isSelected(), c.replaySelected);
        EXPECT_EQ(player.isAutoHidePending(), c.hidePending);
        EXPECT_TRUE(player.isMaskShow());
    }
    EXPECT_TRUE(player.isPlayed());
    // The base clears the play button when playback stops.
    EXPECT_FALSE(player.toolBar()->playButton()->isSelected());

    // A reset differs from the end of playback: the controls are hidden and the played flag is
    // cleared, while the replay button stays visible but loses its selection.
    player.resetPlayer();
    EXPECT_FALSE(player.isPlayed());
    EXPECT_FALSE(player.isMaskShow());
    EXPECT_TRUE(player.replayButton()->isVisible());
    EXPECT_FALSE(player.replayButton()->isSelected());
}

TEST_F(PlayerViewTest, TrackButtonsShowBeforeReadyAndHideForASingleTrack) {
    MacVideoPlayerView& player = makeView();
    PlayerToolBar* bar = player.toolBar();
    // The casts give the braced list a single element type. In Qt isVisible is true only when all
    // ancestors are shown as well, so this also relies on the view itself being on show.
    for (QWidget* item :
         {(QWidget*)bar->playButton(), (QWidget*)bar->timeLabel(), (QWidget*)bar->playbackRateButton(),
          (QWidget*)bar->audioSwitchButton(), (QWidget*)bar->videoSwitchButton(), (QWidget*)bar->srtButton(),
          (QWidget*)bar->pipButton(), (QWidget*)player.backwardButton()})
        EXPECT_TRUE(item->isVisible());
    player.set(resourceOf(QStringLiteral("Tracks"), {views_testing::clipUrl(2)}), 0, true);
    ASSERT_TRUE(prepare());
    // The clip has one track of each kind. These buttons were visible before the resource was set,
    // so they are hidden as a result of what the opened media contains.
    EXPECT_TRUE(bar->audioSwitchButton()->isHidden());
    EXPECT_TRUE(bar->videoSwitchButton()->isHidden());
    EXPECT_TRUE(bar->timeSlider()->isPlayable());
}

TEST_F(PlayerViewTest, SeekButtonsStepTenSecondsWithinTheVideo) {
    struct Case {
        const char* label;
        double from;
        bool forward;
        double to;
    };
    // A step back has a floor of 1 second: 4 - 10 = -6 and 10 - 10 = 0 both give 1, while 30 - 10
    // = 20 is untouched. A step forward is held to the duration: 12 + 10 = 22 fits, but 37 + 10 =
    // 47 becomes 40.
    const Case cases[] = {
        {"back from 4 s stops at 1 s", 4, false, 1},
        {"back from 10 s stops at 1 s, not 0", 10, false, 1},
        {"back from 30 s", 30, false, 20},
        {"forward from 12 s", 12, true, 22},
        {"forward near the end stops at the end", 37, true, 40},
    };
    TSOptions::global().isAutoPlay = true;
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Forty"), {views_testing::clipUrl(40)}), 0, true);
    ASSERT_TRUE(waitForLayerState(TesselState::bufferFinished));
    TesselLayer& layer = *player.playerLayer();
    // The measured duration may be up to 0.1 away from 40, but targets are compared within 0.05,
    // so the row that ends at 40 is checked against this value instead.
    const double duration = layer.player().duration();
    ASSERT_NEAR(duration, 40, 0.1);
    // Paused, so the position is exactly where each case starts.
    player.pause();
    // Turns the seek with a callback into a blocking step: the callback sets the flag and the wait
    // runs until it does. A press must start from a position that was reached, as its target is
    // computed from there.
    const auto seekAndWait = [&](double time) {
        bool landed = false;
        layer.seek(time, false, [&](bool) { landed = true; });
        return testing_support::waitUntil([&] { return landed; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(seekAndWait(c.from));
        ASSERT_NEAR(layer.player().currentPlaybackTime(), c.from, 0.05);
        c.forward ? player.forwardButton()->sendActions(ControlEvents::touchEnded)
                  : player.backwardButton()->sendActions(ControlEvents::touchEnded);
        // While it seeks the engine reads the target it was given.
        EXPECT_NEAR(layer.player().currentPlaybackTime(), c.to == 40 ? duration : c.to, 0.05);
        // The next row begins with a seek of its own, so the one started by the button has to
        // finish first.
        testing_support::waitUntil(
            [&] { return layer.player().playbackState() != MediaPlaybackState::seeking; });
    }
}

TEST_F(PlayerViewTest, TopBandFollowsItsSettingAndDragsStepAtMostOnePercent) {
    // The option is static and outlives this test, so its value is put back after the loop. The
    // loop uses EXPECT, which carries on after a failure; an ASSERT there would return before the
    // value is restored.
    const TesselTopBarShowCase kept = PlayerViewOptions::topBarShowInCase;
    for (const auto showCase : {TesselTopBarShowCase::horizantalOnly, TesselTopBarShowCase::none}) {
        PlayerViewOptions::topBarShowInCase = showCase;
        MacVideoPlayerView hidden;
        EXPECT_TRUE(hidden.topMaskView()->isHidden());
    }
    PlayerViewOptions::topBarShowInCase = kept;

    MacVideoPlayerView& player = makeView();
    struct Case {
        double velocity;
        float step;
    };
    // A 600-s video: 2000 points a second adds 0.0076 of it, 10000 is held to 0.01.
    const Case cases[] = {{2000, 4.577637f}, {10000, 6.0f}, {-10000, -6.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        // The result is a signed step in seconds. For 2000 it equals 600 * 2000 / 262144 = 4.5776;
        // the same ratio at 10000 would give 22.9, which the limit of one percent cuts to 6, and
        // likewise to -6 in the other direction.
        EXPECT_NEAR(player.panValue(QPointF(c.velocity, 0), TSPanDirection::horizontal, 0, 600), c.step,
                    1e-4);
    }
}

TEST_F(PlayerViewTest, PressesAndSliderCommitsReachTheDelegate) {
    MacVideoPlayerView& player = makeView();
    TSButton* play = player.toolBar()->playButton();
    // Before any controller a press still reports, and play marks the button.
    play->sendActions(ControlEvents::primaryAction);
    // One button reports two types: the first press selects it and is logged as play, the second
    // finds it selected and is logged as pause.
    EXPECT_TRUE(play->isSelected());
    play->sendActions(ControlEvents::primaryAction);
    ASSERT_EQ(viewLog.presses.size(), 2u);
    EXPECT_EQ(viewLog.presses[0], PlayerButtonType::play);
    EXPECT_EQ(viewLog.presses[1], PlayerButtonType::pause);

    // A tag that is no button type is ignored entirely.
    TSButton stranger;
    stranger.setTag(7);
    // The handler is called directly because this button isn't part of the tool bar and has no
    // connection to the view.
    player.onButtonPressed(&stranger);
    EXPECT_EQ(viewLog.presses.size(), 2u);

    // The engine is not ready yet, so the seek fails: the commit is reported all the same.
    player.set(resourceOf(QStringLiteral("Slider"), {views_testing::clipUrl(2)}), 0, true);
    // The commit goes through the slider's own delegate, so the test also covers the link from the
    // tool bar to the view. The end of a touch must clear the sliding flag too, or later ticks
    // would be ignored.
    player.toolBar()->timeSlider()->delegate()->slider(1.25, ControlEvents::touchEnded);
    ASSERT_EQ(viewLog.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(viewLog.seeks[0], 1.25);
    EXPECT_FALSE(player.isSliderSliding());

    // The picture-in-picture button turns the floating picture on and off.
    player.toolBar()->pipButton()->sendActions(ControlEvents::primaryAction);
    EXPECT_TRUE(player.playerLayer()->isPipActive());
    player.toolBar()->pipButton()->sendActions(ControlEvents::primaryAction);
    EXPECT_FALSE(player.playerLayer()->isPipActive());

    // While the user drags, the controller's ticks leave the time alone.
    player.slider(0.5, ControlEvents::touchBegan);
    // A tick at 1.9 of 2.0 seconds arrives in the middle of a drag and must not reach the time
    // label.
    player.player(*player.playerLayer(), 1.9, 2.0);
    EXPECT_NE(player.toolBar()->currentTime(), 1.9);
    // Moving the knob updates the time shown but seeks nothing: the log still holds the single
    // commit from before.
    player.slider(0.7, ControlEvents::valueChanging);
    EXPECT_DOUBLE_EQ(player.toolBar()->currentTime(), 0.7);
    EXPECT_EQ(viewLog.seeks.size(), 1u);
}

TEST_F(PlayerViewTest, WatermarkStartsBottomLeftAndJumpsInsideTheView) {
    MacVideoPlayerView& player = makeView(QSize(400, 300));
    player.setUpWatermark(QStringLiteral("student 98765"), 0.2);
    UILabel* mark = player.watermarkLabel();
    const QPoint start = mark->pos();
    // The label starts with its lower edge on the bottom of the 300-pixel view, so its top is 300
    // minus its own height.
    EXPECT_EQ(start, QPoint(0, 300 - mark->height()));
    EXPECT_GT(mark->width(), 0);

    // The first jump comes after the delay; every place keeps the whole label inside.
    QList<QPoint> places;
    QElapsedTimer clock;
    clock.start();
    // Records a place whenever the label has moved since the last look. Two seconds at a delay of
    // 0.2 allow about ten jumps; asking for five leaves room for a slow machine and for a jump
    // that lands where the label already was.
    while (clock.elapsed() < 2000) {
        testing_support::spin(20ms);
        if (places.isEmpty() ? mark->pos() != start : mark->pos() != places.back())
            places.append(mark->pos());
    }
    EXPECT_GE(places.size(), 5);
    for (const QPoint& place : places) {
        EXPECT_GE(place.x(), 0);
        EXPECT_GE(place.y(), 0);
        EXPECT_LE(place.x() + mark->width(), 400);
        EXPECT_LE(place.y() + mark->height(), 300);
    }

    // Taken from its parent the view stops the moves.
    QWidget host;
    // The view needs a parent before it can be taken from one. It must be detached again before
    // the host goes out of scope, because a Qt parent deletes its children and the reference from
    // makeView would dangle.
    player.setParent(&host);
    player.setParent(nullptr);
    EXPECT_FALSE(player.shouldMoveWatermark());
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(PlayerViewTest, WatermarkOnAViewWithoutSizeNeverMoves) {
    MacVideoPlayerView& player = makeView(QSize(0, 0));
    player.setUpWatermark(QStringLiteral("98765"), 0.1);
    const QPoint start = player.watermarkLabel()->pos();
    // Three times the delay, enough for the first move to come due while the view has no room for
    // it.
    testing_support::spin(300ms);
    // Laid out later, the chain stays ended.
    player.resize(400, 300);
    testing_support::spin(300ms);
    // After the resize the label has a new y because layout puts it at the bottom left again, but
    // x is unchanged: the later wait of three more delays brings no jump.
    EXPECT_EQ(player.watermarkLabel()->pos().x(), start.x());
    EXPECT_EQ(player.watermarkLabel()->pos(), QPoint(0, 300 - player.watermarkLabel()->height()));
}

TEST_F(PlayerViewTest, MenusMarkTheCurrentValueAndActOnAChoice) {
    MacVideoPlayerView& player = makeView();
    PlayerToolBar* bar = player.toolBar();
    player.set(resourceOf(QStringLiteral("Menus"), {views_testing::clipUrl(2)}), 0, true);
    ASSERT_TRUE(prepare());

    // One definition, one video and one audio track: only the speed menu exists.
    EXPECT_EQ(buttonMenu(bar->definitionButton()), nullptr);
    EXPECT_EQ(buttonMenu(bar->videoSwitchButton()), nullptr);
    EXPECT_EQ(buttonMenu(bar->audioSwitchButton()), nullptr);
    EXPECT_EQ(buttonMenu(bar->srtButton()), nullptr);
    QMenu* rates = buttonMenu(bar->playbackRateButton());
    ASSERT_TRUE(rates);
    EXPECT_EQ(entryTitles(rates), QStringList({"0.75 x", "1.0 x", "1.25 x", "1.5 x", "2.0 x"}));
    EXPECT_EQ(markedTitles(rates), QStringList({"1.0 x"}));

    // Entry 3 is "1.5 x", counted from zero. The choice must reach the engine and also move the
    // mark within the same menu.
    rates->actions()[3]->trigger();
    EXPECT_FLOAT_EQ(player.playerLayer()->player().playbackRate(), 1.5f);
    EXPECT_EQ(markedTitles(rates), QStringList({"1.5 x"}));

    // A press on a button with a marked entry only opens its menu.
    bar->playbackRateButton()->sendActions(ControlEvents::primaryAction);
    EXPECT_TRUE(rates->isVisible());
    EXPECT_TRUE(viewLog.presses.empty());
    rates->hide();

    // Subtitles: "Disabled" first and unmarked; with nothing chosen the button acts as plain.
    auto info = std::make_shared<PartsInfo>(QStringLiteral("English"));
    player.srtControl().addSubtitle(info);
    // The menus were built before this subtitle existed, so they are built again, and the subtitle
    // menu is fetched only afterwards. Menu pointers from before this call are not used past it.
    player.buildMenusForButtons();
    QMenu* subtitles = buttonMenu(bar->srtButton());
    ASSERT_TRUE(subtitles);
    EXPECT_EQ(entryTitles(subtitles), QStringList({"Disabled", "English"}));
    EXPECT_TRUE(markedTitles(subtitles).isEmpty());
    bar->srtButton()->sendActions(ControlEvents::primaryAction);
    ASSERT_EQ(viewLog.presses.size(), 1u);
    EXPECT_EQ(viewLog.presses[0], PlayerButtonType::srt);

    // Choosing "Disabled" leaves no subtitle selected, just as at the start, but now the entry is
    // marked: never having chosen and having switched subtitles off are told apart.
    subtitles->actions()[1]->trigger();
    EXPECT_EQ(player.srtControl().selectedSubtitleInfo(), info);
    subtitles->actions()[0]->trigger();
    EXPECT_EQ(player.srtControl().selectedSubtitleInfo(), nullptr);
    EXPECT_EQ(markedTitles(subtitles), QStringList({"Disabled"}));
}

TEST_F(PlayerViewTest, DefinitionMenuSwitchesToTheChosenDefinition) {
    MacVideoPlayerView& player = makeView();
    const QUrl first = views_testing::clipUrl(1), second = views_testing::clipUrl(2);
    player.set(resourceOf(QStringLiteral("Two"), {first, second}), 0, true);
    ASSERT_TRUE(prepare());
    // Two definitions are enough for a menu to exist, unlike the single one in the test above. The
    // mark starts on the index given to set.
    QMenu* qualities = buttonMenu(player.toolBar()->definitionButton());
    ASSERT_TRUE(qualities);
    EXPECT_EQ(markedTitles(qualities), QStringList({"q0"}));
    qualities->actions()[1]->trigger();
    EXPECT_EQ(player.currentDefinition(), 1);
    EXPECT_EQ(player.playerLayer()->url(), second);
}

TEST_F(PlayerViewTest, ControlsHideThemselvesOnlyWhilePlaying) {
    PlayerViewOptions::animateDelayTimeInterval = 0.2;
    MacVideoPlayerView& player = makeView();
    TSButton* play = player.toolBar()->playButton();

    // An unselected play button means nothing is playing, so showing the controls arms no timer.
    // The wait below is twice the delay of 0.2 seconds, and the controls must still be there after
    // it.
    play->setSelected(false);
    player.setIsMaskShow(true);
    EXPECT_FALSE(player.isAutoHidePending());
    testing_support::spin(400ms);
    EXPECT_TRUE(player.isMaskShow());

    play->setSelected(true);
    player.setIsMaskShow(true);
    EXPECT_TRUE(player.isAutoHidePending());
    // The flag turns first and the band then fades out, so the two are waited for separately;
    // reading the opacity right after the flag could catch it halfway.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !player.isMaskShow(); }, 2s));
    EXPECT_TRUE(testing_support::waitUntil([&] { return alpha(player.bottomMaskView()) == 0; }, 2s));
    EXPECT_EQ(viewLog.masks.back(), false);

    // A single click shows them again, once no second click follows.
    QTest::mouseClick(player.controllerView(), Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_TRUE(testing_support::waitUntil([&] { return player.isMaskShow(); }, 2s));
}

TEST_F(PlayerViewTest, DoubleClickWhilePlayingPausesAndShowsTheControls) {
    TSOptions::global().isAutoPlay = true;
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Click"), {views_testing::clipUrl(4)}), 0, true);
    ASSERT_TRUE(waitForLayerState(TesselState::bufferFinished));
    // The controls are hidden beforehand, so that finding them shown afterwards can be put down to
    // the double click.
    player.setIsMaskShow(false);
    QTest::mouseDClick(player.controllerView(), Qt::LeftButton, {}, QPoint(300, 150));
    // The test library's double click ends on the second press; the desktop's ends on a release.
    QTest::mouseRelease(player.controllerView(), Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_TRUE(player.isMaskShow());
    EXPECT_TRUE(waitForLayerState(TesselState::paused));
    ASSERT_FALSE(viewLog.presses.empty());
    EXPECT_EQ(viewLog.presses.back(), PlayerButtonType::pause);
}

TEST_F(PlayerViewTest, SubtitleBoxShowsTheFirstCurrentPartOnly) {
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Cues"), {views_testing::clipUrl(2)}), 0, true);
    // The first two parts overlap between 2 and 4 seconds, the third has an empty text, and the
    // fourth has a picture and no text at all. The gaps from 5 to 6 and from 7 to 8 belong to no
    // part.
    auto info = std::make_shared<PartsInfo>(QStringLiteral("cues"));
    info->parts.push_back(std::make_shared<SubtitlePart>(1, 4, QStringLiteral("first")));
    info->parts.push_back(std::make_shared<SubtitlePart>(2, 5, QStringLiteral("second")));
    info->parts.push_back(std::make_shared<SubtitlePart>(6, 7, QString()));
    auto picture = std::make_shared<SubtitlePart>(8, 9, std::optional<AttributedText>());
    picture->image = QImage(120, 40, QImage::Format_ARGB32);
    picture->image.fill(Qt::yellow);
    info->parts.push_back(picture);
    player.srtControl().setSelectedSubtitleInfo(info);
    TesselLayer& layer = *player.playerLayer();
    SubtitleBackView* box = player.subtitleBackView();

    struct Case {
        double time;
        bool shown;
        QString text;
        bool image;
    };
    // At 3 both "first" and "second" are current and the earlier in the list wins; at 4.5 only
    // "second" is left. At 6.5 the box is shown although its text is empty, because a part is
    // current; at 8.5 the text stays empty and the picture appears.
    const Case cases[] = {
        {0.5, false, QString(), false}, {3, true, QStringLiteral("first"), false},
        {4.5, true, "second", false},   {5.5, false, QString(), false},
        {6.5, true, QString(), false},  {8.5, true, QString(), true},
        {10, false, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Times are passed in by hand, which is why they can run to 10 seconds with a clip of 2.
        player.player(layer, c.time, 10.0);
        EXPECT_EQ(box->isVisible(), c.shown);
        EXPECT_EQ(player.subtitleLabel()->attributedText().string(), c.text);
        EXPECT_EQ(!box->image().isNull(), c.image);
    }
    // The box sits centred just above the bottom edge; the text casts a shadow.
    player.player(layer, 3.0, 10.0);
    const AttributedText shown = player.subtitleLabel()->attributedText();
    ASSERT_FALSE(shown.runs().empty());
    const std::optional<TextShadow>& shadow = shown.runs()[0].attributes.shadow;
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->offset, QPointF(1, -1));
    // QRect::bottom is the last row inside the rectangle, so five rows stay free below the box: in
    // a view 300 high the box ends on row 294 and rows 295 to 299 are left.
    EXPECT_EQ(box->geometry().bottom(), player.height() - 6);
    EXPECT_NEAR(box->geometry().center().x(), player.width() / 2, 1);

    // A new resource clears it.
    player.set(resourceOf(QStringLiteral("Other"), {views_testing::clipUrl(1)}), 0, false);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(player.subtitleLabel()->attributedText().string().isEmpty());
}

}  // namespace
