/*
 * Drives the question-and-answer form of a subjective test against a sandbox server: countdown,
 * submission, the part shown for a stored attempt, and the way back out. The fixture makes timers
 * manual and answers the attempt load with a null result, so a screen opened through open()
 * settles on the empty form. Tests then type answers, submit, and compare the message shown and
 * the recorded request body. The attempt state is shared between screens, so waits count attempt
 * requests as well as look at the state. A reply must be registered before the step that requests
 * it.
 */
#include <QPushButton>
#include <QPlainTextEdit>

#include "app/base/timer_seam.h"
#include "app/screens/subjective/qna_subjective_test.h"
#include "app/screens/subjective/subjective_test_view.h"
#include "app/ui/keyboard_navigation.h"
#include "app/ui/leave_test_dialog.h"
#include "tests/support/back_requests.h"
#include "tests/app/test_launch_screens/launch_screens_fixture.h"

namespace app::launch_screens_test {
namespace {

// A null time leaves the "time" key out altogether instead of sending a null, which is how the
// untimed case is built. The question ids 11 and 12 come back in the expected submission body.
TestPDFData qnaTest(const Json& time) {
    Json test = {
        {"id", "q1"},
        {"title", "Short Answers"},
        {"response_type", "qna"},
        {"questions", "2"},
        {"marks", "10"},
        {"QNA",
         {{{"id", "11"}, {"subjective_test_id", "q1"}, {"question_text", "<p>Define <b>osmosis</b>.</p>"}},
          {{"id", "12"}, {"subjective_test_id", "q1"}, {"question_text", "<p>Name two gases.</p>"}}}}};
    if (!time.is_null()) test["time"] = time;
    return TestPDFData::fromJson(test);
}

class QnaFormTest : public LaunchScreensTest {
protected:
    void SetUp() override {
        LaunchScreensTest::SetUp();
        // With manual timers the countdown moves by TimerSeam::advance alone, so the exact texts
        // below do not depend on how fast the test runs.
        TimerSeam::setManual(true);
        server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", nullptr}}));
    }
    QnaSubjectiveTest* open(const TestPDFData& test) {
        auto* screen = new SubjectiveTestView(std::nullopt, test, std::nullopt);
        (void)nav.push(screen, u"SubjectiveTestView"_qs);
        QnaSubjectiveTest* form = screen->qnaForm();
        // Its own load answered, not the state the shared machine held before.
        const std::size_t loads = requestsTo("get/getsubjectivetestattempt").size();
        // All three conditions are needed: a NoData state may be left from an earlier screen, and
        // the form must also have reacted to it. The outcome of the wait is not returned, so a
        // caller that depends on the form checks shownPart() itself.
        testing_support::waitUntil(
            [&] {
                return requestsTo("get/getsubjectivetestattempt").size() > loads &&
                       std::holds_alternative<SubjectiveTestAttemptNoData>(attempts->state()) &&
                       form->shownPart() == u"form"_qs;
            },
            5s);
        testing_support::spin(20ms);
        return form;
    }
};

TEST_F(QnaFormTest, TheCountdownShowsHoursOnlyWhileAnHourIsLeftAndNeverStopsASubmission) {
    QnaSubjectiveTest* form = open(qnaTest("90"));
    ASSERT_EQ(form->shownPart(), u"form"_qs);
    EXPECT_EQ(form->countdownText(), u"01:30:00"_qs);
    save(u"qna-form"_qs);
    // 90 minutes are 5400 s; taking off 1801 s leaves 3599 s, the first second without an hours
    // part.
    TimerSeam::advance(std::chrono::minutes(30) + std::chrono::seconds(1));
    EXPECT_EQ(form->countdownText(), u"59:59"_qs);

    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // The cases sit on both sides of the hour: 3599 s has no hours part and 3600 s has one. 36061
    // s is 10 h, 1 min and 1 s, so hours may take two digits.
    for (const Case& c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{3599, "59:59"}, Case{3600, "01:00:00"},
                          Case{36000 + 61, "10:01:01"}})
        EXPECT_EQ(QnaSubjectiveTest::formatRemaining(c.seconds), QString::fromUtf8(c.shown)) << c.seconds;

    // A test without a time shows 00:00; its countdown ends at once and the answers still go.
    (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    QnaSubjectiveTest* untimed = open(qnaTest(nullptr));
    EXPECT_EQ(untimed->countdownText(), u"00:00"_qs);
    TimerSeam::advance(std::chrono::seconds(5));
    // Five seconds pass on a countdown that began at zero, and it must not go below zero.
    EXPECT_EQ(untimed->remainingSeconds(), 0);
    server.addRoute(
        "POST", "post/postsubjectivetest",
        SandboxResponse::json({{"status", 200}, {"message", "Submitted Successfully"}, {"data", 1}}));
    // Both answers carry outer spaces, a newline or a tab, which the expected body no longer has:
    // answers are trimmed before they are sent.
    untimed->answerFields()[0]->setPlainText(u"  Water moves across a membrane.  "_qs);
    untimed->answerFields()[1]->setPlainText(u"\nOxygen, nitrogen\t"_qs);
    untimed->submit();
    EXPECT_EQ(takeMessage(), u"Submitted Successfully"_qs);
    EXPECT_EQ(Json::parse(requestsTo("post/postsubjectivetest").at(0).body),
              Json::parse(R"({"test_id":"q1","userid":"42","qna_responses":[
                                {"question_id":"11","answer":"Water moves across a membrane."},
                                {"question_id":"12","answer":"Oxygen, nitrogen"}],
                              "response_text":"No remarks"})"));
    EXPECT_TRUE(testing_support::waitUntil(
        [&] {
            // Two loads belong to the two screens opened above; the third can come only after the
            // accepted submission.
            return requestsTo("get/getsubjectivetestattempt").size() >= 3 &&
                   std::holds_alternative<SubjectiveTestAttemptNoData>(attempts->state());
        },
        5s))
        << "an accepted answer reloads the attempt";
}

TEST_F(QnaFormTest, EveryQuestionMustBeAnsweredAndARefusalKeepsTheAnswers) {
    QnaSubjectiveTest* form = open(qnaTest("20"));
    form->answerFields()[0]->setPlainText(u"Diffusion of water"_qs);
    // Spaces alone count as no answer, so the form refuses locally and no POST reaches the server.
    form->answerFields()[1]->setPlainText(u"   "_qs);
    form->submit();
    EXPECT_EQ(takeMessage(), u"Exception: Please answer all questions."_qs);
    EXPECT_TRUE(requestsTo("post/postsubjectivetest").empty());

    // The refusal carries 409 both as the HTTP status and in the body; the text shown to the
    // student is the body's message.
    server.addRoute("POST", "post/postsubjectivetest",
                    SandboxResponse::json({{"status", 409}, {"message", "Already evaluated"}}, 409));
    form->answerFields()[1]->setPlainText(u"CO2"_qs);
    form->submit();
    EXPECT_EQ(takeMessage(), u"Already evaluated"_qs);
    EXPECT_EQ(form->shownPart(), u"form"_qs);
    EXPECT_EQ(form->answerFields()[1]->toPlainText(), u"CO2"_qs);
}

TEST_F(QnaFormTest, ALoadedAttemptShowsTheNoteOrTheResult) {
    Json result = {{"id", "r1"},
                   {"user_id", "42"},
                   {"test_id", "q1"},
                   {"marks_obtained", "8"},
                   {"attempt_datetime", "2026-03-01 10:00:00"},
                   {"result_datetime", "2026-03-02 10:00:00"}};
    // Takes the place of the null reply from SetUp. It has to be in place before the push, since
    // opening the screen starts the load.
    server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", result}}));
    auto* screen = new SubjectiveTestView(std::nullopt, qnaTest("20"), std::nullopt);
    (void)nav.push(screen, u"SubjectiveTestView"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return screen->qnaForm()->shownPart() == u"submitted"_qs; }, 5s));
    bool noted = false;
    // The note is looked for among all labels of the form, so the test does not depend on where it
    // is laid out.
    for (const QLabel* label : screen->qnaForm()->findChildren<QLabel*>())
        noted |= label->text() == u"You have already submitted your response."_qs;
    EXPECT_TRUE(noted);

    // The same record with a "QNA" list of answers and remarks moves the form from "submitted" to
    // "result".
    result["QNA"] = {{{"id", "1"}, {"question_id", "11"}, {"answer", "Diffusion"}, {"remarks", "Good"}}};
    server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", result}}));
    (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    auto* again = new SubjectiveTestView(std::nullopt, qnaTest("20"), std::nullopt);
    (void)nav.push(again, u"SubjectiveTestView"_qs);
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return again->qnaForm()->shownPart() == u"result"_qs; }, 5s));
}

// Typed answers live only in the form: going back asks first, and an empty form goes at once.
TEST_F(QnaFormTest, EveryBackRequestAsksBeforeTypedAnswersAreLost) {
    for (const auto& request : testing_support::backRequests()) {
        SCOPED_TRACE(request.name);
        // Taken before the screen is pushed, so it is the depth the stack must return to once the
        // form is left. Each round therefore starts from the same stack.
        const int depth = nav.depth();
        QnaSubjectiveTest* form = open(qnaTest("30"));
        QWidget* screen = nav.topRoute();
        KeyboardNavigation::attach(screen);
        testing_support::spin(20ms);
        form->answerFields()[1]->setPlainText(u"Oxygen"_qs);
        request.send(screen);
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"LeaveTestDialog"_qs; }));
        // Staying must close the dialog and bring back the very same screen, with the typed text
        // untouched.
        nav.topRoute()->findChild<QPushButton*>(QString::fromUtf8(LeaveTestDialog::kStay))->click();
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == screen; }));
        EXPECT_EQ(form->answerFields()[1]->toPlainText(), u"Oxygen"_qs);

        // Whitespace counts as nothing typed, so this second request leaves without the dialog.
        form->answerFields()[1]->setPlainText(u"  "_qs);
        request.send(screen);
        EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == depth; }))
            << "nothing typed, nothing to lose";
    }
}

}  // namespace
}  // namespace app::launch_screens_test
