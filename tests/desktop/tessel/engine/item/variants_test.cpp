// The switch between the video variants of an input carrying several bit rates, on a file made at
// test time with three video streams of rising rate.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/item/bit_rate_adaptation.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

// Noise keeps the encoder at the rates asked for: about 800k, 1.6M and 3.2M bit/s.
QString variantsFile() {
    return makeMedia(
        "variants.mp4",
        {"-f",     "lavfi", "-i",     "testsrc=size=320x240:rate=25:duration=12,noise=alls=60:allf=t",
         "-f",     "lavfi", "-i",     "sine=frequency=440:sample_rate=48000:duration=12",
         "-map",   "0",     "-map",   "0",
         "-map",   "0",     "-map",   "1",
         "-c:v",   "mpeg4", "-g",     "25",
         "-b:v:0", "800k",  "-b:v:1", "1600k",
         "-b:v:2", "3200k", "-c:a",   "aac"});
}

// Starts on the middle variant and moves up from it once playable: the pipeline is under test
// here, the decision itself is the options' own.
class MiddleVariantOptions : public CustomInputOptions {
public:
    std::optional<int> wantedVideo(const std::vector<std::shared_ptr<MediaPlayerTrack>>& tracks) override {
        return tracks.size() == 3 ? std::optional<int>(1) : std::nullopt;
    }
    std::optional<std::pair<int64_t, int64_t>> adaptable(
        const std::optional<VideoAdaptationState>& state) override {
        const auto& rates = state->bitRates();
        if (!state->isPlayable || state->bitRateStates.back().bitRate != rates[1]) return std::nullopt;
        return std::pair{rates[1], rates[2]};
    }
};

// Always wants the next rate up from the one in use.
class UpwardOptions : public TSOptions {
public:
    std::optional<std::pair<int64_t, int64_t>> adaptable(
        const std::optional<VideoAdaptationState>& state) override {
        const auto& rates = state->bitRates();
        return std::pair{rates[1], rates[2]};
    }
};

std::vector<std::shared_ptr<FFmpegAssetTrack>> videosOf(const MEPlayerItem& item) {
    std::vector<std::shared_ptr<FFmpegAssetTrack>> videos;
    for (const auto& track : item.assetTracks())
        if (track->mediaType() == MediaType::video) videos.push_back(track);
    return videos;
}

TEST(BitRateAdaptation, SwitchesTheVariantAfterABufferingCheck) {
    const QString path = variantsFile();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<MiddleVariantOptions>();
    // Read as a network would, a few times faster than played, so that the end stays ahead.
    auto input = std::make_shared<GatedFileInput>(path);
    input->bytesPerSecond = 3000000;
    options->input = input;
    options->maxBufferDuration = 2;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    const std::optional<VideoAdaptationState> state = harness.item->videoAdaptation();
    ASSERT_TRUE(state);
    const std::vector<int64_t> rates = state->bitRates();
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
    EXPECT_GT(rates[0], 600000);
    EXPECT_LT(rates[2], 4000000);
    ASSERT_EQ(state->bitRateStates.size(), 1u);
    EXPECT_EQ(state->bitRateStates[0].bitRate, rates[1]);

    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(harness.delegate.mutex);
        return !harness.delegate.bitRateChanges.empty();
    }));
    const auto videos = videosOf(*harness.item);
    ASSERT_EQ(videos.size(), 3u);
    EXPECT_FALSE(videos[1]->isEnabled());
    EXPECT_TRUE(videos[2]->isEnabled());
    // At the top there is nowhere further up: one switch, one report, and playback goes on.
    const double at = harness.item->currentPlaybackTime();
    EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > at + 1.0; }));
    std::lock_guard lock(harness.delegate.mutex);
    ASSERT_EQ(harness.delegate.bitRateChanges.size(), 1u);
    EXPECT_EQ(harness.delegate.bitRateChanges[0], std::make_pair(rates[1], rates[2]));
    EXPECT_EQ(harness.item->videoAdaptation()->bitRateStates.size(), 2u);
}

TEST(BitRateAdaptation, StaysWhileSeekingJustAfterASeekAndAtTheEnd) {
    const QString path = variantsFile();
    ASSERT_FALSE(path.isEmpty());
    auto itemOptions = std::make_shared<MiddleVariantOptions>();
    ItemHarness harness(path, itemOptions);
    ASSERT_TRUE(harness.open());
    const auto videos = videosOf(*harness.item);
    ASSERT_EQ(videos.size(), 3u);
    UpwardOptions options;
    struct Case {
        const char* name;
        LoadingState loading;
        BitRateAdaptation::Figures figures;
        bool videoDisable;
        bool switches;
    };
    LoadingState afterSeek, atEnd;
    afterSeek.isSeek = true;
    atEnd.isEndOfFile = true;
    const Case cases[] = {
        {"seeking", {}, {true, 0, 0}, false, false},
        {"just after a seek", afterSeek, {}, false, false},
        {"at the end", atEnd, {}, false, false},
        {"without video", {}, {}, true, false},
        {"reading", {}, {}, false, true},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        BitRateAdaptation adaptation;
        adaptation.setUp(videos, *videos[1], 12, options);
        options.videoDisable = step.videoDisable;
        const auto change =
            adaptation.step(step.loading, step.figures, options, harness.item->assetTracks(), nullptr);
        EXPECT_EQ(change.has_value(), step.switches);
        EXPECT_EQ(adaptation.state()->bitRateStates.size(), step.switches ? 2u : 1u);
    }
    // A single variant, or adaptation turned off, adapts nothing.
    BitRateAdaptation single;
    single.setUp({videos[0]}, *videos[0], 6, options);
    EXPECT_FALSE(single.state());
    options.videoAdaptable = false;
    BitRateAdaptation off;
    off.setUp(videos, *videos[1], 6, options);
    EXPECT_FALSE(off.state());
}

}  // namespace
