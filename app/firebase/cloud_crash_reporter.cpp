/*
 * Forwards keys and errors to the crash reporting of CloudServices, looked up anew on each call,
 * so that an instance put in by CloudServices::install() is used from then on.
 */
#include "app/firebase/cloud_crash_reporter.h"

#include "app/firebase/cloud_services.h"
#include "platform/cloud/crash_reporting.h"

namespace app {

void CloudCrashReporter::setCustomKey(const QString& key, const QString& value) {
    CloudServices::instance().crashReporting().setCustomKey(key, value);
}

void CloudCrashReporter::recordError(const QString& exception, const QString& stackTrace,
                                     const QString& reason, bool fatal) {
    (void)CloudServices::instance().crashReporting().recordError(exception, stackTrace, reason, fatal);
}

}  // namespace app
