// The media item on files made at test time: opening each kind of input and failing clearly on
// bad ones, seeking (coalesced requests, failures, the request windows), buffering control, loop
// play and shutdown at every stage.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/tracks/async_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

extern "C" {
#include <libavcodec/codec_par.h>
}

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

QStringList videoSource(double seconds, int rate = 25) {
    return {"-f", "lavfi", "-i",
            QStringLiteral("testsrc=size=64x48:rate=%1:duration=%2").arg(rate).arg(seconds)};
}
QStringList audioSource(double seconds) {
    return {"-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
}

// 20 s of video and audio with a key frame every second.
QString longClip() {
    return makeMedia("av20.mkv",
                     videoSource(20) + audioSource(20) +
                         QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
}
QString videoClip() {
    return makeMedia("video3.mkv", videoSource(3) + QStringList{"-c:v", "mpeg4", "-g", "25"});
}
QString waveFile() {
    return makeMedia("tone10.wav", audioSource(10) + QStringList{"-ac", "2", "-c:a", "pcm_s16le"});
}

bool reachesState(MEPlayerItem& item, MESourceState state, std::chrono::milliseconds timeout = 10s) {
    return waitUntil([&] { return item.state() == state; }, timeout);
}

// --- opening ----------------------------------------------------------------------------------

struct InputCase {
    const char* name;
    std::function<QString()> make;
    bool hasVideo;
    bool hasAudio;
    double duration;
};

TEST(MediaItemOpen, EachKindOfInputOpensWithItsTracksAndPlays) {
    const InputCase cases[] = {
        {"audio only",
         [] {
             return makeMedia("audio2_7.mka",
                              audioSource(2.7) + QStringList{"-ac", "2", "-c:a", "pcm_s16le"});
         },
         false, true, 2.0},
        {"video only", videoClip, true, false, 3.0},
        {"video and audio", longClip, true, true, 20.0},
    };
    for (const InputCase& input : cases) {
        SCOPED_TRACE(input.name);
        const QString path = input.make();
        ASSERT_FALSE(path.isEmpty());
        ItemHarness harness(path);
        ASSERT_TRUE(harness.open());
        MEPlayerItem& item = *harness.item;
        EXPECT_EQ(item.videoTrack() != nullptr, input.hasVideo);
        EXPECT_EQ(item.audioTrack() != nullptr, input.hasAudio);
        // The video clock leads exactly when there is no audio.
        EXPECT_EQ(item.renderSource().isAudioStalled(), !input.hasAudio);
        EXPECT_EQ(item.naturalSize(), input.hasVideo ? QSizeF(64, 48) : QSizeF());
        // Whole seconds; the size follows from the bit rate.
        EXPECT_EQ(item.duration(), input.duration);
        EXPECT_GT(item.fileSize(), 0);

        harness.startOutputs();
        ASSERT_TRUE(waitUntil([&] { return item.currentPlaybackTime() > 0.3; }, 10s))
            << "the master clock never ran";
        const TSClock& running =
            input.hasAudio ? item.renderSource().audioClock() : item.renderSource().videoClock();
        EXPECT_GT(running.time().seconds(), 0.2);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

TEST(MediaItemOpen, SubtitleOnlyInputFailsWithAnError) {
    const QString srt = mediaDir().filePath("alone.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nAgain\n");
    file.close();
    const QString path = makeMedia("alone.mkv", {"-i", srt, "-c:s", "srt"});
    ASSERT_FALSE(path.isEmpty());
    ItemHarness harness(path);
    EXPECT_FALSE(harness.open());
    EXPECT_EQ(harness.item->state(), MESourceState::failed);
    EXPECT_EQ(harness.delegate.failed, 1);
    std::lock_guard lock(harness.delegate.mutex);
    ASSERT_TRUE(harness.delegate.failure.has_value()) << "a failure without an error reads as a normal end";
    EXPECT_FALSE(harness.delegate.failure->localizedDescription().empty());
    // The subtitle stream is still described.
    ASSERT_EQ(harness.item->assetTracks().size(), 1u);
    EXPECT_EQ(harness.item->assetTracks()[0]->mediaType(), MediaType::subtitle);
}

TEST(MediaItemOpen, BadInputsFailWithAClearError) {
    const QString truncated = mediaDir().filePath("truncated.mp4");
    {
        const QString whole = makeMedia("whole.mp4", videoSource(2) + QStringList{"-c:v", "mpeg4"});
        ASSERT_FALSE(whole.isEmpty());
        QFile::remove(truncated);
        ASSERT_TRUE(QFile::copy(whole, truncated));
        QFile file(truncated);
        ASSERT_TRUE(file.resize(file.size() / 2));  // the index at the end is gone
    }
    const QString text = mediaDir().filePath("notes.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("These are lecture notes, not a video.\n");
    }
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing file", mediaDir().filePath("nowhere.mkv")},
        {"truncated file", truncated},
        {"not media", text},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.name);
        ItemHarness harness(input.path);
        EXPECT_FALSE(harness.open());
        EXPECT_EQ(harness.item->state(), MESourceState::failed);
        EXPECT_EQ(harness.delegate.failed, 1);
        EXPECT_EQ(harness.delegate.opened, 0);
        const std::optional<TesselError> error = harness.item->error();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), static_cast<int>(TesselErrorCode::formatOpenInput));
        ASSERT_TRUE(error->underlyingError().has_value());
        EXPECT_LT(error->underlyingError()->code, 0);
        EXPECT_FALSE(error->underlyingError()->message.empty());
        // A failed item answers seeks and shuts down like any other.
        EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));
    }
}

// An input over loopback HTTP: the URL layer's lines reach the options, which take the
// connection timings from them.
TEST(MediaItemOpen, NetworkInputReportsItsConnectionToTheOptions) {
    const QString path = waveFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sandbox::SandboxServer server;
    server.addRoute("GET", "/tone.wav",
                    sandbox::SandboxResponse::text(file.readAll().toStdString(), "audio/wav"));
    server.start();
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    RecordingDelegate delegate;
    MEPlayerItem item(QUrl(QString::fromStdString(server.baseUrl() + "tone.wav")), options);
    item.setDelegate(&delegate);
    item.prepareToPlay();
    ASSERT_TRUE(waitUntil([&] { return delegate.opened > 0 || delegate.failed > 0; }, 10s));
    ASSERT_EQ(delegate.opened, 1);
    EXPECT_GT(options->tcpStartTime.load(), 0);
    EXPECT_GE(options->tcpConnectedTime.load(), options->tcpStartTime.load());
    EXPECT_GE(options->openTime.load(), options->tcpConnectedTime.load());
    item.shutdown();
}

// --- seeking ----------------------------------------------------------------------------------

TEST(MediaItemSeek, RequestWindowsKeepTheDemuxerOnTheRightSide) {
    const struct {
        const char* name;
        double start, seekTime, clock;
        bool byBytes;
        int64_t bitRate, position;
        SeekRequest expected;
    } cases[] = {
        {"forward in time", 0, 95.6, 10.2, false, 0, 0, {95000000, 10000002, kMax, 1}},
        {"back by five seconds", 0, 5.0, 10.2, false, 0, 0, {5000000, kMin, 9999998, 1}},
        {"input starting late", 2.0, 3.0, 4.0, false, 0, 0, {5000000, 4000002, kMax, 1}},
        {"back in bytes", 0, 7.0, 10.2, true, 800000, 500000, {200000, kMin, 499998, 1 | 2}},
        {"forward in bytes without a context", 0, 12.5, 10.2, true, -1, 1000, {361000, 1002, kMax, 1 | 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seekRequest(c.start, c.seekTime, c.clock, 1, c.byBytes, c.bitRate, c.position), c.expected);
    }
}

TEST(MediaItemSeek, QuickSeeksRunOnceAndEveryCompletionIsAnswered) {
    const QString path = waveFile();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Well past opening, so that the read loop is inside FFmpeg when it is held.
    input->holdReadsAfter(400000);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(input->waitUntilHeld(10000));
    ScopedLogCounter executions("seek to ");
    std::vector<std::optional<bool>> answers(3);
    const double targets[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i)
        harness.item->seek(targets[i], [&answers, i](bool result) { answers[i] = result; });
    EXPECT_EQ(harness.item->state(), MESourceState::seeking);
    EXPECT_EQ(harness.item->currentPlaybackTime(), 6.0);
    input->release();
    ASSERT_TRUE(waitUntil([&] { return answers[0] && answers[1] && answers[2]; }, 10s));
    EXPECT_EQ(answers[0], std::optional<bool>(false));
    EXPECT_EQ(answers[1], std::optional<bool>(false));
    EXPECT_EQ(answers[2], std::optional<bool>(true));
    EXPECT_EQ(executions.count(), 1);
    EXPECT_NE(harness.item->state(), MESourceState::seeking);
    EXPECT_NEAR(harness.item->renderSource().audioClock().time().seconds(), 6.0, 1e-6);
    // Playback goes on from the new place.
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 6.2; }, 10s));
}

TEST(MediaItemSeek, FailedSeekAnswersFalseAndPlaybackGoesOn) {
    const QString path = waveFile();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Reading stays ahead of playback but far from the end, so that there is more to play.
    input->bytesPerSecond = 800000;
    options->maxBufferDuration = 2;
    options->setPreferredForwardBufferDuration(0.3);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }, 10s));
    ScopedLogCounter retries("seek to 0.2 failed. seekFlags remove BACKWARD");
    // Back to where the input has to move its read position, which it now refuses.
    input->failSeeks = true;
    EXPECT_EQ(harness.seekAndWait(0.2), std::optional<bool>(false));
    EXPECT_EQ(retries.count(), 1);
    // The backward flag stays off for later seeks.
    EXPECT_EQ(harness.options->seekFlags & 1, 0);
    input->failSeeks = false;
    // Not left seeking: FFmpeg may have read on to the end looking for the place, but the item
    // takes the next seek and plays from there.
    const MESourceState state = harness.item->state();
    EXPECT_NE(state, MESourceState::seeking);
    EXPECT_NE(state, MESourceState::failed);
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(true));
    EXPECT_EQ(retries.count(), 1);
    ASSERT_TRUE(
        waitUntil([&] { return harness.item->renderSource().audioClock().time().seconds() > 1.3; }, 10s));
    EXPECT_LT(harness.item->renderSource().audioClock().time().seconds(), 5.0);
}

TEST(MediaItemSeek, SeeksLandInTimeAndInBytesAndWakeAPausedLoop) {
    const struct {
        const char* name;
        QString path;
        bool byBytes;
    } cases[] = {
        {"time-seeking container", longClip(), false},
        {"byte-seeking transport stream",
         makeMedia("av10.ts", videoSource(10) + audioSource(10) +
                                  QStringList{"-c:v", "mpeg2video", "-g", "25", "-c:a", "mp2"}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        // Read at a network's pace, so that reading pauses long before the end.
        auto options = std::make_shared<CustomInputOptions>();
        auto input = std::make_shared<GatedFileInput>(c.path);
        input->bytesPerSecond = 1000000;
        options->input = input;
        options->maxBufferDuration = 2;
        options->setPreferredForwardBufferDuration(0.5);
        ItemHarness harness(c.path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_EQ(harness.item->seekByBytes(), c.byBytes);
        ASSERT_TRUE(reachesState(*harness.item, MESourceState::paused)) << "reading never paused";
        EXPECT_EQ(harness.seekAndWait(6.0, 3000), std::optional<bool>(true));
        // The first frames after the seek are near the target, not from the start.
        harness.startOutputs();
        ASSERT_TRUE(waitUntil([&] { return harness.video->lastFrame() != nullptr; }, 10s));
        const auto frame = harness.video->lastFrame();
        const double shown =
            frame->timebase().seconds(frame->timestamp) - harness.item->startTime().seconds();
        EXPECT_GT(shown, 4.0);
        EXPECT_LT(shown, 8.0);
    }
}

TEST(MediaItemSeek, RequestsOutsideReadingAreAnsweredFalse) {
    ItemHarness harness(videoClip());
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));  // idle
    ASSERT_TRUE(harness.open());
    harness.item->shutdown();
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));  // closed
}

// Seeks the item to `target` and answers when, from the input's start, its first video frame after
// the seek shows; none when the seek or the frame failed.
std::optional<double> firstFrameAfterSeek(ItemHarness& harness, double target) {
    auto track = harness.item->videoTrack();
    if (!track || harness.seekAndWait(target) != std::optional<bool>(true)) return std::nullopt;
    if (!waitUntil([&] { return track->frameCount() > 0; }, 10s)) return std::nullopt;
    const auto first = track->getOutputRender();
    if (!first) return std::nullopt;
    return first->timebase().seconds(first->timestamp) - harness.item->startTime().seconds();
}

TEST(MediaItemSeek, EverySeekLandsOnItsKeyFrameWithFullQueuesAndEitherDecodeThread) {
    // Nothing plays, so the output queues are full and a decoder on the read thread waits for
    // room when the seek comes; the first frame after each seek is the key frame at the target.
    for (const bool onReadThread : {true, false}) {
        SCOPED_TRACE(onReadThread ? "decoding on the read thread" : "decoding on its own thread");
        auto options = std::make_shared<TSOptions>();
        options->syncDecodeVideo = onReadThread;
        options->isAccurateSeek = false;
        ItemHarness harness(longClip(), options);
        ASSERT_TRUE(harness.open());
        auto track = harness.item->videoTrack();
        for (const double target : {12.0, 3.0, 17.0, 8.0, 15.0, 1.0}) {
            SCOPED_TRACE(target);
            // Full, less the frame taken after the last seek: the decoder waits for room.
            ASSERT_TRUE(waitUntil([&] { return track->frameCount() >= track->frameMaxCount() - 1; }, 10s));
            const std::optional<double> shown = firstFrameAfterSeek(harness, target);
            ASSERT_TRUE(shown);
            // Key frames every second: the one at or before the target.
            EXPECT_GE(*shown, target - 1.0);
            EXPECT_LE(*shown, target + 0.05);
        }
    }
}

// An accurate seek shows the frame at the target, measured from the input's start: where the
// timestamps begin late (a stream's transport segments begin at 1.4 s), no frame from that much
// before the target is kept.
TEST(MediaItemSeek, AnAccurateSeekShowsTheTargetFrameAlsoWhereTheInputStartsLate) {
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"Matroska, from 0", longClip()},
        {"Matroska, from 1.4 s",
         makeMedia("av20-late.mkv", videoSource(20) + audioSource(20) +
                                        QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a",
                                                    "pcm_s16le", "-output_ts_offset", "1.4"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        auto options = std::make_shared<TSOptions>();
        options->isAccurateSeek = true;
        ItemHarness harness(c.path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_FALSE(harness.item->seekByBytes());
        for (const double target : {12.5, 3.2, 17.0}) {
            SCOPED_TRACE(target);
            const std::optional<double> shown = firstFrameAfterSeek(harness, target);
            ASSERT_TRUE(shown);
            // 25 frames a second: the first kept frame is the one showing at the target.
            EXPECT_GE(*shown, target - 0.045);
            EXPECT_LE(*shown, target + 0.005);
        }
    }
}

TEST(MediaItemSeek, AStartPositionIsATimeAlsoWhereSeeksGoByBytes) {
    const struct {
        const char* name;
        QString file;
        bool byBytes;
    } cases[] = {
        {"Matroska", longClip(), false},
        {"MPEG-TS",
         makeMedia("av20.ts", videoSource(20) + audioSource(20) +
                                  QStringList{"-c:v", "mpeg2video", "-g", "25", "-c:a", "mp2"}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = 12;
        ItemHarness harness(c.file, options);
        ASSERT_TRUE(harness.open());
        EXPECT_EQ(harness.item->seekByBytes(), c.byBytes);
        auto track = harness.item->videoTrack();
        ASSERT_TRUE(waitUntil([&] { return track->frameCount() > 0; }, 10s));
        const auto first = track->getOutputRender();
        ASSERT_TRUE(first);
        const double shown =
            first->timebase().seconds(first->timestamp) - harness.item->startTime().seconds();
        // A transport stream has no index: its time seek lands near the target, the picture at the
        // next key frame.
        EXPECT_GT(shown, 10.9);
        EXPECT_LT(shown, c.byBytes ? 13.5 : 12.1);
    }
}

TEST(MediaItemSeek, TimesThatAreNotNumbersAreRefused) {
    ItemHarness harness(videoClip());
    ASSERT_TRUE(harness.open());
    for (const double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(harness.seekAndWait(time), std::optional<bool>(false));
        EXPECT_NE(harness.item->state(), MESourceState::seeking);
        EXPECT_TRUE(std::isfinite(harness.item->currentPlaybackTime()));
    }
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(true));
}

// --- reading ----------------------------------------------------------------------------------

TEST(MediaItemRead, ReadErrorsAreRetriedAndReportedWhenTheyKeepFailing) {
    const struct {
        const char* name;
        int failingReads;
        bool fails;
    } cases[] = {{"a passing failure", 3, false}, {"a source that keeps failing", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = waveFile();
        auto options = std::make_shared<CustomInputOptions>();
        auto input = std::make_shared<GatedFileInput>(path);
        options->input = input;
        // Well past opening, so that the failures meet the read loop.
        input->holdReadsAfter(400000);
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        ASSERT_TRUE(input->waitUntilHeld(10000));
        input->failReads = c.failingReads;
        input->release();
        ASSERT_TRUE(waitUntil(
            [&] {
                const MESourceState state = harness.item->state();
                return state == MESourceState::failed || state == MESourceState::finished;
            },
            20s));
        // A failing source is not the end of the input: the rest is read after a passing failure.
        EXPECT_EQ(harness.item->state(), c.fails ? MESourceState::failed : MESourceState::finished);
        if (c.fails) waitUntil([&] { return harness.delegate.failed > 0; }, 2s);
        EXPECT_EQ(harness.delegate.failed.load(), c.fails ? 1 : 0);
        if (c.fails) {
            std::lock_guard lock(harness.delegate.mutex);
            ASSERT_TRUE(harness.delegate.failure);
            EXPECT_EQ(harness.delegate.failure->code(), static_cast<int>(TesselErrorCode::readFrame));
        } else {
            EXPECT_GT(harness.item->audioTrack()->frameCount(), 0);
        }
    }
}

TEST(MediaItemRead, TracksAndLiveFiguresOutliveTheInput) {
    const QString path =
        makeMedia("titled.mkv", videoSource(2) + QStringList{"-c:v", "mpeg4", "-metadata", "title=Lesson"});
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    EXPECT_EQ(harness.item->dynamicInfo().metadata()["title"], "Lesson");
    EXPECT_GT(harness.item->dynamicInfo().bytesRead(), 0);
    const auto tracks = harness.item->assetTracks();
    ASSERT_FALSE(tracks.empty());
    EXPECT_TRUE(tracks.front()->isEnabled());
    harness.item->shutdown();
    ASSERT_TRUE(waitUntil([&] { return input->closed.load(); }, 10s));
    // The streams went with the input: the tracks answer without them.
    for (const auto& track : tracks) {
        track->setIsEnabled(true);
        EXPECT_TRUE(track->isEnabled());
        track->setIsEnabled(false);
    }
    EXPECT_TRUE(harness.item->dynamicInfo().metadata().empty());
    EXPECT_EQ(harness.item->dynamicInfo().bytesRead(), 0);
}

TEST(MediaItemRead, NormalEventsAreNotWarnings) {
    const QString path = makeMedia(
        "h264av4g.mkv", videoSource(4) + audioSource(4) +
                            QStringList{"-ac", "2", "-c:v", "libx264", "-g", "25", "-c:a", "pcm_s16le"});
    std::vector<std::unique_ptr<ScopedLogCounter>> counters;
    const char* normal[] = {"seek to ",
                            "start PlayTime",
                            "Tessel_MEPlayerItem: close",
                            "sei ",
                            "[audio] FFmepg AVChannelLayout",
                            "[audio] out channelLayout"};
    for (const char* prefix : normal)
        counters.push_back(std::make_unique<ScopedLogCounter>(prefix, LogLevel::warning));
    {
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = 1;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        ASSERT_TRUE(waitUntil([&] { return harness.item->state() != MESourceState::opened; }, 10s));
        EXPECT_EQ(harness.seekAndWait(2.0), std::optional<bool>(true));
    }
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->count(), 0) << normal[i];
    while (!counters.empty()) counters.pop_back();  // newest first, as each restores the one before
}

// --- buffering --------------------------------------------------------------------------------

TEST(MediaItemBuffering, ReadingStopsAboveTheMaximumAndStartsBelowHalf) {
    using Action = BufferingCheck::Action;
    const struct {
        double loaded;
        bool playable;
        double maximum;
        Action expected;
    } cases[] = {
        {31, true, 30, Action::pause},
        {30, true, 30, Action::keep},
        {20, true, 30, Action::keep},
        {15, true, 30, Action::keep},
        {14, true, 30, Action::resume},
        {31, false, 30, Action::pause},
        {20, false, 30, Action::resume},
        // A cap below the forward buffer (3 s) still lets an unplayable state read on to it.
        {2.5, false, 2, Action::resume},
        {3.5, false, 2, Action::pause},
        {2.5, true, 2, Action::pause},
    };
    for (const auto& c : cases) {
        LoadingState state;
        state.loadedTime = c.loaded;
        state.isPlayable = c.playable;
        EXPECT_EQ(BufferingCheck::action(state, c.maximum, 3), c.expected)
            << c.loaded << " s, playable " << c.playable << ", cap " << c.maximum;
    }
}

// Options whose video stream names no codec, as one this build cannot decode would.
class UndecodableVideoOptions : public CustomInputOptions {
public:
    void process(MediaPlayerTrack& track) override {
        if (track.mediaType() != MediaType::video) return;
        const AVCodecParameters* parameters = static_cast<FFmpegAssetTrack&>(track).codecpar();
        const_cast<AVCodecParameters*>(parameters)->codec_id = AV_CODEC_ID_NONE;
    }
};

TEST(MediaItemBuffering, AVideoDecoderThatCannotOpenNeitherFillsMemoryNorLeavesTheItemLoading) {
    // With video and audio the audio plays alone, its queues within the cap; with video alone
    // the item fails with the decoder's error.
    const struct {
        const char* name;
        std::function<QString()> make;
        bool plays;
    } cases[] = {{"video and audio", longClip, true}, {"video only", videoClip, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        auto options = std::make_shared<UndecodableVideoOptions>();
        options->maxBufferDuration = 2;
        options->setPreferredForwardBufferDuration(0.5);
        // Read at a network's pace, so that the buffering check sees the queues grow.
        auto input = std::make_shared<GatedFileInput>(path);
        input->bytesPerSecond = 1000000;
        options->input = input;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        double peak = 0;
        const bool settled = waitUntil(
            [&] {
                if (auto audio = harness.item->audioTrack()) peak = std::max(peak, audio->loadedTime());
                if (auto video = harness.item->videoTrack()) peak = std::max(peak, video->loadedTime());
                return harness.item->state() == MESourceState::paused ||
                       harness.item->state() == MESourceState::failed;
            },
            10s);
        ASSERT_TRUE(settled) << "still reading: the queues take in the whole input";
        if (!c.plays) {
            // What was queued for the failed track is let go.
            EXPECT_TRUE(waitUntil([&] { return harness.item->videoTrack()->packetCount() == 0; }, 2s));
            EXPECT_EQ(harness.item->state(), MESourceState::failed);
            EXPECT_TRUE(waitUntil([&] { return harness.delegate.failed > 0; }, 2s));
            EXPECT_EQ(harness.delegate.failed.load(), 1);
            std::lock_guard lock(harness.delegate.mutex);
            ASSERT_TRUE(harness.delegate.failure);
            EXPECT_EQ(harness.delegate.failure->code(),
                      static_cast<int>(TesselErrorCode::codecContextFindDecoder));
            continue;
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                std::lock_guard lock(harness.delegate.mutex);
                return !harness.delegate.loadingStates.empty() &&
                       harness.delegate.loadingStates.back().isPlayable;
            },
            10s))
            << "left loading";
        EXPECT_LT(peak, 3.0) << "seconds queued of 20";
        harness.startOutputs();
        EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }, 10s));
        EXPECT_EQ(harness.item->renderSource().masterClock().time(),
                  harness.item->renderSource().audioClock().time());
    }
}

TEST(MediaItemBuffering, PausedReadingResumesOncePlaybackHasDrainedHalf) {
    // A local file reads in an instant: read it at about five times the playing rate instead, so
    // that each 0.05 s check sees the buffer grow by a fraction of a second.
    const QString path = longClip();
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    input->bytesPerSecond = 1000000;
    options->input = input;
    options->maxBufferDuration = 3;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    // The state each buffering check left behind, paired with what that check measured.
    struct Check {
        double loaded;
        bool playable;
        MESourceState state;
    };
    std::vector<Check> checks;
    harness.delegate.onLoadingState = [&](const LoadingState& state) {
        checks.push_back({state.loadedTime, state.isPlayable, harness.item->state()});
    };
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(reachesState(*harness.item, MESourceState::paused));
    const int queued = harness.item->videoTrack()->packetCount() + harness.item->videoTrack()->frameCount();
    waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(harness.item->videoTrack()->packetCount() + harness.item->videoTrack()->frameCount(), queued)
        << "a paused loop still reads";
    harness.startOutputs();
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::count_if(checks.begin(), checks.end(),
                                 [](const Check& c) { return c.state == MESourceState::reading; }) > 2 &&
                   checks.back().state == MESourceState::paused;
        },
        15s))
        << "reading did not resume and pause again";
    harness.delegate.onLoadingState = nullptr;
    for (size_t i = 1; i + 1 < checks.size(); ++i) {
        const Check& check = checks[i];
        const MESourceState after = checks[i + 1].state;
        if (check.state == MESourceState::reading && after == MESourceState::paused) {
            EXPECT_GT(check.loaded, 3.0);
        }
        if (check.state == MESourceState::paused && after == MESourceState::reading && check.playable) {
            EXPECT_LT(check.loaded, 1.5);
        }
    }
}

TEST(MediaItemBuffering, PausedPlayerSleepsUntilPlayResumes) {
    const QString path = longClip();
    auto options = std::make_shared<TSOptions>();
    options->maxBufferDuration = 3;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.3; }, 10s));
    harness.audio->pause();
    harness.video->pause();
    // Reading stops: paused above the maximum, or finished when the file was read to its end.
    ASSERT_TRUE(waitUntil(
        [&] {
            const MESourceState state = harness.item->state();
            return state == MESourceState::paused || state == MESourceState::finished;
        },
        10s))
        << static_cast<int>(harness.item->state());
    auto reports = [&] {
        std::lock_guard lock(harness.delegate.mutex);
        return harness.delegate.loadingStates.size();
    };
    // One check finds nothing taken and stops the timer; then nothing ticks.
    waitUntil([] { return false; }, 300ms);
    const size_t asleep = reports();
    const double pausedAt = harness.item->currentPlaybackTime();
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(reports(), asleep) << "the buffering check still ticks while nothing plays";
    EXPECT_EQ(harness.item->currentPlaybackTime(), pausedAt);
    // Playing takes frames again, which wakes the check: it reports, and reading resumes once
    // half the buffer has been played, so playback goes on past what was buffered.
    harness.audio->play();
    harness.video->play();
    EXPECT_TRUE(waitUntil([&] { return reports() > asleep + 3; }, 5s));
    EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > pausedAt + 4; }, 10s));
}

// --- loop play --------------------------------------------------------------------------------

// Each pass plays from the start, ends once, and reading stays within the buffer cap while the
// next pass is held apart from the one playing out, whether the tracks decode on the read thread or
// on their own.
TEST(MediaItemLoop, EachPassPlaysFromTheStartEndsOnceAndReadsWithinTheCap) {
    constexpr double kClipSeconds = 3;
    const QString path =
        makeMedia("av3.mkv", videoSource(kClipSeconds) + audioSource(kClipSeconds) +
                                 QStringList{"-ac", "2", "-c:v", "mpeg4", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    const double bytesPerSecond = static_cast<double>(QFile(path).size()) / kClipSeconds;
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "decoding on the read thread" : "decoding on the tracks' threads");
        auto options = std::make_shared<CustomInputOptions>();
        // Read at four times the playing rate: a local file would be read whole before any check.
        auto input = std::make_shared<GatedFileInput>(path);
        input->bytesPerSecond = static_cast<int64_t>(4 * bytesPerSecond);
        options->input = input;
        options->isLoopPlay = true;
        options->syncDecodeVideo = sync;
        options->syncDecodeAudio = sync;
        options->maxBufferDuration = 1;
        options->setPreferredForwardBufferDuration(0.2);
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        harness.startOutputs();
        int restarts = 0;
        double last = 0;
        double mostAhead = 0;
        const bool looped = waitUntil(
            [&] {
                const double now = harness.item->renderSource().audioClock().time().seconds();
                if (now < last - 0.5) ++restarts;
                last = now;
                // How far reading has gone past what has been played, in seconds of the file.
                const double played = restarts * kClipSeconds + now;
                const double read =
                    static_cast<double>(harness.item->dynamicInfo().bytesRead()) / bytesPerSecond;
                mostAhead = std::max(mostAhead, read - played);
                return restarts >= 2;
            },
            20s);
        const int finished = harness.delegate.finished;
        ASSERT_TRUE(looped) << "the clock went back to the start " << restarts << " times";
        EXPECT_GE(finished, restarts);
        EXPECT_LE(finished, restarts + 1) << "a pass ended more than once";
        // The cap (1 s) plus the frame queues and a read block; a next pass read whole is 3 s more.
        EXPECT_LT(mostAhead, 2.5) << "reading ran past the buffer cap into the next pass";
        EXPECT_NE(harness.item->state(), MESourceState::finished);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

// --- transport streams -------------------------------------------------------------------------

// Interlaced MPEG-2 with B-frames in a transport stream, an input that seeks by bytes, decodes
// without the decoder concealing one error: from the start, from a start position and after a seek.
TEST(MediaItemTransportStream, InterlacedMpeg2DecodesWithoutConcealment) {
    const QString path =
        makeMedia("interlaced.ts",
                  QStringList{"-f",     "lavfi",       "-i",   "testsrc=size=720x576:rate=25:duration=3",
                              "-f",     "lavfi",       "-i",   "sine=duration=3",
                              "-c:v",   "mpeg2video",  "-b:v", "6M",
                              "-bf",    "2",           "-g",   "12",
                              "-flags", "+ildct+ilme", "-top", "1",
                              "-c:a",   "mp2",         "-f",   "mpegts"});
    ASSERT_FALSE(path.isEmpty());
    const struct {
        const char* name;
        double startPlayTime;
        std::optional<double> seek;
    } cases[] = {{"from the start", 0, std::nullopt},
                 {"from a start position", 1.3, std::nullopt},
                 {"after a seek", 0, 1.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCounter concealed("concealing", LogLevel::debug);
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = c.startPlayTime;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_TRUE(harness.item->seekByBytes());
        harness.startOutputs();
        if (c.seek) {
            ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.3; }, 10s));
            EXPECT_EQ(harness.seekAndWait(*c.seek), std::optional<bool>(true));
        }
        ASSERT_TRUE(waitUntil([&] { return harness.delegate.finished > 0; }, 20s));
        EXPECT_EQ(concealed.count(), 0);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

// --- shutdown ---------------------------------------------------------------------------------

TEST(MediaItemShutdown, AtEveryStageEndsEverythingAndAnswersPendingSeeks) {
    const struct {
        const char* name;
        QString path;
        std::function<void(ItemHarness&)> reach;
    } cases[] = {
        {"never opened", videoClip(), [](ItemHarness&) {}},
        {"opening", longClip(), [](ItemHarness& h) { h.item->prepareToPlay(); }},
        {"failed", mediaDir().filePath("absent.mkv"), [](ItemHarness& h) { h.open(); }},
        {"reading", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
         }},
        {"paused", longClip(),
         [](ItemHarness& h) {
             // Read at a network's pace: a local file would be read to its end before any check.
             auto input = std::make_shared<GatedFileInput>(longClip());
             input->bytesPerSecond = 1000000;
             static_cast<CustomInputOptions&>(*h.options).input = input;
             h.options->maxBufferDuration = 1;
             h.options->setPreferredForwardBufferDuration(0.2);
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::paused));
         }},
        {"seeking", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
             h.item->seek(12, nullptr);
         }},
        {"finished", videoClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::finished));
         }},
        {"playing", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             h.startOutputs();
             ASSERT_TRUE(waitUntil([&] { return h.item->currentPlaybackTime() > 0.2; }));
         }},
        {"synchronous tracks", longClip(),
         [](ItemHarness& h) {
             h.options->syncDecodeVideo = true;
             h.options->syncDecodeAudio = true;
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemHarness harness(c.path, std::make_shared<CustomInputOptions>());
        c.reach(harness);
        int answered = 0;
        harness.item->seek(3, [&answered](bool) { ++answered; });
        harness.item->shutdown();
        harness.item->shutdown();  // a second call does nothing
        EXPECT_EQ(harness.item->state(), MESourceState::closed);
        EXPECT_TRUE(waitUntil([&] { return answered == 1; }, 5s)) << "the pending seek was not answered";
        harness.stopOutputs();
        harness.item.reset();  // joins the item's threads
        testing_support::spin(20ms);
        EXPECT_EQ(answered, 1);
    }
}

TEST(MediaItemShutdown, ClosesACustomInputAfterTheReadLoopHasEnded) {
    const QString path = waveFile();
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.item.reset();
    EXPECT_TRUE(input->closed);
    EXPECT_EQ(input.use_count(), 2) << "the item still holds the custom input";
}

}  // namespace
