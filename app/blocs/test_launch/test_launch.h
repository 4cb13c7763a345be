#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/test_omr/omr_test_terms_route.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_paper/test_ui_type.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"

class QObject;

namespace app {

class NetworkHelper;
class NetworkTime;

// What a test start asks of the screen it runs from: the dialogs and where it leads. The screens
// layer implements it over its dialogs and navigator; tests use a recording fake.
class TestLaunchSteps {
public:
    virtual ~TestLaunchSteps() = default;
    // The password dialog: true only when the student typed the right password.
    virtual QCoro::Task<bool> askPassword(QString encipheredPassword) = 0;
    // The pre-test sheet; none when it was dismissed.
    virtual QCoro::Task<std::optional<nlohmann::ordered_json>> askPretestData() = 0;
    virtual void showMessage(const QString& message) = 0;
    // The wait indicator over the screen while the start asks the network (the clock, the
    // attempts); off before any message or screen follows.
    virtual void showProgress(bool /*shown*/) {}
    // `testPass`: the test belongs to a test pass, and the rest of its track asks the test-pass
    // server.
    virtual void openTestTerms(const nlohmann::ordered_json& testTitleData, const std::string& testSubjectId,
                               bool testPass) = 0;
    // The web test application, in the app's own web page screen only.
    virtual void openWebTest(const QString& link) = 0;
    virtual void openSubjectiveTest(const std::optional<AllCourseData>& course, const TestPDFData& test,
                                    const std::optional<TestSeriesData>& series) = 0;
    virtual void openOmrTestTerms(const OmrTestTermsRoute& route) = 0;
    // Whether the screen the start runs from is still there: a late answer then opens nothing.
    virtual bool stillShown() const = 0;
};

// The rules that decide whether a test may start and which screen it opens.
class TestLaunch {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kNotStarted = "Test hasn't started yet";
    static constexpr const char* kEnded = "Test has ended";
    static constexpr const char* kClockOff =
        "This test requires your device's time to be set automatically. Please adjust your settings and try "
        "again.";
    static constexpr const char* kNoAttemptsLeft =
        "You've reached the limit for the maximum no. of attempts for this test.";
    static constexpr const char* kNotPublished = "Test not published yet";

    // Starts an objective test from its card: password, enabled, device clock, pre-test sheet,
    // window, attempts, published, then the instructions or the web test. The first check that
    // fails shows its message and ends the start. A `network` scoped to the test-pass server
    // (NetworkHelper::on) asks it for the checks and hands the scope on to the instructions.
    static QCoro::Task<> startTest(TestLaunchSteps& steps, NetworkHelper& network, NetworkTime& time,
                                   std::string testSubjectId, Json testTitleData);

    // Fetches a subjective test, checks its window and opens it. A failed fetch shows its text.
    static QCoro::Task<> openSubjectiveTest(TestLaunchSteps& steps, NetworkHelper& network,
                                            std::optional<AllCourseData> course,
                                            std::optional<TestSeriesData> series, std::string testId);
    // Checks an OMR test's window, then resumes its unfinished local attempt, or starts a fresh
    // one when the server allows another attempt. `testPdf` is fetched when not given, the local
    // attempt read from the store when not given. Failures show their text.
    static QCoro::Task<> validateAndOpenOMRTest(TestLaunchSteps& steps, NetworkHelper& network,
                                                std::string testId, std::optional<TestPDFData> testPdf,
                                                std::optional<TestOmrModel> omrTestHistory, bool reattempt);

    // The app's API operations, from the provider above `context`, and the network-time service,
    // as the launch screens hand them in.
    static std::shared_ptr<NetworkHelper> network(const QObject* context);
    // The same, scoped to the test-pass server when `testPass`.
    static std::shared_ptr<NetworkHelper> network(const QObject* context, bool testPass);
    static NetworkTime& networkTime();

    // The window's refusal, if any, for start, end and now in milliseconds. `pdfVariant` (OMR and
    // subjective tests) keeps a test whose start equals its end closed before the start.
    static std::optional<QString> windowMessage(std::int64_t start, std::int64_t end, std::int64_t now,
                                                bool pdfVariant);
    // Whether the device clock is close enough to network time (5000 ms either way).
    static bool clockAccepted(std::int64_t offsetMs);
    // Whether the configured comma-separated list (parts kept as they are) holds the series.
    static bool asksPretestData(const std::optional<std::string>& configured, const std::string& seriesId);
    // The typed password, trimmed, against the deciphered one.
    static bool passwordMatches(const QString& encipheredPassword, const QString& typed);
    static bool isTestSeriesPurchased(const TestSeriesData& series);
    // The link into the web test application, every value percent-encoded; none when the user,
    // the configuration or the domain is missing. Never logged.
    static std::optional<QString> generateUrlForWebview(const Json& testTitleData, bool forResults);
};

}  // namespace app
