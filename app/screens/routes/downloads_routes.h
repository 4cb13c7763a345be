#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/models/content_export_outcome.h"
#include "app/models/download_object.h"
#include "app/screens/routes/route.h"

namespace app {

// The downloads page on tab `initialIndex`, under `title` ("Downloads" when none is given). The
// group is accepted from the openers and does not filter the lists.
struct DownloadsRoute {
    static constexpr QStringView name = u"Downloads";
    int initialIndex = 0;
    std::optional<CourseWiseDownloadData> group;
    std::optional<QString> title;
};
QWidget* makeScreen(const DownloadsRoute& route);

// The same page, always under its own title (the players' download button).
struct DownloadsScreenRoute {
    static constexpr QStringView name = u"DownloadsScreen";
    int initialIndex = 0;
    std::optional<CourseWiseDownloadData> group;
};
QWidget* makeScreen(const DownloadsScreenRoute& route);

struct MyImageViewerRoute {
    static constexpr QStringView name = u"MyImageViewer";
    QString url;
    QString title;
};
QWidget* makeScreen(const MyImageViewerRoute& route);

// Saves a document where the student picks; `onFinished` is called once with how it ended.
struct ExportToDeviceRoute {
    static constexpr QStringView name = u"DownloadHelper.exportToDevice";
    QString title;
    DownloadContentType contentType = DownloadContentType::others;
    QString url;
    std::function<void(ContentExportOutcome)> onFinished;
};
void openRoute(QWidget* context, const ExportToDeviceRoute& route);

}  // namespace app
