/*
 * Drives the start of an objective test against the sandbox server and checks which route, message
 * or request it ends in. A start from the origin page may pass a password dialog, then loads the
 * instructions, and agreeing to them swaps that page for the test screen. The terms bloc and the
 * question-number bloc are shared with the fixture, so a test can feed them events directly and
 * see the open screen or the state react. Replies and the stored configuration have to be in place
 * before the step that reads them.
 */
#include <QLineEdit>

#include "app/api/security.h"
#include "app/screens/test_launch/test_password_dialog.h"
#include "app/screens/test_launch/test_terms.h"
#include "app/screens/test_launch/test_title_by_id_screen.h"
#include "app/ui/input_field.h"
#include "app/ui/load_failure_view.h"
#include "tests/app/test_launch_screens/launch_screens_fixture.h"

namespace app::launch_screens_test {
namespace {

// An open, published test that may be attempted.
Json objectiveTest(const std::string& time = "30+40+20") {
    // The dates leave the window open from 2020 to 2099, so a refusal has to come from a field the
    // test changes. The time is a sum of parts, and the default 30+40+20 appears on the
    // instructions as 90.
    return {{"id", "t1"},
            {"title", "Mock Test 1"},
            {"test_series_id", "13"},
            {"time", time},
            {"questions", "75"},
            {"marks", "300"},
            {"attempt_enabled", "1"},
            {"date_time", "2020-01-01 00:00:00"},
            {"enddatetime", "2099-01-01 00:00:00"},
            {"test_questions_url", "https://cdn.example/q.json"},
            {"is_completed", false},
            {"is_test_attempted", false}};
}

// The address decides the path: a real one leads to the instructions, while a blank one lets the
// test open without them.
Json termsReply(const std::string& termsUrl) {
    return {{"status", 200},
            {"msg", "ok"},
            {"data", {{"id", "9"}, {"test_id", "t1"}, {"terms", "Read carefully"}, {"terms_url", termsUrl}}}};
}

// Answers the attempts check with success by default, so the tests below only set up what they
// vary.
class ObjectiveLaunchTest : public LaunchScreensTest {
protected:
    void SetUp() override {
        LaunchScreensTest::SetUp();
        server.addRoute("GET", "Test_Series/check_test_attempts", SandboxResponse::text("ok", "text/plain"));
    }
    // Reads origin at the time of the call, so a test that replaces the first page must point
    // origin at the new label before starting again.
    void start(const Json& test) { navigate(origin, StartTestRoute{.test = test, .subjectId = "7"}); }
};

TEST_F(ObjectiveLaunchTest, InstructionsShowTheTotalDurationAndAgreeingReplacesThemWithTheTest) {
    configure();
    server.addRoute("GET", "get/get_test_termsV2",
                    SandboxResponse::json(termsReply("https://web.example/t")));
    // Leaves the shared counter on question 5, so the final check for 1 proves that opening the
    // test resets it; a fresh counter might pass by accident.
    numbers->add(UpdateCurrentQuestionNumberEvent{5});
    start(objectiveTest());
    auto* screen = waitForScreen<TestTerms>();
    ASSERT_TRUE(screen);
    // The route is on top before its reply has arrived, so the labels are read only once the terms
    // part is showing.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"terms"_qs; }, 5s));
    EXPECT_EQ(requestsTo("get/get_test_termsV2").at(0).queryValue("testtitleid"), "t1");
    EXPECT_EQ(screen->findChild<QLabel*>(u"duration"_qs)->text(), u"Duration: 90"_qs);
    EXPECT_EQ(screen->findChild<QLabel*>(u"maximumMarks"_qs)->text(), u"Maximum Marks: 300"_qs);
    auto* page = screen->findChild<PlaceholderScreen*>(u"termsPage"_qs);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->args().value(u"url"_qs), u"https://web.example/t"_qs);
    EXPECT_EQ(page->args().value(u"showAppBar"_qs), false);
    save(u"test-terms"_qs);

    click(screen->agreeButton());
    ASSERT_TRUE(waitForTop(u"TestScreen"_qs));
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Origin"_qs, u"TestScreen"_qs})) << "the instructions gave way";
    const auto* test = topRoute<TestScreenRoute>();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->subjectId, "7");
    // Comparing the whole JSON shows that the test reaches the next screen unchanged, with its
    // time still "30+40+20" and not the computed 90.
    EXPECT_EQ(test->test, objectiveTest());
    // Gives the event loop a turn so that a question-number event still in the queue is handled
    // before the state is read.
    testing_support::spin(10ms);
    EXPECT_EQ(numbers->state().currQuestionNumber, 1) << "the test opens on its first question";
}

TEST_F(ObjectiveLaunchTest, WithoutAnInstructionsPageTheTestOpensAtOnceAndFailuresStayOnTheScreen) {
    configure();
    // Two spaces stand for the address here, so the case covers a blank value and not just an
    // empty one.
    server.addRoute("GET", "get/get_test_termsV2", SandboxResponse::json(termsReply("  ")));
    start(objectiveTest());
    ASSERT_TRUE(waitForTop(u"TestScreen"_qs)) << "no button was pressed";
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Origin"_qs, u"TestScreen"_qs}));

    // A reply that lacks a key shows the failure view in place of the instructions, with a plain
    // sentence (the reading error is for the log) and a Retry that asks again.
    (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    Json unreadable = termsReply("https://web.example/t");
    // The reply keeps its status of 200 and lacks only this key, so the failure comes from reading
    // the data and not from the request.
    unreadable["data"].erase("terms");
    server.addRoute("GET", "get/get_test_termsV2", SandboxResponse::json(unreadable));
    start(objectiveTest());
    auto* screen = waitForScreen<TestTerms>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"error"_qs; }, 5s));
    auto* failure = screen->findChild<LoadFailureView*>(u"error"_qs);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);
    // Counted before the click, so the check asks for exactly one more request, however many came
    // earlier.
    const std::size_t asked = requestsTo("get/get_test_termsV2").size();
    failure->retryButton()->click();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return requestsTo("get/get_test_termsV2").size() == asked + 1; }, 5s));
    // The retry gets the same unreadable reply. Waiting for the error view again lets that load
    // end before the route is changed below.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"error"_qs; }, 5s));

    // Without a stored configuration the student stays on the instructions, told so.
    LocalRepo::sharedPreferences().remove(QString::fromLatin1(LocalRepoKeys::configuration));
    // The configuration is cleared both in the preferences and in this in-memory copy, and the
    // assertion after it confirms that neither still supplies one.
    FlavorConfig::instance().remoteAppConfig.reset();
    ASSERT_FALSE(LocalRepo::getConfiguration());
    server.addRoute("GET", "get/get_test_termsV2",
                    SandboxResponse::json(termsReply("https://web.example/t")));
    // The event goes straight to the shared bloc, so the screen already open moves from the error
    // to the terms without a new start.
    terms->add(LoadTestTerms{"t1"});
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"terms"_qs; }, 5s));
    screen->startTest();
    EXPECT_EQ(takeMessage(), QString::fromUtf8(TestTerms::kNoConfiguration));
    EXPECT_EQ(nav.topRoute(), screen);
}

TEST_F(ObjectiveLaunchTest, ThePasswordDialogKeepsAWrongPasswordAndClosingEndsTheStartSilently) {
    configure();
    server.addRoute("GET", "get/get_test_termsV2",
                    SandboxResponse::json(termsReply("https://web.example/t")));
    Json locked = objectiveTest();
    // The password field holds the encrypted text, a colon and the Base64 form of the
    // initialisation vector. It is built with the app's own keys so that the dialog can check what
    // is typed against it.
    locked["password"] = (Security::encrypt(u"exam#42"_qs) + u':' +
                          QString::fromLatin1(Security::settingsKeys().signingIv.toBase64()))
                             .toStdString();
    start(locked);
    auto* dialog = waitForScreen<TestPasswordDialog>();
    ASSERT_TRUE(dialog);
    save(u"test-password"_qs);
    // One character short of the right password, so a check that accepted a matching beginning
    // would be caught.
    dialog->field()->lineEdit()->setText(u"exam#4"_qs);
    dialog->submit();
    testing_support::spin(20ms);
    EXPECT_EQ(nav.topRoute(), dialog) << "a wrong password keeps the dialog open";
    EXPECT_TRUE(dialog->field()->isInErrorState());
    // The text is searched for among the dialog's labels, so the test doesn't depend on which one
    // shows it.
    bool saysInvalid = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        saysInvalid |= label->text() == u"Invalid Password"_qs;
    EXPECT_TRUE(saysInvalid);

    dialog->field()->lineEdit()->setText(u"  exam#42 "_qs);
    dialog->submit();
    auto* opened = waitForScreen<TestTerms>();
    ASSERT_TRUE(opened) << "the right password, trimmed, goes on";
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened->shownPart() == u"terms"_qs; }, 5s));

    // Closing the dialog ends the start: no message, no request.
    (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    // Drops what the successful start above recorded. The later empty check then also proves that
    // nothing is requested before the password is accepted.
    server.clearRequests();
    start(locked);
    ASSERT_TRUE(waitForScreen<TestPasswordDialog>());
    nav.pop();
    testing_support::spin(100ms);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Origin"_qs});
    EXPECT_TRUE(server.requests().empty());
    // No message is expected, so the full wait is spent here; 300 ms keeps it shorter than the
    // default of 3 s.
    EXPECT_EQ(takeMessage(300ms), QString());
}

TEST_F(ObjectiveLaunchTest, ATestLinkedFromContentShowsItsCardWhoseStartRunsTheLaunchRules) {
    Json test = objectiveTest();
    // The date window stays open, so this flag alone causes the refusal seen after the card's
    // start button is pressed.
    test["attempt_enabled"] = "0";
    server.addRoute("GET", "get/test_title_by_id",
                    SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", test}}));
    navigate(origin, OpenTestRoute{.testId = u"t1"_qs, .image = QString(), .purchased = true});
    auto* screen = waitForScreen<TestTitleByIdScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"card"_qs; }, 5s));
    const auto request = requestsTo("get/test_title_by_id").at(0);
    EXPECT_EQ(request.queryValue("start"), "-1");
    EXPECT_EQ(request.queryValue("id"), "t1");
    EXPECT_EQ(request.queryValue("userid"), "42");
    save(u"test-title-by-id"_qs);

    click(screen->startButton());
    EXPECT_EQ(takeMessage(), u"Test hasn't started yet"_qs) << "the card's start is the objective start";

    server.addRoute("GET", "get/test_title_by_id", SandboxResponse::json({{"status", 500}}, 500));
    navigate(origin, OpenTestRoute{.testId = u"t2"_qs});
    auto* failed = waitForScreen<TestTitleByIdScreen>();
    // The first card screen has the same type and was on top before this navigation, so the
    // pointers are compared to make sure the second screen was found.
    ASSERT_TRUE(failed && failed != screen);
    EXPECT_TRUE(testing_support::waitUntil([&] { return failed->shownPart() == u"error"_qs; }, 5s));
}

}  // namespace
}  // namespace app::launch_screens_test
