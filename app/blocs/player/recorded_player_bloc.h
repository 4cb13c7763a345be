#pragma once

#include "app/blocs/player/recorded_player_event.h"
#include "app/blocs/player/recorded_player_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The recorded players' view limit and watch-time report, shared by every player screen. Each
// request starts from the initial state; the states name their video.
class RecordedPlayerBloc : public platform::Bloc<RecordedPlayerEvent, RecordedPlayerState> {
public:
    // `network` must outlive the state machine.
    explicit RecordedPlayerBloc(NetworkHelper& network);

private:
    QCoro::Task<> onCheck(CheckVideoRestriction event, Emit emit);
    QCoro::Task<> onWatchTime(UpdateVideoWatchTime event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
