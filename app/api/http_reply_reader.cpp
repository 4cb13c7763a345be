#include "app/api/http_reply_reader.h"

#include <memory>

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>

#include <nlohmann/json.hpp>

#include "app/api/http_client_error.h"
#include "platform/bloc/run_on_worker.h"
#include "app/base/logging_helper.h"
#include "app/models/json_read.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kTooLarge = "velmoraAnswerTooLarge";

Json bodyOf(const QByteArray& bytes, bool json) {
    if (json) {
        Json decoded = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!decoded.is_discarded()) return decoded;
    }
    return Json(bytes.toStdString());
}

// The answer's status and body; a large body (a course list of hundreds of records, which would
// hold the GUI thread for frames) is parsed on a worker.
QCoro::Task<HttpAnswer> readAnswer(QNetworkReply* reply) {
    HttpAnswer answer;
    answer.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    if (reason.isValid()) answer.statusText = reason.toString();
    answer.url = reply->url();
    QByteArray bytes = reply->readAll();
    if (bytes.isEmpty()) co_return answer;
    const bool json = reply->rawHeader("Content-Type").toLower().contains("json");
    if (bytes.size() < platform::kWorkerTextBytes) {
        answer.body = bodyOf(bytes, json);
        co_return answer;
    }
    // Named, not a temporary inside the co_await: GCC 12 destroys such a temporary twice.
    auto parse = [bytes = std::move(bytes), json] { return bodyOf(bytes, json); };
    answer.body = co_await platform::runOnWorker(std::move(parse));
    co_return answer;
}

}  // namespace

QByteArray headerValue(const QString& value) {
    // Qt drops a header whose value is a null array; an empty token or user id is still sent.
    QByteArray bytes = value.toUtf8();
    return bytes.isNull() ? QByteArray("") : bytes;
}

QHttpMultiPart* HttpReplyReader::form(const Json& fields) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (fields.is_object())
        for (const auto& [name, value] : fields.items()) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(name)));
            part.setBody(QByteArray::fromStdString(json::textForm(value)));
            form->append(part);
        }
    return form;
}

void HttpReplyReader::limitAnswerSize(QNetworkReply* reply, qint64 maxBytes) {
    if (!reply || maxBytes <= 0) return;
    const auto over = [reply, maxBytes](qint64 bytes) {
        if (bytes <= maxBytes || reply->property(kTooLarge).toBool() || reply->isFinished()) return;
        reply->setProperty(kTooLarge, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, over] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) over(length.toLongLong());
    });
    // Nothing reads the body before the end, so what is buffered is what was received (after
    // any decompression, which a declared length does not bound).
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, over] { over(reply->bytesAvailable()); });
}

bool HttpReplyReader::answerTooLarge(const QNetworkReply* reply) {
    return reply && reply->property(kTooLarge).toBool();
}

QCoro::Task<HttpAnswer> HttpReplyReader::finish(QNetworkReply* reply, qint64 maxBytes) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    limitAnswerSize(reply, maxBytes);
    co_await qCoro(reply).waitForFinished();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          reply->error() != QNetworkReply::OperationCanceledError &&
                          reply->error() != QNetworkReply::TimeoutError;
    if (!answered) {
        HttpClientError error;
        error.errorText = answerTooLarge(reply) ? u"The answer was larger than %1 bytes"_qs.arg(maxBytes)
                                                : reply->errorString();
        error.kind = NetworkFailure::kindOf(reply->error());
        // Qt's own text names hosts and sockets: the log keeps it, students see the kind's sentence.
        dLog(u"request to "_qs + reply->url().toString(QUrl::RemoveQuery) + u" failed: "_qs +
             error.errorText);
        throw error;
    }
    co_return co_await readAnswer(reply);
}

}  // namespace app
