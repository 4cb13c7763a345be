/*
 * Picks the video and audio streams to play and makes the track buffers that will hold their
 * frames. In both functions the options' wish, a position in the track list, is turned into a
 * stream index and handed to av_find_best_stream as a preference, and the result is looked up
 * among the tracks again. Video comes first, since its stream index steers the audio choice. The
 * chosen track is enabled and shown to the options before its buffer is sized.
 */
#include "desktop/tessel/engine/item/track_choice.h"

#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/demux/format_description.h"
#include "desktop/tessel/engine/tracks/async_player_item_track.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>

namespace tessel {

namespace {

// The order is kept, so an index the options return for this list also fits the original one.
std::vector<std::shared_ptr<MediaPlayerTrack>> asPlayerTracks(const AssetTracks& tracks) {
    return std::vector<std::shared_ptr<MediaPlayerTrack>>(tracks.begin(), tracks.end());
}

// The stream index of the track the options wish for, -1 for none.
int wantedStream(const std::optional<int>& index, const AssetTracks& tracks) {
    // With tracks of stream indexes 0 and 3, a wish of 1 gives 3, while a wish of 2 is out of
    // range and gives -1, which leaves the choice to FFmpeg.
    return index && *index >= 0 && *index < static_cast<int>(tracks.size()) ? tracks[*index]->trackID() : -1;
}

std::shared_ptr<FFmpegAssetTrack> withStream(const AssetTracks& tracks, int stream) {
    const auto chosen = std::find_if(tracks.begin(), tracks.end(),
                                     [&](const auto& track) { return track->trackID() == stream; });
    return chosen == tracks.end() ? nullptr : *chosen;
}

}  // namespace

VideoChoice chooseVideoTrack(AVFormatContext* input, const AssetTracks& videos, TSOptions& options,
                             bool unknownDuration) {
    VideoChoice choice;
    if (options.videoDisable) return choice;
    if (videos.empty()) {
        // The stream index is still reported for the audio choice, though no track is made.
        choice.stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        return choice;
    }
    const int wanted = wantedStream(options.wantedVideo(asPlayerTracks(videos)), videos);
    choice.stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, wanted, -1, nullptr, 0);
    const std::shared_ptr<FFmpegAssetTrack> track = withStream(videos, choice.stream);
    // A negative error code from FFmpeg matches no track and ends here, with the code left in the
    // stream field.
    if (!track) return choice;
    track->setIsEnabled(true);
    const double rotation = track->rotation();
    auto near = [&](double angle) { return std::abs(rotation - angle) <= 1; };
    if (rotation > 0 && options.autoRotate) {
        // The filters added below work on frames in main memory, so decoding is moved off the
        // hardware.
        options.hardwareDecode = false;
        options.videoFilters.with([&](QStringList& filters) {
            // Angles within one degree of a quarter turn use the plain transpose and flip filters;
            // 45 gives "rotate=45*PI/180", as that filter takes radians.
            if (near(90))
                filters.append("transpose=clock");
            else if (near(180))
                filters << "hflip"
                        << "vflip";
            else if (near(270))
                filters.append("transpose=cclock");
            else if (rotation != 1)
                filters.append(QStringLiteral("rotate=%1*PI/180").arg(track->rotation()));
        });
    }
    QSizeF size = track->formatDescription() ? track->formatDescription()->naturalSize() : QSizeF();
    // A 1920x1080 stream turned by 90 becomes 1080x1920, and the buffer capacity below is asked
    // for with that size.
    if (near(90) || near(270)) size = size.transposed();
    choice.naturalSize = size;
    options.process(static_cast<MediaPlayerTrack&>(*track));
    const uint8_t capacity = options.videoFrameMaxCount(track->nominalFrameRate(), size, unknownDuration);
    choice.track =
        makePlayerItemTrack<VideoVTBFrame>(MediaType::video, capacity, &options, options.syncDecodeVideo);
    choice.countsForBuffering = track->codecpar()->codec_id != AV_CODEC_ID_MJPEG;
    return choice;
}

std::shared_ptr<SyncPlayerItemTrack<AudioFrame>> chooseAudioTrack(AVFormatContext* input,
                                                                  const AssetTracks& audios, int videoStream,
                                                                  TSOptions& options) {
    if (audios.empty()) {
        av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
        return nullptr;
    }
    const int wanted = wantedStream(options.wantedAudio(asPlayerTracks(audios)), audios);
    const int best = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, wanted, videoStream, nullptr, 0);
    // A negative result means FFmpeg found no fitting stream; the first listed track is then
    // tried.
    const std::shared_ptr<FFmpegAssetTrack> track = best <= 0 ? audios.front() : withStream(audios, best);
    if (!track || track->codecpar()->codec_id == AV_CODEC_ID_NONE) return nullptr;
    track->setIsEnabled(true);
    options.process(static_cast<MediaPlayerTrack&>(*track));
    // The highest rate among all the audio tracks goes into the capacity, not just the chosen
    // one's: rates of 43 and 47 give 47.
    float fps = 0;
    for (const auto& audio : audios) fps = std::max(fps, audio->nominalFrameRate());
    const int channels = track->audioDescriptor() ? track->audioDescriptor()->channelCount() : 2;
    return makePlayerItemTrack<AudioFrame>(MediaType::audio, options.audioFrameMaxCount(fps, channels),
                                           &options, options.syncDecodeAudio);
}

}  // namespace tessel
