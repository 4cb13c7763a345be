/*
 * Looks a fault code up in the `AppErrors` table, writes the debug line for it, then decides by
 * severity whether crash reporting hears of it too. The debug line goes first, so it is there even
 * when the reporter throws.
 */
#include "app/core/errors/error_logger.h"

#include "app/core/errors/app_error.h"
#include "app/core/errors/crash_reporter.h"
#include "app/base/logging_helper.h"

namespace app {
namespace {

QString textForm(const QVariant& value) {
    // An invalid variant converts to an empty string; "null" keeps a missing value apart from a
    // text that is empty.
    if (!value.isValid()) return QStringLiteral("null");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

void reportToCrashlytics(const AppError& appError, const ErrorLogger::Details& details, bool fatal) {
    try {
        CrashReporter& reporter = CrashReporter::instance();
        // The keys are set before `recordError`, so they are in place when the fault is recorded.
        reporter.setCustomKey(QStringLiteral("error_code"), appError.crashlyticsReason());
        reporter.setCustomKey(QStringLiteral("severity"), appErrorSeverityName(appError.severity));
        for (const auto& [key, value] : details.context) reporter.setCustomKey(key, textForm(value));
        reporter.recordError(details.error.value_or(appError.message), details.stackTrace,
                             appError.crashlyticsReason(), fatal);
    } catch (const std::exception& e) {
        dLog(u"[ErrorLogger] Crashlytics reporting failed: "_qs + QString::fromUtf8(e.what()));
    } catch (...) {
        dLog(u"[ErrorLogger] Crashlytics reporting failed: unknown error"_qs);
    }
}

}  // namespace

void ErrorLogger::log(AppErrorCode code, const Details& details) {
    const AppError appError = AppErrors::of(code);
    QString line = u"[ErrorLogger] "_qs + appError.message;
    if (details.error) line += u" | Error: "_qs + *details.error;
    dLog(line);
    if (appError.severity == AppErrorSeverity::optional) return;
    // A degraded code gets this far with the flag false and is recorded as non-fatal.
    reportToCrashlytics(appError, details, appError.severity == AppErrorSeverity::fatal);
}

}  // namespace app
