/*
 * Fetches a file over HTTP in a coroutine and keeps PDF copies in the cache folder. The general
 * fetch gives back status and body for the caller to judge; the PDF path builds on it and accepts
 * only status 200. A cached copy is found through its link alone, so no separate index has to be
 * kept.
 */
#include "app/storage/file_fetch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QStandardPaths>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

#include "app/api/http_reply_reader.h"
#include "app/api/network_failure.h"
#include "app/base/logging_helper.h"
#include "app/storage/default_config.h"
#include "app/storage/download_helper.h"

namespace app {

QCoro::Task<FileFetch::Answer> FileFetch::get(QString url, QMap<QString, QString> headers) {
    // Lives in the coroutine frame until the wait is over. The reply is declared after it and is
    // therefore destroyed before it.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), headerValue(it.value()));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Set before the wait, so that the limit holds while the body is still arriving.
    HttpReplyReader::limitAnswerSize(reply.get(), kMaxFileBytes);
    co_await qCoro(reply.get()).waitForFinished();
    // Tested before the status, because a reply over the limit may already carry a valid one and
    // would pass as a full answer.
    if (HttpReplyReader::answerTooLarge(reply.get()))
        throw DownloadError("The file is too large to be opened.");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer came. A 404 has a status and is returned like any other
    // answer.
    if (!status.isValid()) {
        // Qt's text names hosts and sockets: the log keeps it, the student reads a plain sentence.
        dLog(u"fetch of "_qs + reply->url().toString(QUrl::RemoveQuery) + u" failed: "_qs +
             reply->errorString());
        throw DownloadError(NetworkFailure::sentence(NetworkFailure::kindOf(reply->error())).toStdString());
    }
    Answer answer;
    answer.statusCode = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}

QString FileFetch::localPdfCopyPath(const QString& link) {
    // The hash is 64 hex digits for a link of any length, so characters in the link cannot break
    // the file name.
    const QByteArray hash = QCryptographicHash::hash(link.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/pdf/"_qs +
           QString::fromLatin1(hash) + u".pdf"_qs;
}

QCoro::Task<QString> FileFetch::fetchLocalPdfCopy(QString link) {
    const QString path = localPdfCopyPath(link);
    // size is 0 for a missing file, so a missing and an empty copy are both fetched.
    if (QFileInfo(path).size() > 0) co_return path;
    QMap<QString, QString> headers = DefaultConfig::getRefererHeader();
    const Answer answer = co_await get(link, std::move(headers));
    if (answer.statusCode != 200)
        throw DownloadError("The document could not be loaded (status " + std::to_string(answer.statusCode) +
                            ").");
    // The folder is made only once there is a good answer to put in it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw DownloadError("The document cannot be stored.");
    // Written whole or not at all: a copy cut short is never taken for the document.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.body) != answer.body.size() || !file.commit())
        throw DownloadError("The document cannot be stored.");
    co_return path;
}

}  // namespace app
