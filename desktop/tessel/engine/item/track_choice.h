#pragma once

#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"

#include <QSizeF>
#include <memory>
#include <vector>

struct AVFormatContext;

namespace tessel {

class TSOptions;
using AssetTracks = std::vector<std::shared_ptr<FFmpegAssetTrack>>;

struct VideoChoice {
    std::shared_ptr<SyncPlayerItemTrack<VideoVTBFrame>> track;
    // FFmpeg's pick among the video streams, -1 for none; audio is chosen related to it.
    int stream = -1;
    // Turned as the picture is shown.
    QSizeF naturalSize;
    // An attached cover picture does not count for buffering.
    bool countsForBuffering = false;
};

// The video stream to play among `videos` (the options' wish, else FFmpeg's best), enabled, with
// the filters that turn a rotated picture upright and its track buffer made; no track with video
// disabled or when no stream fits. `unknownDuration` for a live input.
VideoChoice chooseVideoTrack(AVFormatContext* input, const AssetTracks& videos, TSOptions& options,
                             bool unknownDuration);
// The audio stream to play among `audios` (the options' wish, else FFmpeg's best related to
// `videoStream`), enabled, with its track buffer made; none without a decodable one.
std::shared_ptr<SyncPlayerItemTrack<AudioFrame>> chooseAudioTrack(AVFormatContext* input,
                                                                  const AssetTracks& audios, int videoStream,
                                                                  TSOptions& options);

}  // namespace tessel
