#pragma once

#include <memory>

#include "app/screens/splash_steps.h"

namespace app {

class NetworkHelper;

// The splash's steps bound to the app's own operations.
StartupSteps standardStartupSteps(std::shared_ptr<NetworkHelper> networkHelper);

}  // namespace app
