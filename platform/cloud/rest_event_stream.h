#pragma once

#include "platform/cloud/event_stream_parser.h"
#include "platform/cloud/query_view.h"
#include "platform/cloud/realtime_database.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

class QNetworkReply;

namespace platform {

struct RestStreamOptions {
    std::chrono::milliseconds initialBackoff{250};
    std::chrono::milliseconds maxBackoff{30000};
    // The server sends "keep-alive" every 30 s; a stream silent for longer is taken as dead.
    std::chrono::milliseconds idleTimeout{75000};
};

// One listener over the REST protocol: a GET of the location's event stream, whose "put" and
// "patch" events feed the listener's QueryView. A dropped or silent connection is opened again
// with growing back-off; the server then sends the whole data again and the view passes on only
// what changed meanwhile. "auth_revoked" reconnects at once with a fresh token; "cancel" (and a
// refusal that a fresh token does not cure) ends the stream with an error.
class RestEventStream : public QObject {
public:
    // Gives the stream's address with a current token (a fresh one when `forceRefresh`).
    using UrlSource = std::function<QCoro::Task<QUrl>(bool forceRefresh)>;

    RestEventStream(QNetworkAccessManager* network, UrlSource url, QueryView view, int eventMask,
                    DatabaseEventHandler onEvent, DatabaseErrorHandler onError, RestStreamOptions options);
    ~RestEventStream() override;

    void start();
    void stop();
    int connectionCount() const { return m_connections; }

private:
    QCoro::Task<> open(bool forceRefresh);
    void onReadyRead();
    void onFinished();
    void handle(const EventStreamParser::Event& event);
    void reconnectLater();
    void fail(const DatabaseError& error);
    void closeReply();

    QNetworkAccessManager* m_network;
    UrlSource m_url;
    QueryView m_view;
    int m_eventMask;
    DatabaseEventHandler m_onEvent;
    DatabaseErrorHandler m_onError;
    RestStreamOptions m_options;

    QPointer<QNetworkReply> m_reply;
    EventStreamParser m_parser;
    QTimer m_reconnectTimer;
    QTimer m_idleTimer;
    std::chrono::milliseconds m_backoff;
    bool m_stopped = false;
    bool m_refused = false;  // the last attempt was refused (401/403)
    bool m_statusChecked = false;
    int m_connections = 0;
};

}  // namespace platform
