#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <map>
#include <memory>

class QNetworkAccessManager;

namespace platform {
class CloudAuth;
class CrashReporting;
class PushMessaging;
class RealtimeDatabase;
}  // namespace platform

namespace app {

// The one place that owns the app's cloud instances: the institute's realtime database, the
// cloud sign-in, push topics and crash reports. Each is made at first use; tests put the
// in-memory database, the sandbox or a push layer of their own behind it before using it.
class CloudServices {
public:
    struct Options {
        QUrl databaseUrl;  // the institute's database root (FlavorConfig.firebaseUrl)
        QString apiKey;    // the cloud project's web key
        QUrl identityUrl;  // the sign-in service's base; empty: cloud sign-in is not configured
        QUrl tokenUrl;     // the token-refresh service's base
        QString crashFolder;
    };

    // From the flavor and the deployment's settings; crash reports go under the app data folder.
    static Options defaultOptions();

    explicit CloudServices(Options options);
    ~CloudServices();
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    // The process's instance, made from defaultOptions() at first use.
    static CloudServices& instance();
    // Puts `services` in place of the current instance; null drops it, so the next instance()
    // makes a default one.
    static void install(std::unique_ptr<CloudServices> services);

    const Options& options() const { return m_options; }
    QNetworkAccessManager& network();
    // The REST client of databaseUrl, carrying the cloud user's token, unless one was set.
    platform::RealtimeDatabase& database();
    void setDatabase(std::unique_ptr<platform::RealtimeDatabase> database);
    // The client of another root (a linked institute's database), made at first use with the
    // cloud user's token unless one was set for it; an empty root or databaseUrl itself is
    // database(). Clients live as long as this object, so a reference made on one stays usable
    // after the app has moved to another root.
    platform::RealtimeDatabase& database(const QUrl& root);
    void setDatabase(const QUrl& root, std::unique_ptr<platform::RealtimeDatabase> database);
    // Points the database at another root (the multi-institute switch changes firebaseUrl): the
    // next database() is a client of `url`; the previous client stays for those holding it. A
    // database put in with setDatabase stays (tests keep theirs).
    void setDatabaseUrl(const QUrl& url);
    // Ends the databases' connections so that their on-disconnect writes are made, waiting for
    // them at most `limit` in a local event loop: at quit nothing else would run them. A database
    // never used is left alone.
    void goOffline(std::chrono::milliseconds limit);
    platform::CloudAuth& auth();
    // Local topics unless one was set (this platform receives no push messages).
    platform::PushMessaging& push();
    void setPushMessaging(std::unique_ptr<platform::PushMessaging> push);
    platform::CrashReporting& crashReporting();

private:
    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<platform::CloudAuth> m_auth;
    std::unique_ptr<platform::PushMessaging> m_push;
    std::unique_ptr<platform::CrashReporting> m_crash;
    // Last: their listeners and token provider use what is above.
    std::unique_ptr<platform::RealtimeDatabase> m_database;                    // set from outside
    std::map<QString, std::unique_ptr<platform::RealtimeDatabase>> m_clients;  // by root
};

}  // namespace app
