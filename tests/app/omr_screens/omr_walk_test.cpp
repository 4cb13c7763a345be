/*
 * Drives one OMR test from end to end against the sandbox and saves a picture at each stage. The
 * catalogue record is fetched over the network, turned into a fresh model and opened through its
 * route; four answers are given, submitted and compared with what the server received and
 * LocalRepo kept. The stored record and key then open the paper again for review. Each stage needs
 * the one before it, so most waits are ASSERTs that stop the walk.
 */
#include <QDir>
#include <QLabel>

#include "app/screens/omr/omr_paper_view.h"
#include "app/screens/omr/omr_submit_sheet.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/omr_routes.h"
#include "tests/app/omr_screens/omr_screens_fixture.h"

namespace app::omr_screens_test {
namespace {

// An OMR test of the sandbox from its question paper to the result: bubbles, summary, the
// submit sheet and the submission, with pictures for people to look at.
class OmrWalk : public OmrScreensTest {
protected:
    void save(const QString& name) {
        testing_support::spin(450ms);  // past the page's slide-in
        const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/tests"_qs;
        // Saving an image does not create missing folders. The navigator's width goes into the
        // file name, so runs at different widths keep separate pictures.
        QDir().mkpath(folder);
        const QString file =
            folder + u"/omr-"_qs + name + u"-"_qs + QString::number(nav.width()) + u".png"_qs;
        EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
    }
};

TEST_F(OmrWalk, FromThePaperThroughTheSummaryToTheResult) {
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    const std::string pdf = drawnPdf(u"OMR Mock Test 1"_qs).toStdString();
    server.addRoute("GET", "files/omr/paper_701.pdf", SandboxResponse::text(pdf, "application/pdf"));
    server.addRoute("GET", "files/omr/solutions_701.pdf",
                    SandboxResponse::text(drawnPdf(u"Solutions"_qs).toStdString(), "application/pdf"));
    const TestPDFData test =
        testing_support::await(network.getOmrTestById({{"test_id", "701"}, {"user_id", "42"}}));
    const TestOmrModel fresh = TestOmrModel::fromPdfData(test);

    // Opened by its route, as the instructions open it.
    OmrQuestionPaperScreenRoute route;
    route.omrTestHistory = fresh;
    route.solutionUrl = QString::fromStdString(test.solutionUrl.value_or(""));
    QWidget* made = screenFor(route);
    auto* screen = qobject_cast<OmrQuestionPaperScreen*>(made);
    ASSERT_NE(screen, nullptr);
    (void)nav.push(screen, u"OmrQuestionPaperScreen"_qs);
    // The countdown and the PDF become ready independently, so each has its own wait; a paper that
    // does not appear reports its failure text.
    ASSERT_TRUE(testing_support::waitUntil([&] { return timer->isTiming(); }, 10s));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->paper()->pdfView() != nullptr; }, 10s))
        << screen->paper()->failureText().toStdString();
    EXPECT_EQ((*sentBody("test_omr/start_test"))["time_remaining"], "1800");
    tick();
    save(u"paper"_qs);

    // A C C D on the first four questions against the key A B C D: three right.
    for (const int letter : {0, 2, 2, 3}) {
        press(screen->controls()->options()->bubbles()[letter]);
        tick(2);
        // Moves on after the fourth answer too, which is why previousButton is pressed once after
        // the loop.
        press(screen->controls()->forwardButton());
    }
    press(screen->controls()->previousButton());
    save(u"answered"_qs);

    press(screen->menuButton());
    ASSERT_EQ(screen->shownPart(), u"summary"_qs);
    EXPECT_EQ(screen->summary()->findChild<QLabel*>(u"omrAnsweredCount"_qs)->text(), u"4"_qs);
    save(u"summary"_qs);

    press(screen->summary()->submitButton());
    ASSERT_EQ(nav.topRouteName(), QString::fromLatin1(OmrSubmitSheet::kRouteName));
    save(u"submit-sheet"_qs);
    press(nav.topRoute()->findChild<QAbstractButton*>(u"sheetSubmitTest"_qs));
    // The button appears only after the submission has been answered, so the requests can be read
    // from here on.
    ASSERT_TRUE(testing_support::waitUntil([&] { return dialogButton(u"View Result"_qs) != nullptr; }, 10s));
    save(u"submitted"_qs);
    const auto end = sentBody("test_omr/end_test_attemptv4");
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["id"], "701");
    // Answers 1, 3 and 4 match the key and the second, C against B, does not: one mark for each
    // right answer gives 3.
    EXPECT_EQ((*end)["marks"], "3");
    // 1800 seconds at the start, less 1 before the first answer and 4 * 2 while answering, leave
    // 1791.
    EXPECT_EQ((*end)["time_remaining"], "1791");
    EXPECT_EQ(storedOmr("701")->completed, "1");
    const auto key = LocalRepo::getOmrTestSolution("701");
    ASSERT_TRUE(key) << "the key is kept for the result";

    press(dialogButton(u"View Result"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"OmrResultScreen"_qs; }, 5s));
    save(u"result-stand-in"_qs);

    // The result's way back into the paper: the solutions and the marks against the key.
    OmrQuestionPaperScreen::Params review;
    // Taken from storage, since `fresh` was made from the catalogue before any bubble was pressed.
    review.omrTestHistory = std::make_shared<TestOmrModel>(*storedOmr("701"));
    review.solutionPdfUrl = QString::fromStdString(test.solutionPdf.value_or(""));
    review.answerKey = TestOmrSolutionModel::fromJson(*key);
    OmrQuestionPaperScreen* solutions = open(std::move(review));
    ASSERT_TRUE(testing_support::waitUntil([&] { return solutions->controls()->options() != nullptr; }, 5s));
    press(solutions->controls()->forwardButton());
    // forwardButton led to the second question. There the key's B, at index 1, is green and the
    // chosen C, at index 2, is red; the other two stay white.
    EXPECT_EQ(fills(solutions->controls()->options()),
              (QStringList{u"white"_qs, u"green"_qs, u"red"_qs, u"white"_qs}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return solutions->paper()->pdfView() != nullptr; }, 10s));
    save(u"view-result"_qs);
}

}  // namespace
}  // namespace app::omr_screens_test
