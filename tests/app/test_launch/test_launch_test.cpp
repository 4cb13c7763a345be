/*
 * Checks the rules that decide whether a test may start and which screen it opens. The first tests
 * call the TestLaunch rules directly: window, clock, pretest list, purchase, password and web
 * link. The others run startTest against a sandbox server and a fake clock, while RecordingSteps
 * stands in for the screen, gives the prepared answers and notes what was asked, shown and opened.
 * User, pretest data and configuration pass through LocalRepo and the shared FlavorConfig
 * instance, so a value set in one step holds for the steps after it.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/api/network_time.h"
#include "app/api/security.h"
#include "app/blocs/test_launch/test_launch.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_series_data.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/support/test_helpers.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// Without a message the window is open. The pdfVariant flag changes the outcome only where start
// and end are equal.
TEST(TestLaunchRulesTest, TheWindowOpensAndClosesAsEachVariantSays) {
    struct Case {
        const char* name;
        std::int64_t start, end, now;
        bool pdfVariant;
        const char* message;  // nullptr: open
    };
    // Both ends belong to the window: 100 and 200 are open, 99 and 201 are not. With equal times
    // the plain variant sees no window, so 100 is open against 500; the OMR variant still waits
    // for the start but never ends, so 900 is open. An end before the start is ignored while the
    // start still counts: with 300 and 100, the time 200 is too early and 1000000 is open.
    const Case cases[] = {
        {"inside", 100, 200, 150, false, nullptr},
        {"at the start", 100, 200, 100, false, nullptr},
        {"at the end", 100, 200, 200, false, nullptr},
        {"before", 100, 200, 99, false, "Test hasn't started yet"},
        {"after", 100, 200, 201, false, "Test has ended"},
        {"start equals end, in the future", 500, 500, 100, false, nullptr},
        {"start equals end, in the future, OMR", 500, 500, 100, true, "Test hasn't started yet"},
        {"start equals end, passed, OMR", 500, 500, 900, true, nullptr},
        {"end before start, after the start", 300, 100, 1000000, false, nullptr},
        {"end before start, before the start", 300, 100, 200, false, "Test hasn't started yet"},
        {"end before start, after the start, OMR", 300, 100, 400, true, nullptr},
    };
    for (const Case& c : cases) {
        const auto message = TestLaunch::windowMessage(c.start, c.end, c.now, c.pdfVariant);
        if (c.message)
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.name;
        else
            EXPECT_FALSE(message) << c.name << ": " << message->toStdString();
    }
}

TEST(TestLaunchRulesTest, ClockPretestListAndPurchaseRules) {
    // The limit applies in both directions and includes 5000 itself.
    EXPECT_TRUE(TestLaunch::clockAccepted(5000));
    EXPECT_TRUE(TestLaunch::clockAccepted(-5000));
    EXPECT_FALSE(TestLaunch::clockAccepted(5001));
    EXPECT_FALSE(TestLaunch::clockAccepted(-5001));

    EXPECT_TRUE(TestLaunch::asksPretestData("12,13", "13"));
    // The list is split at the commas without trimming, so its second part is " 13" and does not
    // equal "13".
    EXPECT_FALSE(TestLaunch::asksPretestData("12, 13", "13")) << "parts keep their blanks";
    EXPECT_TRUE(TestLaunch::asksPretestData("12, 13", "12"));
    EXPECT_FALSE(TestLaunch::asksPretestData(std::nullopt, "12"));
    EXPECT_FALSE(TestLaunch::asksPretestData("", "12"));

    struct Case {
        Json offerPrice, isPaid;
        bool purchased;
    };
    // A series counts as purchased when it is marked paid or when its price comes to zero. An
    // absent price and the unreadable "free" both come to zero, while "99.50" does not. Texts and
    // plain numbers are treated alike.
    for (const Case& c :
         {Case{"0", "0", true}, Case{"499", "0", false}, Case{"499", "1", true}, Case{499, 1, true},
          Case{nullptr, nullptr, true}, Case{"99.50", "0", false}, Case{"free", "0", true}}) {
        TestSeriesData series;
        // A null in the table leaves the field as a new TestSeriesData has it.
        if (!c.offerPrice.is_null()) series.offerPrice = c.offerPrice;
        if (!c.isPaid.is_null()) series.isPaid = c.isPaid;
        EXPECT_EQ(TestLaunch::isTestSeriesPurchased(series), c.purchased) << c.offerPrice << " " << c.isPaid;
    }

    // The server sends "<cipher text>:<IV>".
    const QString enciphered = Security::encrypt(u"exam#42"_qs) + u':' +
                               QString::fromLatin1(Security::settingsKeys().signingIv.toBase64());
    // Blanks around the typed password are dropped, but the rest must match in full: "exam#4" is
    // not enough for "exam#42".
    EXPECT_TRUE(TestLaunch::passwordMatches(enciphered, u"  exam#42 "_qs));
    EXPECT_FALSE(TestLaunch::passwordMatches(enciphered, u"exam#4"_qs));
    // A stored value that is not in the enciphered form does not match even when the very same
    // text is typed.
    EXPECT_FALSE(TestLaunch::passwordMatches(u"not enciphered"_qs, u"not enciphered"_qs));
}

TEST(TestLaunchRulesTest, TheWebLinkEncodesEveryValueAndNeedsUserAndConfiguration) {
    // The ids hold a blank and an ampersand, which would break the query if they were copied as
    // they are. They must come out as "s%209" and "t%261".
    const Json test = {{"id", "t&1"},
                       {"test_series_id", "s 9"},
                       {"ui_type", "Exam"},
                       {"date_time", "2020-01-01 00:00:00"},
                       {"enddatetime", "2099-01-01 00:00:00"},
                       {"is_completed", false},
                       {"is_test_attempted", false}};
    EXPECT_FALSE(TestLaunch::generateUrlForWebview(test, false)) << "no user, no configuration";

    SignInData user;
    user.userid = "42";
    // The plus, equals and ampersand signs must be encoded as well, or the token would be cut or
    // changed when the query is read.
    user.token = "a+b=c&d";
    LocalRepo::setUserData(user);
    ConfigurationModel configuration;
    configuration.basic.WEBSITE_DOMAIN_URL = "https://tests.example/";
    LocalRepo::setConfiguration(configuration);
    FlavorConfig::instance().baseUrl = u"https://api.example/v1/"_qs;
    EXPECT_EQ(TestLaunch::generateUrlForWebview(test, false),
              u"https://tests.example/test-attempt?testSeriesId=s%209&testId=t%261&uiType=Exam&userId=42"
              u"&token=a%2Bb%3Dc%26d&baseUrl=https%3A%2F%2Fapi.example%2Fv1%2F"_qs);
    // The second argument selects the results page in place of the attempt page.
    EXPECT_TRUE(TestLaunch::generateUrlForWebview(test, true)
                    ->startsWith(u"https://tests.example/test-results?testSeriesId="_qs));

    // A domain made of blanks counts as missing, so the link falls back to the flavor's own
    // websiteDomainUrl. Once that is cleared as well, there is no link at all.
    configuration.basic.WEBSITE_DOMAIN_URL = " ";
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    FlavorConfig::instance().websiteDomainUrl = u"https://default.example/"_qs;
    EXPECT_TRUE(TestLaunch::generateUrlForWebview(test, false)
                    ->startsWith(u"https://default.example/test-attempt?"_qs));
    FlavorConfig::instance().websiteDomainUrl.clear();
    EXPECT_FALSE(TestLaunch::generateUrlForWebview(test, false));
}

// Records what a start asked of its screen.
class RecordingSteps : public TestLaunchSteps {
public:
    // The enciphered text is ignored and the prepared answer returned, so a test can use any text
    // as the password.
    QCoro::Task<bool> askPassword(QString) override {
        asked.push_back("password");
        co_return passwordRight;
    }
    // An empty pretest value plays the part of a sheet that was dismissed.
    QCoro::Task<std::optional<Json>> askPretestData() override {
        asked.push_back("pretest");
        co_return pretest;
    }
    void showMessage(const QString& message) override {
        messages.push_back(message.toStdString());
        // Once set, this stays set, so a message shown while the progress was still up is noticed
        // even after the progress is taken down.
        messagedUnderProgress = messagedUnderProgress || progressUp;
    }
    void showProgress(bool up) override {
        progressUp = up;
        // Adding the bool counts only the calls that show the progress; a call that hides it adds
        // 0.
        progressShown += up;
    }
    void openTestTerms(const Json&, const std::string& subjectId, bool testPass) override {
        opened.push_back("terms " + subjectId + (testPass ? " pass" : ""));
    }
    void openWebTest(const QString& link) override { opened.push_back("web " + link.left(28).toStdString()); }
    void openSubjectiveTest(const std::optional<AllCourseData>& course, const TestPDFData& test,
                            const std::optional<TestSeriesData>& series) override {
        opened.push_back("subjective " + test.id.value_or("") + (course ? " course" : "") +
                         (series ? " series" : ""));
    }
    // The text gives the kind of opening for quick comparison, and the full route is kept beside
    // it for closer checks.
    void openOmrTestTerms(const OmrTestTermsRoute& route) override {
        opened.push_back(std::string("omr ") + (route.isResume ? "resume " : "fresh ") +
                         route.omrTestHistory.id + (route.reattempt ? " reattempt" : ""));
        omrRoutes.push_back(route);
    }
    bool stillShown() const override { return shown; }

    // The defaults describe a right password, a dismissed sheet and a screen that is still shown.
    // Assigning {} to the steps between cases brings these back and empties the records.
    bool passwordRight = true;
    std::optional<Json> pretest;
    bool shown = true;
    bool progressUp = false, messagedUnderProgress = false;
    int progressShown = 0;
    std::vector<std::string> asked, messages, opened;
    std::vector<OmrTestTermsRoute> omrRoutes;
};

// Gives each test a signed-in session, a network helper on the fixture's client and a fresh
// recorder.
class TestStartTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
    }
    // An open, published test that may be attempted.
    static Json openTest() {
        // The window is wide enough to be open on the day of the run, there is no password, and
        // series "13" is the one that the pretest test puts on its list. Each case changes only
        // the keys it is about.
        return {{"id", "t1"},
                {"test_series_id", "13"},
                {"attempt_enabled", "1"},
                {"date_time", "2020-01-01 00:00:00"},
                {"enddatetime", "2099-01-01 00:00:00"},
                {"test_questions_url", "https://cdn/q.json"},
                {"is_completed", false},
                {"is_test_attempted", false}};
    }
    // The offset is how far the fake clock is out. The "7" is the subject id, which comes back in
    // "terms 7" when the terms screen opens.
    void start(const Json& test, std::int64_t offset = 0) {
        FakeNetworkTime time(offset);
        testing_support::await(TestLaunch::startTest(steps, network, time, "7", test));
    }
    std::size_t attemptChecks() {
        std::size_t n = 0;
        // The comparison gives a bool, so each matching request adds 1.
        for (const auto& r : server.requests()) n += r.path.ends_with("Test_Series/check_test_attempts");
        return n;
    }

    NetworkHelper network{client};
    RecordingSteps steps;
};

TEST_F(TestStartTest, EachCheckRefusesWithItsMessageAndStopsTheStart) {
    // The attempts check succeeds here, so a refusal below comes from the case's own change.
    server.addRoute("GET", "Test_Series/check_test_attempts", SandboxResponse::text("ok", "text/plain"));
    struct Case {
        const char* name;
        Json changes;
        std::int64_t offset;
        const char* message;
    };
    // Each row breaks one condition of an otherwise valid test. The offsets of 5001 lie just past
    // the limit, and a questions link made of a blank counts as not published.
    const Case cases[] = {
        {"disabled", {{"attempt_enabled", 0}}, 0, "Test hasn't started yet"},
        {"clock ahead", Json::object(), 5001, TestLaunch::kClockOff},
        {"clock behind", Json::object(), -5001, TestLaunch::kClockOff},
        {"not yet open", {{"date_time", "2098-01-01 00:00:00"}}, 0, "Test hasn't started yet"},
        {"ended", {{"enddatetime", "2021-01-01 00:00:00"}}, 0, "Test has ended"},
        {"not published", {{"test_questions_url", " "}}, 0, "Test not published yet"},
    };
    for (const Case& c : cases) {
        steps = {};
        Json test = openTest();
        test.update(c.changes);
        start(test, c.offset);
        // Comparing the whole list shows that the start stops at its first refusal and does not
        // add a second message.
        EXPECT_EQ(steps.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(steps.opened.empty()) << c.name;
    }
    steps = {};
    start(openTest(), 5000);
    EXPECT_EQ(steps.opened, std::vector<std::string>{"terms 7"}) << "an offset of 5000 passes";

    // A test whose window the server sent unreadable has none: the other checks decide.
    for (const Json& dates :
         {Json{{"date_time", "2098-01-01 00:00:00"}, {"enddatetime", ""}},
          Json{{"date_time", "2026-02-30 25:61:00"}, {"enddatetime", "2021-01-01 00:00:00"}}}) {
        steps = {};
        Json test = openTest();
        // The readable date would refuse the start on its own: 2098 has not come and 2021 is over.
        // With its partner empty or impossible, such as 30 February at 25:61, neither date is
        // judged.
        test.update(dates);
        start(test);
        EXPECT_TRUE(steps.messages.empty()) << dates.dump();
        EXPECT_EQ(steps.opened, std::vector<std::string>{"terms 7"}) << dates.dump();
    }
}

TEST_F(TestStartTest, AttemptsPasswordAndFailuresThatUsedToEndInSilence) {
    // A 404 from this check means that no attempts are left, and it has its own message.
    server.addRoute("GET", "Test_Series/check_test_attempts",
                    SandboxResponse::text("none left", "text/plain", 404));
    start(openTest());
    EXPECT_EQ(steps.messages, std::vector<std::string>{TestLaunch::kNoAttemptsLeft});

    // A wrong password or a closed dialog ends the start before any request.
    steps = {};
    // The earlier start already made an attempts request, so the list is emptied before this one
    // is shown to make none.
    server.clearRequests();
    steps.passwordRight = false;
    Json locked = openTest();
    locked["password"] = "enciphered";
    start(locked);
    EXPECT_EQ(steps.asked, std::vector<std::string>{"password"});
    EXPECT_TRUE(steps.messages.empty());
    EXPECT_EQ(attemptChecks(), 0u);

    // An attempts check that fails otherwise, and an unreadable clock, say so.
    steps = {};
    // The base link now leads away from the sandbox server, so the check fails without a 404. The
    // wording is left open; what matters is that some message appears and nothing opens.
    env->base = u"http://127.0.0.1:1/"_qs;
    start(openTest());
    ASSERT_EQ(steps.messages.size(), 1u);
    EXPECT_FALSE(steps.messages[0].empty());
    EXPECT_TRUE(steps.opened.empty());

    steps = {};
    auto failing = FakeNetworkTime::failing(u"Could not read the network time."_qs);
    // The base link still leads away from the server, yet the clock's message is the one shown:
    // the clock is read before the attempts are checked.
    testing_support::await(TestLaunch::startTest(steps, network, *failing, "7", openTest()));
    EXPECT_EQ(steps.messages, std::vector<std::string>{"Could not read the network time."});
    // The wait showed while the clock was asked and was gone before the message.
    EXPECT_GE(steps.progressShown, 1);
    EXPECT_FALSE(steps.progressUp);
    EXPECT_FALSE(steps.messagedUnderProgress);
}

TEST_F(TestStartTest, ThePretestSheetIsAskedForListedSeriesAndTheLookPicksTheScreen) {
    server.addRoute("GET", "Test_Series/check_test_attempts", SandboxResponse::text("ok", "text/plain"));
    auto remote = std::make_shared<ConfigurationModel>();
    // The test's series "13" is on this list, so the start must ask for the sheet.
    remote->test.PRETEST_USER_DATA_COLLECTION_TEST_SERIES = "12,13";
    FlavorConfig::instance().remoteAppConfig = remote;

    // The recorder has no pretest answer yet, which acts as a dismissed sheet: nothing opens and
    // nothing is saved.
    start(openTest());
    EXPECT_EQ(steps.asked, std::vector<std::string>{"pretest"});
    EXPECT_TRUE(steps.opened.empty()) << "a dismissed sheet ends the start";
    EXPECT_FALSE(LocalRepo::getPretestData("13"));

    steps = {};
    const Json sheet = {{"district", "Pune"}};
    steps.pretest = sheet;
    start(openTest());
    // The answers are kept under the series id, not the test id.
    EXPECT_EQ(LocalRepo::getPretestData("13"), sheet);
    EXPECT_EQ(steps.opened, std::vector<std::string>{"terms 7"});
    // The web look needs a user and a website domain to build its link, so both are set before the
    // looks are compared.
    SignInData user;
    user.userid = "42";
    LocalRepo::setUserData(user);
    ConfigurationModel configuration;
    configuration.basic.WEBSITE_DOMAIN_URL = "https://tests.example/";
    // This configuration takes the place of the one with the pretest list. If the list still
    // applied, the sheet would be asked for again and its empty answer would end the starts below.
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    struct Case {
        Json uiType;
        const char* opened;
    };
    // Only "mains" goes to the web page; "kVs", "CTET" and a null look open the terms screen
    // inside the app.
    for (const Case& c : {Case{"kVs", "terms 7"}, Case{"CTET", "terms 7"}, Case{nullptr, "terms 7"},
                          Case{"mains", "web https://tests.example/test-a"}}) {
        steps = {};
        Json test = openTest();
        test["ui_type"] = c.uiType;
        start(test);
        EXPECT_EQ(steps.opened, std::vector<std::string>{c.opened}) << c.uiType;
    }
}

}  // namespace
}  // namespace app::api_test
