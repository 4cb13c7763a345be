#pragma once

#include <QByteArray>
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
    // No answer at all (refused, unreachable, timed out, cancelled) throws HttpClientError
    // without one.
    static QCoro::Task<HttpAnswer> finish(QNetworkReply* reply);
};

}  // namespace app
