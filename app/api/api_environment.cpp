/*
 * Answers the API client's questions by reading the process-wide sources at the moment of each
 * call: FlavorConfig, AppSettings, LocalRepo, the Security keys and the system clock. The class
 * keeps no fields of its own, so a change in one of these sources shows in the next call. The one
 * write is storeReviewCreds, which puts the review pair into FlavorConfig, where reviewCreds finds
 * it again.
 */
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
    // An unset version reads as 0, so a caller cannot tell it from a real 0.
    return FlavorConfig::instance().appVersion.value_or(0);
}
QString AppApiEnvironment::storedAuth() const { return QString::fromStdString(LocalRepo::getAuth()); }
QString AppApiEnvironment::storedUserId() const { return QString::fromStdString(LocalRepo::getUserId()); }
bool AppApiEnvironment::inReviewMode() const {
    const auto& f = FlavorConfig::instance();
    // Either flag alone is enough.
    return f.testMode || f.guestMode;
}
std::optional<ApiEnvironment::ReviewCreds> AppApiEnvironment::reviewCreds() const {
    const auto& f = FlavorConfig::instance();
    // Half a pair counts as none: a token with an empty id gives nullopt.
    if (f.reviewAuthToken.isEmpty() || f.reviewAuthId.isEmpty()) return std::nullopt;
    return ReviewCreds{f.reviewAuthToken, f.reviewAuthId};
}
void AppApiEnvironment::storeReviewCreds(const ReviewCreds& creds) const {
    // The reference must stay non-const and must not become a copy, or the assignments would miss
    // the shared instance. The values are stored unchecked; an empty one makes reviewCreds answer
    // nullopt.
    auto& f = FlavorConfig::instance();
    f.reviewAuthToken = creds.authorization;
    f.reviewAuthId = creds.userId;
}
std::vector<std::pair<QString, QString>> AppApiEnvironment::reviewLoginFields() const {
    const auto& s = AppSettings::current();
    // This platform has no device id.
    return {{u"email"_qs, s.reviewEmail},
            {u"password"_qs, s.reviewPassword},
            {u"devicetoken"_qs, QString::fromStdString(LocalRepo::getFirebaseToken())},
            {u"mydeviceid"_qs, QString()}};
}
bool AppApiEnvironment::appSettingsEnabled() const { return FlavorConfig::instance().enableAppSettings; }
QString AppApiEnvironment::doubtServiceToken() const { return AppSettings::current().doubtServiceToken; }
QString AppApiEnvironment::doubtServicePackageId() const {
    return AppSettings::current().doubtServicePackageId;
}
// Replaces the base class's 30000; maxAnswerBytes is not overridden, so its 8 MiB limit stays in
// force.
int AppApiEnvironment::transferTimeoutMs() const { return AppSettings::current().requestTimeoutMs; }
const Security::Keys& AppApiEnvironment::signingKeys() const { return Security::settingsKeys(); }
std::int64_t AppApiEnvironment::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace app
