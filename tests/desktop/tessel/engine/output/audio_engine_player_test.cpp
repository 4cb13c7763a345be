// The SDL audio output on the "disk" driver: the pull-and-copy of each render cycle (frames used
// whole, in part, not at all, or in another format), the time it reports, and its controls.

#include "desktop/tessel/engine/core/audio_output.h"
#include "desktop/tessel/engine/output/audio_engine_player.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/output/sdl_audio_thread.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

using namespace tessel;

namespace {

constexpr uint32_t kChannels = 2;

AudioFormat stereoFloat(double sampleRate = 48000) {
    AudioFormat format;
    format.sampleRate = sampleRate;
    format.channelCount = kChannels;
    format.isInterleaved = true;
    return format;
}

// A frame whose samples name it: sample i of frame `id` holds id * 1000 + i in both channels.
std::shared_ptr<AudioFrame> numberedFrame(int id, uint32_t samples, int64_t timestamp,
                                          AudioFormat format = stereoFloat()) {
    auto frame = std::make_shared<AudioFrame>(static_cast<int>(samples * format.sampleSize()), format);
    frame->numberOfSamples = samples;
    frame->timestamp = timestamp;
    frame->duration = samples;
    frame->position = id;
    frame->setTimebase({1, 48000});
    auto* data = reinterpret_cast<float*>(frame->data(0));
    for (uint32_t i = 0; i < samples; ++i)
        for (uint32_t c = 0; c < kChannels; ++c) data[i * kChannels + c] = static_cast<float>(id * 1000 + i);
    return frame;
}

class QueueSource : public OutputRenderSourceDelegate {
public:
    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool) override { return nullptr; }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override {
        if (frames.empty()) return nullptr;
        auto frame = frames.front();
        frames.pop_front();
        return frame;
    }
    void setAudio(MediaTime time, int64_t position) override { reports.push_back({time, position}); }
    void setVideo(MediaTime, int64_t) override {}

    std::deque<std::shared_ptr<AudioFrame>> frames;
    std::vector<std::pair<MediaTime, int64_t>> reports;
};

// The first channel of each sample frame of one cycle's buffer.
std::vector<float> leftChannel(const std::vector<float>& buffer) {
    std::vector<float> left;
    for (size_t i = 0; i < buffer.size(); i += kChannels) left.push_back(buffer[i]);
    return left;
}

class AudioEnginePlayerTest : public testing::Test {
protected:
    void SetUp() override {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", mediaDir().filePath("sdl-disk.raw").toLocal8Bit());
        output = std::make_unique<AudioEnginePlayer>();
        output->setRenderSource(&source);
        output->prepare(stereoFloat());
        // The SDL audio thread opens the device.
        SdlAudioThread::shared().finishPending();
    }

    // One cycle of `frames` sample frames into a buffer first filled with noise.
    std::vector<float> cycle(uint32_t frames) {
        std::vector<float> buffer(frames * kChannels, -7.0f);
        output->renderCycle(reinterpret_cast<uint8_t*>(buffer.data()),
                            static_cast<uint32_t>(buffer.size() * sizeof(float)), frames);
        return buffer;
    }

    QueueSource source;
    std::unique_ptr<AudioEnginePlayer> output;
};

TEST_F(AudioEnginePlayerTest, OpensTheDiskDevice) {
    EXPECT_TRUE(output->hasDevice());
    // The device buffer is what it holds before playing it.
    EXPECT_DOUBLE_EQ(output->outputLatency(), 1024.0 / 48000);
}

TEST_F(AudioEnginePlayerTest, ACycleUsesWholeFramesAndKeepsThePartlyUsedOneCurrent) {
    for (int id = 1; id <= 4; ++id) source.frames.push_back(numberedFrame(id, 200, (id - 1) * 200));
    const std::vector<float> first = leftChannel(cycle(512));
    EXPECT_EQ(source.frames.size(), 1u) << "three frames taken: 200, 200 and 112 of the third";
    EXPECT_EQ(first[0], 1000);
    EXPECT_EQ(first[199], 1199);
    EXPECT_EQ(first[200], 2000);
    EXPECT_EQ(first[400], 3000);
    EXPECT_EQ(first[511], 3111);
    // The report names the next sample to copy, less what the device still holds.
    ASSERT_EQ(source.reports.size(), 1u);
    EXPECT_EQ(source.reports[0].second, 3);
    EXPECT_NEAR(source.reports[0].first.seconds(), (400 + 112) / 48000.0 - output->outputLatency(), 1e-6);

    // The third frame goes on at offset 112.
    const std::vector<float> second = leftChannel(cycle(100));
    EXPECT_EQ(second[0], 3112);
    EXPECT_EQ(second[87], 3199);
    EXPECT_EQ(second[88], 4000);
}

TEST_F(AudioEnginePlayerTest, NoFrameGivesSilenceAndTheNextFrameStartsAtItsBeginning) {
    for (float sample : cycle(256)) ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(source.reports.empty());

    // A frame runs out mid-cycle: the rest is silence, and the next frame starts at 0.
    source.frames.push_back(numberedFrame(1, 100, 0));
    const std::vector<float> partial = leftChannel(cycle(256));
    EXPECT_EQ(partial[99], 1099);
    for (size_t i = 100; i < partial.size(); ++i) ASSERT_EQ(partial[i], 0.0f) << i;
    source.frames.push_back(numberedFrame(2, 100, 100));
    EXPECT_EQ(leftChannel(cycle(10))[0], 2000);
}

TEST_F(AudioEnginePlayerTest, AnExactlyUsedFrameIsDroppedOnTheNextCycle) {
    source.frames.push_back(numberedFrame(1, 512, 48000));
    source.frames.push_back(numberedFrame(2, 512, 48512));
    cycle(512);
    EXPECT_EQ(source.frames.size(), 1u) << "the used frame stays current, the next is not taken yet";
    ASSERT_EQ(source.reports.size(), 1u);
    EXPECT_EQ(source.reports[0].second, 1);
    EXPECT_EQ(leftChannel(cycle(4))[0], 2000);
    EXPECT_TRUE(source.frames.empty());
}

TEST_F(AudioEnginePlayerTest, AFrameInAnotherFormatEndsTheCycleInSilenceAndIsPreparedFor) {
    source.frames.push_back(numberedFrame(1, 100, 0));
    source.frames.push_back(numberedFrame(2, 100, 100, stereoFloat(44100)));
    const std::vector<float> changed = leftChannel(cycle(256));
    EXPECT_EQ(changed[99], 1099);
    for (size_t i = 100; i < changed.size(); ++i) ASSERT_EQ(changed[i], 0.0f) << i;
    // The preparation runs on the main thread: here, as soon as the cycle has let go.
    ASSERT_TRUE(output->preparedFormat());
    EXPECT_EQ(output->preparedFormat()->sampleRate, 44100);
    SdlAudioThread::shared().finishPending();
    EXPECT_TRUE(output->hasDevice());
    // The frame stayed current and now plays from its start.
    EXPECT_EQ(leftChannel(cycle(4))[0], 2000);
}

TEST_F(AudioEnginePlayerTest, ADeviceOfAnEarlierPreparationPlaysSilence) {
    output->prepare(stereoFloat(44100));
    source.frames.push_back(numberedFrame(1, 100, 0, stereoFloat(44100)));
    std::vector<float> buffer(16 * kChannels, -7.0f);
    const auto bytes = static_cast<uint32_t>(buffer.size() * sizeof(float));
    // The device opened for 48 kHz, until the audio thread closes it.
    output->renderCycle(reinterpret_cast<uint8_t*>(buffer.data()), bytes, 16, 1);
    for (float sample : buffer) ASSERT_EQ(sample, 0.0f);
    EXPECT_EQ(source.frames.size(), 1u) << "nothing is taken for it";
    output->renderCycle(reinterpret_cast<uint8_t*>(buffer.data()), bytes, 16, 2);
    EXPECT_EQ(leftChannel(buffer)[0], 1000);
}

// What the device holds plays in its latency of host time: at a rate other than 1 that is rate
// times as much media time.
TEST_F(AudioEnginePlayerTest, TimingReportOfACycleEndingInsideAFrame) {
    for (const float rate : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(rate);
        output->setPlaybackRate(rate);
        output->flush();
        source.reports.clear();
        source.frames.push_back(numberedFrame(7, 1024, 48000));
        cycle(512);
        ASSERT_EQ(source.reports.size(), 1u);
        const MediaTime heard = source.reports[0].first;
        EXPECT_NEAR(heard.seconds(), 48512.0 / 48000 - output->outputLatency() * rate, 1e-6);
        EXPECT_EQ(heard.timescale, 48000);
    }
}

TEST_F(AudioEnginePlayerTest, ControlsRateVolumeAndMute) {
    AudioEnginePlayer fresh;
    EXPECT_EQ(fresh.volume(), 1.0f) << "before any preparation";
    const std::pair<float, float> rates[] = {{0, 1.0f / 32}, {100, 32}, {1.5f, 1.5f}, {-3, 1.0f / 32}};
    for (const auto& [asked, kept] : rates) {
        fresh.setPlaybackRate(asked);
        EXPECT_EQ(fresh.playbackRate(), kept) << asked;
    }

    output->setVolume(0.5f);
    source.frames.push_back(numberedFrame(1, 200, 0));
    EXPECT_EQ(leftChannel(cycle(4))[2], 1002 * 0.5f);
    // Muted, the samples are still taken (the clock runs on) but nothing is heard.
    output->setIsMuted(true);
    for (float sample : cycle(4)) ASSERT_EQ(sample, 0.0f);
    output->setIsMuted(false);
    EXPECT_EQ(leftChannel(cycle(1))[0], 1008 * 0.5f);
}

TEST_F(AudioEnginePlayerTest, FlushDropsTheCurrentFrame) {
    source.frames.push_back(numberedFrame(1, 200, 0));
    source.frames.push_back(numberedFrame(2, 200, 200));
    cycle(50);
    output->flush();
    EXPECT_EQ(leftChannel(cycle(1))[0], 2000);
}

TEST(AudioOutputTypes, UnknownNamesAndMissingDevicesStillPlay) {
    EXPECT_TRUE(dynamic_cast<AudioEnginePlayer*>(AudioOutput::make("AudioUnitPlayer").get()));
    EXPECT_TRUE(dynamic_cast<AudioEnginePlayer*>(AudioOutput::make("AudioEnginePlayer").get()));

    // No driver at all: a paced stand-in takes the frames at the real rate.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QueueSource source;
    for (int id = 1; id <= 60; ++id) source.frames.push_back(numberedFrame(id, 480, (id - 1) * 480));
    {
        AudioEnginePlayer output;
        output.setRenderSource(&source);
        output.prepare(stereoFloat());
        SdlAudioThread::shared().finishPending();
        EXPECT_FALSE(output.hasDevice());
        output.play();
        QThread::msleep(300);
        output.pause();
        output.setRenderSource(nullptr);
    }
    qputenv("SDL_AUDIODRIVER", "disk");
    // 0.3 s is 30 frames of 10 ms; scheduling on a loaded machine may shift a few.
    EXPECT_GT(source.reports.size(), 5u);
    EXPECT_LT(60 - source.frames.size(), 50u);
}

// Every device is opened and closed on the SDL audio thread in the order asked for: an output made
// before the last one goes (as a quality switch does) opens its device once the old one is
// closed, and none is left open.
TEST(AudioEngineDevices, TheNextOutputOpensAfterTheGoneOnesDeviceClosedAndNoneIsLeft) {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", mediaDir().filePath("sdl-devices.raw").toLocal8Bit());
    SdlAudioThread& thread = SdlAudioThread::shared();
    thread.finishPending();
    const int before = AudioEnginePlayer::openDevices();
    QueueSource source;
    auto first = std::make_unique<AudioEnginePlayer>();
    first->setRenderSource(&source);
    first->prepare(stereoFloat());
    first->play();
    thread.finishPending();
    ASSERT_TRUE(first->hasDevice());
    EXPECT_EQ(AudioEnginePlayer::openDevices(), before + 1);

    auto second = std::make_unique<AudioEnginePlayer>();
    first->setRenderSource(nullptr);
    first.reset();
    second->setRenderSource(&source);
    second->prepare(stereoFloat());
    second->play();
    // Read on the thread right after the second device's open.
    int openAfterSecond = -1;
    thread.post([&] { openAfterSecond = AudioEnginePlayer::openDevices(); });
    thread.finishPending();
    EXPECT_EQ(openAfterSecond, before + 1) << "the first device was still open";
    EXPECT_TRUE(second->hasDevice());

    second->setRenderSource(nullptr);
    second.reset();
    thread.finishPending();
    EXPECT_EQ(AudioEnginePlayer::openDevices(), before);
}

}  // namespace
