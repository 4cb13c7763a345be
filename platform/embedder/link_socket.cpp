/*
 * Finds the per-user local socket for links and sends links to it, one per line. Ownership is
 * checked on both sides of a connection: send() examines the socket file before connecting, while
 * peerIsThisUser() examines the process behind a connected descriptor.
 */
#include "platform/embedder/link_socket.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString LinkSocket::path() {
    // Qt makes the folder when it is missing and puts its mode right when it is this user's.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return {};
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused. Any group
    // or other permission bit also refuses it: 0700 passes, while 0750 & 077 leaves 050.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return QDir(folder).filePath(QStringLiteral("velmora_classes-links-") + QString::number(::getuid()));
}

QString LinkSocket::fileOf(const QString& name) {
    // QLocalSocket places a relative name in the temporary folder too, so the file checked is the
    // one connected to.
    return QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name);
}

bool LinkSocket::peerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, so the peer cannot simply claim another user id.
    if (descriptor < 0 ||
        ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return size == sizeof peer && peer.uid == ::getuid();
}

bool LinkSocket::ownedByThisUser(const QString& file) {
    struct stat info {};
    return ::lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

bool LinkSocket::send(const QString& name, const QStringList& links, int timeoutMs) {
    // A socket another user made under the name would receive the student's links.
    if (name.isEmpty() || !ownedByThisUser(fileOf(name))) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    for (const QString& link : links) socket.write(link.toUtf8() + '\n');
    socket.flush();
    // The timeout bounds each wait, not the whole transfer; a wait that fails or runs out ends the
    // loop.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

}  // namespace platform
