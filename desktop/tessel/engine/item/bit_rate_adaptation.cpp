/*
 * Holds the input's known video bit rates and the history of switches behind a mutex, and turns
 * the options' decision into enabled flags on the asset tracks. Set-up fills that state or leaves
 * it empty, in which case a step changes nothing. A step refreshes the figures, lets the options
 * judge a copy, flips the tracks, brings the audio along and records the new rate.
 */
#include "desktop/tessel/engine/item/bit_rate_adaptation.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace tessel {

void BitRateAdaptation::setUp(const AssetTracks& videos, const FFmpegAssetTrack& chosen, double duration,
                              const TSOptions& options) {
    std::vector<int64_t> rates;
    for (const auto& video : videos)
        if (video->bitRate() > 0) rates.push_back(video->bitRate());
    std::lock_guard lock(m_mutex);
    // Cleared before the test below, so an input that does not qualify keeps no state from an
    // earlier set-up.
    m_videoAdaptation.reset();
    // Streams are counted, not distinct rates: two at 800000 pass this test.
    if (rates.size() < 2 || !options.videoAdaptable) return;
    std::sort(rates.begin(), rates.end());
    VideoAdaptationState state(std::move(rates), duration);
    state.fps = chosen.nominalFrameRate();
    // The history starts with the variant already playing, so its last entry is the current rate.
    state.bitRateStates.push_back({chosen.bitRate(), currentMediaTime()});
    m_videoAdaptation = std::move(state);
}

std::optional<VideoAdaptationState> BitRateAdaptation::state() const {
    std::lock_guard lock(m_mutex);
    return m_videoAdaptation;
}

std::optional<std::pair<int64_t, int64_t>> BitRateAdaptation::step(const LoadingState& loadingState,
                                                                   const Figures& figures, TSOptions& options,
                                                                   const AssetTracks& tracks,
                                                                   AVFormatContext* input) {
    if (options.videoDisable || loadingState.isEndOfFile || loadingState.isSeek || figures.isSeeking)
        return std::nullopt;
    std::optional<VideoAdaptationState> state;
    {
        std::lock_guard lock(m_mutex);
        if (!m_videoAdaptation) return std::nullopt;
        m_videoAdaptation->loadedCount = figures.loadedCount;
        m_videoAdaptation->currentPlaybackTime = figures.currentPlaybackTime;
        m_videoAdaptation->isPlayable = loadingState.isPlayable;
        // Copied so that the options decide without the mutex held.
        state = m_videoAdaptation;
    }
    const std::optional<std::pair<int64_t, int64_t>> change = options.adaptable(state);
    if (!change || change->first == change->second) return std::nullopt;
    // With several video tracks of one rate, the first in list order is taken.
    auto withRate = [&](int64_t rate) {
        const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const auto& track) {
            return track->mediaType() == MediaType::video && track->bitRate() == rate;
        });
        return found == tracks.end() ? nullptr : *found;
    };
    const std::shared_ptr<FFmpegAssetTrack> next = withRate(change->second);
    // Looked up before any flag changes: a rate without a track leaves the current variant
    // enabled.
    if (!next) return std::nullopt;
    if (const std::shared_ptr<FFmpegAssetTrack> previous = withRate(change->first))
        previous->setIsEnabled(false);
    // The read loop drops packets of tracks that are not enabled, so the flags alone redirect the
    // video.
    next->setIsEnabled(true);
    matchAudio(input, tracks, *next);
    std::lock_guard lock(m_mutex);
    m_videoAdaptation->bitRateStates.push_back({change->second, currentMediaTime()});
    return change;
}

void BitRateAdaptation::matchAudio(AVFormatContext* input, const AssetTracks& tracks,
                                   const FFmpegAssetTrack& video) {
    if (!input) return;
    const auto current = std::find_if(tracks.begin(), tracks.end(), [](const auto& track) {
        return track->mediaType() == MediaType::audio && track->isEnabled();
    });
    // With no audio enabled, none is switched on here.
    if (current == tracks.end()) return;
    // Passing the video's stream index as the related stream makes FFmpeg prefer audio from the
    // same program; a negative result means none was found.
    const int best = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, video.trackID(), nullptr, 0);
    if (best < 0 || best == (*current)->trackID()) return;
    const auto match = std::find_if(tracks.begin(), tracks.end(), [&](const auto& track) {
        return track->mediaType() == MediaType::audio && track->trackID() == best;
    });
    if (match == tracks.end()) return;
    (*current)->setIsEnabled(false);
    (*match)->setIsEnabled(true);
}

}  // namespace tessel
