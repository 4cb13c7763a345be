/*
 * Hands the context to the provider lookup for NetworkHelper and returns its shared pointer
 * unchanged.
 */
#include "app/blocs/player/player_network.h"

#include "app/api/network_helper.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

std::shared_ptr<NetworkHelper> PlayerNetwork::of(const QObject* context) {
    return platform::BlocProvider::lookup<NetworkHelper>(context);
}

}  // namespace app
