/*
 * Drives the start of an OMR test from its id to the question paper, the terms or a refusal. The
 * test is fetched first; a fresh attempt is then checked with the server, while an unfinished one
 * stored on the device resumes without that check. If the test has a terms address, its terms page
 * comes first and the paper opens only after the declaration is ticked; otherwise the paper opens
 * directly. Refusals and failures leave the origin page on top and speak through the snack bar.
 */
#include <QCheckBox>

#include "app/models/test_omr/test_omr_model.h"
#include "app/screens/test_launch/omr_test_terms.h"
#include "app/ui/primary_button.h"
#include "tests/app/test_launch_screens/launch_screens_fixture.h"

namespace app::launch_screens_test {
namespace {

// The terms address is the one field that varies by argument: the default brings up the terms
// page, and an empty string skips it. The other fields describe a test that is open now.
Json omrTest(const std::string& termsUrl = "https://web.example/omr-terms") {
    return {{"id", "o1"},
            {"title", "OMR Mock 1"},
            {"test_series_id", "s5"},
            {"time", "60"},
            {"questions", "50"},
            {"marks", "200"},
            {"pdf_url", "https://cdn.example/paper.pdf"},
            {"save_flag", "0"},
            {"terms_url", termsUrl},
            {"solution_url", "https://cdn.example/key.json"},
            {"date_time", "2020-01-01 00:00:00"},
            {"enddatetime", "2099-01-01 00:00:00"}};
}

class OmrLaunchTest : public LaunchScreensTest {
protected:
    // Wraps the test in the envelope the fetch expects. It has to be called before open(), which
    // sends the request.
    void serveTest(const Json& test) {
        server.addRoute("GET", "get/test_pdf_by_id",
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", test}}));
    }
    void open(bool reattempt = false) {
        navigate(origin, ValidateAndOpenOmrTestRoute{.testId = "o1", .reattempt = reattempt});
    }
};

TEST_F(OmrLaunchTest, AFreshAttemptShowsTheTermsAndTheDeclarationGatesTheQuestionPaper) {
    serveTest(omrTest());
    server.addRoute("GET", "test_omr/check_test_attempts", SandboxResponse::text("ok", "text/plain"));
    open();
    auto* screen = waitForScreen<OMRTestTerms>();
    ASSERT_TRUE(screen);
    const auto fetch = requestsTo("get/test_pdf_by_id").at(0);
    EXPECT_EQ(fetch.queryValue("id"), "o1");
    EXPECT_EQ(fetch.queryValue("userid"), "42");
    EXPECT_EQ(requestsTo("test_omr/check_test_attempts").at(0).queryValue("user_id"), "42");
    EXPECT_EQ(screen->findChild<QLabel*>(u"questions"_qs)->text(), u"50 Questions(s)"_qs);
    EXPECT_EQ(screen->findChild<QLabel*>(u"minutes"_qs)->text(), u"60 Minutes(s)"_qs);
    EXPECT_EQ(screen->findChild<QLabel*>(u"marks"_qs)->text(), u"200 Marks"_qs);
    EXPECT_EQ(screen->findChild<QLabel*>(u"declarationText"_qs)->text(),
              u"I have read and understood the instruction.I agree that in case of not adhering to the "
              u"instructions. I Shall be liable to debarried from this test and/or disciplinary action which "
              u"may include ban from future tests."_qs);
    save(u"omr-test-terms"_qs);

    click(screen->attemptButton());
    // Leaves time for a paper opened by mistake to appear, since a check made right after the
    // click could pass too early.
    testing_support::spin(50ms);
    EXPECT_EQ(nav.topRoute(), screen) << "nothing happens before the box is ticked";

    screen->declaration()->setChecked(true);
    EXPECT_TRUE(screen->isAgreed());
    click(screen->attemptButton());
    ASSERT_TRUE(waitForTop(u"OmrQuestionPaperScreen"_qs));
    // The terms page is gone from the stack, so going back from the paper leads to the origin.
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Origin"_qs, u"OmrQuestionPaperScreen"_qs}));
    const auto* paper = topRoute<OmrQuestionPaperScreenRoute>();
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->isResume, false);
    EXPECT_EQ(paper->reattempt, false);
    EXPECT_EQ(paper->solutionUrl, u"https://cdn.example/key.json"_qs);
    const TestOmrModel& fresh = paper->omrTestHistory;
    // The history handed over is a new one made for the fetched test: it carries the same id and
    // is marked as not completed.
    EXPECT_EQ(fresh.id, "o1");
    EXPECT_EQ(fresh.completed, "0");
}

TEST_F(OmrLaunchTest, AnUnfinishedLocalAttemptResumesWithoutAnAttemptsRequest) {
    TestOmrModel stored = TestOmrModel::fromPdfData(TestPDFData::fromJson(omrTest("")));
    // A value that can't come from the fetched test, whose time is "60". Finding "754" on the
    // paper's route proves that the stored attempt was resumed and not rebuilt.
    stored.timeRemaining = "754";
    LocalRepo::updateTestOmrModelById(stored.toMap());
    serveTest(omrTest(""));
    // Asks for a reattempt on purpose: the route then carries both isResume and reattempt as true,
    // so the stored attempt is still picked up.
    open(true);
    ASSERT_TRUE(waitForTop(u"OmrQuestionPaperScreen"_qs)) << "without terms the paper opens at once";
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Origin"_qs, u"OmrQuestionPaperScreen"_qs}));
    const auto* paper = topRoute<OmrQuestionPaperScreenRoute>();
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->isResume, true);
    EXPECT_EQ(paper->reattempt, true);
    EXPECT_EQ(paper->omrTestHistory.timeRemaining, "754");
    EXPECT_TRUE(requestsTo("test_omr/check_test_attempts").empty());
}

TEST_F(OmrLaunchTest, RefusalsAndFailuresEachShowTheirText) {
    struct Case {
        const char* name;
        Json changes;
        int attemptsStatus;  // 0: no route (the request fails)
        int fetchStatus;
        const char* message;  // nullptr: any non-empty text
    };
    // A 404 from the attempts check means the limit is reached and has its own sentence, while a
    // 500 is a plain failure whose wording is left open. In the second row start and end are the
    // same moment in 2098, and the answer must be that the test hasn't started. In the third the
    // window ran from 2020 to 2021, so it has ended.
    const Case cases[] = {
        {"no attempts left", Json::object(), 404, 200,
         "You've reached the limit for the maximum no. of attempts for this test."},
        {"equal start and end in the future",
         {{"date_time", "2098-01-01 00:00:00"}, {"enddatetime", "2098-01-01 00:00:00"}},
         200,
         200,
         "Test hasn't started yet"},
        {"ended", {{"enddatetime", "2021-01-01 00:00:00"}}, 200, 200, "Test has ended"},
        {"failed fetch", Json::object(), 200, 500, nullptr},
        {"failed attempts check", Json::object(), 500, 200, nullptr},
    };
    for (const Case& c : cases) {
        Json test = omrTest();
        // Overwrites only the keys a row names; an empty object leaves the open test as it is.
        test.update(c.changes);
        server.addRoute(
            "GET", "get/test_pdf_by_id",
            SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", test}}, c.fetchStatus));
        server.addRoute("GET", "test_omr/check_test_attempts",
                        SandboxResponse::text("no", "text/plain", c.attemptsStatus));
        open();
        // Taking the message also puts it away, so the next row can't read this row's text.
        const QString message = takeMessage();
        if (c.message)
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.name;
        else
            EXPECT_FALSE(message.isEmpty()) << c.name << ": a failure says why";
        EXPECT_EQ(nav.routeNames(), QStringList{u"Origin"_qs}) << c.name;
    }

    // A start whose screen closed meanwhile opens nothing.
    serveTest(omrTest());
    // Both replies are good again, so only the closed page can keep this start from opening
    // something.
    server.addRoute("GET", "test_omr/check_test_attempts", SandboxResponse::text("ok", "text/plain"));
    auto* gone = new QLabel(u"closing card"_qs);
    (void)nav.push(gone, u"Closing"_qs);
    navigate(gone, ValidateAndOpenOmrTestRoute{.testId = "o1"});
    // The page is popped right after the start, before the test has let the event loop run to
    // deliver a reply.
    nav.pop();
    // Carries out pending deleteLater() calls at once, so a label scheduled for deletion is
    // destroyed before the replies come in and the start has to cope with a missing widget.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Long enough for the loopback replies to arrive, so the unchanged stack shows that they were
    // ignored and not merely late.
    testing_support::spin(300ms);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Origin"_qs});
}

}  // namespace
}  // namespace app::launch_screens_test
