#pragma once

#include <optional>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "app/core/errors/app_error_codes.h"

namespace app {

// Turns a coded fault into a debug line and, for fatal and degraded codes, a crash report whose
// custom keys are "error_code", "severity" and the context entries.
class ErrorLogger {
public:
    struct Details {
        std::optional<QString> error;  // the failure's text; the code's message when absent
        QString stackTrace;
        QList<QPair<QString, QVariant>> context;  // in order; each value goes out as its text form
    };

    // Never throws: a failing reporter only produces a dropped debug line.
    static void log(AppErrorCode code, const Details& details = {});
};

}  // namespace app
