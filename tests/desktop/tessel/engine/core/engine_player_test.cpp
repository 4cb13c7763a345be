// The engine player on files made at test time, with audio through SDL's "disk" driver and video
// through the null output: its playback and load states, the reports to its delegate, seeking,
// loop play, speed and what reaches the audio device.

#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/output/audio_engine_player.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/output/null_video_output.h"
#include "desktop/tessel/engine/output/sdl_audio_thread.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

// Every report of an engine, in order, by name.
class ReportLog : public MediaPlayerDelegate {
public:
    // State and end reports share one list under fixed names, so that count() can find them and
    // tests can compare counts. Progress and loop numbers go to lists of their own, because tests
    // read their values.
    void readyToPlay(MediaPlayerProtocol&) override { reports.push_back("readyToPlay"); }
    void changeLoadState(MediaPlayerProtocol&) override { reports.push_back("changeLoadState"); }
    void changeBuffering(MediaPlayerProtocol&, int progress) override { buffering.push_back(progress); }
    void playBack(MediaPlayerProtocol&, int loopCount) override { loops.push_back(loopCount); }
    // An ordinary end comes with a null error. The two outcomes get different names, so a failure
    // does not add to count("finish").
    void finish(MediaPlayerProtocol&, const TesselError* error) override {
        reports.push_back(error ? "finish with error" : "finish");
    }
    // Matches the whole name. The list is not emptied between items, so a test that replaces the
    // item notes the count first and waits for it to grow.
    int count(const std::string& name) const {
        return static_cast<int>(std::count(reports.begin(), reports.end(), name));
    }

    std::vector<std::string> reports;
    std::vector<int> buffering;
    std::vector<int> loops;
};

// Input arguments for a 440 Hz tone at 48 kHz. The source makes one channel; callers add "-ac 2"
// to get stereo.
QStringList toneSource(double seconds) {
    return {"-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
}
// Input arguments for a 64x48 test pattern at 25 frames a second, so that 3 seconds are 75
// pictures.
QStringList pictureSource(double seconds) {
    return {"-f", "lavfi", "-i", QStringLiteral("testsrc=size=64x48:rate=25:duration=%1").arg(seconds)};
}
// The length is part of the file name, av3.mkv for 3 seconds, so clips of different lengths do not
// overwrite each other. A key frame comes at least every 25 pictures, or once a second, which
// keeps the decoding before a seek target short.
QString clip(double seconds) {
    return makeMedia(QStringLiteral("av%1.mkv").arg(seconds),
                     pictureSource(seconds) + toneSource(seconds) +
                         QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
}
// A picture of 32x24, told apart from `clip`'s by its width.
QString smallClip(double seconds) {
    // The length is in the name here too, under another prefix, so that it does not collide with a
    // `clip` of the same length.
    return makeMedia(QStringLiteral("small%1.mkv").arg(seconds),
                     QStringList{"-f", "lavfi", "-i",
                                 QStringLiteral("testsrc=size=32x24:rate=25:duration=%1").arg(seconds)} +
                         toneSource(seconds) + QStringList{"-ac", "2", "-c:v", "mpeg4", "-c:a", "pcm_s16le"});
}
// Stored as 32-bit float stereo at 48 kHz, the form in which the device test expects to find the
// samples again, so no rounding to 16 bits comes between them.
QString toneClip() {
    return makeMedia("tone2.wav", toneSource(2) + QStringList{"-ac", "2", "-c:a", "pcm_f32le"});
}

// One player with the options and the log it reports to. The player is declared last and so is
// destroyed first, while the harness still holds the other two.
struct PlayerHarness {
    // Without given options the harness makes default ones. Either way the test and the player
    // share the object, so a test can change a setting through `options` after the player is made.
    explicit PlayerHarness(const QString& path, std::shared_ptr<TSOptions> givenOptions = nullptr)
        : options(givenOptions ? std::move(givenOptions) : std::make_shared<TSOptions>()) {
        // Set before the player exists, since SDL looks at the environment when it opens audio.
        // The disk driver writes the samples to the named file in place of a sound card.
        qputenv("SDL_AUDIODRIVER", "disk");
        // Each new harness points the output back to this file, so a test that wants its own file
        // has to set the variable again after making the harness.
        qputenv("SDL_DISKAUDIOFILE", mediaDir().filePath("player-disk.raw").toLocal8Bit());
        // Applied to given options as well, so the harness asks for software decoding whatever the
        // test passes in.
        options->hardwareDecode = false;
        player = std::make_unique<TSMEPlayer>(QUrl::fromLocalFile(path), options);
        // Set before prepareToPlay() can be called, so that no report of the opening is missed.
        player->setDelegate(log);
    }
    // Starts opening and waits for the first readyToPlay. Since the log keeps old reports, this
    // tells nothing new for a second item on the same harness; those tests compare counts instead.
    bool open() {
        player->prepareToPlay();
        return waitUntil([&] { return log->count("readyToPlay") > 0; });
    }
    bool playable() {
        return waitUntil([&] { return player->loadState() == MediaLoadState::playable; });
    }
    // Looked up anew on each call, because the player can drop its output when an item has no
    // video or has it disabled. The result is then null.
    NullVideoOutput* video() { return dynamic_cast<NullVideoOutput*>(player->videoOutput()); }
    // Gives true or false as the seek was answered, and an empty value if no answer came in time,
    // so a comparison with either one also fails on a timeout.
    std::optional<bool> seekAndWait(double time) {
        // Shared with the callback, so that an answer arriving after the wait has given up still
        // writes to a living object.
        auto answer = std::make_shared<std::optional<bool>>();
        player->seek(time, [answer](bool result) { *answer = result; });
        waitUntil([&] { return answer->has_value(); });
        return *answer;
    }

    std::shared_ptr<TSOptions> options;
    std::shared_ptr<ReportLog> log = std::make_shared<ReportLog>();
    std::unique_ptr<TSMEPlayer> player;
};

TEST(EnginePlayer, IsMadeByBothItsNames) {
    const QString path = clip(1);
    ASSERT_FALSE(path.isEmpty());
    for (const char* name : {"TSMEPlayer", "Tessel.TSMEPlayer"}) {
        auto options = std::make_shared<TSOptions>();
        std::unique_ptr<MediaPlayerProtocol> player =
            MediaPlayerProtocol::make(name, QUrl::fromLocalFile(path), options);
        // The factory returns the protocol type, so the cast is what shows which class was made. A
        // null result fails here too.
        EXPECT_TRUE(dynamic_cast<TSMEPlayer*>(player.get())) << name;
    }
}

TEST(EnginePlayer, PlayBeforePlayableStartsTheOutputsAtTheFirstPlayableState) {
    PlayerHarness harness(clip(3));
    TSMEPlayer& player = *harness.player;
    // Called before prepareToPlay(), so the wish to play has to be kept until there is something
    // to play.
    player.play();
    player.play();
    // The change of the playback state is itself reported through changeLoadState, which accounts
    // for the one report so far.
    EXPECT_EQ(harness.log->count("changeLoadState"), 1) << "a second play changes nothing";
    EXPECT_EQ(player.playbackState(), MediaPlaybackState::playing);
    ASSERT_TRUE(harness.video());
    EXPECT_FALSE(harness.video()->isPlaying());

    ASSERT_TRUE(harness.open());
    EXPECT_TRUE(player.isReadyToPlay());
    ASSERT_TRUE(harness.playable());
    EXPECT_TRUE(harness.video()->isPlaying());
    // One report from play() and one from the load state becoming playable; opening the file adds
    // none.
    EXPECT_EQ(harness.log->count("changeLoadState"), 2);
    // Buffering is reported while playing and loading, and ends at 100.
    ASSERT_FALSE(harness.log->buffering.empty());
    EXPECT_EQ(harness.log->buffering.back(), 100);
    EXPECT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 0.3; }));
    // The loaded part has to reach beyond the current position while the clip is playing.
    EXPECT_GT(player.playableTime(), player.currentPlaybackTime());
}

TEST(EnginePlayer, ThumbnailIsThePictureShownLast) {
    PlayerHarness harness(clip(3));
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(waitUntil([&] { return harness.video()->pixelBuffer() != nullptr; }));
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // image. The next check does not wait, so the callback has to run within the call.
    std::optional<std::optional<QImage>> thumbnail;
    player.thumbnailImageAtCurrentTime([&](std::optional<QImage> image) { thumbnail = image; });
    ASSERT_TRUE(thumbnail && *thumbnail);
    const QImage& image = **thumbnail;
    EXPECT_EQ(image.size(), QSize(64, 48));
    // The test pattern's colour bars, not a blank conversion.
    EXPECT_NE(image.pixel(5, 5), image.pixel(60, 5));
}

// Replaced while playing, or just as the old item has ended: its end, still on its way to the
// main thread then, is the old item's and does not end the new one.
TEST(EnginePlayer, ReplaceStopsTheOldItemAndPlaysTheNewOne) {
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the old item's end" : "while playing");
        PlayerHarness harness(clip(3));
        TSMEPlayer& player = *harness.player;
        ASSERT_TRUE(harness.open());
        player.play();
        ASSERT_TRUE(harness.playable());
        if (atTheEnd) {
            MEPlayerItem& old = player.playerItem();
            // Most of the clip plays with the event loop running; only the last half second is
            // spent without it.
            ASSERT_TRUE(waitUntil([&] { return old.currentPlaybackTime() > 2.5; }));
            // Without the event loop, so that the end is reported but not taken up yet: an item
            // that has played to its end reads its whole duration.
            const double until = currentMediaTime() + 10;
            while (old.currentPlaybackTime() < 3 && currentMediaTime() < until)
                std::this_thread::sleep_for(5ms);
            ASSERT_EQ(old.currentPlaybackTime(), 3);
        }
        auto audioOnly = std::make_shared<TSOptions>();
        audioOnly->hardwareDecode = false;
        audioOnly->videoDisable = true;
        // The address is kept to show that the replacement uses the same audio output object.
        AudioOutput* audio = &player.audioOutput();
        player.replace(QUrl::fromLocalFile(toneClip()), audioOnly);
        EXPECT_EQ(player.playbackState(), MediaPlaybackState::stopped);
        EXPECT_EQ(player.loadState(), MediaLoadState::idle);
        EXPECT_EQ(player.videoOutput(), nullptr) << "video is disabled for the new item";
        EXPECT_EQ(&player.audioOutput(), audio) << "the audio output stays";
        EXPECT_EQ(player.options(), audioOnly);
        // The old item's readyToPlay is already in the log, so only a higher count speaks for the
        // new item.
        const int ready = harness.log->count("readyToPlay");
        player.prepareToPlay();
        player.play();
        ASSERT_TRUE(waitUntil([&] { return harness.log->count("readyToPlay") > ready; }));
        // The old clip lasts 3 seconds and the new one 2, so this also shows which item is being
        // read.
        EXPECT_EQ(player.duration(), 2);
        EXPECT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 0.3; }));
        EXPECT_EQ(player.playbackState(), MediaPlaybackState::playing);
        // The event loop has run since the replacement, so an old end wrongly taken up would have
        // been counted by now.
        EXPECT_EQ(harness.log->count("finish"), 0);
    }
}

// The picture of a replaced item is cleared or stays until the new item's first, as the global
// setting says; paused, the new item shows its own first picture either way.
TEST(EnginePlayer, APausedReplacementShowsItsFirstPictureInPlaceOfTheOldOneOrOfNone) {
    const QString next = smallClip(1);
    ASSERT_FALSE(next.isEmpty());
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "cleared" : "kept");
        // The setting belongs to the whole process, not to this player's options.
        TSOptions::global().isClearVideoWhereReplace = clear;
        PlayerHarness harness(clip(3));
        TSMEPlayer& player = *harness.player;
        ASSERT_TRUE(harness.open());
        player.play();
        ASSERT_TRUE(waitUntil([&] { return harness.video()->pixelBuffer() != nullptr; }));
        auto options = std::make_shared<TSOptions>();
        options->hardwareDecode = false;
        player.replace(QUrl::fromLocalFile(next), options);
        // One comparison covers both cases: when clearing, the picture has to be gone; otherwise
        // the old one has to be still there.
        EXPECT_EQ(harness.video()->pixelBuffer() == nullptr, clear);
        player.prepareToPlay();
        EXPECT_TRUE(waitUntil([&] {
            // A kept picture is 64 wide, so a width of 32 can only come from the new clip.
            const std::shared_ptr<PixelBufferProtocol> shown = harness.video()->pixelBuffer();
            return shown && shown->width() == 32;
        }));
        // play() was not called for the new item: its first picture shows without playback having
        // begun.
        EXPECT_NE(player.playbackState(), MediaPlaybackState::playing);
    }
    // Put back to true, so that later tests in the process do not run with the kept picture.
    TSOptions::global().isClearVideoWhereReplace = true;
}

// A replace does not wait for the old item's teardown: the new item opens while the old
// one lives on until the next turn of the event loop, and meanwhile none of the old item's
// pictures reaches the video output, nor its reports the delegate.
TEST(EnginePlayer, AReplacedItemGoesOnTheNextTurnAndNothingOfItIsShownMeanwhile) {
    const QString next = smallClip(2);
    ASSERT_FALSE(next.isEmpty());
    // Before the harness: its output's thread counts into them until it goes.
    std::atomic<bool> replaced{false};
    // Atomic, because the observer raises the counters on the output's thread while the test reads
    // them on its own.
    std::atomic<int> oldShownAfter{0};
    std::atomic<int> newShown{0};
    PlayerHarness harness(clip(3));
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(waitUntil([&] { return harness.video()->pixelBuffer() != nullptr; }));
    harness.video()->setObserver([&](double, const std::shared_ptr<VideoVTBFrame>& frame) {
        // Frames from before the replacement are expected and not counted, nor are frames without
        // a picture.
        if (!replaced || !frame->corePixelBuffer) return;
        // The conditional picks the counter to raise: width 32 is the new clip, any other width
        // the old one.
        ++(frame->corePixelBuffer->width() == 32 ? newShown : oldShownAfter);
    });
    // Becomes null when the item is destroyed, so the test can see the moment without keeping the
    // item alive.
    const QPointer<MEPlayerItem> old(&player.playerItem());
    const int ready = harness.log->count("readyToPlay");
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    player.replace(QUrl::fromLocalFile(next), options);
    replaced = true;
    player.prepareToPlay();
    player.play();
    // Without the event loop: the new item's own threads open it.
    const double until = currentMediaTime() + 10;
    while (!player.isReadyToPlay() && currentMediaTime() < until) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(player.isReadyToPlay());
    EXPECT_TRUE(old) << "the old item is still there";
    ASSERT_TRUE(waitUntil([&] { return !old; })) << "the old item goes at the next turn";
    ASSERT_TRUE(waitUntil([&] { return newShown > 0; }));
    EXPECT_EQ(oldShownAfter, 0);
    // Exactly one more than before, so the new item reported once and the old one added nothing.
    EXPECT_EQ(harness.log->count("readyToPlay"), ready + 1);
    EXPECT_EQ(harness.log->count("finish"), 0);
}

TEST(EnginePlayer, AnInputThatCannotOpenFinishesWithItsErrorAndChangesNoState) {
    PlayerHarness harness(mediaDir().filePath("missing.mkv"));
    TSMEPlayer& player = *harness.player;
    player.play();
    player.prepareToPlay();
    ASSERT_TRUE(waitUntil([&] { return harness.log->count("finish with error") > 0; }));
    EXPECT_EQ(harness.log->count("readyToPlay"), 0);
    // The state play() set stays after the failure. The delegate learns of the error from finish
    // alone.
    EXPECT_EQ(player.playbackState(), MediaPlaybackState::playing);
    EXPECT_EQ(player.loadState(), MediaLoadState::idle);
    EXPECT_FALSE(player.isReadyToPlay());
}

TEST(EnginePlayer, LoadingProgressIsAWholePercentUpTo100) {
    PlayerHarness harness(clip(1));
    TSMEPlayer& player = *harness.player;
    // Needed although nothing is opened, since progress is reported only while playing.
    player.play();
    // Fractions are cut off, so 42.7 becomes 42, and larger values stop at 100. Not-a-number and
    // infinity have no defined conversion to int in C++, so they have to be dealt with before the
    // conversion.
    const std::pair<double, int> cases[] = {
        {250, 100}, {42.7, 42}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 100}};
    for (const auto& [progress, reported] : cases) {
        LoadingState state;
        state.progress = progress;
        // Called directly, as the source would, so that exact progress values can be fed in.
        player.sourceDidChange(state);
        ASSERT_FALSE(harness.log->buffering.empty());
        EXPECT_EQ(harness.log->buffering.back(), reported) << progress;
        EXPECT_EQ(player.bufferingProgress(), reported) << progress;
    }
    // Progress alone, even at 100, does not make the item playable.
    EXPECT_EQ(player.loadState(), MediaLoadState::idle);
}

TEST(EnginePlayer, SeekTargetsAreClampedAndWrapWithLoopPlay) {
    PlayerHarness harness(clip(3));
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(harness.playable());
    ASSERT_EQ(player.duration(), 3);
    struct Case {
        double asked;
        bool loop;
        double target;
    };
    // The clip lasts 3 seconds. Below zero goes to 0, and 3 without looping stays at the end. With
    // looping, a target at or past the end goes to the start: 7 becomes 0, not the remainder 1.
    const Case cases[] = {{-5, false, 0}, {1.5, false, 1.5}, {3, true, 0}, {7, true, 0}, {3, false, 3}};
    for (const Case& seek : cases) {
        SCOPED_TRACE(seek.asked);
        // The player shares these options, so the change applies to the seek that follows.
        harness.options->isLoopPlay = seek.loop;
        auto answer = std::make_shared<std::optional<bool>>();
        player.seek(seek.asked, [answer](bool result) { *answer = result; });
        // State and position are checked right after the call: the time reads as the clamped
        // target before the seek has been answered.
        EXPECT_EQ(player.playbackState(), MediaPlaybackState::seeking);
        EXPECT_EQ(player.currentPlaybackTime(), seek.target);
        ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
        EXPECT_TRUE(**answer);
        // Playback is resumed, so that the next case again seeks from a playing state.
        player.play();
    }
}

TEST(EnginePlayer, AFailedSeekPutsPlaybackBack) {
    // 48000 samples of two channels and 2 bytes are 192,000 bytes a second, about 1.92 million in
    // all. The input's 800,000 bytes a second are thus roughly four times the pace of playback.
    const QString path =
        makeMedia("tone10.wav", toneSource(10) + QStringList{"-ac", "2", "-c:a", "pcm_s16le"});
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Reading stays ahead of playback but far from the end, so that there is more to play.
    input->bytesPerSecond = 800000;
    options->maxBufferDuration = 2;
    options->setPreferredForwardBufferDuration(0.3);
    PlayerHarness harness(path, options);
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 1.0; }));
    // Back to where the input has to move its read position, which it now refuses.
    input->failSeeks = true;
    // Compared with false, not merely checked for not being true: a seek that is never answered
    // fails here as well.
    EXPECT_EQ(harness.seekAndWait(0.2), false);
    input->failSeeks = false;
    // Not left seeking with the outputs paused: playing again, and the next seek plays from its place.
    EXPECT_EQ(player.playbackState(), MediaPlaybackState::playing);
    // Once the input accepts seeks again, the same player has to recover without being reopened.
    EXPECT_EQ(harness.seekAndWait(1.0), true);
    player.play();
    EXPECT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 1.3; })) << "playback stopped";
}

TEST(EnginePlayer, ASeekPendingWhenTheEngineGoesIsAnsweredFalse) {
    PlayerHarness harness(clip(3));
    ASSERT_TRUE(harness.open());
    // Shared, because the answer is due only after the player has been destroyed.
    auto answer = std::make_shared<std::optional<bool>>();
    harness.player->seek(1, [answer](bool result) { *answer = result; });
    // Destroys the player without waiting for the seek. Its callback still has to be called, or a
    // caller waiting for it would wait forever.
    harness.player.reset();
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    EXPECT_FALSE(**answer);
}

TEST(EnginePlayer, AudioOnlyHasNoVideoOutput) {
    PlayerHarness harness(toneClip());
    // Before opening, the player cannot know that the file has no picture, so it still has an
    // output. Opening the file is what removes it.
    ASSERT_TRUE(harness.player->videoOutput());
    ASSERT_TRUE(harness.open());
    EXPECT_EQ(harness.player->videoOutput(), nullptr);
    EXPECT_EQ(harness.player->view(), nullptr);
    EXPECT_EQ(harness.player->contentMode(), ContentMode::center);
    std::optional<std::optional<QImage>> thumbnail;
    harness.player->thumbnailImageAtCurrentTime([&](std::optional<QImage> image) { thumbnail = image; });
    // The callback runs even without a video output, and brings an empty image.
    ASSERT_TRUE(thumbnail);
    EXPECT_FALSE(*thumbnail);
}

TEST(EnginePlayer, AudioAloneEndsAtItsDuration) {
    // The WAVE file ends exactly at 2 seconds. AAC codes blocks of 1024 samples, and 96,000
    // samples make 93.75 blocks, so its decoded end need not fall on the duration by itself.
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"WAVE", toneClip()},
        {"AAC", makeMedia("tone2.m4a", toneSource(2) + QStringList{"-ac", "2", "-c:a", "aac"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        PlayerHarness harness(c.path);
        ASSERT_TRUE(harness.open());
        harness.player->play();
        ASSERT_TRUE(waitUntil([&] { return harness.log->count("finish") > 0; }, 15s));
        EXPECT_NEAR(harness.player->currentPlaybackTime(), harness.player->duration(), 0.03);
        // A clock that ran on after the end, or fell back, would show within this time.
        testing_support::spin(100ms);
        EXPECT_NEAR(harness.player->currentPlaybackTime(), harness.player->duration(), 0.03)
            << "and stays there";
    }
}

// Decoding video on the read thread, a full output queue holds reading: the player plays on from
// there instead of waiting for audio that only that thread could read.
TEST(EnginePlayer, DecodingVideoOnTheReadThreadFramesFollowASeek) {
    auto options = std::make_shared<TSOptions>();
    options->syncDecodeVideo = true;
    PlayerHarness harness(clip(20), options);
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(harness.playable());
    ASSERT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 0.3; }));
    // One target ahead of the position and one behind it, in a clip long enough to play on from
    // both.
    for (const double target : {8.0, 3.0}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(harness.seekAndWait(target), std::optional<bool>(true));
        // As the playback controller does after a seek.
        player.play();
        // A frame later than the target is asked for, past 8.5 seconds for a target of 8, so the
        // single picture at the target is not enough.
        ASSERT_TRUE(waitUntil([&] {
            const auto frame = harness.video()->lastFrame();
            return frame && frame->timebase().seconds(frame->timestamp) > target + 0.5;
        })) << "no frame followed the seek";
        EXPECT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > target + 0.3; }))
            << "and the sound";
    }
}

// Playing, pausing, preparing and shutting down are what users do: logged, but not as warnings.
TEST(EnginePlayer, UserActionsAreLoggedAtInfoLevel) {
    // The space at the end keeps "play " from matching a longer word that begins the same way.
    const char* actions[] = {"prepareToPlay ", "play ", "pause ", "shutdown "};
    // The same actions run once for each level: none of the messages may be counted as a warning,
    // and each has to turn up as info.
    for (const LogLevel level : {LogLevel::warning, LogLevel::info}) {
        SCOPED_TRACE(static_cast<int>(level));
        std::vector<std::unique_ptr<ScopedLogCounter>> counters;
        for (const char* prefix : actions)
            counters.push_back(std::make_unique<ScopedLogCounter>(prefix, level));
        {
            // In a block of its own, so that the player is gone before the counters are read.
            PlayerHarness harness(clip(1));
            ASSERT_TRUE(harness.open());
            harness.player->play();
            harness.player->pause();
            harness.player->shutdown();
        }
        for (size_t i = 0; i < counters.size(); ++i)
            EXPECT_EQ(counters[i]->count() > 0, level == LogLevel::info) << actions[i];
        while (!counters.empty()) counters.pop_back();  // newest first, as each restores the one before
    }
}

TEST(EnginePlayer, EndsOnceWithoutLoopPlayAndStartsOverWithIt) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        PlayerHarness harness(clip(1));
        harness.options->isLoopPlay = loop;
        ASSERT_TRUE(harness.open());
        harness.player->play();
        if (loop) {
            ASSERT_TRUE(waitUntil([&] { return !harness.log->loops.empty(); }));
            // The number is that of the run now beginning: the first pass counts as 1, so the
            // first repeat reports 2.
            EXPECT_EQ(harness.log->loops.front(), 2);
            EXPECT_EQ(harness.player->playbackState(), MediaPlaybackState::playing);
            testing_support::spin(300ms);
            EXPECT_EQ(harness.log->count("finish"), 0);
        } else {
            ASSERT_TRUE(waitUntil([&] { return harness.log->count("finish") > 0; }));
            EXPECT_EQ(harness.player->playbackState(), MediaPlaybackState::finished);
            EXPECT_FALSE(harness.video()->isPlaying());
            // Leaves time for a second finish, which the next check would count.
            testing_support::spin(200ms);
            EXPECT_EQ(harness.log->count("finish"), 1);
            EXPECT_TRUE(harness.log->loops.empty());
        }
    }
}

TEST(EnginePlayer, ShutdownWhilePlayingReportsStoppedThenIdle) {
    PlayerHarness harness(clip(3));
    TSMEPlayer& player = *harness.player;
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(harness.playable());
    ASSERT_TRUE(harness.video()->isPlaying());
    // Opening and playing have already added reports, so the test counts from here.
    const int before = harness.log->count("changeLoadState");
    player.shutdown();
    // One report for the playback state becoming stopped and one for the load state becoming idle,
    // both before shutdown() returns.
    EXPECT_EQ(harness.log->count("changeLoadState"), before + 2);
    EXPECT_EQ(player.playbackState(), MediaPlaybackState::stopped);
    EXPECT_EQ(player.loadState(), MediaLoadState::idle);
    EXPECT_FALSE(player.isReadyToPlay());
    EXPECT_EQ(player.loopCount(), 0);
    EXPECT_EQ(harness.options->prepareTime, 0);
    testing_support::spin(200ms);
    // Being shut down is not an end of the item, so the delegate gets no finish, even later.
    EXPECT_EQ(harness.log->count("finish"), 0);
}

TEST(EnginePlayer, RatesPlayThroughOneTempoFilter) {
    PlayerHarness harness(clip(1));
    TSMEPlayer& player = *harness.player;
    // A filter set by the caller, which changes of speed have to leave in place.
    harness.options->audioFilters.set({"volume=1"});
    // Collects the entries that begin with the tempo filter. A chain written as one entry counts
    // once.
    auto tempoFilters = [&] {
        QStringList tempo;
        for (const QString& filter : harness.options->audioFilters.get())
            if (filter.startsWith("atempo=")) tempo << filter;
        return tempo;
    };
    player.setPlaybackRate(1.5f);
    player.setPlaybackRate(2.0f);
    player.setPlaybackRate(1.5f);
    // After three changes there is still one entry: each new rate takes the place of the one
    // before.
    EXPECT_EQ(tempoFilters(), QStringList{"atempo=1.5"});
    player.setPlaybackRate(0.25f);
    // One tempo filter goes no lower than 0.5, so a quarter is reached by two in a row, 0.5 times
    // 0.5, joined in one entry.
    EXPECT_EQ(tempoFilters(), QStringList{"atempo=0.5,atempo=0.5"});
    player.setPlaybackRate(1.0f);
    // Normal speed needs no filter, so the entry is removed rather than set to 1.
    EXPECT_TRUE(tempoFilters().isEmpty());
    EXPECT_EQ(harness.options->audioFilters.get(), QStringList{"volume=1"});
}

TEST(EnginePlayer, AtAQuarterOfTheSpeedTheAudioClockRunsAQuarterSecondPerSecond) {
    // Its PCM audio has no channel layout, which the tempo filter needs.
    PlayerHarness harness(clip(20));
    TSMEPlayer& player = *harness.player;
    // Set before opening, so that the audio is slowed from its first sample.
    player.setPlaybackRate(0.25f);
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(harness.playable());
    // The measurement starts only once the clock is moving, which leaves the start-up time out.
    ASSERT_TRUE(waitUntil([&] { return player.currentPlaybackTime() > 0.1; }));
    const double start = player.currentPlaybackTime();
    const double host = currentMediaTime();
    testing_support::spin(2000ms);
    // Divided by the time that really passed, since the wait may take longer than asked. In 2
    // seconds the clock should advance by about 0.5.
    const double advance = (player.currentPlaybackTime() - start) / (currentMediaTime() - host);
    EXPECT_NEAR(advance, 0.25, 0.06);
}

// 20 s of black with a white frame and a click at 0.48 s past each second.
QString clickAndFlashClip() {
    // Frames are 0.04 s apart, so the window from 0.47 to 0.49 takes in just the one at 0.48,
    // between those at 0.44 and 0.52. The click starts at the same moment and lasts 3 ms, or 144
    // samples.
    return makeMedia("click-flash.mkv",
                     {"-f", "lavfi", "-i",
                      "color=black:size=64x48:rate=25:duration=20,"
                      "drawbox=w=64:h=48:color=white:t=fill:enable='between(mod(t,1),0.47,0.49)'",
                      "-f", "lavfi", "-i",
                      "aevalsrc='if(between(mod(t,1),0.48,0.483),0.9*sin(2*PI*3000*t),0)':s=48000:d=20",
                      "-ac", "2", "-c:v", "mpeg4", "-g", "25", "-q:v", "2", "-c:a", "pcm_s16le"});
}

// About 20 s: the whole 20-s clip plays at its own pace, so that each of its twenty flashes is
// measured against the click heard with it.
TEST(EnginePlayer, FlashesShowWithin20MillisecondsOfTheAudioClock) {
    const QString path = clickAndFlashClip();
    ASSERT_FALSE(path.isEmpty());
    PlayerHarness harness(path);
    TSMEPlayer& player = *harness.player;
    // The observer adds offsets from the output's side while the test reads them here, so both
    // take this lock.
    std::mutex mutex;
    std::vector<double> offsets;
    ASSERT_TRUE(harness.video());
    harness.video()->setObserver([&](double, const std::shared_ptr<VideoVTBFrame>& frame) {
        const std::shared_ptr<PixelBufferProtocol> picture = frame->corePixelBuffer;
        if (!picture || !picture->data(0)) return;
        // The pixel in the middle of the first plane: for 64x48, row 24 and column 32. The row is
        // multiplied by the line size, which may be larger than the width because of padding.
        const uint8_t middle =
            picture->data(0)[picture->lineSize(0) * (picture->height() / 2) + picture->width() / 2];
        // Black frames end here; only the white ones are measured.
        if (middle < 128) return;
        const double shown = frame->timebase().mediaTime(frame->timestamp).seconds();
        // Read while the frame is being shown, so the difference is positive when the picture is
        // late and negative when it is early.
        const double clock = player.playerItem().renderSource().masterClock().getTime();
        std::lock_guard lock(mutex);
        offsets.push_back(clock - shown);
    });
    ASSERT_TRUE(harness.open());
    player.play();
    ASSERT_TRUE(waitUntil([&] { return harness.log->count("finish") > 0; }, 30s));
    std::lock_guard lock(mutex);
    // Twenty flashes are in the clip; up to two may be missing.
    ASSERT_GE(offsets.size(), 18u) << "a flash a second";
    for (double offset : offsets) EXPECT_LT(std::abs(offset), 0.020) << offset;
}

TEST(EnginePlayer, TheDiskDeviceReceivesTheDecodedSamples) {
    const QString tone = toneClip();
    // The same tone as the device gets it: 32-bit float, interleaved stereo.
    const QString raw = makeMedia("tone2.f32", {"-i", tone, "-f", "f32le", "-ac", "2", "-ar", "48000"});
    ASSERT_FALSE(raw.isEmpty());
    const QString disk = mediaDir().filePath("tone-disk.raw");
    // A file left from before must not be taken for this playback.
    QFile::remove(disk);
    qputenv("SDL_DISKAUDIOFILE", disk.toLocal8Bit());
    {
        PlayerHarness harness(tone);
        // The harness has just pointed the variable at its own file, so it is set again before the
        // device is opened.
        qputenv("SDL_DISKAUDIOFILE", disk.toLocal8Bit());
        ASSERT_TRUE(harness.open());
        harness.player->play();
        ASSERT_TRUE(waitUntil([&] { return harness.log->count("finish") > 0; }, 15s));
    }
    // The SDL audio thread closes the device, and with it the file.
    SdlAudioThread::shared().finishPending();
    // Reads a file as raw floats; bytes that do not fill a last sample are dropped. The check
    // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    auto floats = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        std::vector<float> samples(static_cast<size_t>(bytes.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
        return samples;
    };
    const std::vector<float> expected = floats(raw);
    const std::vector<float> played = floats(disk);
    // Silence comes before playback starts: the tone begins at its first sound.
    const auto firstSound = [](const std::vector<float>& samples) {
        // Gives the index of the first sample that is not zero, or the size when all are. A sine
        // begins at zero, so its own leading zeros are skipped in both files and the two still
        // line up.
        return std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0; }) -
               samples.begin();
    };
    const size_t from = static_cast<size_t>(firstSound(played));
    const size_t origin = static_cast<size_t>(firstSound(expected));
    ASSERT_LT(from, played.size()) << "nothing was played";
    // Only the part both have is compared, since either can be longer after the tone begins.
    const size_t compared = std::min(played.size() - from, expected.size() - origin);
    // Two seconds of stereo are 192,000 samples, so more than 172,800 have to be there. Otherwise
    // a short match would pass.
    EXPECT_GT(compared, expected.size() * 9 / 10) << "most of the tone reached the device";
    // Counted and checked once, so that a mismatch gives one failure and not one for each sample.
    size_t different = 0;
    for (size_t i = 0; i < compared; ++i)
        if (std::abs(played[from + i] - expected[origin + i]) > 1e-6f) ++different;
    EXPECT_EQ(different, 0u);
}

}  // namespace
