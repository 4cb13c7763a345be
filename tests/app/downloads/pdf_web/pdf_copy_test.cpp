// The local copy of a PDF and the viewer over it. The viewer's page is the browser engine's, so
// these run in a program of their own (see velmora_test).
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/api/network_failure.h"
#include "app/helpers/export_service.h"
#include "app/screens/pdf_viewer/my_pdf_viewer.h"
#include "app/screens/pdf_viewer/pdf_web_view.h"
#include "app/storage/download_helper.h"
#include "app/storage/file_fetch.h"
#include "app/ui/load_failure_view.h"
#include "tests/support/test_helpers.h"
#include "tests/app/support/served_files.h"

namespace app {
namespace {

using testing_support::waitUntil;

// A sandbox serving one PDF, and the user's cache in a folder of the test's own: a copy is named
// after its link, and another run's copy of a link on the same port would be taken for this one's.
class PdfCopyTest : public ::testing::Test, protected testing_support::ServedFiles {
protected:
    void SetUp() override {
        m_cacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        ASSERT_TRUE(write(u"files/notes.pdf"_qs, "%PDF-1.4 notes"));
        start();
    }
    void TearDown() override {
        if (m_cacheHome.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_cacheHome);
    }

    QTemporaryDir cache;

private:
    QByteArray m_cacheHome;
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
    MyPDFViewer viewer({.title = u"Notes"_qs, .url = url("files/missing.pdf"), .saveFlag = u"1"_qs});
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
    MyPDFViewer viewer({.title = u"Notes: 1"_qs, .url = url("files/notes.pdf"), .saveFlag = u"1"_qs});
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

}  // namespace
}  // namespace app
