/*
 * Picks the screen that opens a finished download and decides what follows when that fails.
 * Refusals found here are thrown, so one catch block handles them together with errors thrown
 * while navigating. That block chooses between the offline message and the error's own text, and
 * removes the download only when its file is gone. The network answer comes from a replaceable
 * function or, without one, from Qt.
 */
#include "app/screens/downloads/download_opener.h"

#include <QFileInfo>
#include <QNetworkInformation>
#include <stdexcept>

#include "app/helpers/ui_helper.h"
#include "app/storage/download_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/video_player_routes.h"

namespace app {
namespace {

// An empty slot means Qt is asked, so passing an empty function to setReachability() restores the
// normal check.
std::function<bool()>& reachabilitySlot() {
    static std::function<bool()> reachable;
    return reachable;
}

bool internetReachable() {
    if (reachabilitySlot()) return reachabilitySlot()();
    // A platform with no usable network backend counts as online, so a package's real error is
    // shown there.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
    // A connection that reaches only the local network or site counts as offline.
    const auto reachability = QNetworkInformation::instance()->reachability();
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Unknown;
}

// The file the viewer or player reads: a package's playlist, else the downloaded file.
QString openedFile(const DownloadObject& entry, bool isPackage) {
    // A package without a playlist gives an empty path, which the caller reads as not yet
    // prepared.
    if (isPackage) return QString::fromStdString(entry.m3u8Path.value_or(std::string()));
    return QString::fromStdString(entry.savedPath);
}

}  // namespace

void DownloadOpener::setReachability(std::function<bool()> reachable) {
    reachabilitySlot() = std::move(reachable);
}

void DownloadOpener::openDownloadedContent(QWidget* context, const DownloadObject& entry, bool isPackage,
                                           const platform::DownloadTask& task,
                                           DownloadContentType contentType) {
    const QString path = openedFile(entry, isPackage);
    try {
        // Must come before the file check: an empty path is no file either and would be reported
        // as gone.
        if (isPackage && path.isEmpty()) throw DownloadError("This download is still being prepared.");
        if (!QFileInfo(path).isFile()) throw DownloadError(kFileGone);
        if (isPackage) {
            navigate(context, DownloadedPackagePlayerRoute{.entry = entry});
        } else if (contentType != DownloadContentType::video) {
            navigate(context, DownloadedPDFViewerRoute{.path = path});
        } else if (path.contains(u".mkv"_qs)) {
            navigate(context, TSPLayerRoute{.videoUrl = path, .isDownloaded = true});
        } else {
            navigate(context, DownloadedVideoPlayerRoute{.path = path, .entry = entry});
        }
    } catch (const std::exception& error) {
        if (isPackage && !internetReachable()) {
            UIHelper::showMessage(context, QString::fromLatin1(kConnect));
            return;
        }
        // Only a download whose file is gone is removed: a passing failure never costs the file.
        const bool fileGone = isPackage ? !QFileInfo::exists(QString::fromStdString(entry.savedPath)) &&
                                              !QFileInfo::exists(path)
                                        : !QFileInfo::exists(path);
        // A package still being prepared has an empty path, which never exists, so its saved file
        // alone decides whether it is kept.
        if (fileGone) DownloadHelper::onDeleteDownloadButtonPressed(entry, task, false);
        UIHelper::showMessage(context, QString::fromUtf8(error.what()));
    }
}

}  // namespace app
