#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/blocs/bonus_episodes/bonus_episodes_state.h"
#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

// The bonus course and its episodes for the whole app. A load shows the stored copy at once and
// then the server's answer, which replaces the copy; a server failure keeps what is shown. The
// tester account of the settings gets the built-in episodes instead, touching neither the store
// nor the server.
class BonusEpisodesCubit : public platform::Cubit<BonusEpisodesState>,
                           public std::enable_shared_from_this<BonusEpisodesCubit> {
public:
    explicit BonusEpisodesCubit(NetworkHelper& network);

    // Ends when the load has; reports through the states only. Must be held by a shared_ptr,
    // which the load keeps while it waits.
    QCoro::Task<> loadBonusEpisodes();
    // The same, not waited for.
    void startLoading();

    // The built-in course and episodes, read by the records' own readers.
    static BonusEpisodesData builtInBonusEpisodes();

private:
    NetworkHelper& m_network;
};

}  // namespace app
