#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failed database or cloud-service call: a refused or malformed request, a lost connection, a
// listener the server cancelled. `code` is a short machine-readable kind, the text says what failed.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(std::move(code)) {}

    const QString& code() const { return code_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString code_;
};

}  // namespace platform
