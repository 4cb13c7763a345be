#pragma once

namespace tessel {

class CapacityProtocol;
class TesselError;

// Told by a track buffer that it produced its last frame, or that it failed (the media item).
class CodecCapacityDelegate {
public:
    virtual ~CodecCapacityDelegate() = default;
    virtual void codecDidFinished(CapacityProtocol& track) = 0;
    // Once, on the thread that decodes; the track decodes no more and drops its packets.
    virtual void codecDidFail(CapacityProtocol& /*track*/, const TesselError& /*error*/) {}
};

}  // namespace tessel
