/*
 * Runs the splash screen's start-up against a loopback sandbox server and checks where it ends: on
 * Home, on the welcome screen, or on the splash itself with an error code. SetUp builds the
 * standard start-up steps; a test then replaces single steps or server routes, which has to happen
 * before the Splash is built from them. route() pushes the splash and waits for its
 * routingFinished signal. The outcome is read from the navigator's route names, the snack bar, the
 * crash reporter and the collected debug lines. FlavorConfig and LocalRepo are shared state, so
 * tests that loop over cases reset what the case before left there.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/navigator.h"
#include "app/flavors/flavor_config.h"
#include "app/api/network_helper.h"
#include "app/core/startup_steps.h"
#include "app/core/errors/error_logger.h"
#include "app/core/remote_app_configuration.h"
#include "app/firebase/cloud_services.h"
#include "app/base/logging_helper.h"
#include "app/screens/splash.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"
#include "app/config/configuration_model.h"
#include "tools/sandbox/sandbox_server.h"

using namespace app;
using Json = nlohmann::ordered_json;

namespace {

// Builds the data part of the configuration answer. Without a title the key is left out
// altogether, which is what brings in the default title; an empty title is a value of its own and
// is kept.
Json configurationData(std::optional<std::string> vodTitle = std::nullopt) {
    Json course{{"VIDEO_MARK_AS_COMPLETE", "1"}, {"SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER", "1"}};
    if (vodTitle) course["VOD_TITLE"] = *vodTitle;
    Json data{{"discount_enabled", "0"}, {"course", course}};
    // The remaining blocks are there but empty, so a reader finds an object under each name while
    // only the course block and the discount flag carry values.
    for (const char* block : {"paid_course", "test_pass", "current_affairs", "basic", "folder_course",
                              "filter_key", "test", "sections", "social", "study_material"})
        data[block] = Json::object();
    return data;
}

// The splash against the loopback sandbox with the app's own operations; a case changes single
// steps or routes to reach its outcome.
class SplashTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        server.start();
        auto& config = FlavorConfig::instance();
        // Both addresses point to the sandbox, so a request through either stays on the loopback.
        config.baseUrl = config.baseUrlAlias = QString::fromStdString(server.baseUrl());
        // Collects the debug output, the only place where some of the failures below can be seen.
        dLogHook() = [this](const QString& line) { debugLines.append(line); };
        navigator.resize(400, 700);
        navigator.show();
        platform::Navigator::setGlobal(&navigator);
        steps = standardStartupSteps(std::make_shared<NetworkHelper>());
        // Home's own start-up reaches the cloud services: the test environment's in-memory
        // database, nothing outside.
        steps.splashDuration = std::chrono::milliseconds(50);
    }
    void TearDown() override {
        // The hook points into this fixture: it goes with it, before detached work settles.
        dLogHook() = [](const QString&) {};
        server.stop();
    }

    void serveConfiguration() {
        server.addRoute("GET", "get/configuration",
                        sandbox::SandboxResponse::envelope(200, "ok", configurationData()));
    }
    // Serves the app settings in their two stages: get/appsettingsurlv2 gives the address of a
    // document, and the document holds the settings. An empty path leaves that address empty,
    // although the document itself is still served.
    void serveAppSettings(const std::string& documentPath = "files/app_settings.json") {
        // Written out as plain JSON because social_links_url stands beside data, at the top level
        // of the answer.
        server.addRoute("GET", "get/appsettingsurlv2",
                        sandbox::SandboxResponse::json(
                            {{"status", 200},
                             {"data", documentPath.empty() ? "" : server.baseUrl() + documentPath},
                             {"social_links_url", server.baseUrl() + "files/social.json"}}));
        server.addRoute("GET", "files/app_settings.json",
                        sandbox::SandboxResponse::json(
                            {{"tiles", Json::array({{{"id", "1"}}})}, {"nav_drawer", Json::array()}}));
        server.addRoute("GET", "files/social.json", sandbox::SandboxResponse::json(Json::array()));
    }

    // Runs the routing as the sign-in state machine's answer starts it; true when it opened.
    bool route(bool userStored) {
        // Has to come before the push, since the stored user decides between Home and Opening.
        if (userStored) storeUser();
        auto* splash = new Splash(steps);
        (void)navigator.push(splash, u"Splash"_qs);
        // The spy can be attached after the push because the routing finishes later, in the event
        // loop that wait() runs for up to ten seconds. It keeps the signal's arguments itself, so
        // they can be read even if the routing has removed the splash by then.
        QSignalSpy finished(splash, &Splash::routingFinished);
        EXPECT_TRUE(finished.wait(10000));
        // No signal at all counts as false here, after the expectation above has already failed.
        return !finished.isEmpty() && finished.at(0).at(0).toBool();
    }
    // What the splash reported; the home screen opened at the end reports its own start-up.
    QStringList splashReasons() const {
        QStringList reasons = reporter->reasons();
        reasons.removeIf([](const QString& reason) { return reason.startsWith(u"Home start-up: "_qs); });
        return reasons;
    }
    QString shownMessage() {
        auto* host = platform::SnackBarHost::of(&navigator);
        // A missing host and a host that shows nothing both give the empty string, so comparing
        // with QString() checks that no message is on screen.
        return host && host->isShowing() ? host->currentMessage() : QString();
    }

    sandbox::SandboxServer server;
    platform::Navigator navigator;
    StartupSteps steps;
    QStringList debugLines;
};

}  // namespace

TEST_F(SplashTest, FetchedConfigurationAndAppSettingsOpenHomeAfterTheSplashTime) {
    serveConfiguration();
    serveAppSettings();
    // The fixture's 50 ms could be used up by the requests alone. With 1500 ms the splash time is
    // meant to be the longest part of the start.
    steps.splashDuration = std::chrono::milliseconds(1500);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(route(true));
    // Only the lower bound is checked: a slow machine may take longer, but an earlier Home would
    // mean that the wait was cut short.
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Home"_qs});
    EXPECT_EQ(splashReasons(), QStringList());
    EXPECT_EQ(shownMessage(), QString());
    // The fresh configuration is held, cached and mirrored into the settings.
    ASSERT_NE(FlavorConfig::instance().remoteAppConfig, nullptr);
    EXPECT_TRUE(LocalRepo::getStoredConfiguration().has_value());
    // The "1" from the course block has become a flag, and the missing title has become the
    // default VOD.
    EXPECT_TRUE(FlavorConfig::instance().showDateTimeInCourseContent);
    EXPECT_EQ(FlavorConfig::instance().vodTitle, u"VOD"_qs);
}

TEST_F(SplashTest, WithoutAStoredUserTheWelcomeScreenOpens) {
    serveConfiguration();
    serveAppSettings();
    // The server answers as in the test before; the missing user alone changes the target.
    ASSERT_TRUE(route(false));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Opening"_qs});
}

TEST_F(SplashTest, AnUnreachableServerFallsBackToTheCachedConfiguration) {
    // The cached copy has a title of its own, so finding Recorded at the end proves that the cache
    // was used and not the default.
    LocalRepo::setConfiguration(ConfigurationModel::fromServerJson(configurationData("Recorded")));
    server.addRoute("GET", "get/configuration", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    serveAppSettings();
    ASSERT_TRUE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Home"_qs});
    // The start succeeds without a word to the user, yet the degraded start is reported, together
    // with a key saying that a cached copy existed.
    EXPECT_EQ(splashReasons(), QStringList{u"startup_configDegraded"_qs});
    EXPECT_TRUE(reporter->keys.contains({u"cached_config_available"_qs, u"true"_qs}));
    EXPECT_EQ(shownMessage(), QString());
    EXPECT_EQ(FlavorConfig::instance().vodTitle, u"Recorded"_qs);
}

TEST_F(SplashTest, NoConfigurationAtAllKeepsTheSplashWithItsErrorCode) {
    server.addRoute("GET", "get/configuration", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    serveAppSettings();
    // Nothing was cached in this test, so the same server answer that only degrades the start
    // above now stops it.
    EXPECT_FALSE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Splash"_qs});
    EXPECT_EQ(splashReasons(), QStringList{u"startup_configNoCache"_qs});
    EXPECT_TRUE(reporter->keys.contains({u"cached_config_available"_qs, u"false"_qs}));
    EXPECT_EQ(shownMessage(), u"Error : 1003"_qs);
    // The app settings are not asked for.
    for (const auto& request : server.requests()) EXPECT_NE(request.path, "/get/appsettingsurlv2");
}

TEST_F(SplashTest, MissingAppSettingsKeepTheSplashWithItsErrorCode) {
    // The configuration loads, so the settings alone stop the start and the code is 1004 instead
    // of 1003.
    serveConfiguration();
    serveAppSettings("");  // no document address: no app settings
    EXPECT_FALSE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Splash"_qs});
    EXPECT_EQ(splashReasons(), QStringList{u"startup_appSettingsNoCache"_qs});
    EXPECT_EQ(shownMessage(), u"Error : 1004"_qs);
}

TEST_F(SplashTest, AFailingFlavorHookOpensTheTargetWithTheDegradedMessage) {
    serveConfiguration();
    serveAppSettings();
    int hookRuns = 0;
    // The co_return is never reached but must stay: it makes the lambda a coroutine, so the
    // exception is kept in the task and thrown where the task is awaited. Without it the call
    // itself would throw.
    steps.customSetup = [&hookRuns]() -> QCoro::Task<> {
        ++hookRuns;
        throw std::runtime_error("organisation lookup failed");
        co_return;
    };
    // A failed hook does not stop the start, so route() returns true and 1005 appears over Home,
    // whereas the codes 1002 to 1004 keep the splash.
    ASSERT_TRUE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Home"_qs});
    EXPECT_EQ(shownMessage(), u"Error : 1005"_qs);
    // The hook fails on both of its runs, but only one line with this text may be logged.
    EXPECT_TRUE(debugLines.filter(u"handleCustomAppSetupRequirements failed"_qs).size() == 1)
        << debugLines.join('\n').toStdString();
    EXPECT_EQ(hookRuns, 2);  // started with the splash, and waited for by the routing
}

TEST_F(SplashTest, FailingPreloadsDoNotStopTheRouting) {
    serveConfiguration();
    serveAppSettings();
    // An object where a list belongs: the request succeeds and the preload fails on the content.
    server.addRoute("GET", "files/social.json", sandbox::SandboxResponse::json({{"not", "a list"}}));
    // This step logs its failure and completes normally, so the test covers a preload that handles
    // its own error beside one that meets bad data.
    steps.handleMyCourses = []() -> QCoro::Task<> {
        ErrorLogger::log(AppErrorCode::startup_myCoursesPreloadFailed, {u"offline"_qs, QString(), {}});
        co_return;
    };
    ASSERT_TRUE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Home"_qs});
    // The preload may still be running when Home opens, so its log line is waited for and not just
    // read.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !debugLines.filter(u"Social links JSON preload failed"_qs).isEmpty(); }));
    EXPECT_EQ(splashReasons(), QStringList());  // optional codes are not crash reports
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(SplashTest, AnyOtherFailureKeepsTheSplashWithTheHardFailureCode) {
    serveConfiguration();
    // An exception takes another way out than a result of false: it ends in the general code 1002,
    // not in the 1004 for missing settings.
    steps.getAppSettings = []() -> QCoro::Task<bool> {
        throw std::logic_error("settings reader broke");
        co_return true;
    };
    EXPECT_FALSE(route(true));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Splash"_qs});
    EXPECT_EQ(shownMessage(), u"Error : 1002"_qs);
    // The screen shows only a code, so the exception's own text has to reach the log.
    EXPECT_FALSE(debugLines.filter(u"[Splash] Hard startup failure: settings reader broke"_qs).isEmpty());
}

TEST_F(SplashTest, LeavingTheSplashBeforeTheWaitEndsOpensNothing) {
    serveConfiguration();
    serveAppSettings();
    // The user leaves as the splash's wait begins (the courses preload starts right before it);
    // the test's own timer, started with the same delay plus a margin, fires after that wait.
    bool waitOver = false;
    // Replacing the routes from inside a step takes the splash away while its routing is still
    // under way, so the routing must notice that before it opens a target.
    steps.handleMyCourses = [this, &waitOver]() -> QCoro::Task<> {
        (void)navigator.replaceAll(new QWidget, u"Elsewhere"_qs);
        // With the fixture's 50 ms this fires after 150 ms, when a routing that carried on would
        // have had its chance to open something.
        QTimer::singleShot(steps.splashDuration + std::chrono::milliseconds(100),
                           [&waitOver] { waitOver = true; });
        co_return;
    };
    storeUser();
    // A QPointer becomes null when the widget is deleted, so the test can see the splash go
    // without touching a dead object.
    QPointer<Splash> splash = new Splash(steps);
    (void)navigator.push(splash, u"Splash"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return waitOver; }, std::chrono::seconds(20)));
    EXPECT_TRUE(splash.isNull()) << "the splash left with its route";
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Elsewhere"_qs});
    // No target was opened, so the start-up must not count as done for links either.
    EXPECT_FALSE(UniversalLinkService::instance().startupDone());
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(SplashTest, TheCourseBlockSetsTheMirroredSettings) {
    struct Case {
        std::optional<std::string> vodTitle;
        const char* dateTime;
        const char* validity;
        QString expectedTitle;
        bool dateTimeOn, validityOn;
    };
    // Of the values tried, "1" alone switches a setting on: "true" in the last row leaves the date
    // setting off, as "0" does. A missing title gives VOD, while an empty one is taken as it
    // stands.
    const Case cases[] = {
        {std::nullopt, "1", "1", u"VOD"_qs, true, true},
        {"Lectures", "0", "0", u"Lectures"_qs, false, false},
        {"", "true", "1", QString(), false, true},
    };
    for (const auto& c : cases) {
        Json data = configurationData(c.vodTitle);
        data["course"]["SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER"] = c.dateTime;
        data["course"]["ENABLE_COURSE_VALIDITY"] = c.validity;
        // Called directly, because only the mapping is tested. It writes into the shared
        // FlavorConfig, so each case has to overwrite what the one before left; the middle row
        // switches both flags off and would show a value that stuck.
        RemoteAppConfiguration::setConfigurationDataToFlavorConfig(ConfigurationModel::fromServerJson(data));
        const auto& config = FlavorConfig::instance();
        EXPECT_EQ(config.vodTitle, c.expectedTitle);
        EXPECT_EQ(config.showDateTimeInCourseContent, c.dateTimeOn);
        // One key drives two settings, this one and the one checked just above.
        EXPECT_EQ(config.dateTimeInRecorded, c.dateTimeOn);
        EXPECT_EQ(config.showCourseValidityInDescription, c.validityOn);
    }
}

// On screen, the splash's routing (whose first request loads the TLS backend on this thread)
// starts only once the splash has been painted, so that the first frame is not held back.
TEST_F(SplashTest, OnScreenTheRoutingStartsAfterTheSplashsFirstFrame) {
    serveConfiguration();
    serveAppSettings();
    class PaintSeen : public QObject {
    public:
        bool painted = false;
        // Returning false passes the event on, so the filter only watches and the widgets still
        // paint.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    } paint;
    // Stays empty until the step runs, which tells a step that was never reached from one that ran
    // too early.
    std::optional<bool> paintedWhenAsked;
    // Copied out before the member is replaced: a wrapper that called the member through steps
    // would end up calling itself.
    auto configure = steps.handleRemoteAppConfiguration;
    steps.handleRemoteAppConfiguration = [&paint, &paintedWhenAsked, configure] {
        // Keeps the first call only, since a later one would find the splash painted in any case.
        if (!paintedWhenAsked) paintedWhenAsked = paint.painted;
        return configure();
    };
    storeUser();
    auto* splash = new Splash(steps);
    // Installed before the push shows the splash, or the first paint could be missed. The children
    // get the filter too, because each widget receives paint events of its own.
    splash->installEventFilter(&paint);
    for (QWidget* child : splash->findChildren<QWidget*>()) child->installEventFilter(&paint);
    (void)navigator.push(splash, u"Splash"_qs);
    QSignalSpy finished(splash, &Splash::routingFinished);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(paintedWhenAsked.has_value());
    EXPECT_TRUE(*paintedWhenAsked);
}

// A start that stops says why in words under its code, reports the failure once, and offers a
// Retry that runs the start-up again.
TEST_F(SplashTest, AStopShowsItsCodeASentenceAndOneReport) {
    // Both stops caused by the server show this sentence, so only the code tells them apart.
    const QString unreachable = u"Could not reach Velmora Classes. Check your connection."_qs;
    struct Case {
        const char* name;
        // Called inside the loop after the steps were rebuilt, so a case can change a step without
        // affecting the next one.
        std::function<void()> serve;
        QString code;
        QString sentence;
        QStringList reports;
    };
    // The case without a configuration has to come first. The later ones fetch a configuration,
    // which the app caches, and with a cached copy the start would go on degraded instead of
    // stopping with 1003.
    const std::vector<Case> cases{
        {"no configuration",
         [this] {
             server.addRoute("GET", "get/configuration",
                             sandbox::SandboxResponse::envelope(500, "down", nullptr));
             serveAppSettings();
         },
         u"Error : 1003"_qs,
         unreachable,
         {u"startup_configNoCache"_qs}},
        {"no app settings",
         [this] {
             serveConfiguration();
             serveAppSettings();
             // Has to follow serveAppSettings(), whose good answer for the same path it overrides.
             server.addRoute("GET", "get/appsettingsurlv2",
                             sandbox::SandboxResponse::envelope(500, "down", nullptr));
         },
         u"Error : 1004"_qs,
         unreachable,
         {u"startup_appSettingsNoCache"_qs}},
        {"any other failure",
         [this] {
             serveConfiguration();
             // Ends in the general stop, for which the report list is empty: the code is shown,
             // but no start-up reason goes to the reporter.
             steps.getAppSettings = []() -> QCoro::Task<bool> {
                 throw std::logic_error("settings reader broke");
                 co_return true;
             };
         },
         u"Error : 1002"_qs,
         u"Something went wrong while starting Velmora Classes. Please try again."_qs,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back what the case before changed: its steps, the configuration held in memory and
        // the recorded reports.
        steps = standardStartupSteps(std::make_shared<NetworkHelper>());
        steps.splashDuration = std::chrono::milliseconds(50);
        FlavorConfig::instance().remoteAppConfig = nullptr;
        reporter->reports.clear();
        c.serve();
        EXPECT_FALSE(route(true));
        // route() does not hand out its Splash, but after a stop it is still the top route and can
        // be fetched from there.
        auto* splash = qobject_cast<Splash*>(navigator.topRoute());
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->findChild<QLabel*>(u"splashMessage"_qs)->text(), c.code);
        // isHidden() looks at the label's own state, so the answer does not depend on whether its
        // parents are on screen.
        EXPECT_FALSE(splash->findChild<QLabel*>(u"splashMessage"_qs)->isHidden());
        EXPECT_EQ(splash->findChild<QLabel*>(u"splashSentence"_qs)->text(), c.sentence);
        EXPECT_FALSE(splash->findChild<QWidget*>(u"splashRetry"_qs)->isHidden());
        // The whole list is compared, so a second report of the same failure would be noticed.
        EXPECT_EQ(splashReasons(), c.reports);
        (void)navigator.replaceAll(new QWidget, u"Elsewhere"_qs);
    }
}

TEST_F(SplashTest, RetryRunsTheStartUpAgain) {
    server.addRoute("GET", "get/configuration", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    serveAppSettings();
    EXPECT_FALSE(route(true));
    auto* splash = qobject_cast<Splash*>(navigator.topRoute());
    ASSERT_NE(splash, nullptr);
    auto* retry = splash->findChild<QPushButton*>(u"splashRetry"_qs);
    ASSERT_NE(retry, nullptr);

    // Still down: the same stop again, from a second run of the routing.
    QSignalSpy finished(splash, &Splash::routingFinished);
    // The spy made just above sees this second run alone; the first was watched by the one inside
    // route().
    retry->click();
    // Read before the event loop runs again, so the click itself must have hidden the button. That
    // keeps a second press out of a start already running.
    EXPECT_TRUE(retry->isHidden()) << "hidden while the start-up runs";
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_FALSE(retry->isHidden());

    // The good answer takes the place of the failing one, while the splash and its button stay the
    // same objects.
    serveConfiguration();
    retry->click();
    // The routes are polled because a successful run takes the splash, and the button with it, off
    // the stack.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return navigator.routeNames() == QStringList{u"Home"_qs}; }));
}

// A server that accepts but is slow to answer: the splash says it is still trying, and stops
// saying so once the answer came.
TEST_F(SplashTest, AStartThatWaitsLongShowsAProgressLine) {
    auto slow = sandbox::SandboxResponse::envelope(200, "ok", configurationData());
    slow.delay = std::chrono::milliseconds(1500);
    server.addRoute("GET", "get/configuration", slow);
    serveAppSettings();
    // The notice is due after 200 ms and the answer after 1500, which leaves about 1300 ms in
    // which the line has to appear.
    steps.slowStartNotice = std::chrono::milliseconds(200);
    storeUser();
    QPointer<Splash> splash = new Splash(steps);
    (void)navigator.push(splash, u"Splash"_qs);
    auto* progress = splash->findChild<QWidget*>(u"splashProgress"_qs);
    ASSERT_NE(progress, nullptr);
    // The line exists from the beginning but stays hidden, so a quick start does not show it.
    EXPECT_TRUE(progress->isHidden());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !progress->isHidden(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(progress->findChildren<QLabel*>().value(0)->text().startsWith(
        u"Still connecting to Velmora Classes"_qs));
    // Home still opens: the notice reports a slow answer and does not give up on it.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return navigator.routeNames() == QStringList{u"Home"_qs}; }));
}

// Answers with status 200 that are not what they must be leave the cached copies in place: the
// start goes on on them, as with no answer at all.
TEST_F(SplashTest, ABadAnswerNeverReplacesTheCachedCopies) {
    // The status is 200 each time, so only the content gives these answers away: the first is not
    // JSON, the second breaks off inside a key, and the third parses but carries null where the
    // data belongs.
    const std::vector<std::pair<const char*, sandbox::SandboxResponse>> answers{
        {"a captive portal's page",
         sandbox::SandboxResponse::text("<html><body>Sign in to the Wi-Fi</body></html>", "text/html")},
        {"JSON cut short",
         sandbox::SandboxResponse::text(R"({"status":200,"data":{"cour)", "application/json")},
        {"an envelope without data", sandbox::SandboxResponse::json({{"status", 200}, {"data", nullptr}})},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // The round before left its configuration in memory. Clearing it means that Recorded has
        // to come from the cache again.
        FlavorConfig::instance().remoteAppConfig = nullptr;
        // The cached copies are written anew for each round, with contents the server does not
        // serve: the title Recorded, a tile called Kept and an address ending in old.json.
        LocalRepo::setConfiguration(ConfigurationModel::fromServerJson(configurationData("Recorded")));
        LocalRepo::setAppSettingsJsonData(R"({"tiles":[{"title":"Kept"}],"nav_drawer":[]})");
        LocalRepo::setAppSettingsJsonUrl(server.baseUrl() + "files/old.json");
        server.addRoute("GET", "get/configuration", answer);
        serveAppSettings();
        // The address of the settings is answered properly here and only the document behind it is
        // bad. This must come after serveAppSettings(), which adds a good document under the same
        // path.
        server.addRoute("GET", "files/app_settings.json", answer);
        ASSERT_TRUE(route(true));
        EXPECT_EQ(FlavorConfig::instance().vodTitle, u"Recorded"_qs);
        // The store is checked as well as the settings in use, since a bad answer could be passed
        // over in memory and still overwrite the cached copy.
        EXPECT_EQ(LocalRepo::getStoredConfiguration()->course.VOD_TITLE,
                  std::optional<std::string>("Recorded"));
        ASSERT_EQ(LocalRepo::getAppSettingsData().size(), 1u);
        // Address and data belong together: with the new address stored beside the old data, the
        // copy would claim to come from a document it was never read from.
        EXPECT_EQ(LocalRepo::getAppSettingsJsonUrl(), server.baseUrl() + "files/old.json");
        (void)navigator.replaceAll(new QWidget, u"Elsewhere"_qs);
    }
}
