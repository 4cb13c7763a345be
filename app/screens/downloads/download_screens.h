#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

#include "app/screens/home/default_home_screen.h"

namespace app {

// The downloads feature's entries of the screen registry, and what a progress report that
// reached the home screen refreshes.
class DownloadScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    DownloadScreens() = delete;

    // "Downloads" and "DownloadsScreen": arguments "initialIndex" (or "tab"), "title", "group";
    // "MyImageViewer": arguments "url" and "title".
    static void registerInto(QHash<QString, Factory>& table);

    // "DownloadHelper.exportToDevice": saves a document where the student picks. Arguments
    // "name", "contentType" ("pdf", "video" or "others"), "url", and "onFinished"
    // (ContentExportFinished), called once with how it ended.
    static void exportToDevice(QWidget* context, const QVariantMap& args);

    // The refresh of the download holders found from `from`: the lists quietly; or a full load of
    // both and then the tasks; or the tasks alone (not when the downloader has none).
    static QCoro::Task<> refresh(const QObject* from, DefaultHomeScreen::DownloadRefresh what);
};

}  // namespace app
