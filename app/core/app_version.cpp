/*
 * Reads the app version on first need and caches it in the shared FlavorConfig, which both methods
 * check first.
 */
#include "app/core/app_version.h"

#include "app/flavors/package_info.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/utility.h"

namespace app {
namespace {
std::int64_t readVersion() { return Utility::versionCodeAsInt(PackageInfo::fromPlatform().version); }
}  // namespace

QCoro::Task<std::int64_t> AppVersion::getAppVersion() {
    // Taken by reference, so the version is stored in the shared instance and later calls skip the
    // read.
    auto& config = FlavorConfig::instance();
    if (!config.appVersion) config.appVersion = readVersion();
    co_return *config.appVersion;
}

void AppVersion::setAppVersion() {
    auto& config = FlavorConfig::instance();
    // A version already present is kept, never read again.
    if (config.appVersion) return;
    try {
        config.appVersion = readVersion();
    } catch (...) {
        // Left empty: the next reader tries again.
    }
}

}  // namespace app
