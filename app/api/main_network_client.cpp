/*
 * Builds and sends the app's HTTP requests. request() and requestWithResponse() each work out an
 * address, decide whether it belongs to an API host, await the headers and pack a Composed, which
 * send() turns into a Qt request and an answer. The host decision is made once and travels in the
 * Composed, since it governs the headers, the redirect policy and the meaning of a 401. Answers
 * from 200 to 299 and an API host's 401 are returned; other statuses, and no answer at all, leave
 * send() as HttpClientError.
 */
#include "app/api/main_network_client.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "app/api/bad_request_exception.h"
#include "app/api/custom_exception.h"
#include "app/api/http_reply_reader.h"
#include "app/api/request_log.h"
#include "app/base/blank_text.h"
#include "app/base/logging_helper.h"
#include "app/api/security.h"
#include "app/models/json_read.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

// Items are added to the query the address already has: "?a=1" plus b = "x&y" gives
// "?a=1&b=x%26y". An empty map leaves the address as it was.
QUrl withQuery(const QString& address, const TextMap& query) {
    QUrl url(address);
    if (!query.empty()) {
        // Encoded here so that "&", "=", "+" and "#" in a value stay part of it.
        QUrlQuery q(url);
        for (const auto& [n, v] : query.entries)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(n)),
                           QString::fromLatin1(QUrl::toPercentEncoding(v)));
        url.setQuery(q);
    }
    return url;
}

// compare() yields 0 on a match, so https falls to 443 and other schemes to 80 when the URL names
// no port.
int effectivePort(const QUrl& url) {
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) ? 80 : 443);
}

// Paths do not matter. An https URL without a port matches the same host at port 443, but not at
// 8443 or over http. An empty host never matches, so a relative address is not taken for ours.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && !a.host().isEmpty() &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

}  // namespace

MainNetworkClient::MainNetworkClient(std::shared_ptr<const ApiEnvironment> environment)
    : m_env(std::move(environment)), m_manager(std::make_unique<QNetworkAccessManager>()) {}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the full type to delete it.
MainNetworkClient::~MainNetworkClient() = default;

MainNetworkClient& MainNetworkClient::shared() {
    // Lives for the process: requests may still be in flight at exit.
    static auto* client = new MainNetworkClient(std::make_shared<AppApiEnvironment>());
    return *client;
}

bool MainNetworkClient::isApiHost(const QUrl& url) const {
    for (const QString& base : {m_env->baseUrl(), m_env->baseUrlAlias(), m_env->testPassApiBase()})
        if (!base.isEmpty() && sameOrigin(url, QUrl(base))) return true;
    return false;
}

QCoro::Task<ApiEnvironment::ReviewCreds> MainNetworkClient::getReviewCreds() {
    if (auto kept = m_env->reviewCreds()) co_return *kept;
    std::optional<ApiEnvironment::ReviewCreds> creds;
    if (m_reviewSignIn) {
        try {
            creds = co_await m_reviewSignIn();
        } catch (const std::exception& e) {
            dLog(u"getReviewCreds - "_qs + QString::fromUtf8(e.what()));
        }
    }
    // Nothing is kept on failure, so the next request tries again.
    if (!creds) throw CustomException(Json("Some error occured"));
    m_env->storeReviewCreds(*creds);
    co_return *creds;
}

QCoro::Task<TextMap> MainNetworkClient::getHeaders(bool skipHeaders) {
    const QString auth = m_env->storedAuth();
    const Json stamp = {{"timestamp", std::to_string(m_env->nowMs())}, {"is_ios", "1"}};
    TextMap headers{
        {u"Auth-Key"_qs, m_env->authKey()},
        {u"Client-Service"_qs, u"Quilo"_qs},
        {u"Authorization"_qs, auth},
        {u"User-ID"_qs, m_env->storedUserId()},
        {u"ios_token"_qs, Security::encrypt(QString::fromStdString(stamp.dump()), m_env->signingKeys())},
        {u"x-tenant-app-version"_qs, QString::number(m_env->appVersionCode())},
        {u"Device-Type"_qs, u"ios"_qs},
    };
    // A request made by the review sign-in itself would enter that sign-in again here, before any
    // pair is kept, unless it sets skipHeaders or no authorization is stored yet.
    if (!skipHeaders && m_env->inReviewMode() && !isBlank(auth)) {
        const auto creds = co_await getReviewCreds();
        headers.set(u"Authorization"_qs, creds.authorization);
        headers.set(u"User-ID"_qs, creds.userId);
    }
    co_return headers;
}

QCoro::Task<HttpAnswer> MainNetworkClient::request(RequestType mode, QString path, RequestOptions options) {
    const QString base = options.newBaseUrl.value_or(m_env->baseUrl());
    TextMap query = options.queries;
    const QString linked = m_env->currentLinkedCourseId();
    if (!isBlank(linked)) {
        query.set(u"lc_app_api_url"_qs, m_env->baseUrlAlias());
        query.set(u"linked_course_id"_qs, linked);
    }
    // The match is on the exact base string, and a client_api_url given by the caller wins over
    // the home base.
    if (!m_env->testPassApiBase().isEmpty() && base == m_env->testPassApiBase() &&
        !query.contains(u"client_api_url"_qs))
        query.set(u"client_api_url"_qs, m_env->baseUrlAlias());

    // GET_RAW passes a whole address in path, which may be on any host, so the base plays no part
    // in it.
    const QString address = mode == RequestType::GET_RAW ? path : base + path;
    // Headers go to API hosts only (send() drops them elsewhere), so only those need the review
    // account's sign-in: a document fetch must not fail on it.
    const bool apiHost = isApiHost(QUrl(address));
    TextMap headers = co_await getHeaders(options.skipHeaders || !apiHost);
    // Extras are set after the fixed headers so that they can override them, and Authorization is
    // removed last so that it goes even when an extra brought it.
    for (const auto& [n, v] : options.extraHeaders.entries) headers.set(n, v);
    if (options.disableAuthorization) headers.remove(u"Authorization"_qs);

    if (dLogKept())
        dLog(RequestLog::line(address, options.body, query, options.extraHeaders,
                              options.disableAuthorization));

    Composed c{mode, {}, std::move(headers), std::move(options.body)};
    c.apiHost = apiHost;
    switch (mode) {
        case RequestType::GET:
        case RequestType::GET_RAW:
        // PUT travels by its query here: jsonBody stays false, so send() gives it an empty body.
        case RequestType::PUT:
            c.url = withQuery(address, query);
            break;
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

// Adds none of the linked-course or test-pass queries that request() does, and PUT differs too:
// here it carries options.body as JSON.
QCoro::Task<HttpAnswer> MainNetworkClient::requestWithResponse(RequestType mode, QString path,
                                                               RequestOptions options) {
    const QString base = options.newBaseUrl.value_or(m_env->baseUrl());
    const QString address = mode == RequestType::GET_RAW ? path : base + path;
    if (dLogKept()) dLog(RequestLog::line(address, options.body, options.queries, {}, false));
    const bool apiHost = isApiHost(QUrl(address));
    // Awaited on its own line: GCC 12 miscompiles a co_await inside an aggregate initializer.
    TextMap headers = co_await getHeaders(options.skipHeaders || !apiHost);
    Composed c{mode, {}, std::move(headers), std::move(options.body)};
    c.apiHost = apiHost;
    switch (mode) {
        case RequestType::GET:
        case RequestType::GET_RAW:
            c.url = withQuery(address, options.queries);
            break;
        case RequestType::POST:
            c.url = QUrl(address);
            c.multipartBody = true;
            break;
        case RequestType::POST_RAW:
        case RequestType::PUT:
            c.url = QUrl(address);
            c.jsonBody = true;
            break;
    }
    HttpAnswer answer = co_await send(std::move(c));
    // Stricter than send(): a GET answered 204 throws here, and so does an expired session, whose
    // 401 send() returns with its own status text. The other modes get such answers back.
    if (mode == RequestType::GET && answer.statusCode != 200)
        throw BadRequestException(Json(answer.statusText.value_or(QString()).toStdString()), QString(u""_qs));
    co_return answer;
}

void MainNetworkClient::_handleUnauthorized() const {
    if (m_sessionExpired) m_sessionExpired();
}

// Takes the Composed by value: the coroutine frame then owns it across the co_await, and jsonBytes
// can refer to it.
QCoro::Task<HttpAnswer> MainNetworkClient::send(Composed c) {
    QNetworkRequest req(c.url);
    // Error texts are often the status text, which HTTP/2 does not carry.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setTransferTimeout(m_env->transferTimeoutMs());
    const bool apiHost = c.apiHost;
    // The session and the shared key go to our own API only, never to a document's host, and a
    // redirect may not carry them to another one.
    if (apiHost) {
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        for (const auto& [n, v] : c.headers.entries) req.setRawHeader(n.toUtf8(), headerValue(v));
    }

    const auto jsonBytes = [&c] {
        return QByteArray::fromStdString(c.body.is_null() ? "{}" : c.body.dump());
    };
    QNetworkReply* reply = nullptr;
    switch (c.mode) {
        case RequestType::GET:
        case RequestType::GET_RAW:
            reply = m_manager->get(req);
            break;
        case RequestType::PUT:
            if (c.jsonBody) {
                req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
                reply = m_manager->put(req, jsonBytes());
            } else {
                reply = m_manager->put(req, QByteArray());
            }
            break;
        case RequestType::POST_RAW:
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            reply = m_manager->post(req, jsonBytes());
            break;
        case RequestType::POST: {
            if (!c.body.is_object() || c.body.empty()) {
                // A multipart body needs at least one part; an empty form goes as an empty
                // urlencoded one, which reads as no fields just the same.
                req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
                reply = m_manager->post(req, QByteArray());
                break;
            }
            auto* form = HttpReplyReader::form(c.body);
            reply = m_manager->post(req, form);
            // The form must outlive the upload, and post() does not take ownership of it. As the
            // reply's child it is deleted with the reply, which finish() disposes of.
            form->setParent(reply);
            break;
        }
    }
    // finish() owns the reply from here and throws when no answer came, so the code below deals
    // with real statuses only.
    HttpAnswer answer = co_await HttpReplyReader::finish(reply, m_env->maxAnswerBytes());
    if (answer.statusCode >= 200 && answer.statusCode <= 299) co_return answer;
    // Only our own API can end the session; a 401 from a document's host goes on to the error
    // below.
    if (answer.statusCode == 401 && apiHost) {
        dLog(u"Error details: "_qs + answer.statusText.value_or(QString()));
        _handleUnauthorized();
        // Returned, not thrown, with no body and a fixed status text, so callers of request() have
        // to look at statusCode before they use the answer.
        HttpAnswer expired;
        expired.statusCode = 401;
        expired.statusText = u"Unauthorized - Session expired"_qs;
        expired.url = answer.url;
        co_return expired;
    }
    HttpClientError error;
    error.errorText = u"HTTP status "_qs + QString::number(answer.statusCode);
    error.answer = std::move(answer);
    throw error;
}

}  // namespace app
