#include "app/screens/home/download_port.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace app {
namespace {

struct Port {
    QPointer<QObject> receiver;
    std::shared_ptr<DownloadPort::Handler> handler;
};

QMutex& portsLock() {
    static QMutex lock;
    return lock;
}

QHash<QString, Port>& ports() {
    static QHash<QString, Port> table;
    return table;
}

}  // namespace

bool DownloadPort::registerPortWithName(const QString& name, QObject* receiver, Handler handler) {
    if (!receiver || !handler) return false;
    QMutexLocker locker(&portsLock());
    auto it = ports().find(name);
    // A port whose receiver is gone no longer holds its name.
    if (it != ports().end() && it->receiver) return false;
    ports().insert(name, Port{receiver, std::make_shared<Handler>(std::move(handler))});
    return true;
}

void DownloadPort::removePortNameMapping(const QString& name, const QObject* owner) {
    QMutexLocker locker(&portsLock());
    auto it = ports().find(name);
    if (it == ports().end()) return;
    if (owner && it->receiver && it->receiver.data() != owner) return;
    ports().erase(it);
}

bool DownloadPort::isRegistered(const QString& name) {
    QMutexLocker locker(&portsLock());
    auto it = ports().constFind(name);
    return it != ports().constEnd() && it->receiver;
}

bool DownloadPort::send(const QString& name, const DownloadMessage& message) {
    Port port;
    {
        QMutexLocker locker(&portsLock());
        auto it = ports().constFind(name);
        if (it == ports().constEnd() || !it->receiver) return false;
        port = *it;
    }
    // Queued on the application object, which outlives every receiver, even from the UI thread:
    // a report never runs inside the downloader's call. The receiver is checked where it lives.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    QPointer<QObject> receiver = port.receiver;
    return QMetaObject::invokeMethod(
        app,
        [receiver, handler = port.handler, message] {
            if (receiver) (*handler)(message);
        },
        Qt::QueuedConnection);
}

void DownloadPort::downloadCallback(const QString& id, int status, int progress) {
    send(QString::fromLatin1(kPortName), DownloadMessage{id, status, progress});
}

}  // namespace app
