/*
 * Routes uncaught errors and component failures to the installed CrashReporter, with both kinds
 * marked fatal. install() registers reportUncaughtError with the platform layer, and each report
 * looks up the reporter at that moment, so one installed later is still used.
 */
#include "app/core/errors/error_hooks.h"

#include "app/core/errors/crash_reporter.h"
#include "app/base/logging_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {
bool hooksInstalled = false;

// Crash reporting must never turn a report into a second failure.
template <typename Report>
void safely(Report report) {
    try {
        report();
    } catch (...) {
        dLog(u"[ErrorHooks] crash reporting failed: "_qs + platform::currentExceptionText());
    }
}
}  // namespace

void ErrorHooks::install() {
    platform::setErrorReporter(&ErrorHooks::reportUncaughtError);
    hooksInstalled = true;
}

bool ErrorHooks::installed() { return hooksInstalled; }

void ErrorHooks::reportFrameworkError(const ErrorDetails& details) {
    safely([&] {
        // Without a context, the library's name serves as the reason; a missing stack is passed as
        // an empty text.
        CrashReporter::instance().recordError(details.exception, details.stackTrace.value_or(QString()),
                                              details.context.value_or(details.library), true);
    });
}

void ErrorHooks::reportUncaughtError(const QString& where, const QString& message) {
    // Logged before the crash report is tried, so the message is written even when reporting
    // fails.
    dLog(u"[ErrorHooks] "_qs + where + u": "_qs + message);
    safely([&] { CrashReporter::instance().recordError(message, QString(), where, true); });
}

}  // namespace app
