#pragma once

#include <QString>

namespace app {

// Collects the client-side log lines of the players and PDF views, only while the flavor's
// isClientSideLoggingEnabled is on (off in this build, so lines are dropped).
class ClientSideLogger {
public:
    static ClientSideLogger& instance();

    void log(const QString& line);
    const QString& buffer() const { return m_buffer; }
    void clear() { m_buffer.clear(); }

    // Set from the flavor at start.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    ClientSideLogger() = default;
    bool m_enabled = false;
    QString m_buffer;
};

}  // namespace app
