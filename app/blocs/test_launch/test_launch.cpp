/*
 * Decides whether a test may start and where it leads, with the screen's dialogs and navigation
 * reached through the steps interface. Small static rules for the window, the clock, the password
 * and the configured series hold the decisions, and the coroutines run them in order around
 * network requests. An objective test goes through the longest chain and ends at the web page or
 * the instructions. Subjective and OMR tests share a stricter window rule and check that the
 * screen still exists after each wait.
 */
#include "app/blocs/test_launch/test_launch.h"

#include <QStringList>
#include <QUrl>
#include <cstdlib>

#include "app/api/network_helper.h"
#include "app/api/network_time.h"
#include "app/api/security.h"
#include "app/base/blank_text.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_date_time.h"
#include "app/models/json_read.h"
#include "app/models/test_series_data.h"
#include "app/models/test_title_data.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// A member in its text form, the empty text when absent.
std::string launchText(const TestTitleData::Value& value) { return TestTitleData::text(value); }

// The window of a test at the present time; dates the record lacks (or could not read) leave it
// open. `pdfVariant` as for windowMessage.
std::optional<QString> launchWindow(const std::optional<QDateTime>& start,
                                    const std::optional<QDateTime>& end, bool pdfVariant) {
    // Both ends are needed: a record with only an end is not refused, even after that end.
    if (!start || !end || !start->isValid() || !end->isValid()) return std::nullopt;
    return TestLaunch::windowMessage(start->toMSecsSinceEpoch(), end->toMSecsSinceEpoch(),
                                     QDateTime::currentMSecsSinceEpoch(), pdfVariant);
}

// The window of an OMR or subjective test.
std::optional<QString> pdfTestWindow(const TestPDFData& test) {
    return launchWindow(test.dateTime, test.enddatetime, true);
}

QString encoded(const std::string& value) {
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing: "a&b" becomes
    // "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)));
}

}  // namespace

std::optional<QString> TestLaunch::windowMessage(std::int64_t start, std::int64_t end, std::int64_t now,
                                                 bool pdfVariant) {
    if (start == end) {
        // With start and end both 100 and now 50, the PDF variant refuses and the other does not;
        // at 200 neither does.
        if (pdfVariant && now < start) return QString::fromUtf8(kNotStarted);
        return std::nullopt;
    }
    // Both ends belong to the window.
    if (start <= now && now <= end) return std::nullopt;
    // An end before the start is ignored once the start has come: start 200, end 100 is open at
    // 250, while 150 falls through to "not started".
    if (end < start && now >= start) return std::nullopt;
    if (now < start) return QString::fromUtf8(kNotStarted);
    // Only a moment past an end that lies after the start gets this far.
    return QString::fromUtf8(kEnded);
}

// The sign does not matter: 5000 and -5000 pass, 5001 does not.
bool TestLaunch::clockAccepted(std::int64_t offsetMs) { return std::llabs(offsetMs) <= 5000; }

bool TestLaunch::asksPretestData(const std::optional<std::string>& configured, const std::string& seriesId) {
    if (!configured) return false;
    const QStringList parts = QString::fromStdString(*configured).split(u',');
    // Whole parts are compared, so "12,15" holds "12" but not "1". Parts are not trimmed: in "12,
    // 15" the second part is " 15" and does not match "15".
    return parts.contains(QString::fromStdString(seriesId));
}

bool TestLaunch::passwordMatches(const QString& encipheredPassword, const QString& typed) {
    try {
        // Only the typed side is trimmed; spaces inside the deciphered password count.
        return Security::decrypt(encipheredPassword) == typed.trimmed();
    } catch (...) {
        // A password that does not decipher cannot be matched.
        return false;
    }
}

bool TestLaunch::isTestSeriesPurchased(const TestSeriesData& series) {
    // A price with decimals counts as a price like any other above 0; one that is not a number
    // counts as free.
    const double price = series.offerPrice
                             ? QString::fromStdString(json::textForm(*series.offerPrice)).trimmed().toDouble()
                             : 0.0;
    const bool paid = series.isPaid && json::textForm(*series.isPaid) == "1";
    // A free series counts as purchased whatever its paid flag says. An offer price of "99.50"
    // needs the flag to read "1". Negating the comparison also makes a price that parses as NaN
    // free.
    return !(price > 0.0) || paid;
}

std::optional<QString> TestLaunch::generateUrlForWebview(const Json& testTitleData, bool forResults) {
    std::optional<TestTitleData> test;
    try {
        test = TestTitleData::fromJson(testTitleData);
    } catch (...) {
        // A record that does not read as a test names no test page.
        return std::nullopt;
    }
    const std::optional<SignInData> user = LocalRepo::getUserData();
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    // The link needs the user's id and token, and the configuration is required even though the
    // flavor can supply the domain.
    if (!user || !config) return std::nullopt;
    QString domain = textOf(config->basic.WEBSITE_DOMAIN_URL);
    // The configured domain wins; the flavor's own is used only when that one is blank.
    if (isBlank(domain)) domain = FlavorConfig::instance().websiteDomainUrl;
    if (isBlank(domain)) return std::nullopt;
    // Every value is percent-encoded, so a value cannot add or change query fields.
    return domain + (forResults ? u"test-results"_qs : u"test-attempt"_qs) + u"?testSeriesId="_qs +
           encoded(launchText(test->testSeriesId)) + u"&testId="_qs + encoded(launchText(test->id)) +
           u"&uiType="_qs + encoded(launchText(test->uiType)) + u"&userId="_qs + encoded(user->userid) +
           u"&token="_qs + encoded(user->token) + u"&baseUrl="_qs +
           encoded(FlavorConfig::instance().baseUrl.toStdString());
}

QCoro::Task<> TestLaunch::startTest(TestLaunchSteps& steps, NetworkHelper& network, NetworkTime& time,
                                    std::string testSubjectId, Json testTitleData) {
    // The record travels as sent; its decisions read it as a test.
    std::optional<TestTitleData> read;
    try {
        read = TestTitleData::fromJson(testTitleData);
    } catch (...) {
        steps.showMessage(platform::currentExceptionText());
        co_return;
    }
    // Refers into the optional held by this coroutine, so it stays valid across the waits below.
    const TestTitleData& test = *read;
    const std::string password = launchText(test.password);
    // A blank password skips the dialog. The dialog receives the value still enciphered, and a
    // false answer ends the start without a further message.
    if (!isBlank(password) && !co_await steps.askPassword(QString::fromStdString(password))) co_return;

    // Only the exact text "0" closes the test; an absent member reads as empty text and passes.
    if (launchText(test.attemptEnabled) == "0") {
        steps.showMessage(QString::fromUtf8(kNotStarted));
        co_return;
    }

    // The clock check may wait for two sources: the wait shows at once.
    steps.showProgress(true);
    // The refusal is kept rather than shown at once, so that success and failure both pass the
    // single line that takes the indicator down before a message appears.
    std::optional<QString> clockRefusal;
    try {
        const std::int64_t offset = co_await time.offsetMs(QDateTime::currentDateTime());
        if (!clockAccepted(offset)) clockRefusal = QString::fromUtf8(kClockOff);
    } catch (...) {
        // The clock could not be checked: say so rather than end in silence.
        clockRefusal = platform::currentExceptionText();
    }
    steps.showProgress(false);
    if (clockRefusal) {
        steps.showMessage(*clockRefusal);
        co_return;
    }

    const std::string seriesId = launchText(test.testSeriesId);
    const ConfigurationHandle remote = FlavorConfig::instance().remoteAppConfig;
    // Without a remote configuration the sheet is skipped and the start goes on.
    if (remote && asksPretestData(remote->test.PRETEST_USER_DATA_COLLECTION_TEST_SERIES, seriesId)) {
        const std::optional<Json> pretest = co_await steps.askPretestData();
        if (!pretest) co_return;
        // Saved before the remaining checks, so the answers stay stored even if the window or the
        // attempt limit then refuses the test.
        LocalRepo::savePretestData(seriesId, *pretest);
    }

    // Read after the dialogs, so a window that closed while the student was filling them in
    // refuses the start.
    if (const auto refusal = launchWindow(test.dateTime, test.enddatetime, false)) {
        steps.showMessage(*refusal);
        co_return;
    }

    steps.showProgress(true);
    std::optional<QString> attemptsRefusal;
    try {
        const NetworkHelper::Params query{{"test_id", launchText(test.id)},
                                          {"user_id", LocalRepo::getUserId()}};
        // An answer of no and a failed request both stop the start, but with different texts.
        if (!co_await network.checkTestAttempts(query)) attemptsRefusal = QString::fromUtf8(kNoAttemptsLeft);
    } catch (...) {
        attemptsRefusal = platform::currentExceptionText();
    }
    steps.showProgress(false);
    if (attemptsRefusal) {
        steps.showMessage(*attemptsRefusal);
        co_return;
    }

    if (isBlank(launchText(test.testQuestionsUrl))) {
        steps.showMessage(QString::fromUtf8(kNotPublished));
        co_return;
    }

    // An absent member is passed on as no value rather than as empty text.
    const std::optional<std::string> look =
        test.uiType ? std::optional<std::string>(launchText(test.uiType)) : std::nullopt;
    if (TestUITypes::fromValue(look) == TestUIType::webview) {
        // When no link can be built, the start falls through to the instructions instead of
        // ending.
        if (const auto link = generateUrlForWebview(testTitleData, false); link && !isBlank(*link)) {
            steps.openWebTest(*link);
            co_return;
        }
    }
    // The record goes on exactly as received, and the helper's scope tells the next screen which
    // server the test belongs to.
    steps.openTestTerms(testTitleData, testSubjectId, network.scope() == ApiBase::testPass);
}

std::shared_ptr<NetworkHelper> TestLaunch::network(const QObject* context) {
    return platform::BlocProvider::lookup<NetworkHelper>(context);
}

std::shared_ptr<NetworkHelper> TestLaunch::network(const QObject* context, bool testPass) {
    std::shared_ptr<NetworkHelper> network = TestLaunch::network(context);
    // Outside a test pass the provider's own helper is shared; otherwise the caller gets a
    // separate scoped one and the provider's is left in place.
    if (!testPass) return network;
    return std::make_shared<NetworkHelper>(network->on(ApiBase::testPass));
}

NetworkTime& TestLaunch::networkTime() { return NetworkTime::shared(); }

QCoro::Task<> TestLaunch::openSubjectiveTest(TestLaunchSteps& steps, NetworkHelper& network,
                                             std::optional<AllCourseData> course,
                                             std::optional<TestSeriesData> series, std::string testId) {
    try {
        const NetworkHelper::Params query{{"id", testId}};
        const TestPDFData test = co_await network.getTestSubjectiveById(query);
        // The screen may have gone during the fetch, so this test comes before any step that shows
        // or opens something.
        if (!steps.stillShown()) co_return;
        if (const auto refusal = pdfTestWindow(test)) {
            steps.showMessage(*refusal);
            co_return;
        }
        steps.openSubjectiveTest(course, test, series);
    } catch (...) {
        // A failed fetch says why instead of ending in silence.
        if (steps.stillShown()) steps.showMessage(platform::currentExceptionText());
    }
}

QCoro::Task<> TestLaunch::validateAndOpenOMRTest(TestLaunchSteps& steps, NetworkHelper& network,
                                                 std::string testId, std::optional<TestPDFData> testPdf,
                                                 std::optional<TestOmrModel> omrTestHistory, bool reattempt) {
    const std::string userId = LocalRepo::getUserId();
    try {
        // A record handed in by the caller saves the fetch, but its window is still checked below.
        if (!testPdf) {
            const NetworkHelper::Params query{{"id", testId}, {"userid", userId}};
            testPdf = co_await network.getOmrTestById(query);
        }
        if (!steps.stillShown()) co_return;
        if (const auto refusal = pdfTestWindow(*testPdf)) {
            steps.showMessage(*refusal);
            co_return;
        }
        OmrTestTermsRoute route;
        route.reattempt = reattempt;
        route.termsUrl = testPdf->termsUrl;
        route.solutionUrl = testPdf->solutionUrl.value_or(std::string());
        // The caller's history takes precedence; the store is read only when none was given.
        if (!omrTestHistory)
            if (const auto stored = LocalRepo::getTestOmrModelById(testId))
                omrTestHistory = TestOmrModel::fromMap(*stored);
        // Anything but "1" counts as unfinished. Resuming returns before the attempt limit is
        // asked about, so that limit applies only to fresh attempts.
        if (omrTestHistory && omrTestHistory->completed != "1") {
            route.isResume = true;
            route.omrTestHistory = *omrTestHistory;
            steps.openOmrTestTerms(route);
            co_return;
        }
        const NetworkHelper::Params query{{"test_id", testId}, {"user_id", userId}};
        const bool allowed = co_await network.checkOMRTestAttempts(query);
        if (!steps.stillShown()) co_return;
        if (!allowed) {
            steps.showMessage(QString::fromUtf8(kNoAttemptsLeft));
            co_return;
        }
        // A finished history is not carried over: the route gets a new model built from the test
        // record, and the resume flag is left unset.
        route.omrTestHistory = TestOmrModel::fromPdfData(*testPdf);
        steps.openOmrTestTerms(route);
    } catch (...) {
        if (steps.stillShown()) steps.showMessage(platform::currentExceptionText());
    }
}

}  // namespace app
