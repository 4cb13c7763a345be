/*
 * Builds the viewer page's address and hosts it in a web view, or shows a plain sentence when the
 * configured viewer base is not acceptable. For the app's own viewer the local copy is offered
 * before the web view is made. From then on the page drives this widget through two signals: load
 * finished, and console lines, two of which are marks telling how the document fared.
 */
#include "app/screens/pdf_viewer/pdf_web_view.h"

#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/screens/pdf_viewer/pdf_js_pages.h"
#include "app/storage/file_fetch.h"
#include "app/helpers/client_side_logger.h"
#include "app/ui/my_web_view.h"
#include "app/ui/value_notifier.h"
#include "platform/embedder/browser_view.h"

namespace app {

QUrl PdfWebView::generateUrl(const QString& link, const QString& saveFlag, const QString& phone) {
    QUrl page(FlavorConfig::instance().pdfViewerBase);
    const bool local = PdfJsPages::isLocalViewer(page);
    // An empty result tells the constructor to show the sentence instead of a web view.
    if ((page.scheme() != u"https"_qs && !local) || page.host().isEmpty()) return {};
    page.setPath(QString::fromLatin1(kPagePath));
    // Each value encoded on its own: a signed link's "&" or a base64 "+" arrives as it was.
    QUrlQuery query;
    query.addQueryItem(u"file"_qs, QString::fromUtf8(QUrl::toPercentEncoding(link)));
    query.addQueryItem(u"save_flag"_qs, QString::fromUtf8(QUrl::toPercentEncoding(saveFlag)));
    // Base64 first, then percent encoding, as base64 may hold "+", "/" and "=": "12" becomes
    // "MTI=" and is added as "MTI%3D".
    query.addQueryItem(
        u"phone"_qs,
        QString::fromUtf8(QUrl::toPercentEncoding(QString::fromLatin1(phone.toUtf8().toBase64()))));
    page.setQuery(query);
    return page;
}

PdfWebView::PdfWebView(const QString& link, ValueNotifier* loading, bool showAppBar, const QString& saveFlag,
                       const QString& phone, QWidget* parent)
    : QWidget(parent), m_loading(loading) {
    setObjectName(u"PdfWebView"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QUrl url = generateUrl(link, saveFlag, phone);
    // The app's own viewer opens the copy the app fetched, never the link itself.
    const bool local = PdfJsPages::isLocalViewer(url);
    // The path is derived from the link alone; PdfViewerSelector fetches the copy for the same
    // link before it makes this widget.
    if (local && PdfJsPages::install()) PdfJsPages::offerDocument(link, FileFetch::localPdfCopyPath(link));
    if (url.isEmpty()) {
        auto* text = new QLabel(QString::fromLatin1(kNotShown), this);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        return;
    }
    m_web = new MyWebView(url.toString(QUrl::FullyEncoded), showAppBar, 0, this);
    layout->addWidget(m_web);
    platform::BrowserView* page = m_web->webView();
    if (!page) return;
    // The signal's flag is ignored, so the notifier turns 1 whatever its value.
    connect(page, &platform::BrowserView::loadFinished, this, [this](bool) {
        if (m_loading) m_loading->setValue(1);
    });
    connect(page, &platform::BrowserView::consoleMessage, this, [this](const QString& message) {
        ClientSideLogger::instance().log(u"Console message: "_qs + message);
        // Compared whole: a console line that merely contains a mark does not count.
        if (message == QLatin1String(PdfJsPages::kLoadedMark)) m_documentShown = true;
        // The viewer could not read the document: the app's failure view, whose Retry reloads.
        if (message == QLatin1String(PdfJsPages::kFailedMark) && m_web)
            m_web->showFailure(NetworkFailureKind::serverFault);
    });
}

}  // namespace app
