#pragma once

namespace tessel {

// The kinds of player buttons; the values are also the buttons' tags.
enum class PlayerButtonType : int {
    play = 101,
    pause = 102,
    back = 103,
    srt = 104,
    landscape = 105,
    replay = 106,
    lock = 107,
    rate = 108,
    definition = 109,
    pictureInPicture = 110,
    audioSwitch = 111,
    videoSwitch = 112,
};

}  // namespace tessel
