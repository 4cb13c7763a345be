/*
 * Turns a set of holders into one screen saver inhibit over D-Bus. Only the first holder to come
 * and the last to go cause a call. The reply arrives later on the event loop, so
 * m_waitingForCookie bridges the time until m_cookie holds what UnInhibit must send back.
 */
#include "desktop/tessel/views/idle_timer.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/views/tessel_bus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tessel {

namespace {
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService, method);
}
}  // namespace

IdleTimer& IdleTimer::shared() {
    static IdleTimer* instance = new IdleTimer;  // lives as long as the process, as the inhibit may
    return *instance;
}

// Holders are only compared, never dereferenced, and one that asks twice counts once. With A and B
// on, A going off calls nothing; B going off then releases.
void IdleTimer::setIsIdleTimerDisabled(const void* holder, bool disabled) {
    const bool before = isIdleTimerDisabled();
    if (disabled)
        m_holders.insert(holder);
    else
        m_holders.erase(holder);
    if (before == isIdleTimerDisabled()) return;
    if (isIdleTimerDisabled())
        inhibit();
    else
        unInhibit();
}

void IdleTimer::inhibit() {
    // An inhibit asked for earlier and not yet answered is kept when its answer comes.
    if (m_cookie || m_waitingForCookie) return;
    QDBusConnection bus = TesselBus::connection();
    if (!bus.isConnected()) return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Velmora_Classes") << QStringLiteral("Tessel is playing video");
    // Asynchronous: the GUI thread never waits for the desktop.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    m_waitingForCookie = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_waitingForCookie = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            // No retry here: the next attempt comes when the holders go from none to some again.
            TSLog(LogLevel::warning,
                  [&] { return "display sleep not inhibited: " + reply.error().message().toStdString(); });
            return;
        }
        m_cookie = reply.value();
        // The holders may all have left while the call was pending; unInhibit found no cookie
        // then, so the release is made now.
        if (!isIdleTimerDisabled()) unInhibit();
    });
}

void IdleTimer::unInhibit() {
    if (!m_cookie) return;
    const uint cookie = *m_cookie;
    // Forgotten before the bus is checked, so a lost bus does not keep the next inhibit from
    // asking afresh.
    m_cookie.reset();
    QDBusConnection bus = TesselBus::connection();
    if (!bus.isConnected()) return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    bus.asyncCall(call);
}

}  // namespace tessel
