#pragma once

#include <QLockFile>
#include <QString>

namespace platform {

// One running program per data folder: two processes never open the same store. The lock is a
// file in the folder, held while the program runs; one left by a process that is gone (killed,
// crashed) is taken over.
class InstanceLock {
public:
    // The lock of `folder` (made, private to the user, when missing); not held yet.
    explicit InstanceLock(const QString& folder);

    // Takes the lock at once; false when another running process holds it.
    bool tryLock();

private:
    QLockFile m_file;
};

}  // namespace platform
