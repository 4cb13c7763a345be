/*
 * Moves the enabled flag within one media type to the chosen track, then decides whether the input
 * has to be read again from the current playback time. The flags change first, so that the seek
 * already finds the new selection.
 */
#include "desktop/tessel/engine/item/track_selection.h"

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/item/me_player_item.h"

namespace tessel {

bool selectTrack(MEPlayerItem& item, const std::shared_ptr<MediaPlayerTrack>& track) {
    if (!track || track->isEnabled()) return false;
    const MediaType type = track->mediaType();
    bool isStream = false;
    for (const std::shared_ptr<FFmpegAssetTrack>& assetTrack : item.assetTracks()) {
        if (assetTrack->mediaType() != type) continue;
        const bool selected = assetTrack.get() == track.get();
        isStream = isStream || selected;
        // Enabling one image subtitle turns off the other image subtitles but leaves the text ones
        // on.
        const bool isTextSubtitle = type == MediaType::subtitle && !assetTrack->isImageSubtitle();
        assetTrack->setIsEnabled(selected || isTextSubtitle);
    }
    if (!isStream) return false;
    if (type == MediaType::subtitle && (!track->isImageSubtitle() || !item.options()->isSeekImageSubtitle))
        return false;
    // Runs ahead of the seek, so one seek follows both changes.
    if (type == MediaType::video) item.matchAudio(static_cast<const FFmpegAssetTrack&>(*track));
    // The demuxer delivers the newly enabled stream from the current position on.
    item.seek(item.currentPlaybackTime(), nullptr);
    return true;
}

}  // namespace tessel
