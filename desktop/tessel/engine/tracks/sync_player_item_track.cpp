/*
 * Chooses the decoder for a stream and holds the small packet and logging helpers that the track
 * template calls. SyncPlayerItemTrack asks makeDecode for a decoder when the first packet of a
 * stream arrives, keeps it by track id, and turns to softwareDecode when a decoder that can fall
 * back reports an error on a packet.
 */
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/decode/decompression_session.h"
#include "desktop/tessel/engine/decode/ffmpeg_decode.h"
#include "desktop/tessel/engine/decode/subtitle_decode.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_toolbox_decode.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace tessel::detail {

std::unique_ptr<DecodeProtocol> makeDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack,
                                           MediaType mediaType, TSOptions* options) {
    if (mediaType == MediaType::subtitle) return std::make_unique<SubtitleDecode>(assetTrack, options);
    // Hardware decoding needs both options set; without options a video stream is decoded in
    // software.
    if (mediaType == MediaType::video && options && options->asynchronousDecompression &&
        options->hardwareDecode) {
        // When no session can be made, control falls through to the software decoder, so the
        // stream still gets one.
        if (auto session = DecompressionSession::make(assetTrack, options))
            return std::make_unique<VideoToolboxDecode>(options, std::move(session));
    }
    return softwareDecode(assetTrack, options);
}

std::unique_ptr<DecodeProtocol> softwareDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack,
                                               TSOptions* options) {
    return std::make_unique<FFmpegDecode>(assetTrack, options);
}

bool isKeyPacket(const Packet& packet) {
    // A packet with no core packet counts as not being a key frame.
    return packet.corePacket() && (packet.corePacket()->flags & AV_PKT_FLAG_KEY) != 0;
}

double packetSeconds(const Packet& packet) { return packet.timebase().seconds(packet.timestamp); }

void logDecoderFailure(const TesselError& error) {
    TSLog(LogLevel::warning, [&] { return "Decoder did Failed : " + error.localizedDescription(); });
}

void logSoftwareSwitch() {
    TSLog(LogLevel::warning, [] { return "VideoCodec switch to software decompression"; });
}

}  // namespace tessel::detail
