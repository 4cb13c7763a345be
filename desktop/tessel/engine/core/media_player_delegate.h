#pragma once

namespace tessel {

class MediaPlayerProtocol;
class TesselError;

// The receiver of an engine's reports, all on the main thread.
class MediaPlayerDelegate {
public:
    virtual ~MediaPlayerDelegate() = default;

    virtual void readyToPlay(MediaPlayerProtocol& player) = 0;
    virtual void changeLoadState(MediaPlayerProtocol& player) = 0;
    virtual void changeBuffering(MediaPlayerProtocol& player, int progress) = 0;
    virtual void playBack(MediaPlayerProtocol& player, int loopCount) = 0;
    // The end was reached (no error) or playback failed.
    virtual void finish(MediaPlayerProtocol& player, const TesselError* error) = 0;
};

}  // namespace tessel
