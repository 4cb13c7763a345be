#pragma once

#include <QMetaType>
#include <QWidget>
#include <functional>

#include "app/models/download_object.h"

namespace app {

// Opens a finished download in its viewer or player.
class DownloadOpener {
public:
    DownloadOpener() = delete;

    static constexpr const char* kConnect = "Please connect to the internet.";
    static constexpr const char* kFileGone = "This download is no longer on this device.";

    // A package goes to the local-playlist player; a PDF (or another document) to the
    // downloaded-PDF viewer; a video to the engine player (".mkv") or the downloaded-video
    // player. When that fails: a package while offline says so; a download whose file is gone
    // is removed; any other failure shows its text and the download stays.
    static void openDownloadedContent(QWidget* context, const DownloadObject& entry, bool isPackage,
                                      const platform::DownloadTask& task, DownloadContentType contentType);

    // Whether the internet is reachable (unknown counts as reachable); tests put a stand-in in.
    static void setReachability(std::function<bool()> reachable);
};

}  // namespace app

Q_DECLARE_METATYPE(app::DownloadObject)
Q_DECLARE_METATYPE(platform::DownloadTask)
