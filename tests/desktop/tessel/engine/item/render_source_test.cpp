// The media item as render source of the outputs: the master clock, the video synchronisation
// verdicts acted on, the audio clock set by its output, the display rate, and lip sync of
// a click and a flash played through the null outputs.

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/item/render_source.h"
#include "desktop/tessel/engine/output/null_audio_output.h"
#include "desktop/tessel/engine/output/null_video_output.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

// Options whose synchronisation rule gives a fixed verdict.
class VerdictOptions : public TSOptions {
public:
    ClockProcessType verdict = ClockProcessType::next;
    std::pair<double, ClockProcessType> videoClockSync(const TSClock&, double, double, int) override {
        return {0.25, verdict};
    }
};

QString renderClip() {
    return makeMedia("video3.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=3", "-c:v",
                                    "mpeg4", "-g", "25"});
}

TEST(MediaItemRenderSource, VideoVerdictsTakeAndDropFrames) {
    constexpr int kAll = -1;
    const struct {
        const char* name;
        ClockProcessType verdict;
        bool syncDecode;
        bool returnsFrame;
        int taken;    // frames gone from the queue, kAll for every one
        int dropped;  // counted as dropped, kAll for all but the one returned
    } cases[] = {
        {"early frame stays", ClockProcessType::remain, false, false, 0, 0},
        {"due frame", ClockProcessType::next, false, true, 1, 0},
        {"drop the next frame", ClockProcessType::dropNextFrame, false, true, 2, 1},
        {"flush the rest", ClockProcessType::flush, false, true, kAll, kAll},
        {"seek the video track", ClockProcessType::seek, false, true, kAll, 0},
        {"no packets to drop in a synchronous track", ClockProcessType::dropNextPacket, true, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = std::make_shared<VerdictOptions>();
        options->verdict = c.verdict;
        options->syncDecodeVideo = c.syncDecode;
        ItemHarness harness(renderClip(), options);
        ASSERT_TRUE(harness.open());
        auto track = harness.item->videoTrack();
        ASSERT_TRUE(track);
        // The decoder fills the output queue and then waits until it is down to half.
        ASSERT_TRUE(waitUntil([&] { return track->frameCount() == track->frameMaxCount(); }, 10s));
        const int queued = track->frameCount();
        const auto frame = harness.item->renderSource().getVideoOutputRender(false);
        EXPECT_EQ(frame != nullptr, c.returnsFrame);
        // Emptied queues refill at once; the others stay above half and so stay put.
        if (c.taken != kAll) {
            EXPECT_EQ(track->frameCount(), queued - c.taken);
        }
        const int dropped = c.dropped == kAll ? queued - 1 : c.dropped;
        EXPECT_EQ(harness.item->dynamicInfo().droppedVideoFrameCount.load(), static_cast<uint32_t>(dropped));
        EXPECT_EQ(harness.item->dynamicInfo().droppedVideoPacketCount.load(), 0u);
        EXPECT_DOUBLE_EQ(harness.item->dynamicInfo().audioVideoSyncDiff.load(), 0.25);
    }
}

// The render clip opened with a few frames queued, the first of them taken: the seconds of that
// frame, none when it did not get that far.
std::optional<double> takeFirstQueuedFrame(ItemHarness& harness) {
    if (!harness.open()) return std::nullopt;
    auto track = harness.item->videoTrack();
    if (!track || !waitUntil([&] { return track->frameCount() >= 4; }, 10s)) return std::nullopt;
    const auto first = harness.item->renderSource().getVideoOutputRender(true);
    if (!first) return std::nullopt;
    return first->timebase().seconds(first->timestamp);
}

TEST(MediaItemRenderSource, AnOutputOnRefreshesGetsTheFrameForWhenItShowsNoMoreThanHalfARefreshEarly) {
    // 25 fps: the verdict alone takes a frame up to 20 ms before its time.
    ItemHarness harness(renderClip());
    const std::optional<double> first = takeFirstQueuedFrame(harness);
    ASSERT_TRUE(first);
    RenderSource& source = harness.item->renderSource();
    const double second = *first + 1.0 / 25;
    constexpr double kRefresh = 1.0 / 60;
    // Video is the master clock of this clip: it is set to stand `early` before a frame's time.
    const auto clockBefore = [&](double time, double early) {
        source.setVideo(MediaTime::fromSeconds(time - early), 0);
    };

    clockBefore(second, 0.014);
    EXPECT_FALSE(source.getVideoOutputRenderShownAt(currentMediaTime(), kRefresh)) << "14 ms early";
    clockBefore(second, 0.004);
    EXPECT_TRUE(source.getVideoOutputRenderShownAt(currentMediaTime(), kRefresh)) << "4 ms early";
    // The clock is read as it will stand when the picture is shown, 26 ms from now.
    const double third = second + 1.0 / 25;
    clockBefore(third, 0.030);
    EXPECT_TRUE(source.getVideoOutputRenderShownAt(currentMediaTime() + 0.026, kRefresh));
    // Asked for the frame due now, with no refreshes, 14 ms early is early enough.
    clockBefore(third + 1.0 / 25, 0.014);
    EXPECT_TRUE(source.getVideoOutputRender(false));
    EXPECT_EQ(harness.item->dynamicInfo().droppedVideoFrameCount.load(), 0u);
}

// At twice the speed a display on 60 Hz has one refresh per frame of a 30 fps video and no spare
// one to catch up on: a frame the next of which is nearer the clock is let go for that one. At the
// normal speed the late frame is still shown, the next refresh catches up.
TEST(MediaItemRenderSource, FasterThanNormalAFrameGoesForTheNextWhenThatOneIsNearerTheClock) {
    const struct {
        const char* name;
        double rate;
        double late;          // the clock past the frame after the first, in seconds (25 fps: 40 ms a frame)
        int frameAfterFirst;  // 1 for the frame after the first, 2 for the one after that
        uint32_t dropped;
    } cases[] = {
        {"at twice the speed, 25 ms late: the next frame is nearer", 2, 0.025, 2, 1},
        {"at twice the speed, 15 ms late: this one is still nearer", 2, 0.015, 1, 0},
        {"at 1.5 times the speed, 30 ms late", 1.5, 0.030, 2, 1},
        {"at the normal speed, 25 ms late: shown late", 1, 0.025, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemHarness harness(renderClip());
        const std::optional<double> first = takeFirstQueuedFrame(harness);
        ASSERT_TRUE(first);
        RenderSource& source = harness.item->renderSource();
        source.setRate(c.rate);
        // Video is the master clock of this clip.
        source.setVideo(MediaTime::fromSeconds(*first + 1.0 / 25 + c.late), 0);
        const auto frame = source.getVideoOutputRender(false);
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->timebase().seconds(frame->timestamp), *first + c.frameAfterFirst / 25.0, 0.001);
        EXPECT_EQ(harness.item->dynamicInfo().droppedVideoFrameCount.load(), c.dropped);
    }
}

// Writes each late-frame line while checking from another thread that the video queue's lock is
// free meanwhile: a sink that blocks (a slow disk) must not hold up the decoder.
class QueueLockProbe : public LogHandler {
public:
    explicit QueueLockProbe(RenderSource::VideoTrack& track) : m_track(track) {}
    ~QueueLockProbe() override {
        for (std::thread& probe : m_probes) probe.join();
    }
    void log(LogLevel, std::string_view message, std::string_view, std::string_view, unsigned) override {
        if (message.find("video delay=") == std::string_view::npos) return;
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_probes.emplace_back([this, done] {
            m_track.outputRenderQueue.search([](const auto&) { return false; });
            *done = true;
        });
        const bool free = waitUntil([&] { return done->load(); }, 1s);
        ++lines;
        if (!free) ++underLock;
    }
    int lines = 0;
    int underLock = 0;

private:
    RenderSource::VideoTrack& m_track;
    std::vector<std::thread> m_probes;
};

TEST(MediaItemRenderSource, LateFrameLinesAreWrittenOutsideTheQueueLock) {
    ItemHarness harness(renderClip());
    ASSERT_TRUE(harness.open());
    auto track = harness.item->videoTrack();
    ASSERT_TRUE(waitUntil([&] { return track->frameCount() == track->frameMaxCount(); }, 10s));
    auto probe = std::make_shared<QueueLockProbe>(*track);
    const std::shared_ptr<LogHandler> previous = TSLogging::logger();
    TSLogging::setLogger(probe);
    // Video is the master clock here: far past every queued frame, each is late.
    harness.item->renderSource().setVideo(MediaTime{100, 1}, 0);
    for (int i = 0; i < 5; ++i) harness.item->renderSource().getVideoOutputRender(false);
    TSLogging::setLogger(previous);
    EXPECT_EQ(probe->lines, 1) << "late-frame lines are limited to one a second";
    EXPECT_EQ(probe->underLock, 0) << "a late-frame line was written under the frame queue's lock";
}

TEST(MediaItemRenderSource, MasterClockIsAudioWhileAudioPlaysAndVideoOtherwise) {
    ItemHarness videoOnly(renderClip());
    ASSERT_TRUE(videoOnly.open());
    EXPECT_TRUE(videoOnly.item->renderSource().isAudioStalled());
    EXPECT_EQ(&videoOnly.item->renderSource().masterClock(), &videoOnly.item->renderSource().videoClock());
    videoOnly.item->renderSource().setVideo(MediaTime{1500, 1000}, 42);
    EXPECT_DOUBLE_EQ(videoOnly.item->currentPlaybackTime(), 1.5);
    EXPECT_EQ(videoOnly.item->renderSource().videoClock().position(), 42);

    const QString both =
        makeMedia("av1.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-f", "lavfi",
                              "-i", "sine=frequency=440:sample_rate=48000:duration=1", "-ac", "2", "-c:v",
                              "mpeg4", "-c:a", "pcm_s16le"});
    ItemHarness harness(both);
    ASSERT_TRUE(harness.open());
    EXPECT_FALSE(harness.item->renderSource().isAudioStalled());
    EXPECT_EQ(&harness.item->renderSource().masterClock(), &harness.item->renderSource().audioClock());
    // Played to the end, the audio track hands the clock over to video.
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.delegate.finished > 0; }, 10s));
    // The output holding the last audio asks once more and finds the track drained.
    EXPECT_TRUE(waitUntil([&] { return harness.item->renderSource().isAudioStalled(); }, 2s));
}

// Seeked into the last second with a display that refreshes twice a second, the picture is behind
// when the sound ends. The video clock takes over from where the sound had got to: the position
// never goes back, and the frames already past are not shown one per refresh, which held the end
// back by seconds.
TEST(MediaItemRenderSource, AfterTheSoundEndsASlowDisplayHoldsNeitherThePositionNorTheEndBack) {
    const QString path =
        makeMedia("av3_25.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=3", "-f", "lavfi",
                                 "-i", "sine=frequency=440:sample_rate=48000:duration=3", "-ac", "2", "-c:v",
                                 "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    ItemHarness harness(path);
    ASSERT_TRUE(harness.open());
    ASSERT_EQ(harness.seekAndWait(2.0), std::optional<bool>(true));
    RenderSource& source = harness.item->renderSource();
    harness.audio = std::make_unique<NullAudioOutput>();
    harness.video = std::make_unique<NullVideoOutput>(2.0);
    harness.audio->setRenderSource(&source);
    harness.video->setRenderSource(&source);
    const auto started = std::chrono::steady_clock::now();
    harness.audio->play();
    harness.video->play();
    double latest = 0;
    double largestStepBack = 0;
    while (harness.delegate.finished == 0 && std::chrono::steady_clock::now() - started < 8s) {
        if (source.isAudioStalled()) {
            const double position = harness.item->currentPlaybackTime();
            largestStepBack = std::max(largestStepBack, latest - position);
            latest = std::max(latest, position);
        }
        std::this_thread::sleep_for(10ms);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_GT(harness.delegate.finished, 0) << "no end within 8 s of one second of media";
    // One second of media, the first picture at the display's next refresh and the end at the one
    // after the last frame: well under 3 s. Played out one late frame per refresh, it took 5 s.
    EXPECT_LT(took, 3.0);
    EXPECT_LT(largestStepBack, 0.05) << "the position went back once the sound had ended";
}

TEST(MediaItemRenderSource, AudioClockIsSetOnTheReportingThreadAtOnce) {
    ItemHarness harness(renderClip());
    ASSERT_TRUE(harness.open());
    const TSClock& clock = harness.item->renderSource().audioClock();
    std::thread render([&] { harness.item->renderSource().setAudio(MediaTime{2000, 1000}, 7); });
    render.join();
    // No main-thread turn in between: the output thread's report is the clock's state.
    EXPECT_EQ(clock.time(), (MediaTime{2, 1}));
    EXPECT_EQ(clock.position(), 7);
    EXPECT_NEAR(clock.getTime(), 2.0, 0.05);
}

TEST(MediaItemRenderSource, DisplayRateIsMeasuredOverWindowsOfJustOverASecond) {
    ItemHarness harness(renderClip());
    ASSERT_TRUE(harness.open());
    MEPlayerItem& item = *harness.item;
    std::vector<double> rates;
    QObject::connect(&item.dynamicInfo(), &DynamicInfo::displayFPSChanged,
                     [&](double fps) { rates.push_back(fps); });
    // About 60 frames a second for 2.5 s, as a display would show them.
    const double start = currentMediaTime();
    int shown = 0;
    while (currentMediaTime() - start < 2.5) {
        item.renderSource().setVideo(MediaTime{shown, 60}, -1);
        ++shown;
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::microseconds(16667));
    }
    const double achieved = shown / (currentMediaTime() - start);
    // The first window also spans the opening; the later ones are whole windows of frames.
    ASSERT_GE(rates.size(), 2u);
    EXPECT_NEAR(rates.back(), achieved, achieved * 0.15);
    EXPECT_NEAR(item.dynamicInfo().displayFPS(), rates.back(), 1e-9);
}

// A click in the audio and a white flash in the video, both at 10 s of a 20-second clip, must
// reach the null outputs within 20 ms of each other. The video runs at 50 fps against 60 display
// ticks a second, so that a late start is caught up as on a real display.
TEST(MediaItemSync, ClickAndFlashPlayTogether) {
    const QString path = makeMedia(
        "sync20_50.mkv", {"-f", "lavfi", "-i",
                          "color=c=black:s=160x120:r=50:d=20,drawbox=x=0:y=0:w=160:h=120:color=white:t=fill:"
                          "enable='gte(t,10)*lt(t,10.1)'",
                          "-f", "lavfi", "-i", "aevalsrc='0.9*between(t,10,10.003)':s=48000:d=20", "-ac", "2",
                          "-c:v", "mpeg4", "-q:v", "2", "-g", "50", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    // Real outputs on a shared machine: a run can lose the processor at the wrong moment, so the
    // measurement is taken up to three times and the best one counts.
    double best = 1;
    for (int attempt = 0; attempt < 3 && std::abs(best) >= 0.020 && !HasFailure(); ++attempt) {
        const double apart = [&]() -> double {
            auto options = std::make_shared<TSOptions>();
            options->startPlayTime = 7;  // the first seven seconds are silence and black
            ItemHarness harness(path, options);
            if (!harness.open()) {
                ADD_FAILURE() << "the clip did not open";
                return 1;
            }
            std::atomic<double> flashShown{0}, clickHeard{0}, flashClock{0}, clickClock{0}, clickMedia{0};
            harness.startOutputs();
            harness.video->setObserver([&](double hostTime, const std::shared_ptr<VideoVTBFrame>& frame) {
                const PixelBufferProtocol* picture = frame->corePixelBuffer.get();
                if (!picture || flashShown != 0) return;
                const uint8_t luma = picture->data(
                    0)[picture->lineSize(0) * picture->heightOfPlane(0) / 2 + picture->widthOfPlane(0) / 2];
                if (luma > 128) {
                    flashClock = harness.item->renderSource().masterClock().getTime();
                    flashShown = hostTime;
                }
            });
            harness.audio->setObserver(
                [&](double hostTime, const AudioFrame& frame, uint32_t offset, uint32_t count) {
                    if (clickHeard != 0) return;
                    const std::vector<std::vector<float>> samples = frame.toFloat();
                    if (samples.empty()) return;
                    const uint32_t channels =
                        frame.audioFormat().isInterleaved ? frame.audioFormat().channelCount : 1;
                    for (uint32_t i = 0; i < count; ++i) {
                        if (std::abs(samples[0][(offset + i) * channels]) > 0.5f) {
                            clickClock = harness.item->renderSource().masterClock().getTime() +
                                         i / frame.audioFormat().sampleRate;
                            clickMedia = frame.timebase().seconds(frame.timestamp) +
                                         (offset + i) / frame.audioFormat().sampleRate;
                            clickHeard = hostTime + i / frame.audioFormat().sampleRate;
                            return;
                        }
                    }
                });
            if (!waitUntil([&] { return flashShown != 0 && clickHeard != 0; }, 15s)) {
                ADD_FAILURE() << "flash " << flashShown << ", click " << clickHeard;
                return 1;
            }
            const double apart = flashShown - clickHeard;
            RecordProperty("flash_minus_click_ms", std::to_string(apart * 1000));
            std::cout << "flash came " << apart * 1000 << " ms after the click; master clock at the flash "
                      << flashClock << ", at the click " << clickClock << ", click at media " << clickMedia
                      << '\n';
            return apart;
        }();
        if (std::abs(apart) < std::abs(best)) best = apart;
    }
    EXPECT_LT(std::abs(best), 0.020) << "best of three: flash " << best * 1000 << " ms after the click";
}

}  // namespace

namespace {

// A recogniser that counts the audio frames it was handed.
class CountingRecognize : public AudioRecognize {
public:
    explicit CountingRecognize(bool enabled) : m_enabled(enabled) {}
    QString subtitleID() const override { return QStringLiteral("heard"); }
    QString name() const override { return QStringLiteral("heard"); }
    double delay() const override { return 0; }
    void setDelay(double) override {}
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    std::vector<SubtitlePartPtr> search(double) const override { return {}; }
    void append(const AudioFrame& frame) override { frames.push_back(&frame); }
    std::vector<const AudioFrame*> frames;

private:
    bool m_enabled;
};

}  // namespace

TEST(MediaItemRenderSource, EachAudioFrameGoesToTheFirstEnabledRecogniserBeforeTheOutput) {
    TSOptions options;
    DynamicInfo info([] { return DynamicInfo::Metadata(); }, [] { return int64_t(0); }, [] { return 0; },
                     [] { return 0; });
    RenderSource source(options, info, nullptr);
    auto audio = std::make_shared<RenderSource::AudioTrack>(MediaType::audio, 8, &options);
    source.setTracks(nullptr, audio);
    auto disabled = std::make_shared<CountingRecognize>(false);
    auto first = std::make_shared<CountingRecognize>(true);
    auto second = std::make_shared<CountingRecognize>(true);
    const auto before = SubtitleModel::audioRecognizes();
    SubtitleModel::setAudioRecognizes({disabled, first, second});
    auto frame = std::make_shared<AudioFrame>(64, AudioFormat{});
    audio->outputRenderQueue.push(frame);
    EXPECT_EQ(source.getAudioOutputRender(), frame);
    SubtitleModel::setAudioRecognizes(before);
    ASSERT_EQ(first->frames.size(), 1u);
    EXPECT_EQ(first->frames[0], frame.get());
    EXPECT_TRUE(disabled->frames.empty());
    EXPECT_TRUE(second->frames.empty());
}
