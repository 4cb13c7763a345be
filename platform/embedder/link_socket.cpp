#include "platform/embedder/link_socket.h"

#include <QDir>
#include <QFile>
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
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return QDir(folder).filePath(QStringLiteral("velmora_classes-links-") + QString::number(::getuid()));
}

QString LinkSocket::fileOf(const QString& name) {
    return QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name);
}

bool LinkSocket::peerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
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

}  // namespace platform
