/*
 * Turns database operations into HTTP requests and each listener into a RestEventStream. Reads and
 * writes go through send(), which decides on retries and errors, and sendOnce(), which gets its
 * address and token from url() and waits for one reply. Listeners skip that path: listen() gives
 * the stream a way to call url() and a manager from streamNetwork(), and the returned Subscription
 * ends the stream and frees its place. Requests and subscriptions can outlast the client, so they
 * hold a weak pointer to m_lifetime and test it before they touch members again.
 */
#include "platform/cloud/rest_database.h"

#include "platform/cloud/json_tree.h"
#include "platform/cloud/reply_end.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

namespace platform {
namespace {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// Takes the text of an {"error": "..."} body, or else the first 200 bytes as they came. Parsing
// with exceptions off lets bad JSON fall through to that second case.
QString errorText(const QByteArray& body) {
    nlohmann::json parsed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return QString::fromStdString(parsed["error"].get<std::string>());
    return QString::fromUtf8(body.left(200));
}

nlohmann::json parseBody(const QByteArray& body) {
    // An empty body counts as null; only non-empty text that fails to parse throws.
    if (body.trimmed().isEmpty()) return nullptr;
    nlohmann::json parsed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        throw DatabaseError(QStringLiteral("invalid-answer"),
                            QStringLiteral("The database answered no JSON"));
    return JsonTree::normalize(std::move(parsed));
}

QByteArray bodyOf(const nlohmann::json& value) { return QByteArray::fromStdString(value.dump()); }

DatabaseError clientClosed() {
    return DatabaseError(QStringLiteral("network-error"),
                         QStringLiteral("The database could not be reached: its client was closed"));
}

}  // namespace

RestDatabase::RestDatabase(QUrl root, QNetworkAccessManager* network, AuthTokenProvider tokens,
                           RestStreamOptions streamOptions)
    : m_root(std::move(root)),
      m_network(network),
      m_tokens(std::move(tokens)),
      m_streamOptions(streamOptions) {
    QString path = m_root.path();
    // url() appends the key segments straight to this path, so it must end in a slash.
    if (!path.endsWith('/')) m_root.setPath(path + '/');
}

RestDatabase::~RestDatabase() = default;

int RestDatabase::streamConnections() const {
    int count = 0;
    for (const auto& [id, stream] : m_streams) count += stream->connectionCount();
    return count;
}

QCoro::Task<QUrl> RestDatabase::url(DatabasePath::Keys path, QuerySpec spec, bool forceRefresh, bool silent) {
    QUrl url = m_root;
    QString segments;
    // Each key is encoded on its own, so a space or reserved character stays inside its segment.
    // With a root path of /, the keys "rooms" and "a b" give /rooms/a%20b.json, and an empty path
    // gives /.json.
    for (const auto& key : path)
        segments += QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(key))) + '/';
    if (segments.endsWith('/')) segments.chop(1);
    url.setPath(m_root.path(QUrl::FullyEncoded) + segments + QStringLiteral(".json"), QUrl::TolerantMode);
    QUrlQuery query;
    for (const auto& [name, value] : spec.restParameters())
        query.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    if (silent) query.addQueryItem(QStringLiteral("print"), QStringLiteral("silent"));
    if (m_tokens) {
        // Only locals are used after this wait, since the client may be destroyed during it;
        // sendOnce() makes that check once url() returns.
        QString token = co_await m_tokens(forceRefresh);
        if (!token.isEmpty())
            query.addQueryItem(QStringLiteral("auth"), QString::fromUtf8(QUrl::toPercentEncoding(token)));
    }
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    co_return url;
}

QCoro::Task<RestDatabase::Answer> RestDatabase::sendOnce(QByteArray verb, DatabasePath::Keys path,
                                                         QuerySpec spec, QByteArray body,
                                                         QList<std::pair<QByteArray, QByteArray>> headers,
                                                         bool freshToken, bool silent) {
    // The client may be gone by the time a wait ends: then nothing of it is touched again.
    const std::weak_ptr<int> open = m_lifetime;
    QUrl target = co_await url(path, spec, freshToken, silent);
    if (open.expired()) throw clientClosed();
    QNetworkRequest request(target);
    request.setTransferTimeout(kRequestTimeoutMs);
    if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    const QPointer<QNetworkReply> reply = m_network->sendCustomRequest(request, verb, body);
    // The wait allows one second more than the transfer timeout (31000 ms against 30000), so a
    // stalled transfer normally ends with Qt's own error, which the answer then carries.
    ReplyEnd end(reply, std::chrono::milliseconds(kRequestTimeoutMs + 1000));
    co_await end.wait();
    // The client can close in two ways: the manager deleted the reply, or the RestDatabase went
    // away while the manager, which it does not own, still holds the reply. In the second case the
    // reply has to be released here.
    if (!reply) throw clientClosed();
    if (open.expired()) {
        reply->deleteLater();
        throw clientClosed();
    }
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.etag = reply->rawHeader("ETag");
    answer.networkError = reply->errorString();
    reply->deleteLater();
    co_return answer;
}

QCoro::Task<RestDatabase::Answer> RestDatabase::send(QByteArray verb, DatabasePath::Keys path, QuerySpec spec,
                                                     QByteArray body,
                                                     QList<std::pair<QByteArray, QByteArray>> headers,
                                                     QList<int> accepted) {
    // Asks for no answer body when nobody will read it. A conditional write accepts 412 and so is
    // not silent: the body of a conflict answer is the current value.
    bool silent = verb != "GET" && accepted.isEmpty();
    Answer answer = co_await sendOnce(verb, path, spec, body, headers, false, silent);
    if (answer.status == 401 && m_tokens) {
        // An expired token: once more with a fresh one.
        answer = co_await sendOnce(verb, path, spec, body, headers, true, silent);
    }
    // Without an HTTP answer the reply has no status attribute, which toInt() turns into 0.
    if (answer.status == 0) {
        throw DatabaseError(QStringLiteral("network-error"),
                            QStringLiteral("The database could not be reached: %1").arg(answer.networkError));
    }
    if ((answer.status >= 200 && answer.status < 300) || accepted.contains(answer.status)) co_return answer;
    QString code = answer.status == 401 || answer.status == 403 ? QStringLiteral("permission-denied")
                                                                : QStringLiteral("server-error");
    throw DatabaseError(
        code, QStringLiteral("The database answered %1: %2").arg(answer.status).arg(errorText(answer.body)));
}

QCoro::Task<DataSnapshot> RestDatabase::read(DatabasePath::Keys path, QuerySpec spec) {
    Answer answer = co_await send(QByteArray("GET"), path, spec, QByteArray(), Headers(), QList<int>());
    QString key = path.empty() ? QString() : QString::fromStdString(path.back());
    // The server filters but JSON objects carry no order: the query is applied again here.
    co_return QueryView::evaluate(key, spec, parseBody(answer.body));
}

QCoro::Task<> RestDatabase::write(DatabasePath::Keys path, nlohmann::json value) {
    nlohmann::json normal = JsonTree::normalize(std::move(value));
    if (normal.is_null()) {
        co_await send(QByteArray("DELETE"), path, QuerySpec(), QByteArray(), Headers(), QList<int>());
    } else {
        co_await send(QByteArray("PUT"), path, QuerySpec(), bodyOf(normal), Headers(), QList<int>());
    }
}

QCoro::Task<> RestDatabase::merge(DatabasePath::Keys path, nlohmann::json children) {
    nlohmann::json body = nlohmann::json::object();
    // A key such as a/b stays one member of the body. Nested as {"a": {"b": 1}}, the PATCH would
    // replace the whole of a instead of only b.
    for (const auto& [key, child] : children.items()) {
        DatabasePath::parse(key);
        body[key] = JsonTree::normalize(child);  // null members stay: they remove children
    }
    co_await send(QByteArray("PATCH"), path, QuerySpec(), bodyOf(body), Headers(), QList<int>());
}

QCoro::Task<RealtimeDatabase::Tagged> RestDatabase::readTagged(DatabasePath::Keys path) {
    Headers headers;
    // The server sends an ETag only when asked with this header, and writeIfTag() needs it as the
    // tag to match.
    headers.append({QByteArray("X-Firebase-ETag"), QByteArray("true")});
    Answer answer = co_await send(QByteArray("GET"), path, QuerySpec(), QByteArray(), headers, QList<int>());
    co_return Tagged{parseBody(answer.body), answer.etag.toStdString()};
}

QCoro::Task<std::optional<RealtimeDatabase::Tagged>> RestDatabase::writeIfTag(DatabasePath::Keys path,
                                                                              std::string tag,
                                                                              nlohmann::json value) {
    // Null goes out as a PUT of the text null, not as a DELETE like in write(), so a removal takes
    // the same if-match path as other values.
    QByteArray body = value.is_null() ? QByteArray("null") : bodyOf(value);
    Headers headers;
    headers.append({QByteArray("if-match"), QByteArray::fromStdString(tag)});
    QList<int> accepted{412};
    Answer answer = co_await send(QByteArray("PUT"), path, QuerySpec(), body, headers, accepted);
    // A 412 means the tag no longer matched; its answer carries the current value and ETag, which
    // transact() uses for its next round.
    if (answer.status != 412) co_return std::nullopt;
    co_return Tagged{parseBody(answer.body), answer.etag.toStdString()};
}

Subscription RestDatabase::listen(DatabasePath::Keys path, QuerySpec spec, int eventMask,
                                  DatabaseEventHandler onEvent, DatabaseErrorHandler onError) {
    QString key = path.empty() ? QString() : QString::fromStdString(path.back());
    // Value is one bit of the mask; any other bit means the listener wants child events, and a
    // mask with both kinds sets both flags.
    QueryView view(key, spec, eventMask & static_cast<int>(DatabaseEventType::Value),
                   eventMask & ~static_cast<int>(DatabaseEventType::Value));
    auto source = [this, path, spec](bool forceRefresh) { return url(path, spec, forceRefresh, false); };
    QNetworkAccessManager* network = streamNetwork();
    auto stream = std::make_unique<RestEventStream>(network, source, std::move(view), eventMask,
                                                    std::move(onEvent), std::move(onError), m_streamOptions);
    stream->start();
    int id = m_nextStream++;
    m_streams.emplace(id, std::move(stream));
    std::weak_ptr<int> database = m_lifetime;
    // Cancelling takes effect once: a second run finds no entry for the id and returns before the
    // manager's stream count could drop twice. After the database is destroyed the weak pointer
    // has expired and nothing is touched.
    return Subscription([this, id, database, network] {
        if (database.expired()) return;
        auto it = m_streams.find(id);
        if (it == m_streams.end()) return;
        it->second->stop();
        it->second.release()->deleteLater();  // it may be inside one of its own handlers
        m_streams.erase(it);
        releaseStreamNetwork(network);
    });
}

QNetworkAccessManager* RestDatabase::streamNetwork() {
    // Takes the first manager with a free place and counts the stream in at once. With six to a
    // manager, the seventh open listener brings a second manager; if one of the first six then
    // ends, the next listener takes its place.
    for (StreamNetwork& entry : m_streamNetworks) {
        if (entry.streams < kStreamsPerNetwork) {
            ++entry.streams;
            return entry.network.get();
        }
    }
    auto network = std::make_unique<QNetworkAccessManager>();
    network->setProxy(m_network->proxy());
    network->setRedirectPolicy(m_network->redirectPolicy());
    network->setStrictTransportSecurityEnabled(m_network->isStrictTransportSecurityEnabled());
    m_streamNetworks.push_back({std::move(network), 1});
    // The pointer stays valid when the vector grows: the entries move, but the managers they own
    // do not.
    return m_streamNetworks.back().network.get();
}

void RestDatabase::releaseStreamNetwork(QNetworkAccessManager* network) {
    for (StreamNetwork& entry : m_streamNetworks)
        if (entry.network.get() == network) --entry.streams;
    // An idle manager is kept: the next listener reuses it and its connections.
}

QCoro::Task<> RestDatabase::goOffline() {
    for (auto& [id, stream] : m_streams) stream->stop();
    // Taking the list empties it, so a second goOffline() repeats no write. The writes go out one
    // after another in the order they were added, so for the same path the later one wins.
    for (auto& pending : takeOnDisconnectWrites()) {
        if (pending.merge) {
            co_await merge(pending.path, pending.value);
        } else {
            co_await write(pending.path, pending.value);
        }
    }
}

}  // namespace platform
