#include "app/api/main_network_client.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>

#include "app/api/bad_request_exception.h"
#include "app/helpers/security.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"

namespace app {

using Json = nlohmann::ordered_json;

std::function<void()> MainNetworkClient::onSessionExpired;

void TextMap::set(const QString& name, const QString& value) {
    for (auto& [n, v] : entries)
        if (n == name) {
            v = value;
            return;
        }
    entries.emplace_back(name, value);
}

void TextMap::remove(const QString& name) {
    std::erase_if(entries, [&](const auto& e) { return e.first == name; });
}

bool TextMap::contains(const QString& name) const { return value(name).has_value(); }

std::optional<QString> TextMap::value(const QString& name) const {
    for (const auto& [n, v] : entries)
        if (n == name)
            return v;
    return std::nullopt;
}

namespace {

QUrl withQuery(const QString& address, const TextMap& query) {
    QUrl url(address);
    if (!query.entries.empty()) {
        QUrlQuery q(url);
        for (const auto& [n, v] : query.entries)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(n)),
                           QString::fromLatin1(QUrl::toPercentEncoding(v)));
        url.setQuery(q);
    }
    return url;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && !a.host().isEmpty() &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

HttpAnswer readAnswer(QNetworkReply* reply) {
    HttpAnswer answer;
    answer.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    if (reason.isValid())
        answer.statusText = reason.toString();
    answer.url = reply->url();
    const QByteArray bytes = reply->readAll();
    if (!bytes.isEmpty()) {
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        Json decoded = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (type.contains(u"json", Qt::CaseInsensitive) && !decoded.is_discarded())
            answer.body = std::move(decoded);
        else
            answer.body = Json(bytes.toStdString());
    }
    return answer;
}

QByteArray fieldText(const Json& value) { return QByteArray::fromStdString(json::textForm(value)); }

}  // namespace

MainNetworkClient::MainNetworkClient(std::shared_ptr<const ApiEnvironment> environment)
    : env_(std::move(environment)), manager_(new QNetworkAccessManager()) {}

MainNetworkClient::~MainNetworkClient() { delete manager_; }

MainNetworkClient& MainNetworkClient::shared() {
    // Lives for the process: requests may still be in flight at exit.
    static auto* client = new MainNetworkClient(std::make_shared<AppApiEnvironment>());
    return *client;
}

bool MainNetworkClient::isApiHost(const QUrl& url) const {
    for (const QString& base : {env_->baseUrl(), env_->baseUrlAlias(), env_->testPassApiBase()})
        if (!base.isEmpty() && sameOrigin(url, QUrl(base)))
            return true;
    return false;
}

TextMap MainNetworkClient::getHeaders(bool skipHeaders) const {
    const QString auth = env_->storedAuth();
    const Json stamp = {{"timestamp", std::to_string(env_->nowMs())}, {"is_ios", "1"}};
    TextMap headers{
        {u"Auth-Key"_qs, env_->authKey()},
        {u"Client-Service"_qs, u"Quilo"_qs},
        {u"Authorization"_qs, auth},
        {u"User-ID"_qs, env_->storedUserId()},
        {u"ios_token"_qs, Security::encrypt(QString::fromStdString(stamp.dump()), env_->signingKeys())},
        {u"x-tenant-app-version"_qs, QString::number(env_->appVersionCode())},
        {u"Device-Type"_qs, u"ios"_qs},
    };
    if (!skipHeaders && env_->inReviewMode() && !UIHelper::isStringNOE(auth)) {
        if (const auto creds = env_->reviewCreds()) {
            headers.set(u"Authorization"_qs, creds->authorization);
            headers.set(u"User-ID"_qs, creds->userId);
        }
    }
    return headers;
}

QCoro::Task<HttpAnswer> MainNetworkClient::request(RequestType mode, QString path, RequestOptions options) {
    const QString base = options.newBaseUrl.value_or(env_->baseUrl());
    TextMap query = options.queries;
    const QString linked = env_->currentLinkedCourseId();
    if (!UIHelper::isStringNOE(linked)) {
        query.set(u"lc_app_api_url"_qs, env_->baseUrlAlias());
        query.set(u"linked_course_id"_qs, linked);
    }
    if (!env_->testPassApiBase().isEmpty() && base == env_->testPassApiBase() &&
        !query.contains(u"client_api_url"_qs))
        query.set(u"client_api_url"_qs, env_->baseUrlAlias());

    TextMap headers = getHeaders(options.skipHeaders);
    for (const auto& [n, v] : options.extraHeaders.entries)
        headers.set(n, v);
    if (options.disableAuthorization)
        headers.remove(u"Authorization"_qs);

    Composed c{mode, {}, std::move(headers), std::move(options.body)};
    const QString address = mode == RequestType::GET_RAW ? path : base + path;
    switch (mode) {
    case RequestType::GET:
    case RequestType::GET_RAW:
    case RequestType::PUT: c.url = withQuery(address, query); break;
    case RequestType::POST:
        c.url = withQuery(address, query);
        c.multipartBody = true;
        break;
    case RequestType::POST_RAW:
        c.url = QUrl(address);
        c.jsonBody = true;
        break;
    }
    co_return co_await send(std::move(c));
}

QCoro::Task<HttpAnswer> MainNetworkClient::requestWithResponse(RequestType mode, QString path,
                                                               RequestOptions options) {
    const QString base = options.newBaseUrl.value_or(env_->baseUrl());
    Composed c{mode, {}, getHeaders(options.skipHeaders), std::move(options.body)};
    switch (mode) {
    case RequestType::GET: c.url = withQuery(base + path, options.queries); break;
    case RequestType::GET_RAW: c.url = withQuery(path, options.queries); break;
    case RequestType::POST:
        c.url = QUrl(base + path);
        c.multipartBody = true;
        break;
    case RequestType::POST_RAW:
    case RequestType::PUT:
        c.url = QUrl(base + path);
        c.jsonBody = true;
        break;
    }
    HttpAnswer answer = co_await send(std::move(c));
    if (mode == RequestType::GET && answer.statusCode != 200)
        throw BadRequestException(Json(answer.statusText.value_or(QString()).toStdString()), QString(u""_qs));
    co_return answer;
}

void MainNetworkClient::_handleUnauthorized() const {
    if (onSessionExpired)
        onSessionExpired();
}

QCoro::Task<HttpAnswer> MainNetworkClient::send(Composed c) {
    QNetworkRequest req(c.url);
    // Error texts are often the status text, which HTTP/2 does not carry.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setTransferTimeout(env_->transferTimeoutMs());
    const bool apiHost = isApiHost(c.url);
    // The session and the shared key go to our own API only, never to a document's host.
    if (apiHost)
        for (const auto& [n, v] : c.headers.entries)
            req.setRawHeader(n.toUtf8(), v.toUtf8());

    QNetworkReply* reply = nullptr;
    switch (c.mode) {
    case RequestType::GET:
    case RequestType::GET_RAW: reply = manager_->get(req); break;
    case RequestType::PUT:
        if (c.jsonBody) {
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            reply = manager_->put(req, QByteArray::fromStdString(c.body.is_null() ? "{}" : c.body.dump()));
        } else {
            reply = manager_->put(req, QByteArray());
        }
        break;
    case RequestType::POST_RAW:
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        reply = manager_->post(req, QByteArray::fromStdString(c.body.is_null() ? "{}" : c.body.dump()));
        break;
    case RequestType::POST: {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        if (c.body.is_object())
            for (const auto& [name, value] : c.body.items()) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(name)));
                part.setBody(fieldText(value));
                form->append(part);
            }
        reply = manager_->post(req, form);
        form->setParent(reply);
        break;
    }
    }
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
    co_await qCoro(reply).waitForFinished();

    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          reply->error() != QNetworkReply::OperationCanceledError &&
                          reply->error() != QNetworkReply::TimeoutError;
    if (!answered) {
        HttpClientError error;
        error.errorText = reply->errorString();
        throw error;
    }
    HttpAnswer answer = readAnswer(reply);
    if (answer.statusCode >= 200 && answer.statusCode <= 299)
        co_return answer;
    if (answer.statusCode == 401 && apiHost) {
        _handleUnauthorized();
        HttpAnswer expired;
        expired.statusCode = 401;
        expired.statusText = u"Unauthorized - Session expired"_qs;
        expired.url = answer.url;
        co_return expired;
    }
    HttpClientError error;
    error.errorText = reply->errorString();
    error.answer = std::move(answer);
    throw error;
}

}  // namespace app
