#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/downloader/download_task.h"

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
struct sqlite3;

namespace platform {

class DownloaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which rows of the task table to read.
struct DownloadTaskFilter {
    // Only tasks enqueued with this open-file flag (PDFs true, videos false).
    std::optional<bool> openFileFromNotification;
    // Leave out tasks whose URL ends in ".ts" (single stream segments).
    bool excludeSegmentUrls = false;
};

// A background downloader over Qt Network: one SQLite row per task (id, URL, request headers, file
// name, folder, status, progress, open-file flag, last failure), files written straight into their
// folder, paused and resumed with a Range request. Used from the thread that made it; progress
// reports go to the callback on a worker thread of its own, one at a time and in order.
class BackgroundDownloader : public QObject {
    Q_OBJECT
public:
    using Headers = QMap<QString, QString>;
    using Callback = std::function<void(const QString& taskId, int status, int progress)>;
    // How long opening the table waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 5000;

    // `databasePath` empty keeps the table in memory. Throws DownloaderError when it cannot open.
    // Tasks a former run left enqueued or running (it quit or was killed mid-transfer) are paused
    // here; resumeInterrupted() carries them on.
    explicit BackgroundDownloader(const QString& databasePath = {}, QObject* parent = nullptr);
    ~BackgroundDownloader() override;

    void registerCallback(Callback callback);

    // Starts a download into savedDir and gives its task id. The file is named `fileName`, or
    // "name (2).ext" and so on when a file or another task already has that name, so no two tasks
    // ever share a file: task(id)->filename is the name given. Throws DownloaderError when the
    // folder does not exist or the name is not a plain file name inside it.
    QString enqueue(const QString& url, const Headers& headers, const QString& savedDir,
                    const QString& fileName, bool openFileFromNotification);
    std::vector<DownloadTask> loadTasks(const DownloadTaskFilter& filter = {}) const;
    std::optional<DownloadTask> task(const QString& taskId) const;
    // Stops a running task and keeps what it has written.
    void pause(const QString& taskId);
    // Continues a paused (or failed) task from the bytes already on disk.
    void resume(const QString& taskId);
    // Continues the tasks the constructor found cut off by the end of a former run.
    void resumeInterrupted();
    // Drops the task, and its file with `shouldDeleteContent`.
    void remove(const QString& taskId, bool shouldDeleteContent);
    // Waits for the callback worker to deliver everything reported so far (tests, shutdown).
    void flushCallbacks();

private:
    struct Transfer;

    void start(const QString& taskId, qint64 offset);
    void update(const QString& taskId, DownloadTaskStatus status, int progress, const QString& error = {});
    void finish(const QString& taskId);
    void stop(const QString& taskId);
    void exec(const char* sql) const;
    QString freeFileName(const QString& folder, const QString& fileName) const;

    sqlite3* m_db = nullptr;
    QNetworkAccessManager* m_network;
    std::map<QString, Transfer*> m_transfers;
    std::vector<QString> m_interrupted;
    Callback m_callback;
    QThreadPool m_callbackWorker;
};

}  // namespace platform
