#include "app/firebase/cloud_services.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/cloud/local_push_messaging.h"
#include "platform/cloud/rest_database.h"

namespace app {
namespace {

std::unique_ptr<CloudServices>& slot() {
    static std::unique_ptr<CloudServices> services;
    return services;
}

// Marks the end and leaves the waiting loop; a failure still reaches the reporter.
QCoro::Task<> offlineThenLeave(platform::RealtimeDatabase& database, std::shared_ptr<bool> done,
                               QPointer<QEventLoop> loop) {
    std::exception_ptr failure;
    try {
        co_await database.goOffline();
    } catch (...) {
        failure = std::current_exception();
    }
    *done = true;
    if (loop) loop->quit();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

CloudServices::Options CloudServices::defaultOptions() {
    const AppSettings& settings = AppSettings::current();
    Options options;
    options.databaseUrl = QUrl(FlavorConfig::exists() ? FlavorConfig::instance().firebaseUrl : settings.firebaseUrl);
    options.apiKey = settings.firebaseApiKey;
    options.identityUrl = QUrl(settings.firebaseIdentityUrl);
    options.tokenUrl = QUrl(settings.firebaseTokenUrl);
    options.crashFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("crash_reports"));
    return options;
}

CloudServices::CloudServices(Options options) : options_(std::move(options)) {}

CloudServices::~CloudServices() = default;

CloudServices& CloudServices::instance() {
    auto& services = slot();
    if (!services) services = std::make_unique<CloudServices>(defaultOptions());
    return *services;
}

void CloudServices::install(std::unique_ptr<CloudServices> services) { slot() = std::move(services); }

QNetworkAccessManager& CloudServices::network() {
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    return *network_;
}

platform::RealtimeDatabase& CloudServices::database() {
    if (!database_) {
        ownDatabase_ = true;
        platform::CloudAuth* cloudAuth = &auth();
        database_ = std::make_unique<platform::RestDatabase>(
            options_.databaseUrl, &network(),
            [cloudAuth](bool forceRefresh) { return cloudAuth->idToken(forceRefresh); });
    }
    return *database_;
}

void CloudServices::goOffline(std::chrono::milliseconds limit) {
    if (!database_) return;
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    platform::fireAndForget(offlineThenLeave(*database_, done, &loop), QStringLiteral("database goOffline"));
    if (*done) return;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
}

void CloudServices::setDatabase(std::unique_ptr<platform::RealtimeDatabase> database) {
    database_ = std::move(database);
    ownDatabase_ = false;
}

void CloudServices::setDatabaseUrl(const QUrl& url) {
    if (url == options_.databaseUrl) return;
    options_.databaseUrl = url;
    if (ownDatabase_) database_.reset();
}

platform::CloudAuth& CloudServices::auth() {
    if (!auth_) {
        auth_ = std::make_unique<platform::CloudAuth>(&network(), options_.apiKey, options_.identityUrl,
                                                      options_.tokenUrl);
    }
    return *auth_;
}

platform::PushMessaging& CloudServices::push() {
    if (!push_) push_ = std::make_unique<platform::LocalPushMessaging>();
    return *push_;
}

void CloudServices::setPushMessaging(std::unique_ptr<platform::PushMessaging> push) { push_ = std::move(push); }

platform::CrashReporting& CloudServices::crashReporting() {
    if (!crash_) crash_ = std::make_unique<platform::CrashReporting>(options_.crashFolder);
    return *crash_;
}

}  // namespace app
