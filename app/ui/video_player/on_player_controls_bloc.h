#pragma once

#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

struct SeekForward {
    bool operator==(const SeekForward&) const = default;
};
struct SeekBackward {
    bool operator==(const SeekBackward&) const = default;
};
using OnPlayerControlsEvent = std::variant<SeekForward, SeekBackward>;

struct OnPlayerControlsInitial {
    bool operator==(const OnPlayerControlsInitial&) const = default;
};
struct SeekForwardState {
    bool operator==(const SeekForwardState&) const = default;
};
struct SeekBackwardState {
    bool operator==(const SeekBackwardState&) const = default;
};
using OnPlayerControlsState = std::variant<OnPlayerControlsInitial, SeekForwardState, SeekBackwardState>;

// The double taps of a player's controls, for the seek overlay stacked over them. Each event passes
// through the initial state first, so a tap like the last one is still a new state.
class OnPlayerControlsBloc : public platform::Bloc<OnPlayerControlsEvent, OnPlayerControlsState> {
public:
    OnPlayerControlsBloc();
};

}  // namespace app
