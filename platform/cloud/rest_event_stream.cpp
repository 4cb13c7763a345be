/*
 * Keeps one listener's server-sent event stream open and turns its put and patch events into
 * database events. open() gets the address and starts a request, onReadyRead() feeds the bytes to
 * the parser, and handle() applies each event to m_view and passes on what results. A connection
 * that ends or falls silent goes through reconnectLater(), while a refused one is first tried
 * again with a fresh token. stop() ends all of this for good, and fail() calls it before reporting
 * an error.
 */
#include "platform/cloud/rest_event_stream.h"

#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/json_tree.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

RestEventStream::RestEventStream(QNetworkAccessManager* network, UrlSource url, QueryView view, int eventMask,
                                 DatabaseEventHandler onEvent, DatabaseErrorHandler onError,
                                 RestStreamOptions options)
    : m_network(network),
      m_url(std::move(url)),
      m_view(std::move(view)),
      m_eventMask(eventMask),
      m_onEvent(std::move(onEvent)),
      m_onError(std::move(onError)),
      m_options(options),
      m_backoff(options.initialBackoff) {
    m_reconnectTimer.setSingleShot(true);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_options.idleTimeout);
    connect(&m_reconnectTimer, &QTimer::timeout, this,
            [this] { fireAndForget(open(false), "database stream"); });
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        closeReply();
        reconnectLater();
    });
}

RestEventStream::~RestEventStream() { stop(); }

void RestEventStream::start() { fireAndForget(open(false), "database stream"); }

void RestEventStream::stop() {
    m_stopped = true;
    m_reconnectTimer.stop();
    m_idleTimer.stop();
    closeReply();
}

void RestEventStream::closeReply() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // abort() emits finished(), so m_reply is cleared and the signals are cut first: onFinished()
    // must not take a deliberate close for a lost connection and reconnect.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

QCoro::Task<> RestEventStream::open(bool forceRefresh) {
    QPointer<RestEventStream> self = this;
    QUrl url;
    try {
        url = co_await m_url(forceRefresh);
    } catch (const DatabaseError& error) {
        if (self && !self->m_stopped) self->fail(error);
        co_return;
    }
    // The stream may have been stopped or deleted while the address was awaited; self is tested
    // first because m_stopped is a member.
    if (!self || m_stopped) co_return;
    closeReply();
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Bytes of a line cut off on the last connection must not join the first line of this one, and
    // the new reply's status has yet to be checked.
    m_parser.reset();
    m_statusChecked = false;
    ++m_connections;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &RestEventStream::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &RestEventStream::onFinished);
    m_idleTimer.start();
}

void RestEventStream::onReadyRead() {
    if (!m_reply) return;
    if (!m_statusChecked) {
        int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) return;  // the body is an error; onFinished handles it
        m_statusChecked = true;
    }
    // Any bytes count as a sign of life, keep-alive events included, so only a silent connection
    // reaches the idle timeout.
    m_idleTimer.start();
    QByteArray chunk = m_reply->readAll();
    for (const auto& event : m_parser.feed(chunk)) {
        handle(event);
        if (m_stopped || !m_reply) return;
    }
    if (m_parser.overflowed())
        fail(DatabaseError(QStringLiteral("invalid-answer"),
                           QStringLiteral("The database sent a line longer than %1 bytes")
                               .arg(EventStreamParser::kMaxSize)));
}

void RestEventStream::handle(const EventStreamParser::Event& event) {
    if (event.name == "keep-alive") return;
    if (event.name == "cancel") {
        fail(DatabaseError(
            QStringLiteral("permission-denied"),
            QStringLiteral("The server cancelled the listener: %1").arg(QString::fromUtf8(event.data))));
        return;
    }
    if (event.name == "auth_revoked") {
        closeReply();
        fireAndForget(open(true), "database stream");
        return;
    }
    if (event.name != "put" && event.name != "patch") return;
    nlohmann::json body = nlohmann::json::parse(event.data.cbegin(), event.data.cend(), nullptr, false);
    if (!body.is_object() || !body.contains("path") || !body["path"].is_string()) return;
    DatabasePath::Keys base = DatabasePath::parse(body["path"].get<std::string>());
    std::vector<QueryView::Put> puts;
    const nlohmann::json& data = body["data"];
    if (event.name == "put") {
        puts.push_back({base, JsonTree::normalize(data)});
    } else if (data.is_object()) {
        // One patch becomes one batch: path /a with data {"b/c": 1, "d": null} gives the puts
        // a/b/c = 1 and a/d = null, applied together.
        for (const auto& [key, value] : data.items())
            puts.push_back(
                {DatabasePath::concat(base, DatabasePath::parse(key)), JsonTree::normalize(value)});
    }
    // A put or patch resets these, a mere connection does not: a server that accepts connections
    // and drops them at once still meets growing waits.
    m_backoff = m_options.initialBackoff;
    m_refused = false;
    QPointer<RestEventStream> self = this;
    for (const auto& out : m_view.apply(puts)) {
        if (m_eventMask & static_cast<int>(out.type)) m_onEvent(out);
        if (!self || m_stopped) return;
    }
}

void RestEventStream::onFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply) return;
    m_reply = nullptr;
    reply->deleteLater();
    m_idleTimer.stop();
    if (m_stopped) return;
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The first refusal may only mean an expired token, so open(true) asks for a fresh one; a
    // second refusal with no put or patch in between ends the listener.
    if (status == 401 || status == 403) {
        if (m_refused) {
            fail(DatabaseError(QStringLiteral("permission-denied"),
                               QStringLiteral("The database refused the listener: %1")
                                   .arg(QString::fromUtf8(reply->readAll()))));
            return;
        }
        m_refused = true;
        fireAndForget(open(true), "database stream");
        return;
    }
    reconnectLater();
}

void RestEventStream::reconnectLater() {
    if (m_stopped) return;
    // The wait is used first and doubled afterwards: starting at 1 s with a maximum of 5 s, the
    // waits are 1, 2, 4, 5 and 5 s.
    m_reconnectTimer.start(m_backoff);
    m_backoff = std::min(m_backoff * 2, m_options.maxBackoff);
}

void RestEventStream::fail(const DatabaseError& error) {
    stop();
    if (m_onError) m_onError(error);
}

}  // namespace platform
