/*
 * Turns a local file into a public address in two awaited steps: the API is asked for a presigned
 * address for a freshly made path, then the file is sent to that address. Both steps use the same
 * NetworkHelper, either the caller's or one shared by the process. A failure in either step ends
 * in one handler that logs it, tells the notice and passes it on.
 */
#include "app/api/bucket_file_upload_helper.h"

#include <QFileInfo>

#include "app/api/custom_exception.h"
#include "app/api/network_helper.h"
#include "app/models/presigned_url_data.h"
#include "app/base/blank_text.h"
#include "app/base/logging_helper.h"

namespace app {

// With prefix "notes/" and 1700000000000, "/a.b/photo.JPG" becomes "notes/1700000000000.JPG". Two
// files with the same prefix and extension in the same millisecond get the same path.
QString BucketFileUploadHelper::storedPath(const QString& filePath, const QString& prefix, qint64 nowMs) {
    // From the name only: a dot in a folder name must not put the folders into the stored key.
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "archive.tar.gz" keeps only "gz"; a name ending in a dot gives an empty extension, so the
    // path ends in the dot too.
    const QString extension = dot < 0 ? name : name.mid(dot + 1);
    return prefix + QString::number(nowMs) + u'.' + extension;
}

QCoro::Task<QString> BucketFileUploadHelper::uploadFile(FailureNotice notice, QString filePath, Mime mime,
                                                        QString filePathPrefix) {
    // Created on the first call and kept for the life of the process, because the task below holds
    // it by reference while it is suspended.
    static NetworkHelper* helper = new NetworkHelper();
    return uploadFile(*helper, std::move(notice), std::move(filePath), mime, std::move(filePathPrefix));
}

// The helper is taken by reference and must outlive the returned task; the other arguments are
// taken by value, so they live on in the coroutine across each wait.
QCoro::Task<QString> BucketFileUploadHelper::uploadFile(NetworkHelper& helper, FailureNotice notice,
                                                        QString filePath, Mime mime, QString filePathPrefix) {
    QString failure;
    try {
        const QString path = storedPath(filePath, filePathPrefix, helper.client().environment().nowMs());
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        params["filePath"] = path.toStdString();
        const auto address = co_await helper.getFileUploadPathfromPresignedUrl(std::move(params));
        // Both addresses are needed, one to send to and one to hand back. Throwing inside the try
        // lets this case take the same path as a network failure.
        if (!address || !address->presignedUrl || !address->actualUrl)
            throw CustomException(nlohmann::ordered_json(std::string("No upload address came back")));
        const QString stored =
            co_await helper.uploadFile(QString::fromStdString(*address->presignedUrl), filePath,
                                       QString::fromStdString(*address->actualUrl), mimeContentType(mime));
        if (isBlank(stored)) throw CustomException(nlohmann::ordered_json(std::string("No File Url Found")));
        co_return stored;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        dLog(u"Error while uploading file: "_qs + failure);
        if (notice) notice(u"Encountered unexpected error. "_qs);
        // The bare throw keeps the exception's own type for the caller, who sees it only after the
        // notice has run.
        throw;
    }
}

}  // namespace app
