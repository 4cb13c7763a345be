#pragma once

#include "desktop/tessel/engine/core/loading_state.h"
#include "desktop/tessel/engine/core/video_adaptation_state.h"
#include "desktop/tessel/engine/item/track_choice.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

struct AVFormatContext;

namespace tessel {

class TSOptions;

// The switch between the video variants of an input that carries several bit rates: after each
// buffering check the options decide from the buffered video whether to move up or down a rate,
// and the demuxer then delivers the other variant from where it reads (no seek). Set up on the
// open thread, stepped on the main thread.
class BitRateAdaptation {
public:
    // Adapts only with two video streams of known rate or more, and when the options allow it.
    void setUp(const AssetTracks& videos, const FFmpegAssetTrack& chosen, double duration,
               const TSOptions& options);
    std::optional<VideoAdaptationState> state() const;

    struct Figures {
        bool isSeeking = false;
        int loadedCount = 0;  // video packets and frames buffered
        double currentPlaybackTime = 0;
    };
    // One step with the buffering verdict; the (old, new) bit rates when the variant was switched.
    std::optional<std::pair<int64_t, int64_t>> step(const LoadingState& loadingState, const Figures& figures,
                                                    TSOptions& options, const AssetTracks& tracks,
                                                    AVFormatContext* input);

    // Enables the audio stream that belongs with `video` in place of the current one.
    static void matchAudio(AVFormatContext* input, const AssetTracks& tracks, const FFmpegAssetTrack& video);

private:
    mutable std::mutex m_mutex;
    std::optional<VideoAdaptationState> m_videoAdaptation;
};

}  // namespace tessel
