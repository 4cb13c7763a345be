#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failed database or cloud-service call: a refused or malformed request, a lost connection, a
// listener the server cancelled. `code` is a short machine-readable kind, the text says what failed.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString code, const QString& message)
        : std::runtime_error(message.toStdString()), m_code(std::move(code)) {}

    const QString& code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_code;
};

}  // namespace platform
