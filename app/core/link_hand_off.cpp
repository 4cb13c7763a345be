#include "app/core/link_hand_off.h"

#include <QCoreApplication>
#include <QLocalSocket>

namespace app {
namespace {
// A line longer than this is not a link; the connection is dropped.
constexpr qint64 kMaxLineBytes = 8192;
}  // namespace

QString LinkHandOff::defaultName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = QStringLiteral("user");
    return u"velmora_classes-links-"_qs + user;
}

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
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(200)) return false;  // a running instance has it
    QLocalServer::removeServer(m_name);             // left behind by one that crashed
    return m_server.listen(m_name);
}

void LinkHandOff::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    for (const QString& link : links) socket.write(link.toUtf8() + '\n');
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

}  // namespace app
