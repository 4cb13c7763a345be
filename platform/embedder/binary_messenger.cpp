#include "platform/embedder/binary_messenger.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace platform {

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

const BinaryMessenger::Handler* BinaryMessenger::receiver(const QString& channel, End from) const {
    const QHash<QString, Handler>& other = handlers(from == End::app ? End::native : End::app);
    if (const auto it = other.constFind(channel); it != other.constEnd()) return &it.value();
    if (from == End::app)
        if (const auto it = m_handlers.constFind(channel); it != m_handlers.constEnd()) return &it.value();
    return nullptr;
}

void BinaryMessenger::send(const QString& channel, const QByteArray& message, Reply reply, End from) {
    QPointer<BinaryMessenger> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, channel, message, from, reply = std::move(reply)]() {
            // The reply is answered at most once, and later than the handler's own call returns.
            auto answered = std::make_shared<bool>(false);
            Reply deliver = [self, reply, answered](const QByteArray& bytes) {
                if (*answered) return;
                *answered = true;
                if (!reply || !self) return;
                QMetaObject::invokeMethod(
                    self, [reply, bytes] { reply(bytes); }, Qt::QueuedConnection);
            };
            const Handler* found = self->receiver(channel, from);
            if (!found) {
                deliver({});
                return;
            }
            Handler handler = *found;  // a handler may replace itself while it runs
            handler(message, deliver);
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::setMessageHandler(const QString& channel, Handler handler, End at) {
    if (handler) {
        handlers(at).insert(channel, std::move(handler));
    } else {
        handlers(at).remove(channel);
    }
}

}  // namespace platform
