#include "desktop/tessel/engine/decode/video_toolbox_decode.h"

#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/decode/decompression_session.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <algorithm>

namespace tessel {

namespace {

// A picture's time: its presentation time, its decoding time when it has none.
int64_t pictureTime(int64_t pts, int64_t dts) { return pts != AV_NOPTS_VALUE ? pts : dts; }

}  // namespace

VideoToolboxDecode::VideoToolboxDecode(TSOptions* options, std::unique_ptr<DecompressionSession> session)
    : m_options(options),
      m_session(std::move(session)),
      m_frame(av_frame_alloc()),
      m_sent(av_packet_alloc()) {
    const std::shared_ptr<FFmpegAssetTrack> track = m_session ? m_session->assetTrack() : nullptr;
    m_frameChange = std::make_unique<VideoSwresample>(std::nullopt, std::nullopt, std::nullopt,
                                                      track ? track->nominalFrameRate() : 60.0f,
                                                      track && track->dovi().has_value());
}

VideoToolboxDecode::~VideoToolboxDecode() { shutdown(); }

void VideoToolboxDecode::resetTiming() {
    m_startTime = 0;
    m_lastPosition = 0;
    m_restarts.clear();
}

void VideoToolboxDecode::decode() {
    resetTiming();
    if (m_session) m_session->flush();
}

void VideoToolboxDecode::doFlushCodec() {
    resetTiming();
    if (m_session) m_session->flush();
}

void VideoToolboxDecode::shutdown() {
    if (m_session) m_session->invalidate();
    m_session.reset();
    av_frame_free(&m_frame);
    av_packet_free(&m_sent);
    if (m_frameChange) m_frameChange->shutdown();
}

void VideoToolboxDecode::decodeFrame(const std::shared_ptr<Packet>& packet,
                                     const std::function<void(DecodeResult)>& completionHandler) {
    if (!m_session || !m_frame || !m_sent || !packet || !packet->corePacket()) return;
    const AVPacket* core = packet->corePacket();
    // The end of the stream: the decoder gives out the pictures it still holds.
    const bool draining = !core->data || core->size <= 0;
    // A session about to be renewed holds nothing worth draining.
    if (draining && m_needReconfig) return;
    if (m_needReconfig) {
        std::unique_ptr<DecompressionSession> fresh =
            DecompressionSession::make(m_session->assetTrack(), m_options);
        if (!fresh) {
            // No new session: the track goes on in software, starting with this packet.
            completionHandler(makeError(TesselErrorCode::codecVideoReceiveFrame, AVERROR_EXTERNAL));
            return;
        }
        m_session->invalidate();
        m_session = std::move(fresh);
        resetTiming();
        m_needReconfig = false;
    }
    const bool keyPacket = (core->flags & AV_PKT_FLAG_KEY) != 0;
    const AVPacket* sent = core;
    if (draining) {
        sent = nullptr;
    } else if (keyPacket && (core->flags & AV_PKT_FLAG_DISCARD)) {
        // The stream's timestamps restart here. The decoder would drop the picture of a packet
        // marked for discarding; it is shown, stamped to follow on from the last one.
        if (av_packet_ref(m_sent, core) < 0) return;
        m_sent->flags &= ~AV_PKT_FLAG_DISCARD;
        m_restarts.insert(pictureTime(core->pts, core->dts));
        sent = m_sent;
    }
    const int status = m_session->send(sent);
    av_packet_unref(m_sent);
    if (status < 0 && status != AVERROR(EAGAIN) && status != AVERROR_EOF) {
        sessionFailed(keyPacket, status, completionHandler);
        return;
    }
    while (true) {
        const int result = m_session->receive(m_frame);
        if (result == AVERROR(EAGAIN)) return;
        if (result == AVERROR_EOF) {
            m_session->flush();
            return;
        }
        if (result < 0) {
            sessionFailed(keyPacket, result, completionHandler);
            return;
        }
        report(completionHandler);
        av_frame_unref(m_frame);
        // A failed transfer renews the session; the pictures left in this one are not taken.
        if (m_needReconfig) return;
    }
}

void VideoToolboxDecode::sessionFailed(bool keyPacket, int status,
                                       const std::function<void(DecodeResult)>& completionHandler) {
    // Every failure of the device counts: VA-API reports damaged data, a lost device and a failed
    // surface alike through FFmpeg's error codes.
    if (keyPacket) {
        const TesselError error = makeError(TesselErrorCode::codecVideoReceiveFrame, status);
        TSLog(error);
        completionHandler(error);
    } else {
        m_needReconfig = true;
    }
}

void VideoToolboxDecode::report(const std::function<void(DecodeResult)>& completionHandler) {
    auto frame = std::static_pointer_cast<VideoVTBFrame>(m_frameChange->change(*m_frame));
    if (!frame->corePixelBuffer) {
        sessionFailed(m_frame->key_frame != 0, AVERROR_EXTERNAL, completionHandler);
        return;
    }
    const int64_t time = pictureTime(m_frame->pts, m_frame->pkt_dts);
    if (m_restarts.erase(time) > 0 && m_lastPosition > 0) m_startTime = m_lastPosition - time;
    m_lastPosition = std::max(m_lastPosition, time);
    frame->setTimebase(m_session->assetTrack()->timebase());
    frame->timestamp = m_startTime + time;
    frame->duration = m_frame->pkt_duration;
    frame->position = m_frame->pkt_pos;
    frame->size = m_frame->pkt_size;
    m_lastPosition += frame->duration;
    completionHandler(frame);
}

}  // namespace tessel
