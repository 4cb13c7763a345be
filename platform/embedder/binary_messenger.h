#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// Carries byte messages between the app and the program's plug-ins by channel name. Delivery and
// replies go through the event loop, so a sender never runs inside the receiver's call. One handler
// per channel and end: setting a second replaces the first.
class BinaryMessenger : public QObject {
    Q_OBJECT
public:
    // The two ends of a channel, so that a native view can also call the app on its own channel.
    // A message goes to the handler of the other end; one sent from the app's end falls back to a
    // handler at the app's end, where the native handlers that name no end are.
    enum class End { app, native };

    // The reply to a message; an empty reply means the receiver did not handle it.
    using Reply = std::function<void(const QByteArray& reply)>;
    using Handler = std::function<void(const QByteArray& message, Reply reply)>;

    explicit BinaryMessenger(QObject* parent = nullptr);

    void send(const QString& channel, const QByteArray& message, Reply reply = {}, End from = End::app);
    // A null handler removes the channel's handler.
    void setMessageHandler(const QString& channel, Handler handler, End at = End::app);
    bool hasHandler(const QString& channel, End at = End::app) const {
        return handlers(at).contains(channel);
    }

private:
    QHash<QString, Handler>& handlers(End at) { return at == End::app ? m_handlers : m_nativeHandlers; }
    const QHash<QString, Handler>& handlers(End at) const {
        return at == End::app ? m_handlers : m_nativeHandlers;
    }
    // The handler a message from `from` goes to, or none.
    const Handler* receiver(const QString& channel, End from) const;

    QHash<QString, Handler> m_handlers;
    QHash<QString, Handler> m_nativeHandlers;
};

}  // namespace platform
