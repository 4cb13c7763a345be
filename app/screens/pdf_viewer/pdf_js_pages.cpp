/*
 * Makes the PDF.js viewer available to the app as local pages, fitted to its needs. install mounts
 * the viewer's folder from disk, adds icons the folder lacks, and registers a changed viewer.html
 * together with a bridge script. In the page, that script redirects the document request, hides
 * buttons by the save flag, draws the phone number across the pages and logs the outcome.
 * offerDocument ties a file on disk to the link under which the page will ask for it. Host and
 * path prefix are shared by these steps and have to agree.
 */
#include "app/screens/pdf_viewer/pdf_js_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/flavors/app_settings.h"
#include "platform/embedder/local_pages.h"

namespace app {
namespace {

// The viewer's relative addresses depend on the folder layout below this prefix. The page is at
// /pdfjs/web/viewer.html, so its "../build/pdf.js" becomes /pdfjs/build/pdf.js, which the mount of
// the viewer's folder covers.
constexpr const char* kPagePrefix = "/pdfjs";

// Runs before the viewer: the document through the app, saving as the flag says, the watermark,
// and the outcome on the console for the app.
constexpr const char* kBridge = R"JS((function () {
  "use strict";
  var params = new URLSearchParams(location.search);
  var file = params.get("file");
  var saveFlag = params.get("save_flag") || "";
  var phone = "";
  try {
    var bytes = atob(params.get("phone") || "");
    phone = new TextDecoder().decode(Uint8Array.from(bytes, function (c) { return c.charCodeAt(0); }));
  } catch (e) { phone = ""; }
  if (file) {
    params.set("file", "/document?src=" + encodeURIComponent(file));
    history.replaceState(null, "", location.pathname + "?" + params.toString());
  }
  var saving = saveFlag === "1" || saveFlag === "3";
  var hidden = ["#openFile", "#secondaryOpenFile", "#viewBookmark", "#secondaryViewBookmark"];
  if (!saving) hidden.push("#download", "#secondaryDownload", "#print", "#secondaryPrint");
  var style = document.createElement("style");
  style.textContent = hidden.join(", ") + " { display: none !important; }" +
    " #velmoraWatermark { position: fixed; inset: 0; pointer-events: none; z-index: 100000;" +
    " overflow: hidden; display: flex; flex-wrap: wrap; align-content: space-around;" +
    " justify-content: space-around; opacity: 0.18; font: 600 22px sans-serif; color: #444; }" +
    " #velmoraWatermark span { transform: rotate(-30deg); padding: 60px; }";
  document.documentElement.appendChild(style);
  function drawWatermark() {
    if (!phone) return;
    var mark = document.createElement("div");
    mark.id = "velmoraWatermark";
    for (var i = 0; i < 24; i++) {
      var line = document.createElement("span");
      line.textContent = phone;
      mark.appendChild(line);
    }
    document.body.appendChild(mark);
  }
  document.addEventListener("webviewerloaded", function () {
    var options = window.PDFViewerApplicationOptions;
    if (options) {
      options.set("disablePreferences", true);
      options.set("disableHistory", true);
      options.set("isEvalSupported", false);
    }
    var app = window.PDFViewerApplication;
    if (!app) return;
    var documentError = app._documentError;
    app._documentError = function () {
      console.log("velmora-pdf: the document failed");
      return documentError.apply(this, arguments);
    };
    app.initializedPromise.then(function () {
      app.eventBus.on("pagerendered", function once() {
        app.eventBus.off("pagerendered", once);
        console.log("velmora-pdf: the document loaded");
      });
    });
  });
  if (document.readyState === "loading")
    document.addEventListener("DOMContentLoaded", drawWatermark);
  else
    drawWatermark();
})();
)JS";

// The viewer draws its buttons' pictures as masks (only their shape counts); Debian's package
// leaves most of them out, so its toolbar would show empty buttons. Ours stand in for the missing.
struct ViewerIcon {
    // The file name without its ending; install turns "findbarButton-next" into
    // web/images/findbarButton-next.svg. It has to match the name the viewer asks for, or the
    // picture is registered but not used.
    const char* name;
    const char* shape;  // inside a 16-by-16 picture stroked in black
};
// The shapes inherit a black stroke and no fill from the frame in viewerIcon; the two tree arrows
// override that with a fill of their own. An entry is used just where the viewer's folder has no
// such file, so adding one here does not replace a picture that is already there.
constexpr ViewerIcon kViewerIcons[] = {
    {"toolbarButton-sidebarToggle",
     R"(<rect x="1.75" y="2.75" width="12.5" height="10.5" rx="1.5"/><path d="M6 3v10"/>)"},
    {"toolbarButton-search", R"(<circle cx="6.5" cy="6.5" r="4.5"/><path d="M10 10l4.25 4.25"/>)"},
    {"toolbarButton-pageUp", R"(<path d="M3.5 10.25L8 5.75l4.5 4.5"/>)"},
    {"toolbarButton-pageDown", R"(<path d="M3.5 5.75L8 10.25l4.5-4.5"/>)"},
    {"toolbarButton-zoomOut", R"(<path d="M3 8h10"/>)"},
    {"toolbarButton-zoomIn", R"(<path d="M3 8h10M8 3v10"/>)"},
    {"toolbarButton-presentationMode",
     R"(<rect x="1.75" y="2.75" width="12.5" height="8.5" rx="1"/><path d="M8 11.25v3M5 14.25h6"/>)"},
    {"toolbarButton-print",
     R"(<path d="M4.25 5.5V1.75h7.5V5.5"/><path d="M4.25 11.5h-1.5a1 1 0 0 1-1-1v-4a1 1 0 0 1 1-1h10.5a1 1 0 0 1 1 1v4a1 1 0 0 1-1 1h-1.5"/><path d="M4.25 9h7.5v5.25h-7.5z"/>)"},
    {"toolbarButton-openFile",
     R"(<path d="M1.75 13.25v-9.5a1 1 0 0 1 1-1h3.5l1.5 1.5h5.5a1 1 0 0 1 1 1v7a1 1 0 0 1-1 1z"/>)"},
    {"toolbarButton-download", R"(<path d="M8 1.75v8.5M4.5 7l3.5 3.5L11.5 7M2.25 14.25h11.5"/>)"},
    {"toolbarButton-bookmark", R"(<path d="M4 1.75h8v12.5l-4-3-4 3z"/>)"},
    {"toolbarButton-secondaryToolbarToggle", R"(<path d="M3.5 3.5L8 8l-4.5 4.5M8.5 3.5L13 8l-4.5 4.5"/>)"},
    {"toolbarButton-menuArrow", R"(<path d="M4.5 6.5L8 10l3.5-3.5"/>)"},
    {"toolbarButton-viewThumbnail",
     R"(<rect x="2" y="2" width="5" height="5" rx=".5"/><rect x="9" y="2" width="5" height="5" rx=".5"/><rect x="2" y="9" width="5" height="5" rx=".5"/><rect x="9" y="9" width="5" height="5" rx=".5"/>)"},
    {"toolbarButton-viewOutline", R"(<path d="M2 3.5h1M5.5 3.5H14M2 8h1M5.5 8H14M2 12.5h1M5.5 12.5H14"/>)"},
    {"toolbarButton-viewAttachments",
     R"(<path d="M13 7.5l-5.25 5.25a3 3 0 0 1-4.25-4.25L9 3a2 2 0 0 1 2.8 2.8l-5.3 5.3a1 1 0 0 1-1.4-1.4L10 4.8"/>)"},
    {"toolbarButton-viewLayers",
     R"(<path d="M8 2L1.75 5.25 8 8.5l6.25-3.25zM1.75 8.25L8 11.5l6.25-3.25M1.75 11.25L8 14.5l6.25-3.25"/>)"},
    {"toolbarButton-currentOutlineItem", R"(<path d="M2 3.5h12M6 8h8M6 12.5h8M2 6.5l2 1.5-2 1.5"/>)"},
    {"secondaryToolbarButton-firstPage", R"(<path d="M3 12l5-5 5 5M3 3h10"/>)"},
    {"secondaryToolbarButton-lastPage", R"(<path d="M3 4l5 5 5-5M3 13h10"/>)"},
    {"secondaryToolbarButton-rotateCw",
     R"(<path d="M12.5 8a4.5 4.5 0 1 1-1.32-3.18"/><path d="M11.5 1.5V5H8"/>)"},
    {"secondaryToolbarButton-rotateCcw",
     R"(<path d="M3.5 8a4.5 4.5 0 1 0 1.32-3.18"/><path d="M4.5 1.5V5H8"/>)"},
    {"secondaryToolbarButton-selectTool", R"(<path d="M3.5 1.75v11l3-3 2 4.5 2-1-2-4.25h4.25z"/>)"},
    {"secondaryToolbarButton-handTool",
     R"(<path d="M5 9V3.25a1 1 0 0 1 2 0V7.5V2.25a1 1 0 0 1 2 0V7.5V3.25a1 1 0 0 1 2 0V9.5c0 2.75-1.75 4.75-4.25 4.75-1.75 0-2.6-.9-3.5-2.25L2 9.75a1 1 0 0 1 1.6-1.2L5 10.25"/>)"},
    {"secondaryToolbarButton-scrollPage", R"(<rect x="3.75" y="1.75" width="8.5" height="12.5" rx="1"/>)"},
    {"secondaryToolbarButton-scrollVertical",
     R"(<rect x="4" y="1.75" width="8" height="5.5" rx=".75"/><rect x="4" y="8.75" width="8" height="5.5" rx=".75"/>)"},
    {"secondaryToolbarButton-scrollHorizontal",
     R"(<rect x="1.75" y="4" width="5.5" height="8" rx=".75"/><rect x="8.75" y="4" width="5.5" height="8" rx=".75"/>)"},
    {"secondaryToolbarButton-scrollWrapped",
     R"(<rect x="1.75" y="1.75" width="5.5" height="5.5" rx=".75"/><rect x="8.75" y="1.75" width="5.5" height="5.5" rx=".75"/><rect x="1.75" y="8.75" width="5.5" height="5.5" rx=".75"/>)"},
    {"secondaryToolbarButton-spreadNone", R"(<rect x="4.75" y="2.75" width="6.5" height="10.5" rx=".75"/>)"},
    {"secondaryToolbarButton-spreadOdd",
     R"(<rect x="1.75" y="3.75" width="4" height="8.5" rx=".5"/><rect x="7.25" y="3.75" width="7" height="8.5" rx=".5"/><path d="M10.75 3.75v8.5"/>)"},
    {"secondaryToolbarButton-spreadEven",
     R"(<rect x="1.75" y="3.75" width="12.5" height="8.5" rx=".5"/><path d="M8 3.75v8.5"/>)"},
    {"secondaryToolbarButton-documentProperties",
     R"(<circle cx="8" cy="8" r="6.25"/><path d="M8 7.5v3.75M8 4.75v.01"/>)"},
    {"findbarButton-previous", R"(<path d="M3.5 10.25L8 5.75l4.5 4.5"/>)"},
    {"findbarButton-next", R"(<path d="M3.5 5.75L8 10.25l4.5-4.5"/>)"},
    {"treeitem-expanded", R"(<path d="M4 6h8l-4 5z" fill="#000" stroke="none"/>)"},
    {"treeitem-collapsed", R"(<path d="M6 4v8l5-4z" fill="#000" stroke="none"/>)"},
};

// Wraps a shape in a complete SVG document. The shape is inserted as it stands, so it must be
// well-formed markup drawn on the 16 by 16 grid.
QByteArray viewerIcon(const char* shape) {
    return QByteArrayLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\""
               " fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" stroke-linecap=\"round\""
               " stroke-linejoin=\"round\">") +
           QByteArray(shape) + QByteArrayLiteral("</svg>");
}

// An empty setting falls back to the folder of Debian's package. A configured folder needs the
// same layout, with web/viewer.html and a build folder beside web.
QString viewerDirectory() {
    const QString configured = AppSettings::current().pdfViewerDirectory;
    return configured.isEmpty() ? QStringLiteral("/usr/share/javascript/pdf") : configured;
}

}  // namespace

// Scheme and host without a path; the prefix and the page have to be added by whoever builds the
// viewer's address.
QUrl PdfJsPages::base() {
    return QUrl(QString::fromLatin1(platform::LocalPages::kScheme) + u"://"_qs + QString::fromLatin1(kHost));
}

// Both tests are needed: other hosts may be served as local pages too, and those are not this
// viewer.
bool PdfJsPages::isLocalViewer(const QUrl& viewer) {
    return platform::LocalPages::isLocal(viewer) && viewer.host() == QLatin1String(kHost);
}

// Does its work once per process; later calls return at once. Both failures, a page that cannot be
// opened and a missing script tag, come before anything is registered, so false leaves nothing
// half done and the next call tries again from the start.
bool PdfJsPages::install() {
    static bool installed = false;
    if (installed) return true;
    const QString host = QString::fromLatin1(kHost);
    const QDir root(viewerDirectory());
    QFile page(root.filePath(u"web/viewer.html"_qs));
    if (!page.open(QIODevice::ReadOnly)) return false;
    // The page is changed in memory alone; the file on disk stays as it is.
    QByteArray html = page.readAll();
    // Our script before the viewer's own, so it sees the viewer's start.
    const QByteArray viewerScript = QByteArrayLiteral("<script src=\"../build/pdf.js\"></script>");
    // The tag has to match to the letter. A viewer page that writes it with one more attribute
    // gives -1, and install reports failure rather than serve a viewer without the bridge.
    const qsizetype at = html.indexOf(viewerScript);
    if (at < 0) return false;
    // Plain script tags run in page order. Placed directly before the viewer's, the bridge has
    // rewritten the file parameter and registered for the "webviewerloaded" event by the time the
    // viewer starts.
    html.insert(at, QByteArrayLiteral("<script src=\"app-bridge.js\"></script>\n"));
    const QString prefix = QString::fromLatin1(kPagePrefix);
    platform::LocalPages::mount(host, prefix, root.absolutePath());
    // The package links its shared folders (character maps, pictures, texts) from elsewhere.
    for (const QString& shared : {u"web/cmaps"_qs, u"web/images"_qs, u"web/locale"_qs}) {
        // isDir follows a link, and canonicalFilePath gives the real folder behind it. If
        // web/cmaps links to a folder elsewhere, that folder is mounted as /pdfjs/web/cmaps. A
        // missing folder or a broken link is skipped, as its canonical path would be empty.
        const QFileInfo linked(root.filePath(shared));
        if (linked.isDir())
            platform::LocalPages::mount(host, prefix + u'/' + shared, linked.canonicalFilePath());
    }
    for (const ViewerIcon& icon : kViewerIcons) {
        const QString path = u"web/images/"_qs + QString::fromLatin1(icon.name) + u".svg"_qs;
        if (!QFileInfo::exists(root.filePath(path)))
            platform::LocalPages::putFile(host, prefix + u'/' + path, viewerIcon(icon.shape),
                                          QByteArrayLiteral("image/svg+xml"));
    }
    // Takes the same address as the unchanged page in the mounted folder; the bridge runs only
    // when this copy is the one served.
    platform::LocalPages::putFile(host, prefix + u"/web/viewer.html"_qs, html,
                                  QByteArrayLiteral("text/html"));
    // Lies beside viewer.html because the inserted tag names it without a folder. The script turns
    // file=a.pdf into file=/document?src=a.pdf, with the link percent-encoded, so the request goes
    // to this host. The phone number arrives as base64 of its UTF-8 bytes; if it is absent or
    // cannot be decoded, no watermark is drawn. Success is logged at the first rendered page,
    // after which the listener removes itself, so later pages log nothing.
    platform::LocalPages::putFile(host, prefix + u"/web/app-bridge.js"_qs, QByteArray(kBridge),
                                  QByteArrayLiteral("text/javascript"));
    // Set last, so that the early return above stands for a finished setup.
    installed = true;
    return true;
}

// The bridge asks for /document with the link from the viewer's file parameter, so the link given
// here should be that same text. It is registered under the viewer's host because the bridge's
// request has no host of its own and goes to the page's.
void PdfJsPages::offerDocument(const QString& link, const QString& filePath) {
    platform::LocalPages::putDocument(QString::fromLatin1(kHost), link, filePath);
}

}  // namespace app
