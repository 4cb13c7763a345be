#pragma once

#include <functional>

class QWidget;

namespace app {

// The common start of every flavor: the cloud backend, both error hooks, one NetworkHelper and
// the root component.
class CommonStart {
public:
    struct Options {
        // Starts the cloud backend's app instance; throws when it cannot start. Empty: the app's own.
        std::function<void()> startCloud;
    };

    // Returns the root component, which the caller shows. When the cloud backend cannot start,
    // the app still starts, without its cloud features, and the failure is reported.
    static QWidget* mainCommon(Options options = {});
    // Whether the last start had its cloud backend.
    static bool cloudAvailable();
};

}  // namespace app
