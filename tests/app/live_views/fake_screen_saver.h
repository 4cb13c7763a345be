#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace live_views_test {

// The desktop's screen-saver service as the wake lock sees it, on a bus of its own: a private
// dbus-daemon started for the test, so no desktop session is needed or touched.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Starts the bus; `serve` false leaves the bus without the service.
    explicit FakeScreenSaver(bool serve = true);
    ~FakeScreenSaver() override;

    bool started() const { return m_client.has_value() && m_client->isConnected(); }
    // The connection the app's locks use.
    QDBusConnection client() const { return *m_client; }
    // Inhibits granted and not yet let go.
    int inhibits() const { return static_cast<int>(m_cookies.size()); }
    int inhibitCalls() const { return m_calls; }

public Q_SLOTS:
    Q_SCRIPTABLE uint Inhibit(const QString& applicationName, const QString& reason);
    Q_SCRIPTABLE void UnInhibit(uint cookie);

private:
    QProcess m_daemon;
    QString m_serviceName;
    QString m_clientName;
    std::optional<QDBusConnection> m_service;
    std::optional<QDBusConnection> m_client;
    QSet<uint> m_cookies;
    uint m_next = 1;
    int m_calls = 0;
};

}  // namespace live_views_test
