/*
 * Takes the subjective test screen through its upload and download tabs against a sandbox server
 * with a fake file picker. The helpers build test and attempt records, register replies, and open
 * the test by its route; the tests then act on the screen's body and read messages, shown part and
 * recorded requests. A file goes through three requests: a presigned address, a PUT of the bytes,
 * and a POST of the resulting link; a typed solution needs just the POST. The attempt state is
 * shared between screens, so a test waits for a fresh load before it looks at the part shown.
 */
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/screens/subjective/pdf_response_view.h"
#include "app/screens/subjective/subjective_test_view.h"
#include "app/screens/subjective/subjective_test_view_body.h"
#include "app/ui/value_notifier.h"
#include "app/ui/vertical_tab_bar.h"
#include "tests/app/test_launch_screens/launch_screens_fixture.h"

namespace app::launch_screens_test {
namespace {

// The window runs from 2020 to 2099, so the test is open unless a caller changes the dates. The
// response type decides which form appears: "pdf" asks for a file, "TEXT" for a typed solution.
Json subjectiveTest(const std::string& responseType) {
    return {{"id", "s1"},
            {"title", "Essay Writing"},
            {"response_type", responseType},
            {"test_series_id", "ts9"},
            {"time", "45"},
            {"questions", "3"},
            {"marks", "30"},
            {"pdf_url", "https://cdn.example/assignment.pdf"},
            {"save_flag", "1"},
            {"date_time", "2020-01-01 00:00:00"},
            {"enddatetime", "2099-01-01 00:00:00"}};
}

// The status is passed as Json instead of a string so that a null status can be served too.
Json attemptResult(const Json& resultStatus) {
    return {{"id", "r1"},
            {"user_id", "42"},
            {"test_id", "s1"},
            {"response_pdf_link", "https://cdn.example/answer.pdf"},
            {"result_status", resultStatus},
            {"attempt_datetime", "2026-03-01 10:00:00"},
            {"result_datetime", "2026-03-02 10:00:00"}};
}

class SubjectiveScreensTest : public LaunchScreensTest {
protected:
    void SetUp() override {
        LaunchScreensTest::SetUp();
        serveAttempt(nullptr);
    }
    // A null result means no attempt and leads to the form; a record from attemptResult leads to
    // the submitted page. It affects loads made after the call.
    void serveAttempt(const Json& result) {
        server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", result}}));
    }
    void servePost(const std::string& message) {
        server.addRoute("POST", "post/postsubjectivetest",
                        SandboxResponse::json({{"status", 200}, {"message", message}, {"data", "7"}}));
    }
    // Opens the test as the catalogue's card does, on the upload tab.
    SubjectiveTestViewBody* openOnUploadTab(const Json& test,
                                            std::optional<TestSeriesData> series = std::nullopt) {
        // The route below carries no more than the test id, so the record the screen shows is
        // fetched from this reply.
        server.addRoute("GET", "get/test_subjective_by_id",
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", test}}));
        // Counted before navigating, so that the load started by the new screen is sure to raise
        // the number.
        const std::size_t loadsBefore = requestsTo("get/getsubjectivetestattempt").size();
        navigate(origin, OpenSubjectiveTestRoute{
                             .course = std::nullopt, .series = std::move(series), .testId = "s1"});
        view = waitForScreen<SubjectiveTestView>();
        // A screen that did not open gives null, which callers turn into a failed assertion before
        // they use the body.
        if (!view || !view->body()) return nullptr;
        click(view->tabBar()->pill(1));
        SubjectiveTestViewBody* body = view->body();
        // The shared machine shows the last test's state until this test's own load is answered.
        testing_support::waitUntil(
            [&] {
                return requestsTo("get/getsubjectivetestattempt").size() > loadsBefore &&
                       !std::holds_alternative<SubjectiveTestAttemptLoading>(attempts->state());
            },
            5s);
        testing_support::spin(20ms);
        return body;
    }
    // An empty path stands for a picker closed without a choice; the screen then reports "No file
    // selected".
    void pickFile(const QString& path) { FilePicker::setShared(std::make_unique<FakeFilePicker>(path)); }
    bool loaderShown() const { return nav.routeNames().contains(u"loaderDialog"_qs); }

    // Set by openOnUploadTab to the screen it opened last.
    SubjectiveTestView* view = nullptr;
};

// Walks the whole upload in order: submitting without a file, cancelling the picker, choosing a
// sheet, then sending it. The file has to exist on disk, since its bytes are compared with what
// the server received.
TEST_F(SubjectiveScreensTest, ASheetGoesThroughThePresignedUploadAndTheTabTurnsIntoTheSubmittedPage) {
    QTemporaryDir files;
    const QString sheet = files.filePath(u"my answers.pdf"_qs);
    QFile out(sheet);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("%PDF-1.4 answer");
    out.close();
    // The alias becomes the first folder of the upload path, checked below as the "velmora/"
    // prefix.
    FlavorConfig::instance().alias = u"velmora"_qs;
    SubjectiveTestViewBody* body = openOnUploadTab(subjectiveTest("pdf"));
    ASSERT_TRUE(body);
    EXPECT_EQ(requestsTo("get/test_subjective_by_id").at(0).queryValue("id"), "s1");
    EXPECT_EQ(body->courseWiseDownloadData(), CourseWiseDownloadData::others())
        << "no course and no series: the downloads go under Others";
    ASSERT_EQ(body->shownPart(), u"form"_qs);

    // No file yet: the check's text, and no progress dialog.
    body->submit();
    EXPECT_EQ(takeMessage(), u"Exception: Please select a file"_qs);
    EXPECT_FALSE(loaderShown());

    pickFile(QString());
    body->selectFile();
    EXPECT_EQ(takeMessage(), u"No file selected"_qs);
    pickFile(sheet);
    body->selectFile();
    EXPECT_EQ(body->pdfResponse()->fileName(), u"my answers.pdf"_qs);
    body->remarksField()->setPlainText(u"page 3 is blurred"_qs);
    save(u"subjective-upload"_qs);

    // The two addresses differ on purpose: the bytes go to the presigned one on the sandbox
    // server, while the actual one is the link submitted with the answer.
    const Json address = {{"presignedUrl", server.baseUrl() + "store/sheet"},
                          {"actualUrl", "https://cdn.example/velmora/sheet.pdf"}};
    server.addRoute("POST", "post/generateTencentPresignedUrl",
                    SandboxResponse::json({{"status", 200}, {"data", address}, {"msg", "ok"}}));
    server.addRoute("PUT", "store/sheet", SandboxResponse::text("", "text/plain"));
    servePost("Submitted Successfully");
    // Registered before submitting, because the page turns to "submitted" through the attempt that
    // is loaded after the server accepts.
    serveAttempt(attemptResult("0"));
    body->submit();
    EXPECT_EQ(takeMessage(), u"Submitted Successfully"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return body->shownPart() == u"submitted"_qs; }, 5s));
    EXPECT_FALSE(loaderShown()) << "the progress dialog closes";

    const Json presign = Json::parse(requestsTo("post/generateTencentPresignedUrl").at(0).body);
    // Just the prefix and the extension are compared; the name between them is not fixed by this
    // test.
    EXPECT_TRUE(presign.at("filePath").get<std::string>().starts_with("velmora/"));
    EXPECT_TRUE(presign.at("filePath").get<std::string>().ends_with(".pdf"));
    const auto put = requestsTo("store/sheet").at(0);
    EXPECT_EQ(put.header("content-type"), "application/pdf");
    EXPECT_EQ(put.body, "%PDF-1.4 answer");
    EXPECT_EQ(
        Json::parse(requestsTo("post/postsubjectivetest").at(0).body),
        Json::parse(
            R"({"test_id":"s1","userid":"42","response_pdf_link":"https://cdn.example/velmora/sheet.pdf",
                              "response_text":"","remarks":"page 3 is blurred"})"));
    // An accepted submission also records the test id in the local list of attempted tests.
    EXPECT_EQ(LocalRepo::getAttemptedSubjectiveTests(""), std::vector<std::string>{"s1"});
    save(u"subjective-submitted"_qs);
}

// Goes through status "1", "0" and null. A null status counts as not one, so it still offers the
// reattempt.
TEST_F(SubjectiveScreensTest, AReattemptIsOfferedWhileTheResultStatusIsNotOne) {
    struct Case {
        Json status;
        bool reattempt;
    };
    for (const Case& c : {Case{"1", false}, Case{"0", true}, Case{nullptr, true}}) {
        serveAttempt(attemptResult(c.status));
        SubjectiveTestViewBody* body = openOnUploadTab(subjectiveTest("pdf"));
        ASSERT_TRUE(body);
        ASSERT_EQ(body->shownPart(), u"submitted"_qs) << c.status;
        EXPECT_EQ(body->reattemptButton() != nullptr, c.reattempt) << c.status;
        // The reattempt button brings back the form even though the stored attempt is still being
        // served.
        if (c.reattempt) {
            click(body->reattemptButton());
            EXPECT_TRUE(testing_support::waitUntil([&] { return body->shownPart() == u"form"_qs; }, 2s));
        }
        (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    }
}

TEST_F(SubjectiveScreensTest, ATypedSolutionIsCheckedAndARefusalKeepsTheRemarks) {
    TestSeriesData series;
    series.id = Json("ts9");
    series.title = Json("Series Nine");
    SubjectiveTestViewBody* body = openOnUploadTab(subjectiveTest("TEXT"), series);
    ASSERT_TRUE(body);
    // With a series given, the downloads are filed under that series and not under Others.
    EXPECT_EQ(body->courseWiseDownloadData(), CourseWiseDownloadData::fromTestSeries(series));
    ASSERT_TRUE(body->solutionField());
    // A solution of spaces alone is refused before any request, as the single recorded POST
    // further down confirms by holding the later text.
    body->solutionField()->setPlainText(u"   "_qs);
    body->submit();
    EXPECT_EQ(takeMessage(), u"Exception: Please enter your solution"_qs);

    // The server's refusal is shown and nothing the student wrote is lost.
    server.addRoute("POST", "post/postsubjectivetest",
                    SandboxResponse::json({{"status", 400}, {"message", "Submission window closed"}}, 400));
    body->solutionField()->setPlainText(u"Photosynthesis turns light into sugar."_qs);
    body->remarksField()->setPlainText(u"see diagram"_qs);
    body->submit();
    EXPECT_EQ(takeMessage(), u"Submission window closed"_qs);
    EXPECT_EQ(body->remarksField()->toPlainText(), u"see diagram"_qs);
    EXPECT_EQ(body->solutionField()->toPlainText(), u"Photosynthesis turns light into sugar."_qs);
    // The body has the same fields as for a file, with the link empty and the solution in
    // response_text.
    EXPECT_EQ(Json::parse(requestsTo("post/postsubjectivetest").at(0).body),
              Json::parse(R"({"test_id":"s1","userid":"42","response_pdf_link":"",
                              "response_text":"Photosynthesis turns light into sugar.","remarks":"see diagram"})"));
    // No file means no presigned address is asked for.
    EXPECT_TRUE(requestsTo("post/generateTencentPresignedUrl").empty());
    EXPECT_EQ(body->shownPart(), u"form"_qs);
}

TEST_F(SubjectiveScreensTest, TheWindowAndTheDownloadTab) {
    // Equal start and end: open whatever the time.
    Json always = subjectiveTest("pdf");
    // Both dates lie in the past, so a plain comparison with the end would refuse; equal dates
    // switch the window check off.
    always["date_time"] = always["enddatetime"] = "2020-05-05 10:00:00";
    SubjectiveTestViewBody* body = openOnUploadTab(always);
    ASSERT_TRUE(body);
    // This test writes no such file, as the name shown after choosing is all it looks at.
    pickFile(u"/tmp/sheet.pdf"_qs);
    body->selectFile();
    EXPECT_EQ(body->pdfResponse()->fileName(), u"sheet.pdf"_qs);

    // A passed end keeps the test from opening; on a screen opened before the end passed it
    // refuses at "Select File" and at "Submit".
    (void)nav.replaceAll(origin = new QLabel(u"card"_qs), u"Origin"_qs);
    // The start stays in 2020 and the end moves to 2021, so the two differ and the window counts
    // as over.
    Json ended = subjectiveTest("pdf");
    ended["enddatetime"] = "2021-01-01 00:00:00";
    server.addRoute("GET", "get/test_subjective_by_id",
                    SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", ended}}));
    navigate(origin, OpenSubjectiveTestRoute{.testId = "s1"});
    EXPECT_EQ(takeMessage(), u"Test has ended"_qs);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Origin"_qs});
    const std::size_t loads = requestsTo("get/getsubjectivetestattempt").size();
    // Building the screen directly passes by the check made on the route, which gives the state of
    // a screen still open when its end passes.
    auto* late = new SubjectiveTestView(std::nullopt, TestPDFData::fromJson(ended), std::nullopt);
    (void)nav.push(late, u"SubjectiveTestView"_qs);
    // Chooses the tab through its notifier instead of a click on the pill.
    late->selectedTab()->setValue(1);
    testing_support::waitUntil(
        [&] {
            return requestsTo("get/getsubjectivetestattempt").size() > loads &&
                   late->body()->shownPart() == u"form"_qs;
        },
        5s);
    late->body()->selectFile();
    EXPECT_EQ(takeMessage(), u"Test has ended"_qs);
    late->body()->submit();
    EXPECT_EQ(takeMessage(), u"Test has ended"_qs);

    // The assignment opens in the PDF viewer with the test's title, id and save flag.
    late->selectedTab()->setValue(0);
    // The tab bar follows the notifier, so setting the value moves the highlight as well.
    EXPECT_EQ(late->tabBar()->highlighted(), 0);
    // Viewing the assignment is not bound to the window: it still opens for this ended test.
    late->body()->viewAndDownload();
    ASSERT_TRUE(waitForTop(u"MyPDFViewer"_qs));
    ASSERT_TRUE(pdfViewer.last());
    EXPECT_EQ(pdfViewer.last()->url, u"https://cdn.example/assignment.pdf"_qs);
    EXPECT_EQ(pdfViewer.last()->title, u"Essay Writing"_qs);
    EXPECT_EQ(pdfViewer.last()->saveFlag, u"1"_qs);
}

}  // namespace
}  // namespace app::launch_screens_test
