#pragma once

#include "desktop/tessel/engine/core/content_mode.h"
#include "desktop/tessel/engine/core/frame_output.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tessel {

class PixelBufferProtocol;
class TSOptions;

// A video output, made by the registered name of its type (`TSOptions::global().videoPlayerType`)
// with the player's option set. Used on the main thread.
class VideoOutput : public FrameOutput {
public:
    using Factory = std::function<std::unique_ptr<VideoOutput>(std::shared_ptr<TSOptions> options)>;

    // Makes `name` a video output type that `make` can create.
    static void registerType(const std::string& name, Factory factory);
    // A new output of the type `name`; an unknown name gives the null output.
    static std::unique_ptr<VideoOutput> make(const std::string& name, std::shared_ptr<TSOptions> options);

    virtual std::shared_ptr<TSOptions> options() const = 0;
    virtual void setOptions(std::shared_ptr<TSOptions> options) = 0;
    // The picture shown last, none before the first.
    virtual std::shared_ptr<PixelBufferProtocol> pixelBuffer() const = 0;
    // The widget that shows the pictures; none for an output without a screen.
    virtual QWidget* view() { return nullptr; }
    virtual ContentMode contentMode() const = 0;
    virtual void setContentMode(ContentMode mode) = 0;
    // Stops the output's ticks for good; called before the output is let go.
    virtual void invalidate() = 0;
    // Shows whatever frame is queued, due or not (the first picture before playback starts).
    virtual void readNextFrame() = 0;
};

}  // namespace tessel
