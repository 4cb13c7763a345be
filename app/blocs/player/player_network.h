#pragma once

#include <memory>

class QObject;

namespace app {

class NetworkHelper;

// The app's API operations as the player screens' state machines get them, from the provider
// above `context` (the root's). Throws std::logic_error when none provides them.
class PlayerNetwork {
public:
    PlayerNetwork() = delete;
    static std::shared_ptr<NetworkHelper> of(const QObject* context);
};

}  // namespace app
