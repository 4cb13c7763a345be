#pragma once

namespace tessel {

class CapacityProtocol;

// Told by a track buffer that it produced its last frame (the media item).
class CodecCapacityDelegate {
public:
    virtual ~CodecCapacityDelegate() = default;
    virtual void codecDidFinished(CapacityProtocol& track) = 0;
};

}  // namespace tessel
