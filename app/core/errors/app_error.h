#pragma once

#include <optional>

#include <QString>

#include "app/core/errors/app_error_codes.h"

namespace app {

// One coded fault with its severity, developer message and whether the user is told.
struct AppError {
    AppErrorCode code;
    AppErrorSeverity severity;
    QString message;
    bool showToUser;

    // The code's name, the reason of its crash report.
    QString crashlyticsReason() const;
    // "Error : " and the code's number when the user is told, else nothing.
    std::optional<QString> getUserMessage() const;
    // "[AppErrorCode.<name>] <message>".
    QString toString() const;
};

struct AppErrors {
    static AppError of(AppErrorCode code);
};

}  // namespace app
