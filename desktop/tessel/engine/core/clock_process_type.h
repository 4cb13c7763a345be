#pragma once

namespace tessel {

// What to do with the next decoded video frame against the master clock.
enum class ClockProcessType {
    remain,          // early: hold it for a later display tick
    next,            // show it
    dropNextFrame,   // drop it when another decoded frame is ready, show that one
    dropNextPacket,  // drop one undecoded video packet
    dropGOPPacket,   // drop undecoded video packets up to the next key frame
    flush,           // drop every decoded frame waiting for display
    seek,            // drop the waiting frames and let the track skip to the master clock
};

}  // namespace tessel
