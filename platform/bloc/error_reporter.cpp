/*
 * Hands failures to one process-wide reporter, or writes a warning when none is set. A mutex
 * guards the slot, so the reporter can be replaced while other threads report.
 */
#include "platform/bloc/error_reporter.h"

#include <QDebug>
#include <exception>
#include <mutex>

namespace platform {
namespace {
std::mutex reporterMutex;
ErrorReporter& reporterSlot() {
    static ErrorReporter reporter;
    return reporter;
}
}  // namespace

void setErrorReporter(ErrorReporter reporter) {
    std::lock_guard lock(reporterMutex);
    reporterSlot() = std::move(reporter);
}

void reportError(const QString& where, const QString& message) {
    ErrorReporter reporter;
    {
        // Copied under the lock but called after its release, so a reporter may itself call
        // reportError or setErrorReporter without deadlock.
        std::lock_guard lock(reporterMutex);
        reporter = reporterSlot();
    }
    if (reporter) {
        reporter(where, message);
    } else {
        qWarning().noquote() << where << "failed:" << message;
    }
}

QString currentExceptionText() {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight, this ends
        // the process.
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace platform
