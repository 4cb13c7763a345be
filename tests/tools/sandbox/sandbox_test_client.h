#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <filesystem>
#include <string>

class QHttpMultiPart;

namespace sandbox_test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpReply {
    int status = 0;  // 0 when no answer came
    QByteArray body;
    RawHeaders headers;
    QByteArray header(const QByteArray& name) const;
};

// Sends one request with Qt Network, as the app does, and waits for the answer. Raw headers go
// out in the order given; a multipart body is sent instead of `body` when given.
HttpReply send(const QByteArray& verb, const QString& url, const RawHeaders& headers = {},
               const QByteArray& body = {}, QHttpMultiPart* multipart = nullptr);

// Writes `text` to `folder/name`, creating folders on the way.
void writeFile(const std::filesystem::path& folder, const std::string& name, const std::string& text);

}  // namespace sandbox_test
