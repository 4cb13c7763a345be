/*
 * Posts forms with a network manager of its own, taking the address, headers and limits from the
 * environment at each request. A request waits for the whole reply, then either returns a 2xx
 * answer or throws one that carries the answer. The manager owns its replies, so the client must
 * live until its requests have ended.
 */
#include "app/api/doubt_client.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <nlohmann/json.hpp>

#include "app/api/http_client_error.h"
#include "app/api/http_reply_reader.h"

namespace app {

DoubtClient::DoubtClient(std::shared_ptr<const ApiEnvironment> environment)
    : m_env(std::move(environment)), m_manager(std::make_unique<QNetworkAccessManager>()) {}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the full type to delete it.
DoubtClient::~DoubtClient() = default;

TextMap DoubtClient::getHeaders() const {
    return {{u"x-auth-token"_qs, m_env->doubtServiceToken()},
            {u"package_name"_qs, m_env->doubtServicePackageId()}};
}

QCoro::Task<HttpAnswer> DoubtClient::request(QString path, TextMap fields) {
    // Joined without a separator: paths such as "post/doubtnut_view_answer" have no leading slash,
    // so the base must end in one.
    QNetworkRequest req(QUrl(m_env->baseUrl() + path));
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirects are followed only to the same scheme, host and port, so the service token in the
    // headers does not travel to another host.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    req.setTransferTimeout(m_env->transferTimeoutMs());
    for (const auto& [n, v] : getHeaders().entries) req.setRawHeader(n.toUtf8(), headerValue(v));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The form is built from an object, so if a name occurs twice, the later value replaces the
    // earlier one.
    for (const auto& [n, v] : fields.entries) body[n.toStdString()] = v.toStdString();
    auto* form = HttpReplyReader::form(body);
    QNetworkReply* reply = m_manager->post(req, form);
    // The form must exist until the upload is over; as the reply's child it is deleted together
    // with it.
    form->setParent(reply);
    HttpAnswer answer = co_await HttpReplyReader::finish(reply, m_env->maxAnswerBytes());
    if (answer.statusCode < 200 || answer.statusCode > 299) {
        HttpClientError error;
        error.errorText = u"HTTP status "_qs + QString::number(answer.statusCode);
        error.answer = std::move(answer);
        throw error;
    }
    co_return answer;
}

}  // namespace app
