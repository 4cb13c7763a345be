#include "app/screens/pdf_viewer/pdf_js_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/flavors/app_settings.h"
#include "platform/embedder/local_pages.h"

namespace app {
namespace {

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

QString viewerDirectory() {
    const QString configured = AppSettings::current().pdfViewerDirectory;
    return configured.isEmpty() ? QStringLiteral("/usr/share/javascript/pdf") : configured;
}

}  // namespace

QUrl PdfJsPages::base() {
    return QUrl(QString::fromLatin1(platform::LocalPages::kScheme) + u"://"_qs + QString::fromLatin1(kHost));
}

bool PdfJsPages::isLocalViewer(const QUrl& viewer) {
    return platform::LocalPages::isLocal(viewer) && viewer.host() == QLatin1String(kHost);
}

bool PdfJsPages::install() {
    static bool installed = false;
    if (installed) return true;
    const QString host = QString::fromLatin1(kHost);
    const QDir root(viewerDirectory());
    QFile page(root.filePath(u"web/viewer.html"_qs));
    if (!page.open(QIODevice::ReadOnly)) return false;
    QByteArray html = page.readAll();
    // Our script before the viewer's own, so it sees the viewer's start.
    const QByteArray viewerScript = QByteArrayLiteral("<script src=\"../build/pdf.js\"></script>");
    const qsizetype at = html.indexOf(viewerScript);
    if (at < 0) return false;
    html.insert(at, QByteArrayLiteral("<script src=\"app-bridge.js\"></script>\n"));
    const QString prefix = QString::fromLatin1(kPagePrefix);
    platform::LocalPages::mount(host, prefix, root.absolutePath());
    // The package links its shared folders (character maps, pictures, texts) from elsewhere.
    for (const QString& shared : {u"web/cmaps"_qs, u"web/images"_qs, u"web/locale"_qs}) {
        const QFileInfo linked(root.filePath(shared));
        if (linked.isDir())
            platform::LocalPages::mount(host, prefix + u'/' + shared, linked.canonicalFilePath());
    }
    platform::LocalPages::putFile(host, prefix + u"/web/viewer.html"_qs, html,
                                  QByteArrayLiteral("text/html"));
    platform::LocalPages::putFile(host, prefix + u"/web/app-bridge.js"_qs, QByteArray(kBridge),
                                  QByteArrayLiteral("text/javascript"));
    installed = true;
    return true;
}

void PdfJsPages::offerDocument(const QString& link, const QString& filePath) {
    platform::LocalPages::putDocument(QString::fromLatin1(kHost), link, filePath);
}

}  // namespace app
