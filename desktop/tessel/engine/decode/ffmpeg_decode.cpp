/*
 * Decodes packets with FFmpeg and turns the decoded frames into engine frames stamped with time,
 * duration, size and position. decodeFrame() sends one packet and then empties the decoder: a
 * received frame has its side data read, passes through the filter, and what the filter puts out
 * is converted and handed to the completion handler. These steps share the single m_coreFrame, so
 * one has to be done with it before the next overwrites it. m_bestEffortTimestamp carries the
 * expected time of the next frame from one conversion to the next, until decode() or
 * doFlushCodec() resets it. Closed captions found in video go as packets to a subtitle track that
 * is created when the codec first reports them.
 */
#include "desktop/tessel/engine/decode/ffmpeg_decode.h"

#include "desktop/tessel/engine/convert/audio_swresample.h"
#include "desktop/tessel/engine/core/edr_metadata.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/decode/me_filter.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

#include <algorithm>
#include <cstring>

namespace tessel {

namespace {

constexpr uint8_t kCaptionTrackCapacity = 255;

// Metadata fields hold 16 or 32 unsigned bits; values outside are clamped rather than wrapped.
uint16_t field16(int value) { return static_cast<uint16_t>(std::clamp(value, 0, 65535)); }
// No upper clamp is needed, since a non-negative int fits in 32 unsigned bits.
uint32_t field32(int value) { return static_cast<uint32_t>(std::max(value, 0)); }

}  // namespace

FFmpegDecode::FFmpegDecode(std::shared_ptr<FFmpegAssetTrack> assetTrack, TSOptions* options)
    : m_assetTrack(std::move(assetTrack)), m_options(options), m_coreFrame(av_frame_alloc()) {
    // A decoder that does not open leaves the object usable but idle: the context stays null,
    // openError() gives the reason, and decodeFrame() returns at its first check.
    try {
        m_codecContext = createContext(m_assetTrack->codecpar(), options);
        m_codecContext->pkt_timebase = toRational(m_assetTrack->timebase());
        m_codecContext->time_base = toRational(m_assetTrack->timebase());
    } catch (const TesselError& error) {
        TSLog(LogLevel::warning,
              [&] { return std::string("codec context: ") + error.localizedDescription(); });
        m_openError = error;
    }
    const bool isAudio = m_assetTrack->mediaType() == MediaType::audio;
    m_filter = std::make_unique<MEFilter>(m_assetTrack->timebase(), isAudio, m_assetTrack->nominalFrameRate(),
                                          options);
    if (isAudio && m_assetTrack->audioDescriptor()) {
        m_frameChange = std::make_unique<AudioSwresample>(*m_assetTrack->audioDescriptor());
    } else {
        m_frameChange = std::make_unique<VideoSwresample>(std::nullopt, std::nullopt, std::nullopt,
                                                          m_assetTrack->nominalFrameRate(),
                                                          m_assetTrack->dovi().has_value());
    }
}

FFmpegDecode::~FFmpegDecode() { shutdown(); }

void FFmpegDecode::decode() {
    m_bestEffortTimestamp = 0;
    // Besides dropping buffered frames, the flush lets a decoder that was drained to its end
    // accept packets again.
    if (m_codecContext) avcodec_flush_buffers(m_codecContext);
}

void FFmpegDecode::doFlushCodec() {
    TSLog(LogLevel::debug, [] { return "==> doFlushCodec "; });
    m_bestEffortTimestamp = 0;
    if (m_codecContext) avcodec_flush_buffers(m_codecContext);
}

// Runs again from the destructor after an explicit call; the FFmpeg free functions null their
// pointers, so the second pass finds nothing to free. A later decodeFrame() returns at once.
void FFmpegDecode::shutdown() {
    av_frame_free(&m_coreFrame);
    avcodec_free_context(&m_codecContext);
    if (m_frameChange) m_frameChange->shutdown();
}

void FFmpegDecode::decodeFrame(const std::shared_ptr<Packet>& packet,
                               const std::function<void(DecodeResult)>& completionHandler) {
    if (!m_codecContext || !m_coreFrame || !packet) return;
    // A packet the decoder does not accept produces neither a frame nor an error for the handler.
    if (avcodec_send_packet(m_codecContext, packet->corePacket()) != 0) return;

    // The decoder sets this property only once it has met captions in the stream, so the test
    // comes after a packet is sent and not in the constructor.
    if (m_assetTrack->mediaType() == MediaType::video &&
        (m_codecContext->properties & FF_CODEC_PROPERTY_CLOSED_CAPTIONS) &&
        !m_assetTrack->closedCaptionsTrack) {
        AVCodecParameters* parameters = avcodec_parameters_alloc();
        if (parameters) {
            parameters->codec_type = AVMEDIA_TYPE_SUBTITLE;
            parameters->codec_id = AV_CODEC_ID_EIA_608;
            if (auto captions = FFmpegAssetTrack::make(*parameters)) {
                captions->setName("Closed Captions");
                captions->setStartTime(m_assetTrack->startTime());
                captions->setTimebase(m_assetTrack->timebase());
                captions->subtitle = std::make_shared<SyncPlayerItemTrack<SubtitleFrame>>(
                    MediaType::subtitle, kCaptionTrackCapacity, m_options);
                captions->subtitle->decode();
                // Assigned last, so that readSideData() finds a track whose times and subtitle
                // queue are already set up.
                m_assetTrack->closedCaptionsTrack = std::move(captions);
            }
            avcodec_parameters_free(&parameters);
        }
    }

    // One packet can give no frame, when the decoder holds pictures back for reordering, or
    // several, so the loop runs until the decoder has no more to give.
    while (true) {
        const int result = avcodec_receive_frame(m_codecContext, m_coreFrame);
        if (result == AVERROR_EOF) {
            // The end is reported after a drain; without the flush the decoder would refuse later
            // packets.
            avcodec_flush_buffers(m_codecContext);
            return;
        }
        // The normal way out: the decoder wants the next packet.
        if (result == AVERROR(EAGAIN)) return;
        if (result == AVERROR_INVALIDDATA) {
            // A damaged picture or block: one frame is lost, the stream decodes on.
            TSLog(LogLevel::debug, [] { return "a frame could not be decoded: invalid data"; });
            return;
        }
        if (result < 0) {
            const TesselError error = makeError(m_assetTrack->mediaType() == MediaType::audio
                                                    ? TesselErrorCode::codecAudioReceiveFrame
                                                    : TesselErrorCode::codecVideoReceiveFrame,
                                                result);
            TSLog(error);
            completionHandler(error);
            // A decoder that keeps failing would keep this loop going for ever; the track fails.
            return;
        }
        // Fresh for each decoded frame, so values do not leak into the next one. It is read before
        // filtering because the filter empties m_coreFrame and writes its output there; when one
        // picture becomes several frames, they share this metadata.
        std::optional<EDRMetaData> metadata;
        readSideData(*packet, metadata);
        m_filter->filter(*m_options, m_coreFrame,
                         [&](AVFrame* frame) { convert(*packet, frame, metadata, completionHandler); });
        // Needed for frames that passed unfiltered; after filtering the frame is already empty and
        // this does nothing.
        av_frame_unref(m_coreFrame);
    }
}

void FFmpegDecode::readSideData(const Packet& packet, std::optional<EDRMetaData>& metadata) {
    for (int i = 0; i < m_coreFrame->nb_side_data; ++i) {
        const AVFrameSideData* side = m_coreFrame->side_data[i];
        switch (side->type) {
            case AV_FRAME_DATA_A53_CC: {
                const std::shared_ptr<FFmpegAssetTrack>& captions = m_assetTrack->closedCaptionsTrack;
                // The buffer is required as well as the track, because the caption packet below
                // holds a reference to it.
                if (!captions || !captions->subtitle || !side->buf) break;
                auto caption = std::make_shared<Packet>();
                AVPacket* core = caption->corePacket();
                const AVPacket* source = packet.corePacket();
                core->pts = source->pts;
                core->dts = source->dts;
                core->pos = source->pos;
                core->time_base = source->time_base;
                core->stream_index = source->stream_index;
                core->flags |= AV_PKT_FLAG_KEY;
                // The reference keeps the caption bytes alive after m_coreFrame is released,
                // without copying them; data and size then point into that buffer.
                core->buf = av_buffer_ref(side->buf);
                core->data = side->data;
                core->size = static_cast<int>(side->size);
                caption->setAssetTrack(captions, captions->timebase());
                captions->subtitle->putPacket(caption);
                break;
            }
            case AV_FRAME_DATA_MASTERING_DISPLAY_METADATA: {
                // A payload shorter than the structure would be read past its end, so it is
                // skipped.
                if (side->size < sizeof(AVMasteringDisplayMetadata)) break;
                const auto* data = reinterpret_cast<const AVMasteringDisplayMetadata*>(side->data);
                MasteringDisplayMetadata display;
                // Only numerators are stored and denominators dropped: a red x of 34000/50000
                // becomes 34000. The first index runs red, green, blue, the second x, y.
                display.display_primaries_r_x = field16(data->display_primaries[0][0].num);
                display.display_primaries_r_y = field16(data->display_primaries[0][1].num);
                display.display_primaries_g_x = field16(data->display_primaries[1][0].num);
                display.display_primaries_g_y = field16(data->display_primaries[1][1].num);
                display.display_primaries_b_x = field16(data->display_primaries[2][0].num);
                display.display_primaries_b_y = field16(data->display_primaries[2][1].num);
                display.white_point_x = field16(data->white_point[0].num);
                display.white_point_y = field16(data->white_point[1].num);
                display.minLuminance = field32(data->min_luminance.num);
                display.maxLuminance = field32(data->max_luminance.num);
                // Mastering display and light level data come in either order and fill the same
                // object, so whichever is first creates it.
                if (!metadata) metadata.emplace();
                metadata->displayData = display;
                break;
            }
            case AV_FRAME_DATA_CONTENT_LIGHT_LEVEL: {
                if (side->size < sizeof(AVContentLightMetadata)) break;
                const auto* data = reinterpret_cast<const AVContentLightMetadata*>(side->data);
                if (!metadata) metadata.emplace();
                metadata->contentData = ContentLightMetadata{field16(static_cast<int>(data->MaxCLL)),
                                                             field16(static_cast<int>(data->MaxFALL))};
                break;
            }
            case AV_FRAME_DATA_SEI_UNREGISTERED: {
                // The payload opens with a 16-byte UUID and the text follows it; with 16 bytes or
                // fewer there is no text to pass on.
                if (side->size <= 16) break;
                // Bounded by the side data: stream bytes need not hold a terminating zero.
                const char* text = reinterpret_cast<const char*>(side->data) + 16;
                m_options->sei(std::string_view(text, strnlen(text, side->size - 16)));
                break;
            }
            default:
                break;
        }
    }
}

void FFmpegDecode::convert(const Packet& packet, AVFrame* frame, const std::optional<EDRMetaData>& metadata,
                           const std::function<void(DecodeResult)>& completionHandler) {
    std::shared_ptr<MEFrame> result;
    try {
        result = m_frameChange->change(*frame);
    } catch (const TesselError& error) {
        // The error concerns this frame alone: the expected time stays as it was and the receive
        // loop goes on to the next frame.
        completionHandler(error);
        return;
    }
    if (auto video = std::dynamic_pointer_cast<VideoVTBFrame>(result); video && metadata)
        video->edrMetaData = metadata;
    // Asked for after the filter has run, because a graph can put out times in another base than
    // the stream's, for example 1/50 instead of 1/25.
    const Timebase timebase = m_filter->timebase();
    result->setTimebase(timebase);
    result->size = packet.size;
    result->position = packet.position;
    result->duration = frame->pkt_duration;
    if (m_assetTrack->mediaType() == MediaType::audio && result->duration == 0 && frame->sample_rate > 0 &&
        timebase.num != 0) {
        // Converts samples to time base units, rounding down: 1024 samples at 48000 Hz in a 1/1000
        // base give 1024 * 1000 / 48000 = 21. The cast comes first so that the product is computed
        // in 64 bits.
        result->duration = static_cast<int64_t>(frame->nb_samples) * timebase.den /
                           (static_cast<int64_t>(frame->sample_rate) * timebase.num);
    }
    // AV_NOPTS_VALUE is the smallest 64-bit integer, so the test for zero or more rejects it, and
    // real negative times along with it.
    if (frame->best_effort_timestamp >= 0) {
        result->timestamp = frame->best_effort_timestamp;
    } else if (frame->pts >= 0) {
        result->timestamp = frame->pts;
    } else if (frame->pkt_dts >= 0) {
        result->timestamp = frame->pkt_dts;
    } else {
        result->timestamp = m_bestEffortTimestamp;
    }
    // The time used if the next frame brings none: a frame at 4000 lasting 40 makes it 4040.
    m_bestEffortTimestamp = result->timestamp + result->duration;
    completionHandler(result);
}

}  // namespace tessel
