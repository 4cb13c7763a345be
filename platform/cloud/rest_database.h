#pragma once

#include "platform/cloud/realtime_database.h"
#include "platform/cloud/rest_event_stream.h"

#include <QNetworkAccessManager>
#include <QUrl>
#include <map>
#include <memory>
#include <vector>

class QNetworkReply;

namespace platform {

// Gives the ID token the database accepts ("" to send none); a fresh one when `forceRefresh`.
using AuthTokenProvider = std::function<QCoro::Task<QString>(bool forceRefresh)>;

// The realtime database over its public REST protocol: JSON over HTTPS at "<root>/<path>.json",
// the ID token as "auth", queries as query parameters, listeners as server-sent event streams,
// transactions as writes conditional on the node's ETag. The protocol has no on-disconnect
// writes: goOffline(), at clean shutdown, makes them itself.
class RestDatabase : public RealtimeDatabase {
public:
    RestDatabase(QUrl root, QNetworkAccessManager* network, AuthTokenProvider tokens = {},
                 RestStreamOptions streamOptions = {});
    ~RestDatabase() override;

    const QUrl& rootUrl() const { return m_root; }
    // Connections the open listeners made so far, reconnections included.
    int streamConnections() const;

    QCoro::Task<DataSnapshot> read(DatabasePath::Keys path, QuerySpec spec) override;
    QCoro::Task<> write(DatabasePath::Keys path, nlohmann::json value) override;
    QCoro::Task<> merge(DatabasePath::Keys path, nlohmann::json children) override;
    Subscription listen(DatabasePath::Keys path, QuerySpec spec, int eventMask, DatabaseEventHandler onEvent,
                        DatabaseErrorHandler onError) override;
    QCoro::Task<> goOffline() override;

    static constexpr int kRequestTimeoutMs = 30000;
    // An event stream keeps its connection for as long as it listens, and a network manager opens
    // at most six connections to one host over HTTP/1.1: the streams go to managers of their own,
    // this many to a manager, so that none waits behind the others and no read or write waits
    // behind them.
    static constexpr int kStreamsPerNetwork = 6;
    // The managers the streams use now.
    int streamNetworkCount() const { return static_cast<int>(m_streamNetworks.size()); }

protected:
    QCoro::Task<Tagged> readTagged(DatabasePath::Keys path) override;
    QCoro::Task<std::optional<Tagged>> writeIfTag(DatabasePath::Keys path, std::string tag,
                                                  nlohmann::json value) override;

private:
    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray etag;
        QString networkError;
    };
    QCoro::Task<QUrl> url(DatabasePath::Keys path, QuerySpec spec, bool forceRefresh, bool silent);
    // Sends one request; a refused token is refreshed and the request sent once more. Answers
    // 2xx and the statuses in `accepted`; throws DatabaseError for the rest.
    QCoro::Task<Answer> sendOnce(QByteArray verb, DatabasePath::Keys path, QuerySpec spec, QByteArray body,
                                 QList<std::pair<QByteArray, QByteArray>> headers, bool freshToken,
                                 bool silent);
    QCoro::Task<Answer> send(QByteArray verb, DatabasePath::Keys path, QuerySpec spec, QByteArray body,
                             QList<std::pair<QByteArray, QByteArray>> headers, QList<int> accepted);
    // A manager with room for one more stream (made when every one is full).
    QNetworkAccessManager* streamNetwork();
    void releaseStreamNetwork(QNetworkAccessManager* network);

    struct StreamNetwork {
        std::unique_ptr<QNetworkAccessManager> network;
        int streams = 0;
    };

    QUrl m_root;
    QNetworkAccessManager* m_network;
    AuthTokenProvider m_tokens;
    RestStreamOptions m_streamOptions;
    // Before the streams: a stream uses its manager until it is gone.
    std::vector<StreamNetwork> m_streamNetworks;
    std::map<int, std::unique_ptr<RestEventStream>> m_streams;
    int m_nextStream = 1;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace platform
