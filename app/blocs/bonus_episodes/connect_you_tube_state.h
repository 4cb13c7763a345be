#pragma once

#include <cstdint>

namespace app {

// What the video-site membership card draws from.
struct ConnectYouTubeState {
    // The latest status answer drawn: none yet, a failed request, or what the server said.
    enum class Status { none, failed, connected, notConnected };
    Status status = Status::none;
    // A linking page was opened and its outcome is awaited (or being carried out: the card keeps
    // its progress text until the status after the outcome has answered).
    bool connecting = false;
    // Counters of one-off things the card shows once each: a failure outcome's snack bar, a
    // linking page nothing could open, a successful disconnect (its dialog closes).
    std::uint64_t failures = 0;
    std::uint64_t unopened = 0;
    std::uint64_t disconnects = 0;

    bool connected() const { return status == Status::connected; }
    bool operator==(const ConnectYouTubeState&) const = default;
};

}  // namespace app
