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
    int connectionCount() const { return connections_; }

private:
    QCoro::Task<> open(bool forceRefresh);
    void onReadyRead();
    void onFinished();
    void handle(const EventStreamParser::Event& event);
    void reconnectLater();
    void fail(const DatabaseError& error);
    void closeReply();

    QNetworkAccessManager* network_;
    UrlSource url_;
    QueryView view_;
    int eventMask_;
    DatabaseEventHandler onEvent_;
    DatabaseErrorHandler onError_;
    RestStreamOptions options_;

    QPointer<QNetworkReply> reply_;
    EventStreamParser parser_;
    QTimer reconnectTimer_;
    QTimer idleTimer_;
    std::chrono::milliseconds backoff_;
    bool stopped_ = false;
    bool refused_ = false;  // the last attempt was refused (401/403)
    bool statusChecked_ = false;
    int connections_ = 0;
};

}  // namespace platform
