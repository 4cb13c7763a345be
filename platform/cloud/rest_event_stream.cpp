#include "platform/cloud/rest_event_stream.h"

#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/json_tree.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

RestEventStream::RestEventStream(QNetworkAccessManager* network, UrlSource url, QueryView view, int eventMask,
                                 DatabaseEventHandler onEvent, DatabaseErrorHandler onError,
                                 RestStreamOptions options)
    : network_(network),
      url_(std::move(url)),
      view_(std::move(view)),
      eventMask_(eventMask),
      onEvent_(std::move(onEvent)),
      onError_(std::move(onError)),
      options_(options),
      backoff_(options.initialBackoff) {
    reconnectTimer_.setSingleShot(true);
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(options_.idleTimeout);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] { fireAndForget(open(false), "database stream"); });
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        closeReply();
        reconnectLater();
    });
}

RestEventStream::~RestEventStream() { stop(); }

void RestEventStream::start() { fireAndForget(open(false), "database stream"); }

void RestEventStream::stop() {
    stopped_ = true;
    reconnectTimer_.stop();
    idleTimer_.stop();
    closeReply();
}

void RestEventStream::closeReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

QCoro::Task<> RestEventStream::open(bool forceRefresh) {
    QPointer<RestEventStream> self = this;
    QUrl url;
    try {
        url = co_await url_(forceRefresh);
    } catch (const DatabaseError& error) {
        if (self && !self->stopped_) self->fail(error);
        co_return;
    }
    if (!self || stopped_) co_return;
    closeReply();
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    parser_.reset();
    statusChecked_ = false;
    ++connections_;
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &RestEventStream::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &RestEventStream::onFinished);
    idleTimer_.start();
}

void RestEventStream::onReadyRead() {
    if (!reply_) return;
    if (!statusChecked_) {
        int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) return;  // the body is an error; onFinished handles it
        statusChecked_ = true;
    }
    idleTimer_.start();
    QByteArray chunk = reply_->readAll();
    for (const auto& event : parser_.feed(chunk)) {
        handle(event);
        if (stopped_ || !reply_) return;
    }
}

void RestEventStream::handle(const EventStreamParser::Event& event) {
    if (event.name == "keep-alive") return;
    if (event.name == "cancel") {
        fail(DatabaseError(QStringLiteral("permission-denied"),
                           QStringLiteral("The server cancelled the listener: %1").arg(QString::fromUtf8(event.data))));
        return;
    }
    if (event.name == "auth_revoked") {
        closeReply();
        fireAndForget(open(true), "database stream");
        return;
    }
    if (event.name != "put" && event.name != "patch") return;
    nlohmann::json body = nlohmann::json::parse(event.data.toStdString(), nullptr, false);
    if (!body.is_object() || !body.contains("path") || !body["path"].is_string()) return;
    DatabasePath::Keys base = DatabasePath::parse(body["path"].get<std::string>());
    std::vector<QueryView::Put> puts;
    const nlohmann::json& data = body["data"];
    if (event.name == "put") {
        puts.push_back({base, JsonTree::normalize(data)});
    } else if (data.is_object()) {
        for (const auto& [key, value] : data.items())
            puts.push_back({DatabasePath::concat(base, DatabasePath::parse(key)), JsonTree::normalize(value)});
    }
    backoff_ = options_.initialBackoff;
    refused_ = false;
    QPointer<RestEventStream> self = this;
    for (const auto& out : view_.apply(puts)) {
        if (eventMask_ & static_cast<int>(out.type)) onEvent_(out);
        if (!self || stopped_) return;
    }
}

void RestEventStream::onFinished() {
    QNetworkReply* reply = reply_;
    if (!reply) return;
    reply_ = nullptr;
    reply->deleteLater();
    idleTimer_.stop();
    if (stopped_) return;
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 401 || status == 403) {
        if (refused_) {
            fail(DatabaseError(QStringLiteral("permission-denied"),
                               QStringLiteral("The database refused the listener: %1")
                                   .arg(QString::fromUtf8(reply->readAll()))));
            return;
        }
        refused_ = true;
        fireAndForget(open(true), "database stream");
        return;
    }
    reconnectLater();
}

void RestEventStream::reconnectLater() {
    if (stopped_) return;
    reconnectTimer_.start(backoff_);
    backoff_ = std::min(backoff_ * 2, options_.maxBackoff);
}

void RestEventStream::fail(const DatabaseError& error) {
    stop();
    if (onError_) onError_(error);
}

}  // namespace platform
