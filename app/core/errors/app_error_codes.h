#pragma once

#include <QString>

namespace app {

// How serious a coded fault is; the order decides what ErrorLogger reports.
enum class AppErrorSeverity { fatal, degraded, optional };

// The known faults of start-up and the sign-in opening screen, each with its fixed number.
enum class AppErrorCode {
    startup_reviewVersionFailed,
    startup_configNoCache,
    startup_appSettingsNoCache,
    startup_configDegraded,
    startup_appSettingsDegraded,
    startup_myCoursesPreloadFailed,
    startup_socialLinksPreloadFailed,
    startup_customSetupFailed,
    login_buildTextFieldNullCheck,
    login_showInputFieldError,
    login_authBlocInitializationFailed,
    login_flavorConfigDidChangeDependenciesError,
};

int appErrorNumber(AppErrorCode code);
// The value's name, as "startup_configNoCache".
QString appErrorCodeName(AppErrorCode code);
// "fatal", "degraded" or "optional".
QString appErrorSeverityName(AppErrorSeverity severity);
// "AppErrorCode.startup_configNoCache" and "AppErrorSeverity.fatal".
QString toString(AppErrorCode code);
QString toString(AppErrorSeverity severity);

}  // namespace app
