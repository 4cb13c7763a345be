/*
 * Runs the player's controls against a fake video surface. A test builds a host with makeHost,
 * usually opens the media, then acts through buttons, taps, keys or bloc events, and checks the
 * controller's value as well as the method calls that reached the surface. Time moves by
 * world.advance, and FakeSurfaceWorld::settle stands between many actions and the checks on their
 * results. The host, controller, navigator and fake world come from PlayerRigTest and are shared
 * by the whole test body, so a test that needs a fresh host deletes the old one first.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/on_player_seek_controls.h"
#include "app/ui/video_player/playback_speed_dialog.h"
#include "tests/app/video_player/player_rig.h"

namespace app::video_test {
namespace {

using namespace std::chrono_literals;

// Looks widgets up by object name below the current controls. The names are therefore a contract
// with the controls: one that no longer matches gives a null pointer here.
class CustomCupertinoControlsTest : public PlayerRigTest {
protected:
    QToolButton* button(const char* name) const {
        return controls()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Matches any widget type, so it also serves for labels, the seek bar and the bottom bar,
    // which the QToolButton lookup would miss.
    QWidget* part(const char* name) const {
        return controls()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    static constexpr QPointF kAside{150, 300};  // clear of the centred button and the bars
};

// Auto play does not wait for the open's answer: "play" goes right behind "open" (the surface
// queues it), or at the release of a hold while the video is still opening; never twice, and
// never for a video that failed to open.
TEST_F(PlayerRigTest, AutoPlayGoesRightBehindTheOpenOrAtTheReleaseOfItsHold) {
    FakeMedia opening;
    // Keeps the open pending until answerOpen, so the test can see that play is sent before any
    // answer has come.
    opening.answersOpen = false;
    VideoPlayerSettings settings;
    settings.autoPlay = true;
    makeHost(settings, opening);
    FakeVideoSurface* surface = world.last();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(world.methodsCalled(), (std::vector<QString>{u"open"_qs, u"play"_qs}));
    EXPECT_FALSE(controller->value().initialized) << "the open is not answered yet";
    surface->answerOpen();
    FakeSurfaceWorld::advance(300ms);
    EXPECT_TRUE(controller->value().initialized);
    // The clock moved 300 ms after the answer, and the position is exactly that: the play sent
    // earlier took effect without a further call.
    EXPECT_EQ(controller->value().position, 300ms);
    // The answer to the open must not send play a second time.
    EXPECT_EQ(surface->callsOf(u"play"_qs).size(), 1u);
}

TEST_F(PlayerRigTest, AHeldAutoPlayPlaysAtItsReleaseWhetherOpeningOrOpenButNotAfterAFailure) {
    // One way of letting go of a hold: the media, whether its open is answered before the release,
    // and the complete call list expected at the end.
    struct Case {
        const char* name;
        FakeMedia media;
        bool answerBeforeRelease;
        std::vector<QString> calls;  // once released and answered
    };
    FakeMedia opening;
    opening.answersOpen = false;
    FakeMedia failing;
    failing.openError = u"No such stream"_qs;
    const std::vector<Case> cases = {
        {"released while opening", opening, false, {u"open"_qs, u"play"_qs}},
        {"released once open", opening, true, {u"open"_qs, u"play"_qs}},
        {"released after a failed open", failing, false, {u"open"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoPlayerSettings settings;
        settings.autoPlay = true;
        settings.holdPlayback = true;
        makeHost(settings, c.media);
        FakeVideoSurface* surface = world.last();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->callsOf(u"play"_qs).size(), 0u) << "held";
        if (c.answerBeforeRelease) surface->answerOpen();
        FakeSurfaceWorld::settle();
        host->releasePlayback();
        FakeSurfaceWorld::settle();
        // In the first case this is the answer that arrives after the release. The second case has
        // had its answer already, and its list must still hold a single play.
        surface->answerOpen();
        FakeSurfaceWorld::settle();
        host->releasePlayback();  // a second release changes nothing
        FakeSurfaceWorld::settle();
        std::vector<QString> calls;
        for (const platform::MethodCall& call : surface->calls()) calls.push_back(call.method);
        EXPECT_EQ(calls, c.calls);
        // Two expected calls mean open and play, so the video runs; a lone open means it failed
        // and must not be reported as playing.
        EXPECT_EQ(controller->value().playing, c.calls.size() == 2);
        // The host goes before the test lets go of the controller, and settle follows, so the next
        // case starts with a host, controller and surface of its own.
        delete host;
        controller.reset();
        FakeSurfaceWorld::settle();
    }
}

// Follows one clock through the whole test: a 200 ms delay before the controls first appear, then
// 3 s without activity before they hide. The steps stop just short of each limit and then just
// past it, so changing one step shifts the checks after it.
TEST_F(CustomCupertinoControlsTest, ShowHideTapHoverAndPauseFollowTheirTimers) {
    VideoPlayerSettings settings;
    settings.autoPlay = true;
    makeHost(settings);
    CustomCupertinoControls* layer = controls();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->controlsHidden());
    world.advance(150ms);
    EXPECT_TRUE(layer->controlsHidden());
    world.advance(100ms);  // 200 ms after they were attached
    EXPECT_FALSE(layer->controlsHidden());
    // A paused video keeps its controls up with no timer, so the hide checked below depends on
    // auto play having started.
    ASSERT_TRUE(controller->value().playing);
    // The clock goes from 250 ms to 2950 ms and then to 3050 ms. The 3 s therefore do not run from
    // the moment the controls appeared, which would keep them up until about 3200 ms.
    world.advance(2700ms);
    EXPECT_FALSE(layer->controlsHidden());
    world.advance(100ms);  // 3 s
    EXPECT_TRUE(layer->controlsHidden());

    // Taps flip the controls: the first shows them, the second hides them, and the third shows
    // them again and starts the 3 s measured next.
    tap(layer, kAside);
    EXPECT_FALSE(layer->controlsHidden());
    tap(layer, kAside);
    EXPECT_TRUE(layer->controlsHidden());
    tap(layer, kAside);
    world.advance(2900ms);
    EXPECT_FALSE(layer->controlsHidden()) << "a tap restarts the 3 s";
    world.advance(200ms);
    EXPECT_TRUE(layer->controlsHidden());

    // Moving the pointer shows them and keeps them; it never flips them off.
    hover(layer, kAside);
    EXPECT_FALSE(layer->controlsHidden());
    world.advance(2000ms);
    hover(layer, {160, 300});
    hover(layer, {170, 300});
    EXPECT_FALSE(layer->controlsHidden());
    // This is 4900 ms after the first hover but 2900 ms after the last one, so the later moves
    // must have restarted the 3 s.
    world.advance(2900ms);
    EXPECT_FALSE(layer->controlsHidden());
    world.advance(200ms);
    EXPECT_TRUE(layer->controlsHidden());

    // A pause brings them up with no timer.
    hover(layer, kAside);
    button("playPauseButton")->click();
    EXPECT_FALSE(controller->value().playing);
    world.advance(10s);
    EXPECT_FALSE(layer->controlsHidden());
    // Play on a paused video with visible controls plays and hides them.
    button("playPauseButton")->click();
    EXPECT_TRUE(controller->value().playing);
    EXPECT_TRUE(layer->controlsHidden());
}

TEST_F(CustomCupertinoControlsTest, PlayAtTheEndStartsAgainOnlyForAVideoOfASecondOrMore) {
    struct Case {
        std::chrono::milliseconds duration;
        bool seeksToStart;
    };
    // Exactly one second is the limit and belongs to the side that seeks back; at 800 ms the click
    // plays without a seek.
    for (const Case& c : {Case{20s, true}, Case{1s, true}, Case{800ms, false}}) {
        SCOPED_TRACE(c.duration.count());
        makeHost({}, FakeMedia{c.duration, 640, 360, {}});
        open();
        world.last()->setPosition(c.duration);
        FakeSurfaceWorld::settle();
        // Counted before the click, so that a seek made while opening or positioning is not taken
        // for the restart.
        const auto seeksBefore = world.last()->callsOf(u"seek"_qs).size();
        button("playPauseButton")->click();
        FakeSurfaceWorld::settle();
        const auto seeks = world.last()->callsOf(u"seek"_qs);
        EXPECT_EQ(seeks.size() - seeksBefore, c.seeksToStart ? 1u : 0u);
        if (c.seeksToStart) {
            EXPECT_EQ(seeks.back().arguments.find(u"position"_qs)->as<std::int64_t>(), 0);
        }
        // Expected in every case: a short video that gets no seek must still be told to play.
        EXPECT_TRUE(world.last()->playing());
        delete host;
    }
}

TEST_F(CustomCupertinoControlsTest, MuteSavesTheVolumeAndUnmuteRestoresItOrHalf) {
    makeHost({});
    open();
    controller->setVolume(0.8);
    button("muteButton")->click();
    EXPECT_DOUBLE_EQ(controller->value().volume, 0.0);
    // The icon names the present state, not what a click would do: volume_off while muted.
    EXPECT_EQ(button("muteButton")->property("iconName").toString(), u"volume_off"_qs);
    button("muteButton")->click();
    EXPECT_DOUBLE_EQ(controller->value().volume, 0.8);
    EXPECT_EQ(button("muteButton")->property("iconName").toString(), u"volume_up"_qs);
    // A new host brings controls that have saved no volume. With the old ones the 0.8 from above
    // would be restored, and the fallback of 0.5 would not be reached.
    delete host;

    makeHost({});
    open();
    controller->setVolume(0);  // started muted: nothing saved
    button("muteButton")->click();
    EXPECT_DOUBLE_EQ(controller->value().volume, 0.5);
}

TEST_F(CustomCupertinoControlsTest, TheBufferingIndicatorWaitsForItsDelay) {
    VideoPlayerSettings settings;
    // The limit for both stalls below: the first ends after 3 s, the second lasts past 4 s.
    settings.progressIndicatorDelay = 4s;
    makeHost(settings);
    open();
    controller->play();
    CustomCupertinoControls* layer = controls();
    world.last()->setBuffering(true);
    FakeSurfaceWorld::settle();
    world.advance(3s);
    EXPECT_FALSE(layer->showBufferingIndicator());
    world.last()->setBuffering(false);
    FakeSurfaceWorld::settle();
    // Now 5 s after the first stall began, beyond the 4 s delay, so the end of the stall must have
    // cancelled the wait.
    world.advance(2s);
    EXPECT_FALSE(layer->showBufferingIndicator()) << "a 3 s stall never shows it";

    world.last()->setBuffering(true);
    FakeSurfaceWorld::settle();
    // The second stall counts from zero. Had the 3 s of the first been carried over, the indicator
    // would be up after one more second instead of between 3900 and 4100 ms.
    world.advance(3900ms);
    EXPECT_FALSE(layer->showBufferingIndicator());
    world.advance(200ms);
    EXPECT_TRUE(layer->showBufferingIndicator());
    EXPECT_FALSE(part("bufferingIndicator")->isHidden());
    world.advance(900ms);
    EXPECT_TRUE(layer->showBufferingIndicator());
    world.last()->setBuffering(false);
    FakeSurfaceWorld::settle();
    // No time is advanced here: the indicator goes as soon as the stall ends, without a delay of
    // its own.
    EXPECT_FALSE(layer->showBufferingIndicator());
}

TEST_F(CustomCupertinoControlsTest, TheLiveBarHasNoTimesSeekBarSpeedOrOptions) {
    VideoPlayerSettings settings;
    settings.isLive = true;
    // Gives the options button something to offer, so that its being hidden comes from isLive and
    // not from a lack of options.
    settings.additionalOptions = [](QWidget*) { return std::vector<OptionItem>{{{}, u"Extra"_qs, {}}}; };
    makeHost(settings);
    open();
    // The lookup finds hidden widgets too, so these parts must exist and be hidden; leaving one
    // out of a live bar would give null here.
    for (const char* gone : {"elapsedTime", "seekBar", "remainingTime", "speedButton", "optionsButton"})
        EXPECT_TRUE(part(gone)->isHidden()) << gone;
    EXPECT_FALSE(part("playPauseButton")->isHidden());
    auto* live = controls()->findChild<QLabel*>(u"liveLabel"_qs);
    EXPECT_FALSE(live->isHidden());
    EXPECT_EQ(live->text(), u"LIVE"_qs);
}

TEST_F(CustomCupertinoControlsTest, TimesReadMinutesAndSecondsWithHoursOnlyWhenThereAreAny) {
    struct Case {
        std::chrono::milliseconds at;
        const char* text;
    };
    // Fractions are cut, not rounded, so 2 min 5.9 s reads 02:05. Hours show up when there are
    // any, and they do not roll over into days: 125 h reads 125:00:00.
    for (const Case& c : {Case{1h + 2min + 5s, "01:02:05"}, Case{2min + 5s + 900ms, "02:05"},
                          Case{0ms, "00:00"}, Case{125h, "125:00:00"}})
        EXPECT_EQ(CustomCupertinoControls::formatDuration(c.at), QString::fromLatin1(c.text));

    makeHost({}, FakeMedia{2h, 640, 360, {}});
    // Of 2:00:00, 1:02:05 has passed, which leaves 57:55. The remaining time carries a minus sign
    // and drops the hours, although the elapsed time beside it shows them.
    open(1h + 2min + 5s);
    EXPECT_EQ(controls()->findChild<QLabel*>(u"elapsedTime"_qs)->text(), u"01:02:05"_qs);
    EXPECT_EQ(controls()->findChild<QLabel*>(u"remainingTime"_qs)->text(), u"-57:55"_qs);
}

TEST_F(CustomCupertinoControlsTest, TheSpeedSheetListsEverySpeedAndChecksOnlyTheCurrentOne) {
    // Whole speeds keep one decimal, so 1 reads 1.0, while 0.25 keeps both of its digits.
    EXPECT_EQ(PlaybackSpeedDialog::label(0.25), u"0.25"_qs);
    EXPECT_EQ(PlaybackSpeedDialog::label(1.0), u"1.0"_qs);
    EXPECT_EQ(PlaybackSpeedDialog::label(2.0), u"2.0"_qs);

    makeHost({});
    open();
    // Reads the last sheet found as pairs of row text and whether the row holds a check mark
    // label. It searches anew at each call, because every click on the speed button opens another
    // sheet, and gives an empty list when none is open.
    const auto sheetRows = [this] {
        std::vector<std::pair<QString, bool>> rows;
        const auto sheets = nav.findChildren<ActionSheet*>();
        if (sheets.isEmpty()) return rows;
        ActionSheet* sheet = sheets.back();
        for (auto* action : sheet->findChildren<QPushButton*>(u"sheetAction"_qs))
            rows.emplace_back(action->text(), action->findChild<QLabel*>(u"checkMark"_qs) != nullptr);
        return rows;
    };
    button("speedButton")->click();
    FakeSurfaceWorld::settle();
    const std::vector<std::pair<QString, bool>> expected{
        {u"0.25"_qs, false}, {u"0.5"_qs, false}, {u"0.75"_qs, false}, {u"1.0"_qs, true},
        {u"1.25"_qs, false}, {u"1.5"_qs, false}, {u"1.75"_qs, false}, {u"2.0"_qs, false}};
    // Compares order, texts and marks in one go, so a missing speed or a second check mark fails
    // as well.
    EXPECT_EQ(sheetRows(), expected);
    EXPECT_EQ(nav.findChild<ActionSheet*>()->findChild<QPushButton*>(u"sheetCancel"_qs), nullptr);
    for (auto* action : nav.findChild<ActionSheet*>()->findChildren<QPushButton*>(u"sheetAction"_qs))
        if (action->text() == u"1.5"_qs) action->click();
    FakeSurfaceWorld::settle();
    EXPECT_DOUBLE_EQ(controller->value().speed, 1.5);
    // The choice has to arrive in both places: the controller's value, which the controls read,
    // and the surface, which plays.
    EXPECT_DOUBLE_EQ(world.last()->speed(), 1.5);

    // 1.1 is not among the eight listed speeds, so no row may be checked, not even the nearest
    // one, 1.0.
    controller->setPlaybackSpeed(1.1);
    button("speedButton")->click();
    FakeSurfaceWorld::settle();
    for (const auto& [label, checked] : sheetRows()) EXPECT_FALSE(checked) << label.toStdString();
    // The sheet is a route of the navigator, so popping it dismisses it without a choice.
    nav.pop();
    FakeSurfaceWorld::settle();
    EXPECT_DOUBLE_EQ(controller->value().speed, 1.1) << "dismissing chooses nothing";
}

TEST_F(CustomCupertinoControlsTest, AnErrorReplacesTheControlsWithTheErrorView) {
    VideoPlayerSettings settings;
    // The view is created under the given parent and named, which is how the test finds it below
    // the controls afterwards.
    settings.errorBuilder = [](QWidget* parent, const QString& error) {
        auto* view = new QLabel(error, parent);
        view->setObjectName(u"errorText"_qs);
        return view;
    };
    makeHost(settings);
    open();
    world.last()->failWith(u"Stream dropped"_qs);
    FakeSurfaceWorld::settle();
    auto* text = controls()->findChild<QLabel*>(u"errorText"_qs);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), u"Stream dropped"_qs);
    // Either way of hiding is accepted: the bar itself is hidden, or one of its ancestors below
    // the controls is.
    EXPECT_TRUE(part("bottomBar")->isHidden() || !part("bottomBar")->isVisibleTo(controls()));
    delete host;

    // The same failure without an errorBuilder: the controls must then put up a mark of their own.
    makeHost({});
    open();
    world.last()->failWith(u"Stream dropped"_qs);
    FakeSurfaceWorld::settle();
    EXPECT_NE(controls()->findChild<QLabel*>(u"errorMark"_qs), nullptr);
}

TEST_F(CustomCupertinoControlsTest, FullScreenMovesTheSameSurfaceOutAndBack) {
    makeHost({});
    open();
    world.advance(300ms);  // the controls are up
    // The widget and the number of surfaces are noted here, to prove later that the picture was
    // moved between windows and not created again.
    QWidget* surface = controller->surface();
    const auto surfacesBefore = world.surfaces().size();
    button("fullScreenButton")->click();
    EXPECT_TRUE(host->isFullScreen());
    EXPECT_TRUE(controls()->controlsHidden());
    // The player area leaves for a frameless window of its own, with the surface still its child.
    EXPECT_NE(host->playerArea()->window(), window->window());
    EXPECT_TRUE(host->playerArea()->window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(surface->parentWidget(), host->playerArea());
    // Entering full screen hid the controls; within 300 ms they are back, as they were after the
    // start.
    world.advance(300ms);
    EXPECT_FALSE(controls()->controlsHidden());
    EXPECT_EQ(button("fullScreenButton")->property("iconName").toString(), u"fullscreen_exit"_qs);

    button("fullScreenButton")->click();
    FakeSurfaceWorld::settle();
    EXPECT_FALSE(host->isFullScreen());
    EXPECT_EQ(host->playerArea()->parentWidget(), host.data());
    EXPECT_EQ(controller->surface(), surface);
    EXPECT_EQ(world.surfaces().size(), surfacesBefore);
    // Still the one open from the beginning: going out and back must not load the stream again.
    EXPECT_EQ(world.last()->callsOf(u"open"_qs).size(), 1u);
}

// Another video in the same host plays on the same surface under the same controls, which stay
// as they were and follow the new video alone: it opens at the given start, playing at once
// unless the host holds playback, and then at the release.
TEST_F(CustomCupertinoControlsTest, AnotherVideoPlaysOnTheSameSurfaceUnderTheSameControls) {
    const QString nextLink = u"https://cdn.test/low.mp4"_qs;
    // Its width of 320 differs from the 640 of the first video, which lets the width check below
    // tell which video the controller describes.
    world.setMedia(nextLink, FakeMedia{100s, 320, 180, {}});
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "playback held" : "playing");
        VideoPlayerSettings settings;
        settings.autoPlay = true;
        settings.holdPlayback = held;
        makeHost(settings, FakeMedia{100s, 640, 360, {}});
        world.advance(300ms);  // the controls are up
        CustomCupertinoControls* layer = controls();
        ASSERT_FALSE(layer->controlsHidden());
        FakeVideoSurface* surface = world.last();
        QWidget* shown = controller->surface();
        // Reports carry the id of the open they belong to. The first one is kept so that a late
        // report of the old video can be sent after the change.
        const std::int64_t oldId =
            surface->callsOf(u"open"_qs)[0].arguments.find(u"id"_qs)->as<std::int64_t>();
        // The starting count differs between the rounds: one play when auto play ran, none while
        // held.
        const std::size_t plays = surface->callsOf(u"play"_qs).size();

        host->replaceSource(VideoPlayerController::network(nextLink), 42s);
        FakeSurfaceWorld::settle();
        EXPECT_EQ(world.last(), surface);
        EXPECT_EQ(controller->surface(), shown);
        const std::vector<platform::MethodCall> opens = surface->callsOf(u"open"_qs);
        ASSERT_EQ(opens.size(), 2u);
        EXPECT_EQ(surface->openedUrl(), nextLink);
        // The start is passed in milliseconds, so 42 s arrives as 42000.
        EXPECT_EQ(opens[1].arguments.find(u"start"_qs)->as<std::int64_t>(), 42'000);
        EXPECT_EQ(surface->playing(), !held);
        EXPECT_EQ(controls(), layer);
        EXPECT_FALSE(layer->controlsHidden()) << "the controls stay as they were";

        // A report of the old video still on its way is not heard.
        surface->setPosition(43s);
        surface->reportAsOpen(oldId, 90s);
        FakeSurfaceWorld::settle();
        // The controls and the controller are both asked, and both must keep the 43 s of the new
        // video instead of the 90 s of the late report.
        EXPECT_EQ(layer->latestValue().position, 43s);
        EXPECT_EQ(controller->value().position, 43s);
        EXPECT_EQ(controller->value().width, 320);
        host->releasePlayback();
        FakeSurfaceWorld::settle();
        EXPECT_TRUE(surface->playing());
        // One more play than before the change in either round. Unheld, the count goes from 1 to 2
        // at the change and the release adds nothing; held, it goes from 0 to 1 at the release.
        EXPECT_EQ(surface->callsOf(u"play"_qs).size(), plays + 1);

        delete host;
        controller.reset();
        FakeSurfaceWorld::settle();
    }
}

// The player's keys answer wherever the focus is inside the player, a control's button too.
TEST_F(CustomCupertinoControlsTest, KeysPlayPauseSeekAPercentAndLeaveFullScreenFromPictureOrControls) {
    makeHost({}, FakeMedia{100s, 640, 360, {}});
    open(50s);
    world.advance(300ms);  // the controls are up and take presses
    for (const char* focus : {"playerArea", "speedButton", "seekBar"}) {
        SCOPED_TRACE(focus);
        // The player area is reached through the host, since part looks only below the controls.
        QWidget* target = std::string(focus) == "playerArea" ? host->playerArea() : part(focus);
        ASSERT_NE(target, nullptr);
        target->setFocus();
        // Each round starts from 50 s again, so the positions expected below hold for every focus
        // target.
        controller->seekTo(50s);
        FakeSurfaceWorld::settle();
        // The play state carries over from one round to the next, so the check is for a flip and
        // not for a fixed state.
        const bool wasPlaying = controller->value().playing;
        QTest::keyClick(target, Qt::Key_Space);
        FakeSurfaceWorld::settle();
        EXPECT_NE(controller->value().playing, wasPlaying);
        EXPECT_EQ(world.last()->playing(), controller->value().playing);
        EXPECT_TRUE(nav.findChildren<ActionSheet*>().isEmpty()) << "Space is the player's, not the button's";
        // An arrow moves by one percent, which is 1 s of this 100 s video: two steps right lead
        // from 50 s to 52 s, and one step left sends a seek to 51000 ms.
        QTest::keyClick(target, Qt::Key_Right);
        QTest::keyClick(target, Qt::Key_Right);
        FakeSurfaceWorld::settle();
        EXPECT_EQ(controller->value().position, 52s);
        QTest::keyClick(target, Qt::Key_Left);
        FakeSurfaceWorld::settle();
        EXPECT_EQ(world.last()->callsOf(u"seek"_qs).back().arguments.find(u"position"_qs)->as<std::int64_t>(),
                  51000);
        // No other bindings: neither another key nor a modified arrow does anything.
        const auto seeks = world.last()->callsOf(u"seek"_qs).size();
        const bool playing = controller->value().playing;
        QTest::keyClick(target, Qt::Key_Up);
        QTest::keyClick(target, Qt::Key_K);
        QTest::keyClick(target, Qt::Key_Right, Qt::ShiftModifier);
        FakeSurfaceWorld::settle();
        EXPECT_EQ(world.last()->callsOf(u"seek"_qs).size(), seeks);
        EXPECT_EQ(controller->value().playing, playing);
    }

    // Escape leaves full screen; outside it, Escape is not the player's (the screen goes back).
    button("fullScreenButton")->click();
    ASSERT_TRUE(host->isFullScreen());
    // The new window receives the focus once the window system has activated it, which the fake
    // clock does not control, so this polls for up to 2 s.
    EXPECT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == host->playerArea(); },
                                           std::chrono::seconds(2)))
        << "the keys follow the picture into its window";
    QTest::keyClick(host->playerArea(), Qt::Key_Escape);
    FakeSurfaceWorld::settle();
    EXPECT_FALSE(host->isFullScreen());
    // Counts the Escape presses that get as far as the window. Returning false lets each event
    // continue on its way, so watching changes nothing.
    struct ScreenKeys : QObject {
        int escapes = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                ++escapes;
            return false;
        }
    } screenKeys;
    // Qt hands a key that a widget ignores on to its parent, so a press counted at the window
    // means that the player left it alone.
    window->installEventFilter(&screenKeys);
    QTest::keyClick(host->playerArea(), Qt::Key_Escape);
    EXPECT_EQ(screenKeys.escapes, 1);
    EXPECT_FALSE(host->isFullScreen());
}

// A live stream has no seek bar: the arrows do not seek it.
TEST_F(CustomCupertinoControlsTest, ArrowKeysDoNotSeekALiveStream) {
    VideoPlayerSettings settings;
    settings.isLive = true;
    makeHost(settings);
    open();
    host->playerArea()->setFocus();
    QTest::keyClick(host->playerArea(), Qt::Key_Right);
    FakeSurfaceWorld::settle();
    // Covers the whole test, so the opening must not send a seek either.
    EXPECT_TRUE(world.last()->callsOf(u"seek"_qs).empty());
}

// Places the seek overlay in the host beside the usual controls, over a video of 100 s. The
// overlay pointer is filled in when the host runs the overlay builder, so it must not be used
// before makeHost.
class OnPlayerSeekControlsTest : public PlayerRigTest {
protected:
    OnPlayerSeekControls* overlay = nullptr;
    void SetUp() override {
        // The base comes first, because makeHost relies on the rig it prepares.
        PlayerRigTest::SetUp();
        VideoPlayerSettings settings;
        settings.overlays = [this](VideoPlayerHost& h) {
            overlay = new OnPlayerSeekControls(&h.controller());
            // This builder supplies the complete list, so the usual controls have to be in it too,
            // or controls() would have nothing to find.
            return std::vector<QWidget*>{new CustomCupertinoControls(Qt::gray, &h), overlay};
        };
        makeHost(settings, FakeMedia{100s, 640, 360, {}});
    }
    // Sends the jump through the bloc instead of a tap, so these tests do not depend on where a
    // tap lands, and settles before the caller reads position or labels.
    void send(OnPlayerControlsEvent event) {
        providers.get<OnPlayerControlsBloc>()->add(event);
        FakeSurfaceWorld::settle();
    }
    QString text(const char* name) const {
        return overlay->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(OnPlayerSeekControlsTest, ForwardTapsAddUpUntilASecondPassesWithoutOne) {
    open(50s);
    // The taps lead from 50 s to 60, 70 and 80 s while the label reads 10, 20 and 30. The 900 ms
    // between them stay below the 1 s limit, so the burst lives on; the video is not playing, so
    // they add nothing to the position.
    for (int tapNo = 1; tapNo <= 3; ++tapNo) {
        send(SeekForward{});
        EXPECT_EQ(controller->value().position, 50s + std::chrono::seconds(10 * tapNo));
        EXPECT_EQ(text("forwardSignText"), u"+%1 secs"_qs.arg(10 * tapNo));
        world.advance(900ms);
    }
    EXPECT_TRUE(overlay->showForward());
    world.advance(100ms);  // 1 s after the last tap
    EXPECT_FALSE(overlay->showForward());
    // The burst is over, so the label starts at 10 again and does not go on to 40.
    send(SeekForward{});
    EXPECT_EQ(overlay->forwardLabel(), 10);
}

TEST_F(OnPlayerSeekControlsTest, JumpsStopAtBothEndsWhileTheLabelsStillGrow) {
    open(96s);
    // 96 s plus 10 s would be 106 s and is cut to the end at 100 s. The label counts taps, not the
    // distance moved, so it reaches 20 after a real move of 4 s.
    send(SeekForward{});
    EXPECT_EQ(controller->value().position, 100s);
    send(SeekForward{});
    EXPECT_EQ(controller->value().position, 100s);
    EXPECT_EQ(overlay->forwardLabel(), 20);

    controller->seekTo(6s);
    send(SeekBackward{});
    EXPECT_EQ(controller->value().position, 0s);
    send(SeekBackward{});
    EXPECT_EQ(overlay->backwardLabel(), 20);
    EXPECT_EQ(text("backwardSignText"), u"-20 secs"_qs);
    // Both bursts are up at once and end apart.
    EXPECT_TRUE(overlay->showForward());
    EXPECT_TRUE(overlay->showBackward());
    // The clock has stood still since the forward taps, so this one second runs out for both
    // bursts.
    world.advance(1s);
    EXPECT_FALSE(overlay->showForward());
    EXPECT_FALSE(overlay->showBackward());
}

TEST_F(OnPlayerSeekControlsTest, ADoubleTapSeeksTowardsTheHalfOfTheLayerItFalls) {
    open(50s);
    auto* layer = controls();
    // 600 and 400 lie on either side of the layer's middle, so the first double tap adds 10 s and
    // the second takes them off again.
    doubleTap(layer, {600, 300});
    FakeSurfaceWorld::settle();
    EXPECT_EQ(controller->value().position, 60s);
    doubleTap(layer, {400, 300});
    FakeSurfaceWorld::settle();
    EXPECT_EQ(controller->value().position, 50s);

    // A player half as wide as its window: its right half still seeks forward.
    host->setGeometry(0, 0, 500, 300);
    FakeSurfaceWorld::settle();
    // The middle of the 500 wide player is at 250, so 300 falls in its right half, although it is
    // left of the window's middle. Measuring by the window would seek back to 40 s.
    doubleTap(layer, {300, 150});
    FakeSurfaceWorld::settle();
    EXPECT_EQ(controller->value().position, 60s);
}

}  // namespace
}  // namespace app::video_test
