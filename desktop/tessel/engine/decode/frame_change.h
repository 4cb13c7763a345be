#pragma once

#include <memory>

struct AVFrame;

namespace tessel {

class MEFrame;

// Turns a decoded FFmpeg frame into the engine's frame type; used on its track's decode thread.
class FrameChange {
public:
    virtual ~FrameChange() = default;
    // The converted frame, timing left to the caller. Throws a TesselError when it cannot convert.
    virtual std::shared_ptr<MEFrame> change(const AVFrame& avframe) = 0;
    // Frees the FFmpeg contexts; a later frame sets them up again.
    virtual void shutdown() = 0;
};

}  // namespace tessel
