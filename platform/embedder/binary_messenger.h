#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// Carries byte messages between the app and the program's plug-ins by channel name. Delivery and
// replies go through the event loop, so a sender never runs inside the receiver's call. One handler
// per channel: setting a second replaces the first.
class BinaryMessenger : public QObject {
    Q_OBJECT
public:
    // The reply to a message; an empty reply means the receiver did not handle it.
    using Reply = std::function<void(const QByteArray& reply)>;
    using Handler = std::function<void(const QByteArray& message, Reply reply)>;

    explicit BinaryMessenger(QObject* parent = nullptr);

    void send(const QString& channel, const QByteArray& message, Reply reply = {});
    // A null handler removes the channel's handler.
    void setMessageHandler(const QString& channel, Handler handler);
    bool hasHandler(const QString& channel) const { return m_handlers.contains(channel); }

    // The way back on the same channel names: the app sets its handlers here and a native view
    // sends here (a view reporting its state), so one channel name carries calls both ways
    // without the two sides replacing each other's handler.
    BinaryMessenger* toApp();

private:
    QHash<QString, Handler> m_handlers;
    BinaryMessenger* m_toApp = nullptr;
};

}  // namespace platform
