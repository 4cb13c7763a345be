#pragma once

#include <QString>
#include <stdexcept>

namespace tessel {

// A file that cannot be read, a transport failure, or an answer whose status is not a success.
class UrlLoadError : public std::runtime_error {
public:
    explicit UrlLoadError(const QString& message, int httpStatus = 0)
        : std::runtime_error(message.toStdString()), m_httpStatus(httpStatus) {}

    int httpStatus() const { return m_httpStatus; }

private:
    int m_httpStatus;
};

}  // namespace tessel
