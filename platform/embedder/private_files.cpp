#include "platform/embedder/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr mode_t kPrivateMask = 077;

// The umask the process started with; read without changing it until restrictNewFiles().
mode_t& userMask() {
    static mode_t mask = [] {
        const mode_t current = ::umask(kPrivateMask);
        ::umask(current);
        return current;
    }();
    return mask;
}

// Takes group and other permissions off `path` (not following a link); true when it had any.
bool makePrivate(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode) ||
        (info.st_mode & kPrivateMask) == 0)
        return false;
    ::chmod(native.constData(), info.st_mode & 07700);
    return true;
}

}  // namespace

void PrivateFiles::restrictNewFiles() {
    userMask();
    ::umask(kPrivateMask);
}

void PrivateFiles::restrictAppFolders() {
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (folder.isEmpty() || !makeFolder(folder)) continue;
        // A folder of an older version's, open to others: what it holds was made so too.
        if (!makePrivate(folder)) continue;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) makePrivate(entries.next());
    }
}

bool PrivateFiles::makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return true;
    // Each folder made here is private, whatever the umask of the moment.
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);
         path = QFileInfo(path).absolutePath()) {
        missing.prepend(path);
        if (path == QFileInfo(path).absolutePath()) break;
    }
    for (const QString& path : missing) {
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && !QFileInfo(path).isDir()) return false;
    }
    return true;
}

QFileDevice::Permissions PrivateFiles::sharedFilePermissions() {
    const mode_t mode = 0666 & ~userMask();
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) permissions |= QFileDevice::WriteOther;
    return permissions;
}

}  // namespace platform
