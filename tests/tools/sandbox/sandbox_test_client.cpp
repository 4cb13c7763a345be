/*
 * Sends HTTP requests for tests and writes files for them. send blocks until waitUntil returns,
 * then copies status, body and headers out of the Qt reply, so the result stays valid once the
 * reply is deleted.
 */
#include "sandbox_test_client.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <fstream>
#include <memory>

#include "support/test_helpers.h"

namespace sandbox_test {

QByteArray HttpReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins when a header is repeated.
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

HttpReply send(const QByteArray& verb, const QString& url, const RawHeaders& headers, const QByteArray& body,
               QHttpMultiPart* multipart) {
    static QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = multipart ? manager.sendCustomRequest(request, verb, multipart)
                                     : manager.sendCustomRequest(request, verb, body);
    // Qt reads the multipart while sending, so it must live as long as the reply, which now
    // deletes it; the caller must allocate it with new and not delete it.
    if (multipart) multipart->setParent(reply);
    std::unique_ptr<QNetworkReply> owner(reply);
    testing_support::waitUntil([&] { return reply->isFinished(); });
    HttpReply out;
    // Without an HTTP status the attribute is an invalid QVariant, which toInt turns into 0.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.headers = reply->rawHeaderPairs();
    return out;
}

void writeFile(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    const auto file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace sandbox_test
