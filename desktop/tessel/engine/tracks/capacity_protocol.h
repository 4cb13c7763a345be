#pragma once

#include "desktop/tessel/engine/core/media_type.h"

#include <cstdint>

namespace tessel {

// What the buffering decisions read of a track's buffers.
class CapacityProtocol {
public:
    virtual ~CapacityProtocol() = default;

    virtual float fps() const = 0;
    virtual int packetCount() const = 0;
    virtual int frameCount() const = 0;
    virtual int frameMaxCount() const = 0;
    virtual bool isEndOfFile() const = 0;
    virtual MediaType mediaType() const = 0;
    // Packets of the next loop pass, held apart while the current pass plays out.
    virtual int loopPacketCount() const { return 0; }

    // Seconds buffered: packets (of both passes while looping) and frames over the frame rate (not
    // finite at 0 fps). Reading is capped by it, so it counts whatever reading has queued.
    double loadedTime() const {
        return static_cast<double>(packetCount() + loopPacketCount() + frameCount()) /
               static_cast<double>(fps());
    }
};

}  // namespace tessel
