#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The PDF viewers' entries of the screen registry.
class PdfViewerScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    PdfViewerScreens() = delete;

    // "MyPDFViewer": "title", "id", "url", "saveFlag", "summaryLink", "imageLink",
    // "forceHideSaveOptions", "showAppbar", and the group as "group" or as the "course" it
    // belongs to. "DownloadedPDFViewer": "path".
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
