/*
 * Stores and clears the signed-in session and keeps the process-wide FlavorConfig in step with it.
 * Guest and test mode are derived from the local store, an institute's addresses are checked
 * before they replace the current ones, and the fetches after a sign-in log their failures instead
 * of raising them. Ending a session runs in a fixed order: cloud, store, modes, linked address.
 * Screens are reached through static slots filled from outside, which logOut uses to show the
 * welcome screen.
 */
#include "app/blocs/session/session_lifecycle.h"

#include <QUrl>
#include <QWidget>
#include <stdexcept>

#include "app/api/api_end_points.h"
#include "app/api/linked_base_switch.h"
#include "app/api/network_helper.h"
#include "app/base/logging_helper.h"
#include "app/core/errors/error_logger.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/cloud_session.h"
#include "app/firebase/user_login_watch.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/api/security.h"
#include "app/models/brevanto_data.h"
#include "app/models/json_read.h"
#include "app/models/my_course_data.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/storage/stored_course_lists.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/cloud/realtime_database.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// Function-local statics are built on first use, so a factory can be set at any point of the
// start-up.
SessionLifecycle::ScreenFactory& welcomeFactory() {
    static SessionLifecycle::ScreenFactory factory;
    return factory;
}

SessionLifecycle::Screens& screensSlot() {
    static SessionLifecycle::Screens screens;
    return screens;
}

QString withTrailingSlash(QString url) {
    if (!url.endsWith(u'/')) url += u'/';
    return url;
}

// Every later request carries the user's token to this address, so only a secure one is taken.
QString secureBase(const QString& url, const char* what) {
    if (QUrl(url).scheme() != u"https"_qs)
        throw std::runtime_error(std::string("The institute's ") + what + " is not a secure (https) address");
    return withTrailingSlash(url);
}

}  // namespace

void SessionLifecycle::storeSession(const SignInData& data) { LocalRepo::setUserData(data); }

void SessionLifecycle::discardSession() {
    for (const char* key : {LocalRepoKeys::userData, LocalRepoKeys::authorization, LocalRepoKeys::userId,
                            LocalRepoKeys::userName, LocalRepoKeys::userMobile, LocalRepoKeys::cd,
                            LocalRepoKeys::incompleteUserData})
        LocalRepo::remove(key);
    // Must follow the removals, because the modes are read back from the store.
    recomputeModes();
}

QCoro::Task<> SessionLifecycle::setUserLoginData(SignInData data) {
    // The record is the signed-in cloud user's to write: the database may refuse anyone else.
    co_await CloudSession::recordLogin(QString::fromStdString(data.userid));
}

void SessionLifecycle::recomputeModes() {
    FlavorConfig& flavor = FlavorConfig::instance();
    flavor.guestMode = LocalRepo::isGuestUser() == true;
    const auto record = LocalRepo::getUserData();
    // Without a stored record test mode is off.
    flavor.testMode = record && DefaultConfig::isTester(record->toJson());
}

QCoro::Task<> SessionLifecycle::setupBrevantoApp(BrevantoData data) {
    const QString apiUrl = Security::decrypt(QString::fromStdString(data.apiUrl.value_or(std::string())));
    QString databaseUrl;
    if (data.firebaseDetails && data.firebaseDetails->databaseURL)
        databaseUrl = QString::fromStdString(*data.firebaseDetails->databaseURL);
    // Both are checked before either is switched.
    const QString database =
        databaseUrl.trimmed().isEmpty() ? QString() : secureBase(databaseUrl, "database");
    // A blank address means no change: it skips the check here and the switch below. A refused one
    // throws before anything is stored, so the earlier institute set-up stays whole.
    const QString base = apiUrl.trimmed().isEmpty() ? QString() : secureBase(apiUrl, "API base");
    LocalRepo::setBrevantoAppData(data.toJson());
    FlavorConfig& flavor = FlavorConfig::instance();
    if (!database.isEmpty()) {
        flavor.firebaseUrl = database;
        CloudServices::instance().setDatabaseUrl(QUrl(flavor.firebaseUrl));
    }
    if (!base.isEmpty()) {
        // All three base addresses change together, so none of them still points at the previous
        // server.
        flavor.baseUrl = base;
        flavor.baseUrlAlias = base;
        flavor.alternateBaseUrl = base;
    }
    co_return;
}

QCoro::Task<> SessionLifecycle::handleMyCourses(NetworkHelper& network) {
    // The whole body is inside the try, so a failure to store the courses is logged just like a
    // failed request.
    try {
        const std::string userId = LocalRepo::getUserId();
        // No user id means no request, and the stored courses stay as they are.
        if (QString::fromStdString(userId).trimmed().isEmpty()) co_return;
        NetworkHelper::Params params = {{"userid", userId}};
        std::vector<MyCourseData> courses = co_await network.getMyCourse(std::move(params));
        auto stored = std::make_shared<const std::vector<MyCourseData>>(std::move(courses));
        co_await StoredCourseLists::storeMyCourses(std::move(stored));
    } catch (...) {
        ErrorLogger::log(AppErrorCode::startup_myCoursesPreloadFailed,
                         {.error = platform::currentExceptionText()});
    }
}

QCoro::Task<> SessionLifecycle::afterSignIn(NetworkHelper& network) {
    // The two steps run one after the other; this one handles its own errors, so the settings are
    // fetched even when the courses fail.
    co_await handleMyCourses(network);
    try {
        co_await network.getAppSettings();
    } catch (...) {
        dLog(u"App settings after sign-in: "_qs + platform::currentExceptionText());
    }
}

QCoro::Task<> SessionLifecycle::afterSignIn(const QObject* context) {
    // This shared pointer keeps the helper alive across the wait, as the overload below takes only
    // a reference.
    const std::shared_ptr<NetworkHelper> network = platform::BlocProvider::lookup<NetworkHelper>(context);
    co_await afterSignIn(*network);
}

void SessionLifecycle::endSession(bool removeDownloads) {
    // The cloud side reads the stored topic lists, so it goes before the store is cleared.
    firebaseLogout();
    LocalRepo::clearData(removeDownloads);
    // Downloaded files: this platform downloads nothing, so there is nothing to delete.
    FlavorConfig& flavor = FlavorConfig::instance();
    // The modes are reset directly, so they do not depend on what clearData leaves in the store.
    flavor.guestMode = false;
    flavor.testMode = false;
    flavor.reviewAuthToken.clear();
    flavor.reviewAuthId.clear();
    // A linked institute's base belongs to the session that opened its course.
    LinkedBaseSwitch::restoreBaseUrl();
}

QCoro::Task<> SessionLifecycle::logOut(QWidget* context) {
    // The session is over before any navigation, so the welcome screen is built against the
    // cleared store.
    endSession(DefaultConfig::getDownlaodClear());
    // Without any screen (start-up, tests) there is no route stack to replace.
    const auto& replaceAll = screens().replaceAll;
    // The welcome screen is built only when there is a handler and either a context or a global
    // navigator to show it.
    if (replaceAll && (context || platform::Navigator::global())) replaceAll(context, welcomeScreen());
    co_return;
}

void SessionLifecycle::firebaseLogout() { CloudSession::endSession(); }

void SessionLifecycle::setScreens(Screens screens) { screensSlot() = std::move(screens); }

const SessionLifecycle::Screens& SessionLifecycle::screens() { return screensSlot(); }

// An empty factory removes the override, and welcomeScreen falls back to the one in the screens
// slot.
void SessionLifecycle::setWelcomeScreen(ScreenFactory factory) { welcomeFactory() = std::move(factory); }

// Returns null when neither slot holds a factory.
QWidget* SessionLifecycle::welcomeScreen() {
    if (welcomeFactory()) return welcomeFactory()();
    if (screens().welcomeScreen) return screens().welcomeScreen();
    return nullptr;
}

}  // namespace app
