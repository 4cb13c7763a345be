#pragma once

#include "platform/embedder/browser_view.h"

#include <QObject>
#include <functional>

class QWebEngineView;

namespace platform {

// The page side of the room messages: the page's script calls post() over the web channel with
// the JSON text of each message it accepted.
class RoomMessageBridge : public QObject {
    Q_OBJECT
public:
    RoomMessageBridge(std::function<void(const QString&)> deliver, QObject* parent)
        : QObject(parent), m_deliver(std::move(deliver)) {}

public Q_SLOTS:
    void post(const QString& json) { m_deliver(json); }

private:
    std::function<void(const QString&)> m_deliver;
};

// The script that forwards the room page's own messages: the web channel's client, then the
// listener, for documents of `origin` in the main frame only.
QString roomMessageScript(const QString& channelClient, const QString& origin);
// The origin of `url` as pages name it ("https://host", "http://host:8080").
QString originOf(const QUrl& url);

// The browser view on Qt WebEngine: one engine view filling the widget, whose page asks the
// policy before it navigates or grants a feature. Media plays without a user gesture, as the
// app's pages of lectures expect.
class WebEngineBrowserView : public BrowserView {
public:
    WebEngineBrowserView(Policy policy, QWidget* parent);

    void load(const QUrl& url, const QMap<QByteArray, QByteArray>& firstRequestHeaders) override;
    void runJavaScript(const QString& script) override;
    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result) override;
    void setCookie(const QUrl& url, const QByteArray& name, const QByteArray& value, const QString& domain,
                   const QString& path) override;

private:
    void installRoomMessages(const QUrl& roomOrigin);

    QWebEngineView* m_view = nullptr;
};

}  // namespace platform
