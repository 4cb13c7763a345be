#pragma once

#include "desktop/tessel/engine/core/object_queue_item.h"

#include <cstdint>
#include <memory>

struct AVPacket;

namespace tessel {

class FFmpegAssetTrack;

// One demuxed packet on its way from the read loop to a track. Owns its FFmpeg packet.
class Packet : public ObjectQueueItem {
public:
    Packet();
    ~Packet() override;
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;

    AVPacket* corePacket() const { return m_corePacket; }
    const std::shared_ptr<FFmpegAssetTrack>& assetTrack() const { return m_assetTrack; }
    // Binds the packet to its stream once FFmpeg has filled it, and takes its timing from the
    // FFmpeg packet: the presentation time, or the decoding time when it has none.
    void setAssetTrack(std::shared_ptr<FFmpegAssetTrack> track, Timebase streamTimebase);

    // The stream's time base.
    Timebase timebase() const override { return m_timebase; }

    // The seek generation of the track when the packet was handed to it: a packet of an older
    // generation comes from before the latest seek.
    uint64_t seekGeneration = 0;

private:
    AVPacket* m_corePacket;
    std::shared_ptr<FFmpegAssetTrack> m_assetTrack;
    Timebase m_timebase;
};

}  // namespace tessel
