/*
 * Owns one FFmpeg packet and copies its timing, position and size into the queue item's fields.
 */
#include "desktop/tessel/engine/demux/packet.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
}

namespace tessel {

Packet::Packet() : m_corePacket(av_packet_alloc()) {}

Packet::~Packet() {
    if (m_corePacket) av_packet_unref(m_corePacket);
    av_packet_free(&m_corePacket);
}

void Packet::setAssetTrack(std::shared_ptr<FFmpegAssetTrack> track, Timebase streamTimebase) {
    m_assetTrack = std::move(track);
    m_timebase = streamTimebase;
    // Without an FFmpeg packet the track and time base are still set, but the timing fields keep
    // their previous values.
    if (!m_corePacket) return;
    timestamp = m_corePacket->pts != AV_NOPTS_VALUE ? m_corePacket->pts : m_corePacket->dts;
    position = m_corePacket->pos;
    duration = m_corePacket->duration;
    size = m_corePacket->size;
}

}  // namespace tessel
