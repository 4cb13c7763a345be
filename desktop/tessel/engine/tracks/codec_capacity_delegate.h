#pragma once

namespace tessel {

class CapacityProtocol;
class TesselError;

// Told by a track buffer that it queued a frame, produced its last one, or failed (the media item).
class CodecCapacityDelegate {
public:
    virtual ~CodecCapacityDelegate() = default;
    // On the thread that decodes, for every frame queued.
    virtual void codecDidQueueFrame(CapacityProtocol& /*track*/) {}
    virtual void codecDidFinished(CapacityProtocol& track) = 0;
    // Once, on the thread that decodes; the track decodes no more and drops its packets.
    virtual void codecDidFail(CapacityProtocol& /*track*/, const TesselError& /*error*/) {}
};

}  // namespace tessel
