/*
 * Runs the PDF viewer and the web view against loopback addresses and checks what a user would
 * see: a drawn page, or the app's own failure view. The fixture writes a readable and an
 * unreadable PDF into a temporary folder, starts the sandbox on it, and sets the viewer's base
 * address before a test opens anything. A test then puts a widget into the fixture's window and
 * polls with a time limit, because loading, drawing and script answers all arrive later. Page
 * state is read back by scripts, the picture by grabbing the window.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/api/network_failure.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/pdf_viewer/pdf_js_pages.h"
#include "app/screens/pdf_viewer/pdf_viewer_selector.h"
#include "app/screens/pdf_viewer/pdf_web_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/my_web_view.h"
#include "platform/embedder/browser_view.h"
#include "tests/app/downloads/pdf_web/page_pixels.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

using namespace app;
using namespace std::chrono_literals;

namespace {

// A PDF of `pages` pages, each filled with one blue band (bandPixels): no fonts, so any viewer
// draws it alike.
QByteArray bandedPdf(int pages) {
    // Object number n sits at index n - 1. The page tree, object 2, stays empty until the numbers
    // of its pages are known.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    for (int i = 0; i < pages; ++i) {
        const QByteArray stream = "0.2 0.4 0.8 rg 40 300 515 500 re f\n";
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream";
        // The size here is still the number of the stream just appended, and one line later that
        // of the page itself. The first page is object 4 with contents 3, the second object 6 with
        // contents 5.
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                       QByteArray::number(objects.size()) + " 0 R >>";
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    // For two pages this gives Kids [4 0 R 6 0 R ] and Count 2.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int n = 0; n < objects.size(); ++n) {
        // Taken before the object is appended, since the cross-reference table needs the byte
        // where "n 0 obj" begins.
        offsets << pdf.size();
        pdf += QByteArray::number(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table also counts the free entry 0, so the six objects of a two-page document make seven
    // entries.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Entries have a fixed width of 20 bytes, line end included, so a reader can compute where an
    // entry lies. Hence the zero padding to ten digits.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A loopback port that is held but never listened on: a connection there is refused at once, and no
// other program can take the port meanwhile. (The browser engine will not even try port 1.)
class RefusingPort {
public:
    RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Zeroing leaves the port at 0, which asks the system to pick a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The chosen port is known only after the bind, so it is read back. If any step fails,
        // m_port stays 0 and the test using it stops there.
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (m_socket >= 0) ::close(m_socket);
    }
    // A copy would close the same descriptor a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

// The app's own viewer page on documents of a loopback sandbox.
class PdfWebViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once, so no server is started and the test body does not run.
        if (!QFile::exists(u"/usr/share/javascript/pdf/web/viewer.html"_qs))
            GTEST_SKIP() << "the PDF viewer's package is not installed";
        ASSERT_TRUE(QDir(data.path()).mkpath(u"files"_qs));
        write(u"files/notes.pdf"_qs, bandedPdf(2));
        write(u"files/broken.pdf"_qs, "%PDF-1.4 this is no document");
        server.loadFixtures(data.path().toStdString());
        server.start();
        FlavorConfig::instance().pdfViewerBase = PdfJsPages::base().toString();
        window.resize(700, 900);
        // open() adds its widget through window.layout(), so the layout has to exist first.
        new QVBoxLayout(&window);
        window.show();
    }
    // The file closes when the helper returns, so its bytes are written out before SetUp goes on
    // to the server.
    void write(const QString& path, const QByteArray& bytes) {
        QFile file(data.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The path is joined straight onto the base URL, so it is given without a leading slash. The
    // window owns the selector; callers must not delete it.
    PdfViewerSelector* open(const std::string& path, const QString& saveFlag) {
        auto* selector = new PdfViewerSelector(QString::fromStdString(server.baseUrl() + path), saveFlag,
                                               nullptr, u"+91 98765 43210"_qs, &window);
        window.layout()->addWidget(selector);
        return selector;
    }
    // Turns the callback's answer into a return value. After five seconds without one the test is
    // marked as failed and the result is an invalid QVariant, read as 0 or as empty text.
    QVariant evaluate(platform::BrowserView* view, const QString& script) {
        QVariant result;
        bool done = false;
        view->evaluateJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(testing_support::waitUntil([&] { return done; }, 5s));
        return result;
    }

    // Members are destroyed in reverse order: the window and its viewers go first, then the
    // server, then the folder it serves.
    QTemporaryDir data;
    sandbox::SandboxServer server;
    QWidget window;
};

// The band is sampled at every second pixel both ways, so 2000 hits stand for about 8000 pixels.
// At one pixel per unit the 515 by 500 band would give about 64000 hits.
TEST_F(PdfWebViewerTest, AGeneratedDocumentDrawsItsFirstPageWithTheWatermarkAndNoSaving) {
    PdfViewerSelector* selector = open("files/notes.pdf", u"0"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return selector->findChild<PdfWebView*>() != nullptr; }, 10s));
    PdfWebView* viewer = selector->findChild<PdfWebView*>();
    ASSERT_NE(viewer->webView(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return viewer->documentShown(); }, 30s))
        << "the viewer never drew the document";
    const std::size_t fetched = server.requests().size();
    // The first page's band is on the screen.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return testing_support::bandPixels(window.grab().toImage()) > 2000; }, 10s));
    platform::BrowserView* page = viewer->webView()->webView();
    EXPECT_EQ(evaluate(page, u"PDFViewerApplication.pagesCount"_qs).toInt(), 2);
    EXPECT_TRUE(evaluate(page, u"document.getElementById('velmoraWatermark').textContent"_qs)
                    .toString()
                    .contains(u"+91 98765 43210"_qs));
    // Save flag "0": the viewer offers neither saving nor printing.
    EXPECT_EQ(evaluate(page, u"getComputedStyle(document.getElementById('download')).display"_qs).toString(),
              u"none"_qs);
    EXPECT_EQ(evaluate(page, u"getComputedStyle(document.getElementById('print')).display"_qs).toString(),
              u"none"_qs);
    // The page took the document from the app: the sandbox saw only the app's one fetch.
    EXPECT_EQ(server.requests().size(), fetched);
    // The comparison above would still pass if two fetches had come before the page was drawn;
    // this one rules that out.
    EXPECT_EQ(server.requests().size(), 1u);
}

// The file has a PDF header but no objects. The fetch succeeds and the viewer widget appears, so
// the failure comes from reading the document.
TEST_F(PdfWebViewerTest, ADocumentTheViewerCannotReadShowsTheAppsFailureView) {
    PdfViewerSelector* selector = open("files/broken.pdf", u"1"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return selector->findChild<PdfWebView*>() != nullptr; }, 10s));
    PdfWebView* viewer = selector->findChild<PdfWebView*>();
    ASSERT_NE(viewer->webView(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return viewer->webView()->failureView() != nullptr; }, 30s));
    EXPECT_EQ(viewer->webView()->failureView()->sentence(),
              QString::fromLatin1(NetworkFailure::kServerFault));
    EXPECT_FALSE(viewer->documentShown());
}

// A page that cannot be reached shows the app's view, not the engine's own error page.
TEST_F(PdfWebViewerTest, AWebPageThatCannotBeReachedShowsTheAppsFailureViewAndRetries) {
    // Lives to the end of the test, so the port also refuses the retry.
    const RefusingPort nobody;
    ASSERT_NE(nobody.port(), 0);
    auto* view = new MyWebView(u"http://127.0.0.1:%1/"_qs.arg(nobody.port()), false, 0, &window);
    window.layout()->addWidget(view);
    ASSERT_NE(view->webView(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->failureView() != nullptr; }, 20s));
    EXPECT_EQ(view->failureView()->sentence(), QString::fromLatin1(NetworkFailure::kNoAnswer));
    EXPECT_FALSE(view->webView()->isVisible());
    view->failureView()->retryButton()->click();
    // Waiting for the page to come back first keeps the last wait from being met by the old
    // failure view.
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->webView()->isVisible(); }, 5s));
    // Still nobody there: the failure view comes back.
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->failureView() != nullptr; }, 20s));
}

}  // namespace
