/*
 * Checks what becomes of an error code: a table gives its number, severity and texts, and the
 * logger turns these into a debug line and, for fatal and degraded codes, into keys and one report
 * for the crash reporter. The fixture installs a recording reporter and catches the debug lines,
 * so a test logs a code and then compares both records. A reporter that throws must not disturb
 * the code that logs.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_error.h"
#include "app/core/errors/crash_reporter.h"
#include "app/core/errors/error_logger.h"
#include "app/base/logging_helper.h"

using namespace app;

namespace {

struct Report {
    QString exception, stackTrace, reason;
    bool fatal;
};

class RecordingReporter final : public CrashReporter {
public:
    // A list and not a map, so the order of the keys and a key sent twice would both show.
    QList<QPair<QString, QString>> keys;
    QList<Report> reports;
    bool failKeys = false;
    void setCustomKey(const QString& key, const QString& value) override {
        // Thrown before the key is stored, to play a reporting service that cannot be reached.
        if (failKeys) throw std::runtime_error("service down");
        keys.append({key, value});
    }
    void recordError(const QString& exception, const QString& stackTrace, const QString& reason,
                     bool fatal) override {
        reports.append({exception, stackTrace, reason, fatal});
    }
};

class ErrorLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reporter is shared between the installed slot and the fixture, which keeps its own
        // pointer to read the records. It is built anew with the fixture for each test.
        CrashReporter::install(reporter);
        dLogHook() = [this](const QString& line) { lines.append(line); };
    }
    // The hook points into this fixture: it goes with it, before detached work settles.
    void TearDown() override {
        // A function that does nothing, not an empty one, so a line logged after the test still
        // has something to call.
        dLogHook() = [](const QString&) {};
    }
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
    QStringList lines;
};

}  // namespace

TEST(AppErrors, TableGivesNumbersSeveritiesAndUserTexts) {
    struct Case {
        AppErrorCode code;
        int number;
        AppErrorSeverity severity;
        // nullopt means that the user is shown nothing. In the table this goes with optional
        // severity, while fatal and degraded codes give "Error : " and their number.
        std::optional<QString> userText;
    };
    const Case cases[] = {
        {AppErrorCode::startup_reviewVersionFailed, 1002, AppErrorSeverity::fatal, u"Error : 1002"_qs},
        {AppErrorCode::startup_configNoCache, 1003, AppErrorSeverity::fatal, u"Error : 1003"_qs},
        {AppErrorCode::startup_appSettingsNoCache, 1004, AppErrorSeverity::fatal, u"Error : 1004"_qs},
        {AppErrorCode::startup_configDegraded, 1005, AppErrorSeverity::degraded, u"Error : 1005"_qs},
        {AppErrorCode::startup_appSettingsDegraded, 1006, AppErrorSeverity::degraded, u"Error : 1006"_qs},
        {AppErrorCode::startup_myCoursesPreloadFailed, 1007, AppErrorSeverity::optional, std::nullopt},
        {AppErrorCode::startup_socialLinksPreloadFailed, 1008, AppErrorSeverity::optional, std::nullopt},
        {AppErrorCode::startup_customSetupFailed, 1009, AppErrorSeverity::optional, std::nullopt},
        {AppErrorCode::login_buildTextFieldNullCheck, 2001, AppErrorSeverity::fatal, u"Error : 2001"_qs},
        {AppErrorCode::login_showInputFieldError, 2002, AppErrorSeverity::fatal, u"Error : 2002"_qs},
        {AppErrorCode::login_authBlocInitializationFailed, 2003, AppErrorSeverity::fatal, u"Error : 2003"_qs},
        {AppErrorCode::login_flavorConfigDidChangeDependenciesError, 2004, AppErrorSeverity::fatal,
         u"Error : 2004"_qs},
    };
    for (const Case& c : cases) {
        const AppError error = AppErrors::of(c.code);
        EXPECT_EQ(appErrorNumber(c.code), c.number);
        EXPECT_EQ(error.severity, c.severity) << c.number;
        EXPECT_EQ(error.getUserMessage(), c.userText) << c.number;
        EXPECT_FALSE(error.message.isEmpty());
    }
    const AppError noCache = AppErrors::of(AppErrorCode::startup_configNoCache);
    // The reason sent to the reporter is the bare name of the code; toString puts the enum's name
    // before it and adds the message.
    EXPECT_EQ(noCache.crashlyticsReason(), u"startup_configNoCache"_qs);
    EXPECT_EQ(noCache.toString(),
              u"[AppErrorCode.startup_configNoCache] handleRemoteAppConfiguration failed and no "
              u"valid local cache found."_qs);
    EXPECT_EQ(toString(AppErrorSeverity::degraded), u"AppErrorSeverity.degraded"_qs);
}

TEST_F(ErrorLoggerTest, DegradedCodeSendsKeysAndContextAsNonFatal) {
    // The context holds the error text, the stack trace and extra keys, in that order.
    ErrorLogger::log(
        AppErrorCode::startup_configDegraded,
        {u"socket closed"_qs, u"#0 fetch"_qs, {{u"cached_config_available"_qs, true}, {u"tries"_qs, 1}}});
    // Code and severity come first, followed by the extra keys. Values are sent as text: true
    // becomes "true" and 1 becomes "1".
    const QList<QPair<QString, QString>> expected = {{u"error_code"_qs, u"startup_configDegraded"_qs},
                                                     {u"severity"_qs, u"degraded"_qs},
                                                     {u"cached_config_available"_qs, u"true"_qs},
                                                     {u"tries"_qs, u"1"_qs}};
    EXPECT_EQ(reporter->keys, expected);
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_EQ(reporter->reports[0].exception, u"socket closed"_qs);
    EXPECT_EQ(reporter->reports[0].stackTrace, u"#0 fetch"_qs);
    EXPECT_EQ(reporter->reports[0].reason, u"startup_configDegraded"_qs);
    // A degraded start still runs, on its cached configuration, so its report is not fatal
    // although the error is sent in full.
    EXPECT_FALSE(reporter->reports[0].fatal);
    ASSERT_EQ(lines.size(), 1);
    // The debug line joins the table's message and the caller's error text with " | Error: ".
    EXPECT_EQ(lines[0],
              u"[ErrorLogger] handleRemoteAppConfiguration failed; launched using cached config. | Error: "
              u"socket closed"_qs);
}

TEST_F(ErrorLoggerTest, FatalCodeWithoutErrorReportsTheMessage) {
    // No error text is given, so the report needs another exception text and takes the code's
    // message from the table.
    ErrorLogger::log(AppErrorCode::startup_configNoCache,
                     {std::nullopt, {}, {{u"cached_config_available"_qs, false}}});
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_TRUE(reporter->reports[0].fatal);
    EXPECT_EQ(reporter->reports[0].exception, AppErrors::of(AppErrorCode::startup_configNoCache).message);
    // The positions follow the order in which keys are sent: 0 is the code, 1 the severity, 2 the
    // first extra key.
    EXPECT_EQ(reporter->keys[1].second, u"fatal"_qs);
    EXPECT_EQ(reporter->keys[2], (QPair<QString, QString>{u"cached_config_available"_qs, u"false"_qs}));
}

TEST_F(ErrorLoggerTest, OptionalCodeIsOnlyADebugLine) {
    // Error text and an extra key are both given, yet neither reaches the reporter: the severity
    // decides, not how much context there is.
    ErrorLogger::log(AppErrorCode::startup_customSetupFailed, {u"boom"_qs, {}, {{u"k"_qs, 1}}});
    EXPECT_TRUE(reporter->keys.isEmpty());
    EXPECT_TRUE(reporter->reports.isEmpty());
    EXPECT_EQ(lines.size(), 1);
}

TEST_F(ErrorLoggerTest, FailingReporterDoesNotEscape) {
    reporter->failKeys = true;
    EXPECT_NO_THROW(ErrorLogger::log(AppErrorCode::login_showInputFieldError));
    // The error's own debug line is written first and survives the failure; the second line
    // carries the text of the reporter's exception.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], u"[ErrorLogger] Crashlytics reporting failed: service down"_qs);
}
