#include "app/core/startup_steps.h"

#include "app/api/linked_base_switch.h"
#include "app/api/network_helper.h"
#include "app/core/app_version.h"
#include "app/core/errors/error_logger.h"
#include "app/core/remote_app_configuration.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/core/universal_link_service.h"
#include "app/flavors/package_info.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

void setPackageNameNow() {
    auto& config = FlavorConfig::instance();
    if (!config.packageName.isEmpty()) return;
    try {
        config.packageName = PackageInfo::fromPlatform().packageName;
    } catch (...) {
        // No package information: the name stays empty.
    }
}

void checkForTestUserNow() {
    try {
        DefaultConfig::checkForTestUser();
    } catch (...) {
        // A user record or settings file that does not read makes nobody a tester.
    }
}

// Holds the client for as long as the preload runs: the splash does not wait for it.
QCoro::Task<> preloadMyCourses(std::shared_ptr<NetworkHelper> network) {
    co_await SessionLifecycle::handleMyCourses(*network);
}

}  // namespace

StartupSteps standardStartupSteps(std::shared_ptr<NetworkHelper> networkHelper) {
    StartupSteps steps;
    // A new start always talks to the institute's own API and database.
    steps.restoreBaseUrl = &LinkedBaseSwitch::restoreBaseUrl;
    steps.setAppVersion = &AppVersion::setAppVersion;
    steps.customSetup = []() -> QCoro::Task<> { co_return; };  // this flavor has no start-up hook
    steps.setPackageName = &setPackageNameNow;
    steps.checkForTestUser = &checkForTestUserNow;
    steps.checkForGuestUser = &DefaultConfig::checkForGuestUser;
    if (!networkHelper) networkHelper = std::make_shared<NetworkHelper>();
    steps.handleRemoteAppConfiguration = [networkHelper]() -> QCoro::Task<> {
        auto fetch = [networkHelper] { return networkHelper->getConfiguration(); };
        co_await RemoteAppConfiguration::handleRemoteAppConfiguration(fetch);
    };
    steps.getAppSettings = [networkHelper] { return networkHelper->getAppSettings(); };
    steps.handleMyCourses = [networkHelper] { return preloadMyCourses(networkHelper); };
    steps.prefetchSocialLinks = [networkHelper]() -> QCoro::Task<> {
        try {
            (void)co_await networkHelper->getSocialLinkJson();
        } catch (...) {
            ErrorLogger::log(AppErrorCode::startup_socialLinksPreloadFailed,
                             {platform::currentExceptionText(), QString(), {}});
        }
    };
    steps.startupDone = [] { UniversalLinkService::instance().setStartupDone(); };
    if (FlavorConfig::exists())
        steps.splashDuration = std::chrono::milliseconds(qRound64(FlavorConfig::instance().splashDuration));
    return steps;
}

}  // namespace app
