/*
 * Turns a wish to keep the display on into an Inhibit call over D-Bus and keeps the cookie from
 * its answer until UnInhibit gives it back. The wish, the pending call and the cookie are tracked
 * apart, because the answer comes later through the event loop and the wish may have changed by
 * then. The reply handler, disable() and the destructor each release a cookie that is no longer
 * needed.
 */
#include "platform/device/wake_lock.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {
namespace wake_lock {

std::optional<QDBusConnection>& busOverride() {
    static std::optional<QDBusConnection> bus;
    return bus;
}

QDBusConnection bus() { return busOverride().value_or(QDBusConnection::sessionBus()); }

QDBusMessage call(const char* method) {
    return QDBusMessage::createMethodCall(
        QString::fromLatin1(WakeLock::kService), QString::fromLatin1(WakeLock::kPath),
        QString::fromLatin1(WakeLock::kInterface), QString::fromLatin1(method));
}

void release(quint32 cookie) {
    QDBusConnection connection = bus();
    if (!connection.isConnected()) return;
    QDBusMessage message = call("UnInhibit");
    message << cookie;
    // Nothing waits for the answer: the inhibit ends with the call.
    connection.call(message, QDBus::NoBlock);
}

}  // namespace wake_lock

WakeLock::WakeLock(QObject* parent) : QObject(parent) {}

WakeLock::~WakeLock() {
    if (m_cookie) wake_lock::release(*m_cookie);
    if (auto* pending = qobject_cast<QDBusPendingCallWatcher*>(m_asking.data())) {
        // The answer outlives the lock: whatever it grants is given back at once.
        pending->disconnect(this);
        // As a child of the lock the watcher would be deleted with it, and the cookie in the
        // answer would never be given back.
        pending->setParent(nullptr);
        QObject::connect(pending, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusPendingReply<quint32> reply = *done;
            if (!reply.isError()) wake_lock::release(reply.value());
        });
    }
}

void WakeLock::setBus(std::optional<QDBusConnection> bus) { wake_lock::busOverride() = std::move(bus); }

void WakeLock::enable() {
    if (m_wanted) return;
    m_wanted = true;
    // After enable, disable, enable with no answer yet, the first call is still pending: its
    // answer serves the new wish, so only one Inhibit is sent.
    if (m_asking || m_cookie) return;
    QDBusConnection bus = wake_lock::bus();
    if (!bus.isConnected()) {
        // m_wanted stays true after a failure, so trying again takes disable() and then enable().
        Q_EMIT failed(u"no session bus"_qs);
        return;
    }
    QDBusMessage message = wake_lock::call("Inhibit");
    const QString name = QCoreApplication::applicationName();
    message << (name.isEmpty() ? u"app"_qs : name) << u"Showing a live class"_qs;
    // Asynchronous: a slow or absent service never holds the screen that asked.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    m_asking = watcher;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_asking = nullptr;
        const QDBusPendingReply<quint32> reply = *done;
        if (reply.isError()) {
            if (m_wanted) Q_EMIT failed(reply.error().message());
            return;
        }
        if (!m_wanted) {
            // Let go before the answer came.
            wake_lock::release(reply.value());
            return;
        }
        m_cookie = reply.value();
        Q_EMIT heldChanged(true);
    });
}

// While the answer is pending there is no cookie to release; clearing m_wanted makes the reply
// handler release it on arrival.
void WakeLock::disable() {
    m_wanted = false;
    if (!m_cookie) return;
    const quint32 cookie = *m_cookie;
    m_cookie.reset();
    wake_lock::release(cookie);
    Q_EMIT heldChanged(false);
}

}  // namespace platform
