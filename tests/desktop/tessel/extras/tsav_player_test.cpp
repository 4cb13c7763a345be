/*
 * Runs a real TSAVPlayer on short clips built from ffmpeg test sources and checks what it tells
 * its delegate and what its getters answer. Most tests take the same path: a clip helper gives a
 * URL, the fixture builds a player wired to a shared EngineLog, preparation starts, and waitUntil
 * polls until the asynchronous result shows. Calls that open a decoder go through a wrapper that
 * mutes the leak checker. The buffered-percent table needs no player at all, and the last test
 * goes through a layer to see one engine replaced by another.
 */
#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/tessel_error_code.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/tsav_player.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/support/test_helpers.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt 6.4's FFmpeg backend leaks its decoder options each time it opens a decoder (inside
// QMediaPlayer::setSource, play and setVideoOutput, which prepareToPlay, play and the background
// switches reach at once on the main thread): not ours to report. Only what this thread
// allocates inside `call` is left out of the leak check.
template <typename Call>
auto ignoringBackendLeaks(Call&& call) {
#if defined(__SANITIZE_ADDRESS__)
    // Scoped, so it stays in force until the return below has evaluated `call()` and the check
    // resumes on leaving. Without the address sanitizer the function is a plain forwarder.
    __lsan::ScopedDisabler disabler;
#endif
    // Returning the call directly lets one helper serve both void calls such as play() and calls
    // with a result such as makeLayer(): a function with a deduced void type may return a void
    // expression.
    return call();
}

using tessel::ContentMode;
using tessel::MediaLoadState;
using tessel::MediaPlaybackState;
using tessel::MediaType;
using tessel::TSAVPlayer;
using testing_support::waitUntil;

// Everything the engine told its delegate.
class EngineLog : public tessel::MediaPlayerDelegate {
public:
    // Counted rather than flagged, so that a test can tell a single report from a repeated one.
    void readyToPlay(tessel::MediaPlayerProtocol&) override { ++ready; }
    void changeLoadState(tessel::MediaPlayerProtocol&) override { ++loadStateChanges; }
    void changeBuffering(tessel::MediaPlayerProtocol&, int progress) override {
        buffering.push_back(progress);
    }
    void playBack(tessel::MediaPlayerProtocol&, int loopCount) override { loopCounts.push_back(loopCount); }
    void finish(tessel::MediaPlayerProtocol&, const tessel::TesselError* error) override {
        // A null error is the normal end and is stored as an empty optional, which keeps ends and
        // failures in one ordered list. Only the code is copied out, so the log does not depend on
        // how long the error object lives.
        finishes.push_back(error ? std::optional<int>(error->code()) : std::nullopt);
    }

    int ready = 0;
    int loadStateChanges = 0;
    std::vector<int> buffering;
    std::vector<int> loopCounts;
    std::vector<std::optional<int>> finishes;  // the error code, none for the end
};

// The length is part of the file name, so clips of different lengths do not share a file: 2 gives
// system-av2.mp4. The 160x120 picture is what the size checks below rely on. An empty path from
// makeMedia becomes an empty URL, which callers must assert on before building a player.
QUrl avClip(double seconds) {
    const QString path =
        makeMedia(QString("system-av%1.mp4").arg(seconds),
                  {"-f", "lavfi", "-i", QString("testsrc=size=160x120:rate=25:duration=%1").arg(seconds),
                   "-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(seconds), "-c:v",
                   "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

// The sine is the only input, so the file has an AAC track and no video stream at all.
QUrl audioOnlyClip() {
    const QString path =
        makeMedia("system-tone.m4a", {"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

// The streams are mapped one by one because ffmpeg, left to choose, puts a single audio stream
// into the output. The map order fixes the track order: 300, 500 and 700 Hz, tagged eng, fra and
// deu.
QUrl threeAudioTracksClip() {
    const QString path = makeMedia("system-three-audio.mkv", {"-f",
                                                              "lavfi",
                                                              "-i",
                                                              "testsrc=size=160x120:rate=25:duration=2",
                                                              "-f",
                                                              "lavfi",
                                                              "-i",
                                                              "sine=frequency=300:duration=2",
                                                              "-f",
                                                              "lavfi",
                                                              "-i",
                                                              "sine=frequency=500:duration=2",
                                                              "-f",
                                                              "lavfi",
                                                              "-i",
                                                              "sine=frequency=700:duration=2",
                                                              "-map",
                                                              "0",
                                                              "-map",
                                                              "1",
                                                              "-map",
                                                              "2",
                                                              "-map",
                                                              "3",
                                                              "-c:v",
                                                              "libx264",
                                                              "-preset",
                                                              "ultrafast",
                                                              "-pix_fmt",
                                                              "yuv420p",
                                                              "-c:a",
                                                              "aac",
                                                              "-metadata:s:a:0",
                                                              "language=eng",
                                                              "-metadata:s:a:1",
                                                              "language=fra",
                                                              "-metadata:s:a:2",
                                                              "language=deu"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

class TSAVPlayerTest : public ::testing::Test {
protected:
    // The loop option is set before construction because the options go in through the
    // constructor, and the delegate is attached before anyone can call prepareToPlay, so no report
    // of the loading is missed. Tests hold the player as a local, so it is destroyed before the
    // fixture and its log.
    std::unique_ptr<TSAVPlayer> makePlayer(const QUrl& url, bool loop = false) {
        auto options = std::make_shared<tessel::TSOptions>();
        options->isLoopPlay = loop;
        auto player = std::make_unique<TSAVPlayer>(url, options);
        player->setDelegate(log);
        return player;
    }
    // Starts loading and returns without waiting for readiness, for tests that look at the player
    // while it still loads or that expect it to fail.
    static void prepare(TSAVPlayer& player) {
        ignoringBackendLeaks([&] { player.prepareToPlay(); });
    }
    // Readiness arrives asynchronously, so the result must be asserted: false means that the wait
    // ran out, and the later checks would then read an unloaded player.
    bool prepareUntilReady(TSAVPlayer& player) {
        prepare(player);
        return waitUntil([&] { return player.isReadyToPlay(); });
    }

    // gtest builds a new fixture object for each test, so counts start at zero and lists start
    // empty.
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
};

TEST_F(TSAVPlayerTest, AnAudioOnlySourceFailsWithUnplayableVideoAndNeverBecomesReady) {
    const QUrl url = audioOnlyClip();
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    prepare(*player);
    ASSERT_TRUE(waitUntil([&] { return !log->finishes.empty(); }));
    // Gives a second report or a late ready callback time to arrive. Checked at once, the
    // comparisons below could pass too early.
    testing_support::spin(std::chrono::milliseconds(200));
    // Comparing the whole list demands exactly one finish as well as the right code.
    EXPECT_EQ(
        log->finishes,
        (std::vector<std::optional<int>>{static_cast<int>(tessel::TesselErrorCode::videoTracksUnplayable)}));
    EXPECT_FALSE(player->isReadyToPlay());
    EXPECT_EQ(log->ready, 0);
}

TEST_F(TSAVPlayerTest, BecomesReadyWithTheSourcesSizeAndDuration) {
    const QUrl url = avClip(2);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    EXPECT_EQ(log->ready, 1);
    EXPECT_EQ(player->naturalSize(), QSizeF(160, 120));
    // The tolerance is needed because encoded audio comes in whole frames, so a clip asked to last
    // 2 s may be slightly off.
    EXPECT_NEAR(player->duration(), 2, 0.1);
    EXPECT_EQ(player->tracks(MediaType::video).size(), 1u);
}

TEST_F(TSAVPlayerTest, OfThreeAudioTracksTheFirstPlaysAndSelectingAnotherSwitches) {
    const QUrl url = threeAudioTracksClip();
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    // Asks the player for its tracks on every call, so the flags after select() are the current
    // ones and not those of a list fetched earlier.
    auto enabled = [&](MediaType type) {
        std::vector<bool> flags;
        for (const auto& track : player->tracks(type)) flags.push_back(track->isEnabled());
        return flags;
    };
    EXPECT_EQ(enabled(MediaType::audio), (std::vector<bool>{true, false, false}));
    const auto audio = player->tracks(MediaType::audio);
    ASSERT_EQ(audio.size(), 3u);
    // The file says fra; the player is expected to answer with the two-letter code.
    EXPECT_EQ(audio[1]->languageCode(), std::optional<std::string>("fr"));
    player->select(audio[2]);
    EXPECT_EQ(enabled(MediaType::audio), (std::vector<bool>{false, false, true}));
    // Selection works within one media type: switching audio must leave the video track enabled.
    EXPECT_EQ(enabled(MediaType::video), (std::vector<bool>{true}));
}

TEST_F(TSAVPlayerTest, PlayWhileLoadingWaitsForPlayableAndAppliesTheStoredRate) {
    const QUrl url = avClip(3);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    player->setPlaybackRate(2);  // while not playing: stored only
    prepare(*player);
    ignoringBackendLeaks([&] { player->play(); });
    // These three checks run straight after play(), before any wait. The player already answers
    // playing, because it reports what was asked for, while its load state and the QMediaPlayer
    // underneath have not got there yet. A wait placed above them would make the last two fail.
    EXPECT_EQ(player->playbackState(), MediaPlaybackState::playing);
    EXPECT_NE(player->loadState(), MediaLoadState::playable);
    EXPECT_NE(player->mediaPlayer().playbackState(), QMediaPlayer::PlayingState);
    ASSERT_TRUE(waitUntil([&] { return player->loadState() == MediaLoadState::playable; }));
    // Nobody calls play() a second time: reaching playable has to start the backend by itself, and
    // with the rate of 2 that was set before loading began.
    EXPECT_EQ(player->mediaPlayer().playbackState(), QMediaPlayer::PlayingState);
    EXPECT_FLOAT_EQ(player->mediaPlayer().playbackRate(), 2);
}

TEST_F(TSAVPlayerTest, ARateSetWhilePausedIsAppliedAtPlay) {
    const QUrl url = avClip(3);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    ASSERT_TRUE(waitUntil([&] { return player->loadState() == MediaLoadState::playable; }));
    // An explicit pause comes first, so that the rate below is set on a player that is surely not
    // playing.
    player->pause();
    player->setPlaybackRate(2);
    // Still the default 1: the setter only remembers the value, and play() hands it to the
    // backend.
    EXPECT_FLOAT_EQ(player->mediaPlayer().playbackRate(), 1);
    ignoringBackendLeaks([&] { player->play(); });
    EXPECT_FLOAT_EQ(player->mediaPlayer().playbackRate(), 2);
}

TEST_F(TSAVPlayerTest, PausingTwiceReportsOnce) {
    const QUrl url = avClip(2);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    // Loading may have raised changes of its own, so the count is taken after readiness and
    // compared relative to it.
    const int before = log->loadStateChanges;
    player->pause();
    player->pause();
    // One more and not two: pausing a player that is already paused is silent.
    EXPECT_EQ(log->loadStateChanges, before + 1);
}

TEST_F(TSAVPlayerTest, SeeksClampNegativeTimesAndReadTheTargetBackWhileInFlight) {
    const QUrl url = avClip(3);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    std::vector<bool> completions;
    player->seek(1.5, [&](bool finished) { completions.push_back(finished); });
    EXPECT_EQ(player->playbackState(), MediaPlaybackState::seeking);
    // Compared exactly, because during the seek the getter returns the requested target. After
    // completion it returns a real position, hence the 0.05 tolerance further down.
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 1.5);
    ASSERT_TRUE(waitUntil([&] { return completions.size() == 1; }));
    EXPECT_NEAR(player->currentPlaybackTime(), 1.5, 0.05);

    // A negative time is not refused: the seek goes to 0 and its completion still gets true.
    player->seek(-5, [&](bool finished) { completions.push_back(finished); });
    ASSERT_TRUE(waitUntil([&] { return completions.size() == 2; }));
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    EXPECT_NEAR(player->currentPlaybackTime(), 0, 0.05);
    EXPECT_EQ(player->playbackState(), MediaPlaybackState::seeking);  // until play or pause
}

TEST_F(TSAVPlayerTest, LoopPlayReportsGrowingCountsAndNeverFinishes) {
    const QUrl url = avClip(1);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url, true);
    ASSERT_TRUE(prepareUntilReady(*player));
    ignoringBackendLeaks([&] { player->play(); });
    // Two whole passes of the clip in real time, after its start-up under the sanitizers.
    ASSERT_TRUE(waitUntil([&] { return log->loopCounts.size() >= 2; }, std::chrono::seconds(15)));
    // The count is that of passes completed, so the first wrap reports 1 and not 0.
    EXPECT_EQ(log->loopCounts[0], 1);
    EXPECT_EQ(log->loopCounts[1], 2);
    // Reaching the end of a looping clip must show up only as playBack, never as finish as well.
    EXPECT_TRUE(log->finishes.empty());
    EXPECT_EQ(player->playbackState(), MediaPlaybackState::playing);
}

TEST_F(TSAVPlayerTest, PlayingToTheEndFinishesOnce) {
    const QUrl url = avClip(1);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    ASSERT_TRUE(prepareUntilReady(*player));
    ignoringBackendLeaks([&] { player->play(); });
    ASSERT_TRUE(waitUntil([&] { return !log->finishes.empty(); }));
    // Time for a wrongly repeated finish to arrive before the list is compared.
    testing_support::spin(std::chrono::milliseconds(200));
    // One entry without a code: a single finish, and not because of an error.
    EXPECT_EQ(log->finishes, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(player->playbackState(), MediaPlaybackState::finished);
}

TEST_F(TSAVPlayerTest, ContentModesMapOntoTheAspectRatioModes) {
    // The mode can be set and read without media, so an empty URL is enough and nothing is
    // prepared.
    auto player = makePlayer(QUrl());
    struct Row {
        ContentMode set;
        ContentMode read;
    };
    // From fill: stretch, fit and fill read back; center shows as fit; redraw changes nothing.
    const Row rows[] = {{ContentMode::scaleToFill, ContentMode::scaleToFill},
                        {ContentMode::scaleAspectFill, ContentMode::scaleAspectFill},
                        {ContentMode::redraw, ContentMode::scaleAspectFill},
                        {ContentMode::center, ContentMode::scaleAspectFit},
                        {ContentMode::scaleAspectFit, ContentMode::scaleAspectFit}};
    // One player serves all rows and the order matters: redraw reads back as scaleAspectFill only
    // because the row before it set that mode. A row inserted between them changes the third
    // expectation.
    for (const Row& row : rows) {
        player->setContentMode(row.set);
        EXPECT_EQ(player->contentMode(), row.read) << static_cast<int>(row.set);
    }
}

TEST_F(TSAVPlayerTest, AThumbnailComesOnlyOnceReadyAndBackgroundDetachesThePicture) {
    const QUrl url = avClip(2);
    ASSERT_FALSE(url.isEmpty());
    auto player = makePlayer(url);
    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // picture. Nothing waits before the check, so the callback has to run inside the call itself,
    // with no picture because the player is not ready.
    std::optional<std::optional<QImage>> before;
    player->thumbnailImageAtCurrentTime([&](std::optional<QImage> image) { before = std::move(image); });
    ASSERT_TRUE(before.has_value());
    EXPECT_FALSE(before->has_value());

    ASSERT_TRUE(prepareUntilReady(*player));
    ignoringBackendLeaks([&] { player->play(); });
    // The picture comes from the frame the widget's sink holds (turning it into an image draws on
    // the backend's GL path, whose leaks are not ours: the frame is enough here).
    ASSERT_TRUE(waitUntil([&] { return player->playerView()->videoSink()->videoFrame().isValid(); }));
    EXPECT_EQ(player->playerView()->videoSink()->videoFrame().size(), QSize(160, 120));
    ignoringBackendLeaks([&] { player->enterBackground(); });
    // In the background the player has no video output. Coming back must attach the player's own
    // view again, which is why the check below compares with view() and not just with null.
    EXPECT_EQ(player->mediaPlayer().videoOutput(), nullptr);
    ignoringBackendLeaks([&] { player->enterForeground(); });
    EXPECT_EQ(player->mediaPlayer().videoOutput(), player->view());
}

TEST(TSAVPlayerBufferingTest, ProgressCountsTheTimeBufferedAheadAgainstTheForwardDuration) {
    // `rangeEnd` is where the buffered range ends, `from` the playback position or the target of a
    // running seek, and `forward` the seconds wanted ahead. No percentage means that there is
    // nothing to report.
    struct Row {
        double rangeEnd;
        double from;
        double forward;
        std::optional<int> percent;
    };
    // The first row is (11.5 - 10) / 3 = 50 percent. The third would be 333 percent and is capped
    // at 100. With `forward` at 0 there is nothing to divide by, so that case has its own answer.
    // A range ending at or before `from` gives no value rather than 0.
    const Row rows[] = {
        {11.5, 10, 3, 50},          // 1.5 s of 3
        {13, 10, 3, 100},           // all of it
        {20, 10, 3, 100},           // more than asked for
        {10.1, 10, 0, 100},         // no forward duration: anything ahead is enough
        {41, 40, 3, 33},            // a seek to 40 in flight in a range from 38 to 41
        {10, 10, 3, std::nullopt},  // nothing ahead
        {9, 10, 3, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TSAVPlayer::bufferedPercent(row.rangeEnd, row.from, row.forward), row.percent)
            << row.rangeEnd << " from " << row.from;
}

// The controller's retry over engine types, with the system player first.
class SystemPlayerRetryTest : public views_testing::PlayerTest {
protected:
    // The base setup runs first, so the choices made here are the last word. TSAVPlayer is
    // registered before its name is put into the global options, since the options refer to a type
    // by its name only.
    void SetUp() override {
        PlayerTest::SetUp();
        TSAVPlayer::registerType();
        tessel::TSOptions::global().firstPlayerType.set("TSAVPlayer");
        tessel::TSOptions::global().secondPlayerType.set(std::string("TSMEPlayer"));
    }
};

TEST_F(SystemPlayerRetryTest, AnAudioOnlySourceFailsOnTheSystemPlayerAndPlaysOnTheDemuxingOne) {
    const QUrl url = views_testing::toneUrl(2);
    ASSERT_FALSE(url.isEmpty());
    auto layer = ignoringBackendLeaks([&] { return makeLayer(url); });
    // Looked at before any wait, to prove that the system player was really tried first. Without
    // this the test would also pass if the layer had started with the second type.
    EXPECT_NE(dynamic_cast<TSAVPlayer*>(&layer->player()), nullptr);
    // The layer is asked for its player on each poll, because the retry puts another object in
    // place; a reference kept from before would still mean the first one.
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<tessel::TSMEPlayer*>(&layer->player()) != nullptr; }));
    // A moving clock shows that the second player plays and was not merely created.
    EXPECT_TRUE(waitUntil([&] { return layer->player().currentPlaybackTime() > 0.2; }));
    // The first player's failure is absorbed by the retry and must not surface as an error state.
    EXPECT_FALSE(log.reached(tessel::TesselState::error));
}

}  // namespace
