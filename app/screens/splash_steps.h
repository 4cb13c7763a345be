#pragma once

#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app {

// The work of the splash screen, step by step: what it starts without waiting, and what its
// routing waits for. standardStartupSteps() binds each step to the app's own operations; a test
// replaces single steps to reach outcomes the server cannot cause.
struct StartupSteps {
    using Step = std::function<void()>;
    using Task = std::function<QCoro::Task<>()>;

    // Started when the splash starts, not waited for.
    Step restoreBaseUrl;
    Step setAppVersion;
    Task customSetup;  // the flavor's start-up hook; also waited for by the routing
    Step setPackageName;
    Step checkForTestUser;
    Step checkForGuestUser;

    // Waited for by the routing.
    Task handleRemoteAppConfiguration;                  // fails when no configuration can be had
    std::function<QCoro::Task<bool>()> getAppSettings;  // whether app settings are available
    // Started by the routing without waiting; each reports its own failure.
    Task handleMyCourses;
    Task prefetchSocialLinks;
    // Called once the first screen is open: links that came during start-up open over it.
    Step startupDone;

    std::chrono::milliseconds splashDuration{1500};
    // How long the routing may wait for the server before the splash says it is still trying.
    std::chrono::milliseconds slowStartNotice{5000};
};

}  // namespace app
