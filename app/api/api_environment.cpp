#include "app/api/api_environment.h"

#include <QDateTime>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"

namespace app {

QString AppApiEnvironment::baseUrl() const { return FlavorConfig::instance().baseUrl; }
QString AppApiEnvironment::baseUrlAlias() const { return FlavorConfig::instance().baseUrlAlias; }
QString AppApiEnvironment::currentLinkedCourseId() const {
    return FlavorConfig::instance().currentLinkedCourseId;
}
QString AppApiEnvironment::testPassApiBase() const { return AppSettings::current().testPassApiBase; }
QString AppApiEnvironment::authKey() const { return AppSettings::current().authKey; }
std::int64_t AppApiEnvironment::appVersionCode() const {
    return FlavorConfig::instance().appVersion.value_or(0);
}
QString AppApiEnvironment::storedAuth() const { return QString::fromStdString(LocalRepo::getAuth()); }
QString AppApiEnvironment::storedUserId() const {
    return QString::fromStdString(LocalRepo::getUserId());
}
bool AppApiEnvironment::inReviewMode() const {
    const auto& f = FlavorConfig::instance();
    return f.testMode || f.guestMode;
}
std::optional<ApiEnvironment::ReviewCreds> AppApiEnvironment::reviewCreds() const {
    const auto& f = FlavorConfig::instance();
    if (f.reviewAuthToken.isEmpty())
        return std::nullopt;
    return ReviewCreds{f.reviewAuthToken, f.reviewAuthId};
}
const Security::Keys& AppApiEnvironment::signingKeys() const { return Security::settingsKeys(); }
std::int64_t AppApiEnvironment::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace app
