/*
 * Presses YES in the submission dialog, or lets the time run out, and follows the attempt until
 * the result gateway opens or the dialog reports a failure. The paper has to be loaded and the
 * sandbox routes set before the outcome is awaited, because the dialog works on the paper in the
 * shared state machine and the replies decide how it ends. The timer bar runs on a clock moved by
 * hand, and the seconds it records are looked for in the end request. The sandbox's request log
 * shows how far a submission got: the upload, the end request or neither.
 */
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "app/screens/test_run/test_submission_button.h"
#include "app/screens/test_run/timer_section_widget.h"
#include "app/screens/test_run/unanswered_section_bottom_sheet.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/storage/local_repo.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/test_run/test_run_fixture.h"

namespace app::test_run_test {
namespace {

// The timer bar of the running test, left with `secondsLeft` on its clock.
class SubmissionTest : public TestRunTest {
protected:
    // Loads the paper first, since the bar takes it at construction, and keeps the title for the
    // dialogs opened later. The default of 754 seconds is the value the tests look for in the end
    // request.
    void startTest(const Json& test, TestAnswerPaper::Sections sections, std::int64_t secondsLeft = 754) {
        title = test;
        paper = load(test, std::move(sections));
        TimerSectionWidget::Params params;
        params.answerPaper = paper;
        params.testTitleData = test;
        params.subjectId = "-1";
        params.clock = hand.clock();
        bar = std::make_unique<TimerSectionWidget>(std::move(params));
        // The shift is the difference between what the bar has left and the wanted seconds, so the
        // result does not depend on the test's length. Moving the clock does nothing by itself;
        // the poll lets the timer see the jump now and not at some later tick.
        hand.now += std::chrono::seconds(bar->countdown().remaining() - secondsLeft);
        bar->timer().poll();
    }
    // A failed ASSERT_TRUE leaves this helper alone: the failure is recorded, but the calling test
    // runs on.
    void pressYes(ConfirmSubmissionDialogBox* dialog) {
        ASSERT_TRUE(dialog);
        auto* button = dialog->findChild<TestSubmissionButton*>();
        ASSERT_TRUE(button);
        button->press();
    }
    // Gives null when the gateway is not on top within the default ten seconds or the route has
    // another type, so callers assert the result before they use it.
    ViewResultDialogBox* gateway() {
        if (!waitForTop(u"ViewResultDialogBox"_qs)) return nullptr;
        return dynamic_cast<ViewResultDialogBox*>(nav.topRoute());
    }

    // Declared before the bar and so destroyed after it: the clock handed to the bar keeps a
    // pointer to this object.
    HandClock hand;
    Json title;
    std::shared_ptr<const TestAnswerPaper> paper;
    std::unique_ptr<TimerSectionWidget> bar;
};

TEST_F(SubmissionTest, ASubmissionUploadsSendsTheSecondsLeftAndOpensTheGatewayOnTheServersAnswer) {
    const Json pretest = {{"district", "Agra (आगरा)"}, {"category", "OBC"}, {"gender", "Female"}};
    // Saved under the same series id that openDialog passes, which is how it comes back as
    // additional_attributes in the end request.
    LocalRepo::savePretestData("ts1", pretest);
    // A test of a test pass: its screen hands the submission operations scoped to the test-pass
    // server (the sandbox here), and the recorded attempt joins the list of attempted tests.
    env->testPassBase = env->base;
    providers.provideValue<NetworkHelper>(std::make_shared<NetworkHelper>(network.on(ApiBase::testPass)));
    serveSubmission("88");
    // Questions 1 and 2 are in the first section and 3 in the second; only question 1 is answered,
    // which gives the 4.0 marks expected below.
    startTest(testTitle(), numberedSections({2, 1}, {1}));
    pressYes(openDialog(title, false));

    ViewResultDialogBox* result = gateway();
    ASSERT_TRUE(result);
    EXPECT_EQ(ConfirmSubmissionDialogBox::openInstance(), nullptr) << "the submission dialog closed";
    const auto ends = requestsTo("Test_Series/end_test_attemptv4");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(requestsTo("store/answer").size(), 1u) << "the answer file went up first";
    const Json body = Json::parse(ends[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    // Json keeps the order of insertion here, so this comparison fixes the order of the fields as
    // well as their names.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "answer", "time_remaining", "marks", "additional_attributes"}));
    EXPECT_EQ(body["time_remaining"], 754) << "the seconds left, as the bar recorded them";
    EXPECT_EQ(body["answer"], "https://cdn.example/answer.json");
    // Compared as text because the numbers 4 and 4.0 are equal as JSON values and would hide a
    // lost fraction.
    EXPECT_EQ(body["marks"].dump(), "4.0") << "one right answer of 4, written with a fraction";
    EXPECT_EQ(body["additional_attributes"], pretest);

    EXPECT_EQ(result->params().testId, "t1");
    EXPECT_TRUE(result->params().afterSubmission);
    EXPECT_EQ(result->params().testSeriesId, "ts1");
    EXPECT_EQ(result->params().answerPaper->timeRemaining, 754);
    const auto stored = LocalRepo::getAttemptedTests();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["is_test_attempted"], true);
    EXPECT_EQ(stored[0]["test_subject_id"], "-1");
    // The fixture points TMPDIR at this folder, so an answer file left behind would be listed
    // here.
    EXPECT_TRUE(QDir(dir.path()).entryList({u"*.json"_qs}).isEmpty()) << "the local answer file is gone";
}

TEST_F(SubmissionTest, CompulsoryQuestionsStopTheAskedSubmissionButNotTheTimeOutThatTakesTheDialogOver) {
    serveSubmission("88");
    // Question 3, in the second section, is unanswered.
    startTest(testTitle("90", "1"), numberedSections({2, 1}, {1, 2}));
    ConfirmSubmissionDialogBox* dialog = openDialog(title, false);
    pressYes(dialog);
    ASSERT_TRUE(waitForTop(u"bottomSheet"_qs));
    // The first section is fully answered and gets no pill; the second lacks question 3 and gets
    // one with its count.
    auto pills = nav.topRoute()->findChildren<QLabel*>(u"unansweredPill"_qs);
    ASSERT_EQ(pills.size(), 1);
    EXPECT_EQ(pills[0]->text(), u"1 unanswered"_qs);
    EXPECT_FALSE(dialog->findChild<TestSubmissionButton*>()->isSubmitting()) << "NO and YES again";
    EXPECT_FALSE(std::holds_alternative<TestPaperSubmission>(papers->state())) << "nothing marked submitted";
    // The compulsory check comes before any network work, so not even the upload address has been
    // asked for.
    EXPECT_TRUE(server.requests().empty());

    // Time runs out with the dialog and its sheet open: the same dialog submits, unanswered or not.
    EXPECT_EQ(openDialog(title, true), dialog);
    ASSERT_TRUE(gateway());
    EXPECT_EQ(requestsTo("Test_Series/end_test_attemptv4").size(), 1u) << "one submission";
}

// An institute's test is never a test-pass attempt, even while the test-pass server shares its
// host: the list holds only tests submitted under the test-pass scope.
TEST_F(SubmissionTest, AnInstituteTestIsNotStoredAsATestPassAttempt) {
    // Both servers have the same base here, as in the test-pass case above, but the plain
    // NetworkHelper of the fixture stays in place. The scope of the operations decides, not the
    // address.
    env->testPassBase = env->base;
    serveSubmission("88");
    startTest(testTitle(), numberedSections({2}));
    pressYes(openDialog(title, false));
    ASSERT_TRUE(gateway());
    EXPECT_TRUE(LocalRepo::getAttemptedTests().empty());
}

TEST_F(SubmissionTest, AFailedEndRequestClosesTheDialogAndStoresNothing) {
    env->testPassBase = env->base;
    // The 500 applies to the end request alone; the address request and the upload still succeed.
    serveSubmission("88", 500);
    startTest(testTitle(), numberedSections({2}));
    pressYes(openDialog(title, false));
    ASSERT_TRUE(
        testing_support::waitUntil([] { return ConfirmSubmissionDialogBox::openInstance() == nullptr; }, 5s));
    EXPECT_EQ(nav.topRouteName(), u"TestScreen"_qs);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return platform::SnackBarHost::of(&nav)->currentMessage() == u"Some Error Occurred!"_qs; },
        2s));
    EXPECT_TRUE(LocalRepo::getAttemptedTests().empty()) << "only an attempt the server recorded counts";

    // Opened again, it asks again; a reply without an attempt id asks once more.
    serveSubmission("");
    // A fresh paper puts the state machine back in TestPaperLoaded before the second dialog opens.
    load(title, numberedSections({2}));
    ConfirmSubmissionDialogBox* again = openDialog(title, false);
    EXPECT_EQ(again->shownText(), QString::fromUtf8(ConfirmSubmissionDialogBox::kQuestion));
    pressYes(again);
    // The log is not cleared between the dialogs: one request is from the failed round and the
    // second from this one.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return requestsTo("Test_Series/end_test_attemptv4").size() == 2; }, 5s));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !again->findChild<TestSubmissionButton*>()->isSubmitting(); }, 5s));
    EXPECT_EQ(again->shownText(), QString::fromUtf8(ConfirmSubmissionDialogBox::kQuestion));
    EXPECT_EQ(ConfirmSubmissionDialogBox::openInstance(), again);
}

TEST_F(SubmissionTest, AFailedUploadOffersRetryAndLeave) {
    // Here the upload gets the 500, while the end route would answer 200 if it were reached.
    serveSubmission("88", 200, 500);
    startTest(testTitle(), numberedSections({2}));
    ConfirmSubmissionDialogBox* dialog = openDialog(title, false);
    pressYes(dialog);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<TestSubmissionFailed>(dialog->submission().state()); }, 5s));
    EXPECT_FALSE(dialog->shownText().isEmpty());
    EXPECT_TRUE(requestsTo("Test_Series/end_test_attemptv4").empty());
    auto* retry = dialog->findChild<QPushButton*>(u"Retry"_qs);
    ASSERT_TRUE(retry && retry->isVisibleTo(dialog));

    // New routes replace the failing upload, so the retry can go through with the same dialog.
    serveSubmission("88");
    retry->click();
    ASSERT_TRUE(gateway());
    const auto ends = requestsTo("Test_Series/end_test_attemptv4");
    // One request, not two: the first round stopped at the upload and sent no end request.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Json::parse(ends[0].body)["time_remaining"], 754) << "recorded again for the retry";

    // "Leave test" gives the test up: the dialog and the test screen go.
    auto* home = new QLabel(u"home"_qs);
    (void)nav.replaceAll(home, u"Home"_qs);
    (void)nav.push(new QLabel(u"test"_qs), u"TestScreen"_qs);
    serveSubmission("88", 200, 500);
    load(title, numberedSections({2}));
    ConfirmSubmissionDialogBox* failing = openDialog(title, false);
    pressYes(failing);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<TestSubmissionFailed>(failing->submission().state()); }, 5s));
    // Home lies under TestScreen in the stack, so it comes to the top only once both the dialog
    // and the test screen are gone.
    failing->findChild<QPushButton*>(u"Leave test"_qs)->click();
    EXPECT_TRUE(waitForTop(u"Home"_qs));
}

TEST_F(SubmissionTest, ATimeOutWaitsForThePaperAndAnUnrecordedAttemptOffersRetry) {
    // The empty attempt id stands in a reply with status 200, so the request succeeds but counts
    // as not recorded. On a time-out this leads to a failure with Retry, whereas a submission
    // asked for with YES returns to the question.
    serveSubmission("");
    startTest(testTitle(), numberedSections({2}));
    // The paper is being rebuilt when time runs out.
    papers->add(UpdateTestsubmissionEvent{false});
    testing_support::waitUntil([&] { return std::holds_alternative<TestPaperSubmission>(papers->state()); },
                               5s);
    ConfirmSubmissionDialogBox* dialog = openDialog(title, true);
    EXPECT_EQ(dialog->shownText(), QString::fromUtf8(ConfirmSubmissionDialogBox::kTimeOut));
    // Gives the dialog time to send something too early; without this pause the empty log would
    // prove little.
    testing_support::spin(50ms);
    EXPECT_TRUE(server.requests().empty());

    // Nothing is pressed here: the arrival of the paper is what sets the waiting dialog going.
    load(title, numberedSections({2}));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<TestSubmissionFailed>(dialog->submission().state()); }, 5s));
    EXPECT_EQ(dialog->shownText(), QString::fromUtf8(TestSubmission::kNotRecorded));
    serveSubmission("91");
    dialog->findChild<QPushButton*>(u"Retry"_qs)->click();
    ASSERT_TRUE(gateway());
    // One request got the empty id and the retry got 91, so an unrecorded attempt is sent again in
    // full.
    EXPECT_EQ(requestsTo("Test_Series/end_test_attemptv4").size(), 2u);
}

// No routes are set because none should be needed: the from_test_maker flag in the title turns the
// submission into a local one.
TEST_F(SubmissionTest, ATestMakerTestEndsOnTheDeviceAndOpensTheGatewayWithTheSeries) {
    Json test = testTitle();
    test["from_test_maker"] = true;
    startTest(test, numberedSections({2}, {1}));
    pressYes(openDialog(title, false));
    ViewResultDialogBox* result = gateway();
    ASSERT_TRUE(result);
    // The gateway gets the series id ts1 where the server path above passes the test's own id, t1.
    EXPECT_EQ(result->params().testId, "ts1");
    EXPECT_TRUE(server.requests().empty()) << "neither uploaded nor sent";
}

}  // namespace
}  // namespace app::test_run_test
