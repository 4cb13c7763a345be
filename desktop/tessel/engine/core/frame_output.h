#pragma once

namespace tessel {

class OutputRenderSourceDelegate;

// What the audio and the video output have in common: they pull from a render source (the media
// item) and are switched between playing and paused by the engine player on the main thread.
class FrameOutput {
public:
    virtual ~FrameOutput() = default;

    // Not owned: the engine player clears or replaces it before the source goes.
    virtual OutputRenderSourceDelegate* renderSource() const = 0;
    virtual void setRenderSource(OutputRenderSourceDelegate* source) = 0;
    virtual void pause() = 0;
    // Drops the frame being played.
    virtual void flush() = 0;
    virtual void play() = 0;
};

}  // namespace tessel
