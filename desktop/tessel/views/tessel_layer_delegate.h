#pragma once

#include "desktop/tessel/views/tessel_state.h"

namespace tessel {

class TesselError;
class TesselLayer;

// What a playback controller tells its view, on the main thread.
class TesselLayerDelegate {
public:
    virtual ~TesselLayerDelegate() = default;
    virtual void player(TesselLayer& layer, TesselState state) = 0;
    virtual void player(TesselLayer& layer, double currentTime, double totalTime) = 0;
    // `error` is none when the media ended normally.
    virtual void player(TesselLayer& layer, const TesselError* finish) = 0;
    virtual void player(TesselLayer& layer, int bufferedCount, double consumeTime) = 0;
};

}  // namespace tessel
