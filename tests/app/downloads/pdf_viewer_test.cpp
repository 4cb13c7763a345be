#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/api/network_failure.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/export_service.h"
#include "app/screens/pdf_viewer/downloaded_pdf_viewer.h"
#include "app/screens/pdf_viewer/my_pdf_viewer.h"
#include "app/screens/pdf_viewer/pdf_js_pages.h"
#include "app/screens/pdf_viewer/pdf_web_view.h"
#include "app/storage/download_helper.h"
#include "app/storage/file_fetch.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/value_notifier.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace app {
namespace {

using testing_support::waitUntil;

// The visible option entries of a viewer's menu, by name.
QStringList visibleOptions(const MyPDFViewer& viewer) {
    QStringList names;
    for (const char* name : {"pdfWebViewOption", "pdfDownloadOption", "pdfExportOption"}) {
        auto* button = viewer.findChild<QToolButton*>(QString::fromLatin1(name));
        if (button && !button->isHidden()) names.append(QString::fromLatin1(name));
    }
    return names;
}

TEST(PdfViewerTest, TheSaveFlagPicksTheMenuShownOnlyOnceTheDocumentHasLoaded) {
    struct Case {
        std::optional<QString> flag;
        bool force;
        bool menu;
        QStringList entries;
    };
    const Case cases[] = {
        {u"1"_qs, false, true, {u"pdfExportOption"_qs}},
        {u"3"_qs, false, true, {u"pdfExportOption"_qs}},
        {u"0"_qs, false, true, {}},
        {u"2"_qs, false, true, {}},
        {u""_qs, false, false, {}},
        {std::nullopt, false, false, {}},
        {u"1"_qs, true, false, {}},
    };
    for (const Case& c : cases) {
        const std::string label = c.flag.value_or(u"absent"_qs).toStdString() + (c.force ? " forced" : "");
        // No link: the page says so and fetches nothing.
        MyPDFViewer viewer({.title = u"Notes"_qs, .saveFlag = c.flag, .forceHideSaveOptions = c.force});
        viewer.resize(390, 844);
        viewer.show();
        EXPECT_NE(viewer.findChild<QLabel*>(u"pdfUnexpected"_qs), nullptr) << label;
        ASSERT_EQ(viewer.hasOptions(), c.menu) << label;
        if (!c.menu) continue;
        auto* menu = viewer.findChild<QWidget*>(u"pdfOptions"_qs);
        EXPECT_FALSE(menu->isVisible()) << label << ": before the document has loaded";
        viewer.pdfLoadingListener()->setValue(1);
        EXPECT_TRUE(menu->isVisible()) << label;
        EXPECT_EQ(visibleOptions(viewer), c.entries) << label;
    }
}

TEST(PdfViewerTest, TheViewerPageGetsEveryValueWholeAndOnlyFromTheAppOrAnHttpsHost) {
    FlavorConfig::instance().pdfViewerBase = u"https://pdf.institute.example"_qs;
    const QString link = u"https://cdn.example/a b.pdf?sig=x&exp=1#p2"_qs;
    const QUrl url = PdfWebView::generateUrl(link, u"1"_qs, u"+91 98"_qs);
    EXPECT_EQ(url.host(), u"pdf.institute.example"_qs);
    EXPECT_EQ(url.path(), u"/pdfjs/web/viewer.html"_qs);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(u"file"_qs, QUrl::FullyDecoded), link);
    EXPECT_EQ(query.queryItemValue(u"save_flag"_qs, QUrl::FullyDecoded), u"1"_qs);
    EXPECT_EQ(QByteArray::fromBase64(query.queryItemValue(u"phone"_qs, QUrl::FullyDecoded).toLatin1()),
              "+91 98");

    // The app's own viewer takes the same query; another local host is no viewer.
    FlavorConfig::instance().pdfViewerBase = PdfJsPages::base().toString();
    const QUrl local = PdfWebView::generateUrl(link, u"1"_qs, u"98"_qs);
    EXPECT_EQ(local.toString(QUrl::RemoveQuery), u"velmora-local://pdf/pdfjs/web/viewer.html"_qs);
    EXPECT_EQ(QUrlQuery(local).queryItemValue(u"file"_qs, QUrl::FullyDecoded), link);

    for (const QString& base : {u"http://pdf.institute.example"_qs, u""_qs, u"velmora-local://question"_qs}) {
        FlavorConfig::instance().pdfViewerBase = base;
        EXPECT_TRUE(PdfWebView::generateUrl(link, u"1"_qs, u"98"_qs).isEmpty()) << base.toStdString();
        PdfWebView view(link, nullptr, false, u"1"_qs, u"98"_qs);
        EXPECT_EQ(view.webView(), nullptr);
    }
}

// A sandbox serving one PDF, and the user's cache in a folder of the test's own.
class PdfCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(data.path()).mkpath(u"files"_qs));
        QFile served(data.filePath(u"files/notes.pdf"_qs));
        ASSERT_TRUE(served.open(QIODevice::WriteOnly));
        served.write("%PDF-1.4 notes");
        served.close();
        server.loadFixtures(data.path().toStdString());
        server.start();
    }
    void TearDown() override { server.stop(); }
    QString url(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }
    std::size_t requestsFor(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : server.requests()) n += request.path == "/" + path;
        return n;
    }

    QTemporaryDir data;
    sandbox::SandboxServer server;
};

TEST_F(PdfCopyTest, ALocalCopyIsFetchedOnceAndAMissingDocumentSaysSo) {
    const QString link = url("files/notes.pdf");
    const QString path = testing_support::await(FileFetch::fetchLocalPdfCopy(link));
    EXPECT_EQ(path, FileFetch::localPdfCopyPath(link));
    EXPECT_FALSE(path.contains(u"notes"_qs)) << "the name is ours, not the server's";
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 notes");
    EXPECT_EQ(testing_support::await(FileFetch::fetchLocalPdfCopy(link)), path);
    EXPECT_EQ(requestsFor("files/notes.pdf"), 1u);

    EXPECT_THROW(testing_support::await(FileFetch::fetchLocalPdfCopy(url("files/missing.pdf"))),
                 DownloadError);
    // On the viewer the app's failure view shows in place of the document, and its Retry fetches
    // again: once the document is there, the viewer follows.
    MyPDFViewer viewer({.title = u"Notes"_qs, .link = url("files/missing.pdf"), .saveFlag = u"1"_qs});
    viewer.show();
    ASSERT_TRUE(waitUntil([&] { return viewer.findChild<LoadFailureView*>(u"pdfCopyError"_qs) != nullptr; }));
    auto* failure = viewer.findChild<LoadFailureView*>(u"pdfCopyError"_qs);
    EXPECT_EQ(failure->sentence(), QString::fromLatin1(NetworkFailure::kServerFault));
    QFile::copy(data.filePath(u"files/notes.pdf"_qs), data.filePath(u"files/missing.pdf"_qs));
    const std::size_t asked = requestsFor("files/missing.pdf");
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return viewer.findChild<PdfWebView*>() != nullptr; }));
    EXPECT_EQ(requestsFor("files/missing.pdf"), asked + 1);
    EXPECT_EQ(viewer.findChild<LoadFailureView*>(u"pdfCopyError"_qs), nullptr);
}

TEST_F(PdfCopyTest, TwoFastExportTapsStartOneExport) {
    MyPDFViewer viewer({.title = u"Notes: 1"_qs, .link = url("files/notes.pdf"), .saveFlag = u"1"_qs});
    viewer.show();
    viewer.onExportButtonPressed();
    viewer.onExportButtonPressed();
    const QString name = QString::fromLatin1(ExportService::kDialogName);
    ASSERT_TRUE(waitUntil([&] { return viewer.findChild<QFileDialog*>(name) != nullptr; }));
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(viewer.findChildren<QFileDialog*>(name).size(), 1);
    EXPECT_TRUE(viewer.exportRunning());
    auto* dialog = viewer.findChild<QFileDialog*>(name);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text(), u"Notes  1.pdf"_qs);
    QTemporaryDir target;
    dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(target.filePath(u"saved.pdf"_qs));
    static_cast<QDialog*>(dialog)->accept();  // the file dialog's own check runs too
    ASSERT_TRUE(waitUntil([&] { return !viewer.exportRunning(); }));
    QFile saved(target.filePath(u"saved.pdf"_qs));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "%PDF-1.4 notes");
    EXPECT_EQ(requestsFor("files/notes.pdf"), 1u) << "the export reads the local copy";
}

TEST(DownloadedPdfViewerTest, TheLocalViewShowsOnlyWhereTheConfigurationAsksForIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"one.pdf"_qs);
    auto configuration = std::make_shared<ConfigurationModel>();
    FlavorConfig::instance().remoteAppConfig = configuration;
    EXPECT_EQ(DownloadedPDFViewer(path).pdfView(), nullptr);
    configuration->course.USE_SECONDARY_PDF_VIEWER_IOS = "1";
    DownloadedPDFViewer viewer(path);
    EXPECT_NE(viewer.pdfView(), nullptr);
}

}  // namespace
}  // namespace app
