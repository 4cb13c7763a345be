/*
 * Builds each cloud client when its getter is first called and keeps it until a setter replaces it
 * or the object ends. The sign-in and the REST databases share one QNetworkAccessManager, and the
 * databases get their tokens from the sign-in. A database set without a root takes precedence over
 * the m_clients entry for databaseUrl; other roots are looked up in that map by their text.
 * goOffline() goes through both.
 */
#include "app/firebase/cloud_services.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <vector>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/cloud/local_push_messaging.h"
#include "platform/cloud/rest_database.h"

namespace app {
namespace {

// Empty until instance() fills it, and again after install() with null.
std::unique_ptr<CloudServices>& slot() {
    static std::unique_ptr<CloudServices> services;
    return services;
}

// Marks the end and leaves the waiting loop; a failure still reaches the reporter.
QCoro::Task<> offlineThenLeave(platform::RealtimeDatabase& database, std::shared_ptr<bool> done,
                               QPointer<QEventLoop> loop) {
    // The failure is held back so that the flag is set and the loop left first; otherwise
    // goOffline() would wait out its full limit after an error.
    std::exception_ptr failure;
    try {
        co_await database.goOffline();
    } catch (...) {
        failure = std::current_exception();
    }
    *done = true;
    // This coroutine can outlast the wait. The loop is then destroyed and its QPointer null, while
    // the flag lives on through shared ownership.
    if (loop) loop->quit();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

CloudServices::Options CloudServices::defaultOptions() {
    const AppSettings& settings = AppSettings::current();
    Options options;
    options.databaseUrl =
        QUrl(FlavorConfig::exists() ? FlavorConfig::instance().firebaseUrl : settings.firebaseUrl);
    options.apiKey = settings.firebaseApiKey;
    options.identityUrl = QUrl(settings.firebaseIdentityUrl);
    options.tokenUrl = QUrl(settings.firebaseTokenUrl);
    options.crashFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath(QStringLiteral("crash_reports"));
    return options;
}

CloudServices::CloudServices(Options options) : m_options(std::move(options)) {}

CloudServices::~CloudServices() = default;

CloudServices& CloudServices::instance() {
    auto& services = slot();
    if (!services) services = std::make_unique<CloudServices>(defaultOptions());
    return *services;
}

// The former instance is destroyed here, and references taken from its getters end with it.
void CloudServices::install(std::unique_ptr<CloudServices> services) { slot() = std::move(services); }

QNetworkAccessManager& CloudServices::network() {
    if (!m_network) m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

platform::RealtimeDatabase& CloudServices::database() {
    if (m_database) return *m_database;
    return database(m_options.databaseUrl);
}

platform::RealtimeDatabase& CloudServices::database(const QUrl& root) {
    const bool ownRoot = root.isEmpty() || root == m_options.databaseUrl;
    if (ownRoot && m_database) return *m_database;
    const QUrl url = ownRoot ? m_options.databaseUrl : root;
    // Keyed by the URL's text: after setDatabaseUrl() the next call finds or makes another entry,
    // and the client of the former root stays untouched.
    std::unique_ptr<platform::RealtimeDatabase>& client = m_clients[url.toString()];
    if (!client) {
        // The sign-in is made once and has no setter, so the captured pointer holds for as long as
        // this object.
        platform::CloudAuth* cloudAuth = &auth();
        client = std::make_unique<platform::RestDatabase>(
            url, &network(), [cloudAuth](bool forceRefresh) { return cloudAuth->idToken(forceRefresh); });
    }
    return *client;
}

void CloudServices::goOffline(std::chrono::milliseconds limit) {
    // Collected before waiting, because the nested loops below run other events, which may add
    // clients to the map.
    std::vector<platform::RealtimeDatabase*> used;
    if (m_database) used.push_back(m_database.get());
    // setDatabase() with null leaves an empty entry behind.
    for (const auto& [root, client] : m_clients)
        if (client) used.push_back(client.get());
    for (platform::RealtimeDatabase* database : used) {
        auto done = std::make_shared<bool>(false);
        QEventLoop loop;
        platform::fireAndForget(offlineThenLeave(*database, done, &loop),
                                QStringLiteral("database goOffline"));
        // If the work ended without suspending, its quit() came before exec() and had no effect;
        // entering the loop now would wait for the whole limit.
        if (*done) continue;
        // The limit applies to each database in turn: three that do not answer within 2 s hold the
        // caller for about 6 s. The timer belongs to the loop and is dropped with it.
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void CloudServices::setDatabase(std::unique_ptr<platform::RealtimeDatabase> database) {
    m_database = std::move(database);
}

void CloudServices::setDatabase(const QUrl& root, std::unique_ptr<platform::RealtimeDatabase> database) {
    // Replaces and destroys a client already made for this root, so set it before anyone holds a
    // reference to that client.
    m_clients[root.toString()] = std::move(database);
}

void CloudServices::setDatabaseUrl(const QUrl& url) { m_options.databaseUrl = url; }

platform::CloudAuth& CloudServices::auth() {
    if (!m_auth) {
        m_auth = std::make_unique<platform::CloudAuth>(&network(), m_options.apiKey, m_options.identityUrl,
                                                       m_options.tokenUrl);
    }
    return *m_auth;
}

platform::PushMessaging& CloudServices::push() {
    if (!m_push) m_push = std::make_unique<platform::LocalPushMessaging>();
    return *m_push;
}

void CloudServices::setPushMessaging(std::unique_ptr<platform::PushMessaging> push) {
    // Null brings back the local topics at the next push().
    m_push = std::move(push);
}

platform::CrashReporting& CloudServices::crashReporting() {
    // The folder is read from the options only here, at the first use.
    if (!m_crash) m_crash = std::make_unique<platform::CrashReporting>(m_options.crashFolder);
    return *m_crash;
}

}  // namespace app
