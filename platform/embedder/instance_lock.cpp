#include "platform/embedder/instance_lock.h"

#include "platform/embedder/private_files.h"

#include <QDir>

namespace platform {

InstanceLock::InstanceLock(const QString& folder)
    : m_file(QDir(folder).filePath(QStringLiteral("instance.lock"))) {
    PrivateFiles::makeFolder(folder);
    // Only a holder that is gone makes the lock stale: by default QLockFile also takes over a lock
    // older than 30 s, which a running instance's always is.
    m_file.setStaleLockTime(0);
}

bool InstanceLock::tryLock() { return m_file.tryLock(0); }

}  // namespace platform
