/*
 * Answers questions about the app's run-time modes, logout and the player referer from the flavor,
 * the settings, the stored session and the server configuration. The check functions read the
 * stored session and set flags on the shared FlavorConfig; inReviewMode reads those flags, so it
 * reflects the session only after the checks have run. Both referer functions share one fallback
 * rule and differ in the configuration they give it.
 */
#include "app/storage/default_config.h"

#include <nlohmann/json.hpp>

#include "app/config/configuration_model.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"

namespace app {

bool DefaultConfig::inReviewMode() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    return flavor.testMode || flavor.guestMode;
}

bool DefaultConfig::isTester(const nlohmann::ordered_json& signInData) {
    const AppSettings& settings = AppSettings::current();
    // A missing member, or one that is not a string, counts as not listed. The comparison covers
    // the whole text, including case.
    const auto listed = [&](const char* key, const QStringList& list) {
        const json::Json* value = json::member(signInData, key);
        return value && value->is_string() &&
               list.contains(QString::fromStdString(value->get<std::string>()));
    };
    return listed("email", settings.testerEmails) || listed("phone", settings.testerPhones);
}

void DefaultConfig::checkForGuestUser() {
    if (LocalRepo::isGuestUser() == true) FlavorConfig::instance().guestMode = true;
}

void DefaultConfig::checkForTestUser() {
    const auto record = LocalRepo::getUserData();
    if (record && isTester(record->toJson())) FlavorConfig::instance().testMode = true;
}

bool DefaultConfig::getDownlaodClear() {
    // The configuration the flavor holds comes first; the stored copy is read only when there is
    // none, which includes the case of no FlavorConfig yet.
    ConfigurationHandle held = FlavorConfig::exists() ? FlavorConfig::instance().remoteAppConfig : nullptr;
    std::optional<ConfigurationModel> stored;
    if (!held) {
        try {
            stored = LocalRepo::getStoredConfiguration();
        } catch (...) {
            // An unreadable copy is no configuration: downloads go, as without one.
        }
    }
    const ConfigurationModel* config = held ? held.get() : (stored ? &*stored : nullptr);
    // An unset value is not equal to "0", so only an explicit "0" keeps the downloads.
    return !(config && config->basic.REMOVE_DOWNLOAD_ON_LOGOUT == std::optional<std::string>("0"));
}

const std::vector<TileType>& DefaultConfig::paidTiles() {
    using T = TileType;
    static const std::vector<TileType> kinds{
        T::paidCourses,   T::counselling,   T::categorizedCourses, T::eBooks,        T::notes2,
        T::tests,         T::store,         T::linkedCourses,      T::korvelFilter1, T::korvelFilter2,
        T::korvelFilter3, T::korvelFilter4, T::korvelFilter5,      T::korvelFilter6, T::korvelFilter7,
        T::korvelFilter8, T::myCourses,     T::syllabus,           T::externalBooks, T::myZone,
        T::feeds,         T::workshops};
    return kinds;
}

namespace {

QString refererOf(const ConfigurationHandle& configuration) {
    if (configuration) {
        const auto& code = configuration->basic.PLAYER_REFERAL_CODE;
        // Trimming only tests for blankness: a code with outer spaces is returned with them, while
        // one made of spaces gives way to the flavor's default.
        if (code && !QString::fromStdString(*code).trimmed().isEmpty()) return QString::fromStdString(*code);
    }
    return FlavorConfig::instance().defaultPlayerReferer;
}

}  // namespace

QString DefaultConfig::playerReferer() { return refererOf(LocalRepo::getConfiguration()); }

QMap<QString, QString> DefaultConfig::getRefererHeader() {
    return {{QStringLiteral("Referer"), refererOf(FlavorConfig::instance().remoteAppConfig)}};
}

}  // namespace app
