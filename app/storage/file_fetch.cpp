#include "app/storage/file_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

#include "app/api/http_reply_reader.h"
#include "app/storage/download_helper.h"

namespace app {

QCoro::Task<FileFetch::Answer> FileFetch::get(QString url, QMap<QString, QString> headers) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), headerValue(it.value()));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    co_await qCoro(reply.get()).waitForFinished();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw DownloadError(reply->errorString().toStdString());
    Answer answer;
    answer.statusCode = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}

}  // namespace app
