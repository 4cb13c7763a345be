#pragma once

#include "desktop/tessel/controls/player_button_type.h"
#include "desktop/tessel/views/tessel_state.h"

namespace tessel {

class TesselError;

// What a player view tells an embedding client. Nothing in the program adopts it; with no delegate
// set the reports are skipped.
class PlayerControllerDelegate {
public:
    virtual ~PlayerControllerDelegate() = default;
    virtual void playerView(TesselState state) = 0;
    virtual void playerView(double currentTime, double totalTime) = 0;
    // `finish` is none when the media ended normally.
    virtual void playerViewFinish(const TesselError* finish) = 0;
    virtual void playerView(bool isMaskShow) = 0;
    virtual void playerViewDidPress(PlayerButtonType type) = 0;
    virtual void playerView(int bufferedCount, double consumeTime) = 0;
    virtual void playerViewDidSeekTo(double time) = 0;
};

}  // namespace tessel
