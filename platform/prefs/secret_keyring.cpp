#include "platform/prefs/secret_keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

// Runs `job` and waits for its end, up to `wait`. A job that outlives the wait deletes itself
// when it ends.
template <typename Job>
Outcome run(Job* job, std::chrono::milliseconds wait) {
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, job, waiting](QKeychain::Job*) {
        outcome->finished = true;
        outcome->error = job->error();
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) outcome->text = job->textData();
        if (waiting) {
            waiting->quit();
        } else {
            job->deleteLater();  // answered after the wait was over
        }
    });
    job->setAutoDelete(false);
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    job->start();
    // Input waits for the answer: a click must not act on a store half changed.
    if (!outcome->finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (outcome->finished) job->deleteLater();
    return *outcome;
}

}  // namespace

SecretKeyring::SecretKeyring(QString service, std::chrono::milliseconds wait)
    : m_service(std::move(service)), m_wait(wait) {}

bool SecretKeyring::isAvailable() {
    // Without an address, connecting to the session bus may start one (X11 autolaunch).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

std::optional<QString> SecretKeyring::read(const QString& key) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = run(job, m_wait);
    if (!outcome.finished || outcome.error != QKeychain::NoError) return std::nullopt;
    return outcome.text;
}

bool SecretKeyring::write(const QString& key, const QString& value) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    const Outcome outcome = run(job, m_wait);
    return outcome.finished && outcome.error == QKeychain::NoError;
}

bool SecretKeyring::remove(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = run(job, m_wait);
    return outcome.finished &&
           (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}

}  // namespace platform
