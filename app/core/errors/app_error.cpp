/*
 * Keeps the details of each coded fault in one table and derives numbers, names, messages and
 * AppError records from it. A code's enum value is its index in the table, and lookups go through
 * row(). AppErrors::of copies a row into an AppError, whose methods then build the texts for the
 * user, the log and the crash report.
 */
#include "app/core/errors/app_error.h"

namespace app {
namespace {

// Code, name, number, severity, shown to the user, developer message.
// clang-format off
#define VELMORA_APP_ERRORS(X)                                                                                   \
    X(startup_reviewVersionFailed, 1002, fatal, true, "checkForRemoteReviewVersion failed with an unhandled error.") \
    X(startup_configNoCache, 1003, fatal, true, "handleRemoteAppConfiguration failed and no valid local cache found.") \
    X(startup_appSettingsNoCache, 1004, fatal, true, "getAppSettings failed and no valid local cache found.")     \
    X(startup_configDegraded, 1005, degraded, true, "handleRemoteAppConfiguration failed; launched using cached config.") \
    X(startup_appSettingsDegraded, 1006, degraded, true, "getAppSettings failed; launched using cached app-settings.") \
    X(startup_myCoursesPreloadFailed, 1007, optional, false, "handleMyCourses preload failed during startup.")    \
    X(startup_socialLinksPreloadFailed, 1008, optional, false, "Social links JSON preload failed during startup.") \
    X(startup_customSetupFailed, 1009, optional, false, "handleCustomAppSetupRequirements failed during startup.") \
    X(login_buildTextFieldNullCheck, 2001, fatal, true, "Null check operator crash in _buildTextField on login screen.") \
    X(login_showInputFieldError, 2002, fatal, true, "Unhandled exception inside _showInputField on login screen.") \
    X(login_authBlocInitializationFailed, 2003, fatal, true, "AuthenticationBloc initialization failed in NewLoginOpening.") \
    X(login_flavorConfigDidChangeDependenciesError, 2004, fatal, true, "FlavorConfig access failed in didChangeDependencies.")
// clang-format on

struct Row {
    const char* name;
    int number;
    AppErrorSeverity severity;
    bool shown;
    const char* message;
};

// The table must list the codes in the order of AppErrorCode, with none left out, because the
// lookup is by position and ignores the name. startup_configNoCache is second in both, so index 1
// finds number 1003.
const Row& row(AppErrorCode code) {
// Turns one list entry into a Row: #name makes the code's identifier a string, and the bare
// severity word becomes an AppErrorSeverity value.
#define VELMORA_APP_ERROR_ROW(name, number, severity, shown, message) \
    {#name, number, AppErrorSeverity::severity, shown, message},
    // Static, so the reference returned stays valid for the whole run.
    static const Row rows[] = {VELMORA_APP_ERRORS(VELMORA_APP_ERROR_ROW)};
#undef VELMORA_APP_ERROR_ROW
    return rows[static_cast<int>(code)];
}

}  // namespace

int appErrorNumber(AppErrorCode code) { return row(code).number; }

QString appErrorCodeName(AppErrorCode code) { return QString::fromLatin1(row(code).name); }

// "optional" is returned after the switch, so a value outside the enum also gets that text.
QString appErrorSeverityName(AppErrorSeverity severity) {
    switch (severity) {
        case AppErrorSeverity::fatal:
            return QStringLiteral("fatal");
        case AppErrorSeverity::degraded:
            return QStringLiteral("degraded");
        case AppErrorSeverity::optional:
            break;
    }
    return QStringLiteral("optional");
}

QString toString(AppErrorCode code) { return u"AppErrorCode."_qs + appErrorCodeName(code); }

QString toString(AppErrorSeverity severity) {
    return u"AppErrorSeverity."_qs + appErrorSeverityName(severity);
}

AppError AppErrors::of(AppErrorCode code) {
    const Row& r = row(code);
    // The message is converted to a QString here, so the AppError doesn't depend on the table.
    return AppError{code, r.severity, QString::fromUtf8(r.message), r.shown};
}

QString AppError::crashlyticsReason() const { return appErrorCodeName(code); }

// startup_configNoCache gives "Error : 1003", while startup_customSetupFailed, not shown to the
// user, gives nothing.
std::optional<QString> AppError::getUserMessage() const {
    if (!showToUser) return std::nullopt;
    return u"Error : "_qs + QString::number(appErrorNumber(code));
}

// The app:: qualifier is needed because this member hides the free toString functions.
QString AppError::toString() const { return u"["_qs + app::toString(code) + u"] "_qs + message; }

}  // namespace app
