/*
 * Answers a seek event with two emits in a fixed order; the direction comes last and stays current
 * until the next event.
 */
#include "app/ui/video_player/on_player_controls_bloc.h"

namespace app {

OnPlayerControlsBloc::OnPlayerControlsBloc() : Bloc(OnPlayerControlsInitial{}) {
    on<SeekForward>([](const SeekForward&, Emit emit) {
        emit(OnPlayerControlsInitial{});
        emit(SeekForwardState{});
    });
    on<SeekBackward>([](const SeekBackward&, Emit emit) {
        emit(OnPlayerControlsInitial{});
        emit(SeekBackwardState{});
    });
}

}  // namespace app
