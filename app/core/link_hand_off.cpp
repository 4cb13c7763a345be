#include "app/core/link_hand_off.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>

#include "platform/embedder/link_socket.h"

namespace app {
namespace {
// A line longer than this is not a link; the connection is dropped.
constexpr qint64 kMaxLineBytes = 8192;
}  // namespace

QString LinkHandOff::defaultName() { return platform::LinkSocket::path(); }

LinkHandOff::LinkHandOff(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {
    // Only this user may hand links over.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LinkHandOff::accept);
    // The socket file goes with the program: left behind, the next start would see a file that
    // refuses every connection until that start takes the name over.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_server.close(); });
}

bool LinkHandOff::listen() {
    if (m_server.isListening()) return true;
    if (m_name.isEmpty()) return false;  // no private folder for the socket
    const QString file = platform::LinkSocket::fileOf(m_name);
    // Another user's file is never taken over, nor removed.
    if (QFileInfo::exists(file) && !platform::LinkSocket::ownedByThisUser(file)) return false;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(200)) return false;  // a running instance has it
    QLocalServer::removeServer(m_name);             // left behind by one that is gone
    return m_server.listen(m_name);
}

void LinkHandOff::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Links open screens as the student: only the student's own processes may send them.
        if (!platform::LinkSocket::peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString link = QString::fromUtf8(socket->readLine()).trimmed();
                if (!link.isEmpty()) Q_EMIT linkReceived(link);
            }
            if (socket->bytesAvailable() > kMaxLineBytes) socket->abort();
        });
    }
}

bool LinkHandOff::send(const QString& name, const QStringList& links, int timeoutMs) {
    return platform::LinkSocket::send(name, links, timeoutMs);
}

}  // namespace app
