#include "desktop/runner/link_forwarder.h"

#include <QDeadlineTimer>
#include <QThread>

#include "platform/embedder/launch_arguments.h"
#include "platform/embedder/link_socket.h"

QString LinkForwarder::socketName() { return platform::LinkSocket::path(); }

bool LinkForwarder::forwardToRunningInstance(const QStringList& arguments) {
    const QStringList links = platform::LaunchArguments::links(arguments);
    const QString name = socketName();
    if (links.isEmpty() || name.isEmpty()) return false;
    // The running instance listens once its first frame is up; until then its socket is missing.
    const QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!platform::LinkSocket::send(name, links, 3000)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);
    }
    return true;
}
