#pragma once

#include <memory>

namespace platform {
class BlocProvider;
}

namespace app {

class NetworkHelper;

// The root's providers, in their fixed order: every root state machine is made at the first
// lookup of its type, with the app's one NetworkHelper where it needs API access.
class RootProviders {
public:
    static void registerAll(platform::BlocProvider& provider,
                            const std::shared_ptr<NetworkHelper>& networkHelper);
};

}  // namespace app
