/*
 * Puts a test's cloud services over one in-memory store. For "rest" the client reaches that store
 * through an endpoint on a loopback server; for any other kind a database object works on it
 * directly. Because setNode writes to the store itself, both kinds meet the same data. The
 * services are installed process-wide and taken out by the destructor, so two backends should not
 * overlap.
 */
#include "tests/app/support/cloud_test_backend.h"

#include "app/firebase/cloud_session.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/rest_database.h"

namespace cloud_test {

QCoro::Task<> RecordingPush::subscribeToTopic(QString topic) {
    subscribed.append(topic);
    // The topic is recorded before this check, so a refused call still shows in the list.
    if (refused.count(topic)) throw platform::DatabaseError(u"refused"_qs, u"topic refused"_qs);
    co_return;
}

QCoro::Task<> RecordingPush::unsubscribeFromTopic(QString topic) {
    unsubscribed.append(topic);
    if (refused.count(topic)) throw platform::DatabaseError(u"refused"_qs, u"topic refused"_qs);
    co_return;
}

CloudTestBackend::CloudTestBackend(const std::string& kind)
    : m_store(std::make_shared<platform::MemoryStore>()), m_endpoint(m_store) {
    app::CloudServices::Options options;
    options.apiKey = u"sandbox-api-key"_qs;
    options.crashFolder = m_dir.filePath(u"crash_reports"_qs);
    if (kind == "rest") {
        m_endpoint.mountOn(m_server, "rtdb/");
        m_identity.mountOn(m_server, "identity/");
        // As the institute's rules do: only a signed-in cloud user reads or writes.
        m_endpoint.requireAuth(&m_identity);
        // The base address is read only after the server has started; the three service URLs are
        // built from it.
        m_server.start();
        const QString base = QString::fromStdString(m_server.baseUrl());
        options.databaseUrl = QUrl(base + u"rtdb/"_qs);
        options.identityUrl = QUrl(base + u"identity/v1/"_qs);
        options.tokenUrl = options.identityUrl;
    }
    auto services = std::make_unique<app::CloudServices>(options);
    if (kind != "rest") services->setDatabase(std::make_unique<platform::InMemoryDatabase>(m_store));
    auto push = std::make_unique<RecordingPush>();
    // The raw pointer is taken before ownership moves into the services, so push() is usable only
    // while they stay installed.
    m_push = push.get();
    services->setPushMessaging(std::move(push));
    app::CloudServices::install(std::move(services));
}

CloudTestBackend::~CloudTestBackend() {
    // The session ends while the services are still installed, and the server stops last, after
    // its client is gone.
    app::CloudSession::endSession();
    app::CloudServices::install(nullptr);
    if (m_server.isRunning()) m_server.stop();
}

void CloudTestBackend::setNode(const std::string& path, const nlohmann::json& value) {
    m_store->set(platform::DatabasePath::parse(QString::fromStdString(path)), value);
}

app::SignInData CloudTestBackend::session(const std::string& userId) {
    return app::SignInData::fromJson({{"userid", userId},
                                      {"token", "tok-" + userId},
                                      {"email", "a@b.c"},
                                      {"phone", "98765"},
                                      {"name", "Asha"},
                                      {"username", "asha"},
                                      {"app_category", "1"},
                                      {"is_tester", false}});
}

}  // namespace cloud_test
