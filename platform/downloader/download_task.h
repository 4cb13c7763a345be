#pragma once

#include <QString>

namespace platform {

// A task's status, as its integer in the task table and on the progress port.
enum class DownloadTaskStatus {
    undefined = 0,
    enqueued = 1,
    running = 2,
    complete = 3,
    failed = 4,
    canceled = 5,
    paused = 6
};

// One row of the downloader's task table.
struct DownloadTask {
    QString taskId;
    DownloadTaskStatus status = DownloadTaskStatus::undefined;
    int progress = 0;
    QString url;
    QString filename;
    QString savedDir;
    bool openFileFromNotification = false;
    // Why the task last failed, in words for the student; empty while nothing went wrong.
    QString error;
    bool operator==(const DownloadTask&) const = default;
};

}  // namespace platform
