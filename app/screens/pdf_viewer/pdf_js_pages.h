#pragma once

#include <QString>
#include <QUrl>

namespace app {

// The PDF viewer page the app serves itself, from Debian's viewer files, under its local page
// scheme: nothing of it comes from the network. A small script of ours runs before the viewer:
// it takes the document the app has fetched (the page never reaches the link itself), hides the
// viewer's own open, save and print buttons unless the save flag allows saving, draws the phone
// watermark the query carries, and reports on the console whether the document loaded.
class PdfJsPages {
public:
    PdfJsPages() = delete;

    static constexpr const char* kHost = "pdf";
    static constexpr const char* kLoadedMark = "velmora-pdf: the document loaded";
    static constexpr const char* kFailedMark = "velmora-pdf: the document failed";

    // The viewer's address base ("velmora-local://pdf"): the default of the settings.
    static QUrl base();
    static bool isLocalViewer(const QUrl& viewer);
    // Serves the viewer's files once (from the settings' "pdfViewerDirectory", by default
    // Debian's); false when the viewer page is not there.
    static bool install();
    // The local copy at `filePath` is what the viewer opens for `link`.
    static void offerDocument(const QString& link, const QString& filePath);
};

}  // namespace app
