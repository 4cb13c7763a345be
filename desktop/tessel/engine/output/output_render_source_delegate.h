#pragma once

#include "desktop/tessel/engine/core/media_time.h"

#include <cstdint>
#include <memory>

namespace tessel {

class AudioFrame;
class VideoVTBFrame;

// What the audio and video outputs pull their frames from and report their playing time to (the
// media item). Called from the outputs' own threads; none of the operations waits.
class OutputRenderSourceDelegate {
public:
    virtual ~OutputRenderSourceDelegate() = default;

    // The video frame due now; with `force`, whatever frame is queued.
    virtual std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) = 0;
    // The video frame due at host time `shownAt` (seconds of currentMediaTime()), for an output
    // that knows when its next picture reaches the screen and shows one every `refreshPeriod`
    // seconds; by default the frame due now.
    virtual std::shared_ptr<VideoVTBFrame> getVideoOutputRenderShownAt(double shownAt, double refreshPeriod) {
        (void)shownAt;
        (void)refreshPeriod;
        return getVideoOutputRender(false);
    }
    // The next decoded audio, none when nothing is queued.
    virtual std::shared_ptr<AudioFrame> getAudioOutputRender() = 0;
    // The media time (and source byte position, -1 for none) being heard or shown now.
    virtual void setAudio(MediaTime time, int64_t position) = 0;
    virtual void setVideo(MediaTime time, int64_t position) = 0;
};

}  // namespace tessel
