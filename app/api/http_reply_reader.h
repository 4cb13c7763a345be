#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <nlohmann/json_fwd.hpp>

#include "app/api/http_answer.h"

class QHttpMultiPart;
class QNetworkReply;
class QString;

namespace app {

// A header value as Qt must be given it so that an empty value is still sent.
QByteArray headerValue(const QString& value);

// What every client here shares below its own rules: the form body and reading an answer.
class HttpReplyReader {
public:
    // A multipart form of the object's members, each value in its text form.
    static QHttpMultiPart* form(const nlohmann::ordered_json& fields);
    // Waits for the reply (which it deletes later) and yields its answer, whatever its status.
    // No answer at all (refused, unreachable, timed out, cancelled, or a body past `maxBytes`)
    // throws HttpClientError without one.
    static QCoro::Task<HttpAnswer> finish(QNetworkReply* reply, qint64 maxBytes);

    // Aborts `reply` as soon as its body would pass `maxBytes`: by the length it declares once
    // its headers are in, else as the bytes arrive (the transfer timeout never fires while data
    // flows). Call it right after the request is sent; 0 or less sets no limit.
    static void limitAnswerSize(QNetworkReply* reply, qint64 maxBytes);
    // Whether limitAnswerSize aborted `reply`.
    static bool answerTooLarge(const QNetworkReply* reply);
};

}  // namespace app
