/*
 * Runs a private dbus-daemon and, if told to serve, answers screen-saver calls on it with cookies
 * kept in a set until they are returned. A daemon that gives no address ends the constructor
 * early, leaving m_client empty, so started() must be true before client() is called.
 */
#include "tests/app/live_views/fake_screen_saver.h"

#include <QUuid>

namespace live_views_test {

FakeScreenSaver::FakeScreenSaver(bool serve) {
    m_daemon.start(u"dbus-daemon"_qs, {u"--session"_qs, u"--nofork"_qs, u"--print-address=1"_qs});
    if (!m_daemon.waitForStarted(10000)) return;
    // The address may arrive in pieces, so output is gathered up to the newline.
    QByteArray line;
    while (!line.contains('\n') && m_daemon.waitForReadyRead(10000)) line += m_daemon.readAllStandardOutput();
    const QString address = QString::fromUtf8(line).trimmed();
    if (address.isEmpty()) return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_serviceName = u"screen-saver-"_qs + id;
    m_clientName = u"app-"_qs + id;
    if (serve) {
        // Qt shares connections by name, so two names give two separate peers.
        m_service = QDBusConnection::connectToBus(address, m_serviceName);
        m_service->registerObject(u"/org/freedesktop/ScreenSaver"_qs, this,
                                  QDBusConnection::ExportScriptableSlots);
        m_service->registerService(u"org.freedesktop.ScreenSaver"_qs);
    }
    m_client = QDBusConnection::connectToBus(address, m_clientName);
}

FakeScreenSaver::~FakeScreenSaver() {
    // The handles go before their names are disconnected, and the daemon last.
    m_client.reset();
    m_service.reset();
    QDBusConnection::disconnectFromBus(m_clientName);
    if (!m_serviceName.isEmpty()) QDBusConnection::disconnectFromBus(m_serviceName);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

uint FakeScreenSaver::Inhibit(const QString&, const QString&) {
    ++m_calls;
    m_cookies.insert(m_next);
    return m_next++;
}

void FakeScreenSaver::UnInhibit(uint cookie) { m_cookies.remove(cookie); }

}  // namespace live_views_test
