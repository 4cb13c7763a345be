/*
 * Checks the PDF screens without loading a real document: which save options a viewer offers,
 * which address the viewer page is opened with, when a downloaded file gets a local view, and
 * whether the packaged viewer's pictures can be served. The address and local view tests steer the
 * code through the shared FlavorConfig instance. They set the fields they rely on before building
 * a viewer and don't restore them, so a new test should set its own values too.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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
#include "platform/embedder/local_pages.h"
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
        // isHidden() looks at the button's own flag, while isVisible() would also need every
        // parent to be shown. The fixed order of the names lets the result be compared as a list.
        if (button && !button->isHidden()) names.append(QString::fromLatin1(name));
    }
    return names;
}

TEST(PdfViewerTest, TheSaveFlagPicksTheMenuShownOnlyOnceTheDocumentHasLoaded) {
    // menu says whether the viewer has options at all, and entries which of them show. The two
    // differ: a menu may exist with none of the three named entries visible.
    struct Case {
        std::optional<QString> flag;
        bool force;
        bool menu;
        QStringList entries;
    };
    // Flags 1 and 3 offer the export, 0 and 2 give a menu without it, and an empty or absent flag
    // gives no menu. The last case repeats flag 1 with force set, which takes the menu away again.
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
        // Without options there is no menu to inspect, and the lines below use the found widget
        // without a null check.
        if (!c.menu) continue;
        auto* menu = viewer.findChild<QWidget*>(u"pdfOptions"_qs);
        EXPECT_FALSE(menu->isVisible()) << label << ": before the document has loaded";
        // Stands in for the document finishing its load. The menu is checked right after, with no
        // waiting, so it has to react within this call.
        viewer.pdfLoadingListener()->setValue(1);
        EXPECT_TRUE(menu->isVisible()) << label;
        EXPECT_EQ(visibleOptions(viewer), c.entries) << label;
    }
}

TEST(PdfViewerTest, TheViewerPageGetsEveryValueWholeAndOnlyFromTheAppOrAnHttpsHost) {
    FlavorConfig::instance().pdfViewerBase = u"https://pdf.institute.example"_qs;
    // Holds a space, a question mark, an ampersand and a hash. Left unescaped, "exp=1" would
    // become a parameter of the viewer page and "p2" its fragment, and the file value would be cut
    // short.
    const QString link = u"https://cdn.example/a b.pdf?sig=x&exp=1#p2"_qs;
    const QUrl url = PdfWebView::generateUrl(link, u"1"_qs, u"+91 98"_qs);
    EXPECT_EQ(url.host(), u"pdf.institute.example"_qs);
    EXPECT_EQ(url.path(), u"/pdfjs/web/viewer.html"_qs);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(u"file"_qs, QUrl::FullyDecoded), link);
    EXPECT_EQ(query.queryItemValue(u"save_flag"_qs, QUrl::FullyDecoded), u"1"_qs);
    // The phone number travels as Base64, so it is decoded twice, first from the URL and then from
    // Base64. Here "+91 98" is sent as "KzkxIDk4", which keeps the plus sign and the space intact.
    EXPECT_EQ(QByteArray::fromBase64(query.queryItemValue(u"phone"_qs, QUrl::FullyDecoded).toLatin1()),
              "+91 98");

    // The app's own viewer takes the same query; another local host is no viewer.
    FlavorConfig::instance().pdfViewerBase = PdfJsPages::base().toString();
    const QUrl local = PdfWebView::generateUrl(link, u"1"_qs, u"98"_qs);
    // The query is removed to compare only scheme, host and path. The link inside it is checked
    // separately.
    EXPECT_EQ(local.toString(QUrl::RemoveQuery), u"velmora-local://pdf/pdfjs/web/viewer.html"_qs);
    EXPECT_EQ(QUrlQuery(local).queryItemValue(u"file"_qs, QUrl::FullyDecoded), link);

    // Three refused bases: plain http, an empty one, and the app's own scheme with a different
    // host. A refusal shows as an empty URL, and a view built on such a base has no web view.
    for (const QString& base : {u"http://pdf.institute.example"_qs, u""_qs, u"velmora-local://question"_qs}) {
        FlavorConfig::instance().pdfViewerBase = base;
        EXPECT_TRUE(PdfWebView::generateUrl(link, u"1"_qs, u"98"_qs).isEmpty()) << base.toStdString();
        PdfWebView view(link, nullptr, false, u"1"_qs, u"98"_qs);
        EXPECT_EQ(view.webView(), nullptr);
    }
}

TEST(DownloadedPdfViewerTest, TheLocalViewShowsOnlyWhereTheConfigurationAsksForIt) {
    QTemporaryDir dir;
    // Only a path; no file is created there. The test is about whether the view exists, not about
    // what it displays.
    const QString path = dir.filePath(u"one.pdf"_qs);
    auto configuration = std::make_shared<ConfigurationModel>();
    FlavorConfig::instance().remoteAppConfig = configuration;
    // The viewer is a temporary that lasts until the end of this statement, so its pointer is only
    // compared with null and not kept.
    EXPECT_EQ(DownloadedPDFViewer(path).pdfView(), nullptr);
    // Changes the same object the shared configuration points to, so it needn't be assigned again.
    // The next viewer is built after the change and sees it.
    configuration->course.USE_SECONDARY_PDF_VIEWER_IOS = "1";
    DownloadedPDFViewer viewer(path);
    EXPECT_NE(viewer.pdfView(), nullptr);
}

}  // namespace
}  // namespace app

// Every picture the viewer's style sheet draws its buttons with is served (the package's own,
// else the app's), so no toolbar button is an empty spot under its tooltip.
TEST(PdfViewerTest, EveryButtonPictureOfTheViewersStyleSheetIsServed) {
    // Installing comes first, because the style sheet and pictures read below are served from
    // these local pages.
    ASSERT_TRUE(app::PdfJsPages::install());
    const QUrl base = app::PdfJsPages::base();
    const std::optional<platform::LocalPages::Reply> sheet =
        platform::LocalPages::read(QUrl(base.toString() + u"/pdfjs/web/viewer.css"_qs));
    ASSERT_TRUE(sheet);
    // Captures the path relative to the style sheet, with or without an opening double quote:
    // url("images/a.svg") gives images/a.svg.
    static const QRegularExpression picture(uR"(url\(\s*"?(images/[^")]+\.svg))"_qs);
    QStringList named;
    for (auto match = picture.globalMatch(QString::fromUtf8(sheet->body)); match.hasNext();)
        named.append(match.next().captured(1));
    // A picture used by several rules is then read only once.
    named.removeDuplicates();
    // Guards the loop below: if the pattern stopped matching, the list would be empty and the test
    // would pass without checking a picture.
    ASSERT_GT(named.size(), 20) << "the style sheet names the toolbar's pictures";
    for (const QString& path : named) {
        SCOPED_TRACE(path.toStdString());
        // The names are relative to the style sheet, so they are resolved against its folder, as a
        // browser would do.
        const auto served = platform::LocalPages::read(QUrl(base.toString() + u"/pdfjs/web/"_qs + path));
        ASSERT_TRUE(served);
        // A reply alone isn't enough: the body must hold SVG markup and the type must say so. The
        // prefix test also accepts "image/svg+xml".
        EXPECT_TRUE(served->body.contains("<svg"));
        EXPECT_TRUE(served->mimeType.startsWith("image/svg")) << served->mimeType.toStdString();
    }
}
