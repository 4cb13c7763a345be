#include "app/core/startup_steps.h"

#include "app/api/network_helper.h"
#include "app/core/app_version.h"
#include "app/core/errors/error_logger.h"
#include "app/core/remote_app_configuration.h"
#include "app/core/package_info.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// A new start always talks to the institute's own API and database.
void restoreBaseUrlNow() {
    auto& config = FlavorConfig::instance();
    if (config.baseUrlAlias.isEmpty()) return;
    config.baseUrl = config.baseUrlAlias;
    config.temporaryFirebaseUrl.clear();
    config.currentLinkedCourseId.clear();
}

void setPackageNameNow() {
    auto& config = FlavorConfig::instance();
    if (!config.packageName.isEmpty()) return;
    try {
        config.packageName = PackageInfo::fromPlatform().packageName;
    } catch (...) {
        // No package information: the name stays empty.
    }
}

QString memberText(const LocalRepo::Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

void checkForTestUserNow() {
    try {
        const auto user = LocalRepo::getUserData();
        if (!user) return;
        const auto& settings = AppSettings::current();
        const QString email = memberText(*user, "email");
        const QString phone = memberText(*user, "phone");
        if ((!email.isEmpty() && settings.testerEmails.contains(email)) ||
            (!phone.isEmpty() && settings.testerPhones.contains(phone)))
            FlavorConfig::instance().testMode = true;
    } catch (...) {
        // A user record or settings file that does not read makes nobody a tester.
    }
}

void checkForGuestUserNow() {
    if (LocalRepo::isGuestUser().value_or(false)) FlavorConfig::instance().guestMode = true;
}

}  // namespace

StartupSteps StartupSteps::standard(std::shared_ptr<NetworkHelper> networkHelper) {
    StartupSteps steps;
    steps.restoreBaseUrl = &restoreBaseUrlNow;
    steps.setAppVersion = &AppVersion::setAppVersion;
    steps.customSetup = []() -> QCoro::Task<> { co_return; };  // this flavor has no start-up hook
    steps.setPackageName = &setPackageNameNow;
    steps.checkForTestUser = &checkForTestUserNow;
    steps.checkForGuestUser = &checkForGuestUserNow;
    if (!networkHelper) networkHelper = std::make_shared<NetworkHelper>();
    steps.handleRemoteAppConfiguration = [networkHelper]() -> QCoro::Task<> {
        co_await RemoteAppConfiguration::handleRemoteAppConfiguration(
            [networkHelper] { return networkHelper->getConfiguration(); });
    };
    steps.getAppSettings = [networkHelper] { return networkHelper->getAppSettings(); };
    // The user's courses join the preload once their operation exists.
    steps.handleMyCourses = []() -> QCoro::Task<> { co_return; };
    steps.prefetchSocialLinks = [networkHelper]() -> QCoro::Task<> {
        try {
            (void)co_await networkHelper->getSocialLinkJson();
        } catch (...) {
            ErrorLogger::log(AppErrorCode::startup_socialLinksPreloadFailed,
                             {platform::currentExceptionText(), QString(), {}});
        }
    };
    if (FlavorConfig::exists())
        steps.splashDuration = std::chrono::milliseconds(qRound64(FlavorConfig::instance().splashDuration));
    return steps;
}

}  // namespace app
