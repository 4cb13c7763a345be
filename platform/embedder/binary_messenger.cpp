/*
 * Queues each message on the messenger's own event loop and looks up the channel's handler only on
 * delivery, so a handler set after send() but before that turn still receives it. Replies take a
 * second queued call back to the sender.
 */
#include "platform/embedder/binary_messenger.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace platform {

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

void BinaryMessenger::send(const QString& channel, const QByteArray& message, Reply reply) {
    QPointer<BinaryMessenger> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, channel, message, reply = std::move(reply)]() {
            // The reply is answered at most once, and later than the handler's own call returns.
            auto answered = std::make_shared<bool>(false);
            // The handler may keep this and call it later; the flag is shared by all copies, and a
            // reply arriving after the messenger is gone is dropped.
            Reply deliver = [self, reply, answered](const QByteArray& bytes) {
                if (*answered) return;
                *answered = true;
                if (!reply || !self) return;
                QMetaObject::invokeMethod(
                    self, [reply, bytes] { reply(bytes); }, Qt::QueuedConnection);
            };
            const auto it = self->m_handlers.constFind(channel);
            if (it == self->m_handlers.constEnd()) {
                deliver({});
                return;
            }
            Handler handler = it.value();  // a handler may replace itself while it runs
            handler(message, deliver);
        },
        Qt::QueuedConnection);
}

BinaryMessenger* BinaryMessenger::toApp() {
    // Made on first use and owned as a child, so it goes with this messenger.
    if (!m_toApp) m_toApp = new BinaryMessenger(this);
    return m_toApp;
}

void BinaryMessenger::setMessageHandler(const QString& channel, Handler handler) {
    if (handler) {
        m_handlers.insert(channel, std::move(handler));
    } else {
        m_handlers.remove(channel);
    }
}

}  // namespace platform
