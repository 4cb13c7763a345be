#pragma once

#include <QString>
#include <optional>

namespace app {

// What the app knows about a failure of one of its components: the exception, which part of
// the app reported it, what it was doing and where.
struct ErrorDetails {
    QString exception;                  // the exception's text form
    QString library;                    // the reporting part, "widgets library" for screens
    std::optional<QString> context;     // what was being done, when known
    std::optional<QString> stackTrace;  // empty when none was captured

    // The whole record in one text, as the report's last section shows it.
    QString toString() const;
    bool operator==(const ErrorDetails&) const = default;
};

}  // namespace app
