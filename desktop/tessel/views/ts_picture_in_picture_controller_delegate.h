#pragma once

namespace tessel {

class TSPictureInPictureController;

// What the floating picture tells the playback controller whose video it shows.
class TSPictureInPictureControllerDelegate {
public:
    virtual ~TSPictureInPictureControllerDelegate() = default;
    // The floating picture was closed on its own ("close").
    virtual void pictureInPictureControllerDidStopPictureInPicture(
        TSPictureInPictureController& controller) = 0;
    // The user asked to go back to the player ("return").
    virtual void pictureInPictureControllerRestoreUserInterfaceForPictureInPictureStop(
        TSPictureInPictureController& controller) = 0;
};

}  // namespace tessel
