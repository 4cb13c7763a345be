/*
 * Puts files for offline use into the background downloader's queue and reconciles its task table
 * with the stored download lists. The downloader, its folder and the reload hooks sit in one
 * process-wide record, which startDownloads fills and stopDownloads empties again. A list build
 * walks the downloader's tasks, pairs each with a stored entry by URL, drops the tasks that failed
 * or have no entry, and returns the rest keyed by URL. Finished zip videos found on the way are
 * handed to PackageUnpacking as two functions: one extracts the archive and rewrites its playlist,
 * the other stores the playlist path and runs the video hook.
 */
#include "app/storage/download_helper.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "app/storage/default_config.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
#include "app/storage/package_unpacking.h"
#include "platform/downloader/background_downloader.h"
#include "platform/downloader/zip_package.h"

namespace app {
namespace {

using platform::DownloadTask;
using platform::DownloadTaskStatus;

// `downloader` is the pointer the methods work with, while `owned` is filled by startDownloads
// alone. The two differ when setDownloader has installed one that belongs to its caller.
struct DownloadSetup {
    std::unique_ptr<platform::BackgroundDownloader> owned;
    platform::BackgroundDownloader* downloader = nullptr;
    std::optional<QString> folder;
    std::function<void()> reloadPdfs;
    std::function<void()> reloadVideos;
};

// A function-local static is built at the first call, so it does not depend on the order in which
// other statics are made.
DownloadSetup& downloadSetup() {
    static DownloadSetup instance;
    return instance;
}

std::string stdText(const QString& text) { return text.toStdString(); }

// Whether `path` names something strictly inside `root`, both resolved to canonical form.
bool isInside(const QString& path, const QString& root) {
    // canonicalFilePath resolves links and ".." and gives an empty string for a path that does not
    // exist, so a missing root or folder counts as not inside.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The added slash ends the prefix at a folder border: with the root /d/downloads, neither
    // /d/downloads2/x nor /d/downloads itself passes.
    return !canonicalRoot.isEmpty() && !canonical.isEmpty() && canonical.startsWith(canonicalRoot + u'/');
}

DownloadHelper::ListMap buildList(bool videos) {
    // This map is a copy, which matters in the loop: handleFailedDownloads may rewrite the stored
    // list while `entry` still points in here.
    const std::map<std::string, DownloadObject> entries =
        videos ? DownloadList::getDownloadedVideosData() : DownloadList::getDownloadedpdfData();
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    DownloadHelper::ListMap out;
    // Without a downloader the result is empty and no stored entry is touched.
    if (!downloader) return out;
    platform::DownloadTaskFilter filter;
    // PDF builds ask for true and video builds for false, the same values that downloadPDF and
    // downloadVideo pass to enqueue as isPdf.
    filter.openFileFromNotification = !videos;
    filter.excludeSegmentUrls = videos;
    for (const DownloadTask& task : downloader->loadTasks(filter)) {
        const auto found = entries.find(stdText(task.url));
        const DownloadObject* entry = found == entries.end() ? nullptr : &found->second;
        const std::optional<bool> flag = LocalRepo::getDownloadStatus(stdText(task.taskId));
        DownloadHelper::handleFailedDownloads(task, entry, flag);
        if (videos && entry && DownloadHelper::isPackage(*entry)) {
            // `entries` is const and the unpacking call takes a mutable reference, so it gets a
            // copy.
            DownloadObject package = *entry;
            DownloadHelper::handleVEXELDownloads(package, task, flag);
        }
        // The same test handleFailedDownloads has just acted on. A flag that was never stored is
        // not equal to false, so such a task still gets its card, shown as not complete. Two tasks
        // with one URL share one card, the later one's.
        const bool failed = task.status == DownloadTaskStatus::failed ||
                            task.status == DownloadTaskStatus::undefined ||
                            task.status == DownloadTaskStatus::canceled || flag == false;
        // A removed task gets no card: a card is never built for a task that is gone.
        if (entry && !failed)
            out.insert_or_assign(task.url, CombinedDownloadData{task, *entry, flag.value_or(false)});
    }
    return out;
}

}  // namespace

void DownloadHelper::startDownloads(const QString& dataFolder) {
    const QString folder = QDir(dataFolder).filePath(u"downloads"_qs);
    // Permissions are set only when the folder is made here; a folder that is already there keeps
    // its own.
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) throw DownloadError("Cannot make the download folder " + stdText(folder));
        // What a student saves is theirs alone.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Built before stopDownloads runs, so that when the constructor throws, a downloader already
    // installed stays in use.
    std::unique_ptr<platform::BackgroundDownloader> downloader;
    try {
        downloader = std::make_unique<platform::BackgroundDownloader>(
            QDir(dataFolder).filePath(u"download_tasks.sqlite"_qs));
    } catch (const platform::DownloaderError& error) {
        throw DownloadError(error.what());
    }
    // Has to come before the three steps below, since it clears the pointer and the folder of the
    // owned downloader and would undo them.
    stopDownloads();
    downloadSetup().owned = std::move(downloader);
    setDownloader(downloadSetup().owned.get());
    setLocalDirectory(folder);
}

// Ends only what startDownloads made. If setDownloader has since installed another one, the owned
// one is destroyed while the installed pointer and the folder stay.
void DownloadHelper::stopDownloads() {
    if (!downloadSetup().owned) return;
    if (downloadSetup().downloader == downloadSetup().owned.get()) {
        // Cleared before the owner is destroyed, so downloader() gives null afterwards and not a
        // pointer to a dead object.
        downloadSetup().downloader = nullptr;
        downloadSetup().folder.reset();
    }
    downloadSetup().owned.reset();
}

// The pointer is borrowed: whoever owns the object must install null or another one before
// destroying it.
void DownloadHelper::setDownloader(platform::BackgroundDownloader* downloader) {
    downloadSetup().downloader = downloader;
}
platform::BackgroundDownloader* DownloadHelper::downloader() { return downloadSetup().downloader; }
void DownloadHelper::setLocalDirectory(std::optional<QString> folder) {
    downloadSetup().folder = std::move(folder);
}
std::optional<QString> DownloadHelper::getLocalDirectory() { return downloadSetup().folder; }

// Either hook may be empty, as each place that runs one tests it first.
void DownloadHelper::setReloadHooks(std::function<void()> reloadPdfs, std::function<void()> reloadVideos) {
    downloadSetup().reloadPdfs = std::move(reloadPdfs);
    downloadSetup().reloadVideos = std::move(reloadVideos);
}

QString DownloadHelper::getExtensionFromUrl(const QString& url) {
    // QUrl::path leaves out the query, so /a/clip.mp4?x=1 gives "mp4".
    const QStringList segments = QUrl(url).path().split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty()) return {};
    // A segment without a dot comes back whole: /a/clip gives "clip".
    return segments.last().split(u'.').last();
}

QString DownloadHelper::fileNameFromTitle(const QString& title) {
    QString name;
    name.reserve(title.size());
    for (const QChar c : title)
        name.append(c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c);
    // Trimming comes after the replacement, so a leading tab has already become "_" and stays,
    // while plain spaces at the ends go.
    name = name.trimmed();
    // A name of dots alone would name the folder itself or its parent.
    if (name.isEmpty() || name.count(u'.') == name.size()) name = QStringLiteral("download");
    return name;
}

QString DownloadHelper::enqueue(const QString& fileName, const QString& url, bool isPdf) {
    const std::optional<QString> folder = getLocalDirectory();
    if (!folder) throw DownloadError("There is no download folder on this device.");
    platform::BackgroundDownloader* loader = downloader();
    if (!loader) throw DownloadError("The downloader is not running.");
    const platform::BackgroundDownloader::Headers headers{
        {QStringLiteral("Referer"), DefaultConfig::playerReferer()}};
    QString taskId;
    try {
        // `fileName` has been cleaned by both callers by now; this method does not check it again.
        taskId = loader->enqueue(url, headers, *folder, fileName, isPdf);
    } catch (const platform::DownloaderError& error) {
        throw DownloadError(error.what());
    }
    // The downloader gives a name another task or file already has a name of its own.
    const std::optional<DownloadTask> task = loader->task(taskId);
    // The path follows the name the task really has. If the downloader does not find the task, the
    // requested name is used.
    return *folder + u'/' + (task ? task->filename : fileName);
}

// The extension is added after the cleaning, so the title ".." becomes "download.pdf".
QString DownloadHelper::downloadPDF(const QString& name, const QString& url) {
    return enqueue(fileNameFromTitle(name) + QStringLiteral(".pdf"), url, true);
}

// The extension is taken from the URL, so it is joined first and cleaned together with the title.
// The title "Intro" with the path /v/a.mp4 gives "Intro.mp4".
QString DownloadHelper::downloadVideo(const QString& name, const QString& url) {
    return enqueue(fileNameFromTitle(name + u'.' + getExtensionFromUrl(url)), url, false);
}

DownloadHelper::ListMap DownloadHelper::createPdfListForBuild() { return buildList(false); }
DownloadHelper::ListMap DownloadHelper::createVideoListForBuild() { return buildList(true); }

void DownloadHelper::handleFailedDownloads(const DownloadTask& task, const DownloadObject* entry,
                                           std::optional<bool> flag) {
    const bool failed = task.status == DownloadTaskStatus::failed ||
                        task.status == DownloadTaskStatus::undefined ||
                        task.status == DownloadTaskStatus::canceled;
    // An unset flag also differs from false, so a task nobody has marked yet is kept as long as
    // its status is good and it has an entry.
    if (entry && !failed && flag != false) return;
    if (platform::BackgroundDownloader* loader = downloader()) loader->remove(task.taskId, true);
    // A task without an entry ends here: there is no list to change and no hook to run.
    if (!entry) return;
    if (entry->type == DownloadList::kVideo) {
        DownloadList::removeVideo(entry->id);
        if (downloadSetup().reloadVideos) downloadSetup().reloadVideos();
    } else {
        DownloadList::removePdf(entry->id);
        if (downloadSetup().reloadPdfs) downloadSetup().reloadPdfs();
    }
}

// Changes the stored list only. onDeleteDownloadButtonPressed removes the downloader's task and
// file before it calls this.
void DownloadHelper::deletePdf(const DownloadObject& entry) {
    DownloadList::removePdf(entry.id);
    if (downloadSetup().reloadPdfs) downloadSetup().reloadPdfs();
}

void DownloadHelper::deleteVideo(const DownloadObject& entry) {
    DownloadList::removeVideo(entry.id);
    if (downloadSetup().reloadVideos) downloadSetup().reloadVideos();
}

void DownloadHelper::onDeleteDownloadButtonPressed(const DownloadObject& entry, const DownloadTask& task,
                                                   bool deleteFolder) {
    if (platform::BackgroundDownloader* loader = downloader()) loader->remove(task.taskId, true);
    if (entry.type == DownloadList::kVideo)
        deleteVideo(entry);
    else
        deletePdf(entry);
    // No m3u8Path means no unpacked package is recorded, so there is no folder to delete.
    if (!deleteFolder || !entry.m3u8Path || entry.m3u8Path->empty()) return;
    // The folder is the one the playlist lies in: for <root>/vexel/7/index.m3u8 it is
    // <root>/vexel/7.
    const QString folder = QFileInfo(QString::fromStdString(*entry.m3u8Path)).absolutePath();
    const std::optional<QString> root = getLocalDirectory();
    // Only a package folder inside the download folder is ever deleted.
    if (root && isInside(folder, *root)) QDir(folder).removeRecursively();
}

// Looks for ".zip" anywhere in the link, so a query after the file name does not hide it. The
// match is case-sensitive.
bool DownloadHelper::isPackage(const DownloadObject& entry) {
    return entry.downloadLink.find(".zip") != std::string::npos;
}

void DownloadHelper::handleVEXELDownloads(DownloadObject& entry, const DownloadTask& task,
                                          std::optional<bool> flag) {
    // Any one of the three signs is enough.
    const bool finished = task.status == DownloadTaskStatus::complete || task.progress == 100 || flag == true;
    // A filled m3u8Path means the package was unpacked before, so later list builds do not unpack
    // it again.
    if (!finished || (entry.m3u8Path && !entry.m3u8Path->empty())) return;
    const QString id = QString::fromStdString(entry.id);
    const std::optional<QString> root = getLocalDirectory();
    QString refusal;
    if (!root) refusal = u"There is no download folder on this device."_qs;
    // The id names one folder of ours: nothing that could step out of the package root.
    if (id.isEmpty() || id == u"." || id == u".." || id.contains(u'/') || id.contains(u'\\'))
        refusal = u"The download id cannot name a folder: "_qs + id;
    // Reported and not thrown, because a throw would break off the whole list build for one bad
    // entry. Past this point `root` holds a value and `id` is a single path segment.
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "Cannot unpack the downloaded package" << id << ":" << refusal;
        return;
    }
    const QString target = *root + u"/vexel/"_qs + id;
    const QString archive = QString::fromStdString(entry.savedPath);
    // Captures copies, since the locals of this call are gone when the worker runs it.
    auto work = [archive, target](const PackageUnpacking::Progress& progress) {
        // Leftovers of an earlier run are cleared, so its files do not mix with the new ones.
        if (QFileInfo::exists(target)) QDir(target).removeRecursively();
        platform::ZipExtractOptions options;
        // Reports percent: 50 of 200 bytes gives 25. A total of 0 reports 100, which avoids the
        // division by zero.
        options.progress = [&progress](qint64 written, qint64 total) {
            progress(total > 0 ? int(written * 100 / total) : 100);
        };
        QString playlist;
        // If the archive holds several playlists, the last one that extract lists is taken.
        for (const platform::ZipItem& item : platform::ZipPackage::extract(archive, target, options))
            if (item.isFile && item.name.endsWith(u".m3u8"_qs)) playlist = target + u'/' + item.name;
        if (playlist.isEmpty()) throw DownloadError("The package holds no playlist.");
        createLocalM3U8(playlist);
        return playlist;
    };
    auto done = [entry, target](const std::optional<QString>& playlist, const QString& error) {
        if (!playlist) {
            qWarning().noquote() << "Cannot unpack the downloaded package" << QString::fromStdString(entry.id)
                                 << ":" << error;
            return;
        }
        // The list is read again and written here, and both can fail; the failure is then reported
        // and no hook runs.
        try {
            // Deleted while it was unpacked: its files go with it.
            if (!DownloadList::getDownloadedVideosData().contains(entry.downloadLink)) {
                QDir(target).removeRecursively();
                return;
            }
            DownloadObject complete = entry;
            complete.m3u8Path = stdText(*playlist);
            complete.markAsComplete();
            DownloadList::updateEntry(complete);
        } catch (const std::exception& failure) {
            qWarning().noquote() << "Cannot store the unpacked package" << QString::fromStdString(entry.id)
                                 << ":" << failure.what();
            return;
        }
        // Runs after updateEntry, so a reload that reads the list finds the new m3u8Path.
        if (downloadSetup().reloadVideos) downloadSetup().reloadVideos();
    };
    PackageUnpacking::instance().start(id, std::move(work), std::move(done));
}

void DownloadHelper::createLocalM3U8(const QString& playlistPath) {
    QFile file(playlistPath);
    if (!file.open(QIODevice::ReadOnly)) throw DownloadError("Cannot read " + stdText(playlistPath));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString folder = QFileInfo(playlistPath).absolutePath();
    QString out;
    for (const QString& line : text.split(u'\n')) {
        // Lines without ".ts", such as tags and blank lines, go through unchanged.
        if (!line.contains(u".ts")) {
            out += line + u'\n';
            continue;
        }
        // trimmed drops the "\r" of a Windows line end and path drops the query: "seg/a1.ts?t=9"
        // ends as <folder>/a1.ts.
        const QStringList segments = QUrl(line.trimmed()).path().split(u'/');
        const QString segment = segments.isEmpty() ? QString() : segments.last();
        // Thrown while the new text is still only in memory, so a bad segment leaves the playlist
        // on disk as it was.
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            throw DownloadError("Playlist line names no segment file: " + stdText(line));
        out += folder + u'/' + segment + u'\n';
    }
    // flush makes a late write error show up here, where it can still be thrown.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.toUtf8()) < 0 ||
        !file.flush())
        throw DownloadError("Cannot write " + stdText(playlistPath));
}

}  // namespace app
