#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace app {

class CrashReporter;

// The common start of every flavor: both error hooks with their crash reporter, the cloud
// backend, one NetworkHelper and the root component.
class CommonStart {
public:
    struct Options {
        // Starts the cloud backend's app instance; throws when it cannot start. Empty: the app's own.
        std::function<void()> startCloud;
        // Where the error hooks' reports go. Empty: the cloud layer's crash-report files
        // (CloudCrashReporter), which need no network and so work even when the cloud start fails.
        std::shared_ptr<CrashReporter> crashReporter;
    };

    // Returns the root component, which the caller shows. When the cloud backend cannot start,
    // the app still starts, without its cloud features, and the failure is reported.
    static QWidget* mainCommon(Options options = {});
    // Whether the last start had its cloud backend.
    static bool cloudAvailable();
};

}  // namespace app
