#pragma once

#include <QString>
#include <optional>

#include "app/models/download_object.h"
#include "app/screens/routes/route.h"

namespace app {

// The viewer every PDF of the app is read in. `group` is the download group a save files it
// under; `saveFlag` picks the options menu's entries (none without one).
struct MyPDFViewerRoute {
    static constexpr QStringView name = u"MyPDFViewer";
    std::optional<CourseWiseDownloadData> group;
    QString title;
    QString id;
    QString url;
    std::optional<QString> saveFlag;
    bool forceHideSaveOptions = false;
    std::optional<QString> imageLink;
    std::optional<QString> summaryLink;
    bool showAppbar = true;
};
QWidget* makeScreen(const MyPDFViewerRoute& route);

// A PDF already on the disk.
struct DownloadedPDFViewerRoute {
    static constexpr QStringView name = u"DownloadedPDFViewer";
    QString path;
};
QWidget* makeScreen(const DownloadedPDFViewerRoute& route);

}  // namespace app
