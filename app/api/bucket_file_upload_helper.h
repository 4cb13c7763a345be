#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/api/mime.h"

class QWidget;

namespace app {

class NetworkHelper;

// Sends a file the user picked to the cloud store: asks the API for a presigned address, puts the
// bytes there and yields the stored file's public address, which the feature then sends to the
// API in its own request.
class BucketFileUploadHelper {
public:
    // The stored file is named `filePathPrefix`, the current milliseconds, "." and the
    // extension of the file's name. A failure shows "Encountered unexpected error. " on
    // `context` (when given) and reaches the caller.
    static QCoro::Task<QString> uploadFile(QWidget* context, QString filePath, Mime mime,
                                           QString filePathPrefix = {});
    // The same through a given helper (tests, or a client of their own).
    static QCoro::Task<QString> uploadFile(NetworkHelper& helper, QWidget* context, QString filePath, Mime mime,
                                           QString filePathPrefix = {});

    // The stored file's path: the prefix, the milliseconds, "." and the text after the last "."
    // of the file's name (the whole name when it has none).
    static QString storedPath(const QString& filePath, const QString& prefix, qint64 nowMs);
};

}  // namespace app
