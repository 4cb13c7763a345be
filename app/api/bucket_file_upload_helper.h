#pragma once

#include <functional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/api/mime.h"

namespace app {

class NetworkHelper;

// Sends a file the user picked to the cloud store: asks the API for a presigned address, puts the
// bytes there and yields the stored file's public address, which the feature then sends to the
// API in its own request.
class BucketFileUploadHelper {
public:
    // Told the user-facing text of a failure; the screen that asked shows it (the data layer
    // draws nothing).
    using FailureNotice = std::function<void(const QString& message)>;

    // The stored file is named `filePathPrefix`, the current milliseconds, "." and the
    // extension of the file's name. A failure gives "Encountered unexpected error. " to
    // `notice` (when given) and reaches the caller.
    static QCoro::Task<QString> uploadFile(FailureNotice notice, QString filePath, Mime mime,
                                           QString filePathPrefix = {});
    // The same through a given helper (tests, or a client of their own).
    static QCoro::Task<QString> uploadFile(NetworkHelper& helper, FailureNotice notice, QString filePath,
                                           Mime mime, QString filePathPrefix = {});

    // The stored file's path: the prefix, the milliseconds, "." and the text after the last "."
    // of the file's name (the whole name when it has none).
    static QString storedPath(const QString& filePath, const QString& prefix, qint64 nowMs);
};

}  // namespace app
