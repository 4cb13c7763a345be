#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "app/models/download_object.h"

namespace platform {
class BackgroundDownloader;
}

namespace app {

class DownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saving files for offline use over the background downloader, and pairing its tasks with the
// stored download lists.
class DownloadHelper {
public:
    DownloadHelper() = delete;

    using ListMap = std::map<QString, CombinedDownloadData>;

    // Makes the program's downloader, its task table in `dataFolder` and its files in the folder
    // "downloads" there (made, private to the user, when missing), and installs both. Throws
    // DownloadError when either cannot be made; downloads then stay off.
    static void startDownloads(const QString& dataFolder);
    // Ends the downloader startDownloads made (at quit: its transfers pick up at the next start).
    static void stopDownloads();

    // The downloader and the folder it writes to. Without either, every enqueue fails before
    // anything is stored.
    static void setDownloader(platform::BackgroundDownloader* downloader);
    static platform::BackgroundDownloader* downloader();
    static void setLocalDirectory(std::optional<QString> folder);
    static std::optional<QString> getLocalDirectory();
    // What the state holders run when a list build removed an entry.
    static void setReloadHooks(std::function<void()> reloadPdfs, std::function<void()> reloadVideos);

    // Enqueue and give the path the file is written to (folder + "/" + file name). Throw
    // DownloadError when there is no folder or downloader; nothing is enqueued then.
    static QString downloadPDF(const QString& name, const QString& url);
    static QString downloadVideo(const QString& name, const QString& url);

    // The last piece after "." of the URL's last path segment; empty without a segment.
    static QString getExtensionFromUrl(const QString& url);
    // A server title made safe as one file name: separators and control characters become "_".
    static QString fileNameFromTitle(const QString& title);

    static ListMap createPdfListForBuild();
    static ListMap createVideoListForBuild();

    // Removes the task with its file (and its entry) when it failed, or has no entry.
    static void handleFailedDownloads(const platform::DownloadTask& task, const DownloadObject* entry,
                                      std::optional<bool> flag);
    // Removes the task with its file and the entry; with `deleteFolder`, the package folder too
    // (only when it lies inside the download folder).
    static void onDeleteDownloadButtonPressed(const DownloadObject& entry, const platform::DownloadTask& task,
                                              bool deleteFolder);
    static void deletePdf(const DownloadObject& entry);
    static void deleteVideo(const DownloadObject& entry);
    // Logout and clearing paths: nothing to do on this build.
    static void clearDownloads() {}

    // Starts unpacking a finished streamed-video package on the unpacking worker (PackageUnpacking,
    // keyed by the entry's id) into <download folder>/vexel/<id>; then its playlist is rewritten for
    // local playing, the entry stored complete with its m3u8Path and the videos reloaded. A failure
    // is reported and leaves the entry as it was, for the next list build. `entry` is not changed.
    static void handleVEXELDownloads(DownloadObject& entry, const platform::DownloadTask& task,
                                     std::optional<bool> flag);
    static bool isPackage(const DownloadObject& entry);

    // Rewrites an unpacked playlist so every segment line names the file beside it. Throws
    // DownloadError for a segment whose last path segment is empty, "." or "..".
    static void createLocalM3U8(const QString& playlistPath);

private:
    static QString enqueue(const QString& fileName, const QString& url, bool isPdf);
};

}  // namespace app
