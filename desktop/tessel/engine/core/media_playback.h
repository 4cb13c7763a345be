#pragma once

#include "desktop/tessel/engine/core/chapter.h"

#include <QSizeF>
#include <functional>
#include <vector>

namespace tessel {

// What the engines and the media item have in common: a source that opens, plays and seeks.
class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;

    virtual double duration() const = 0;
    virtual double fileSize() const = 0;
    virtual QSizeF naturalSize() const = 0;
    virtual std::vector<Chapter> chapters() const = 0;
    virtual double currentPlaybackTime() const = 0;
    // Opens the source asynchronously.
    virtual void prepareToPlay() = 0;
    // Stops all work and releases the source.
    virtual void shutdown() = 0;
    // Moves to `time` seconds; the completion receives whether it succeeded.
    virtual void seek(double time, std::function<void(bool)> completion) = 0;
};

}  // namespace tessel
