#pragma once

#include <QFileDevice>
#include <QString>

namespace platform {

// What the program writes under the user's data and cache folders is the user's alone: files
// 0600, folders 0700. The process creates its files so (its umask), its own and those of the
// libraries it uses (SQLite's journals, Qt's caches, the browser engine's storage), and the
// folders are put right where an older version made them open to others.
class PrivateFiles {
public:
    PrivateFiles() = delete;

    // From now on this process creates files 0600 and folders 0700. Called first thing at start.
    static void restrictNewFiles();
    // The data and cache folders of the application (made when missing) and everything in them
    // become private. Walks a folder only when it was open to others. After the application's
    // name is set.
    static void restrictAppFolders();
    // Makes `folder` and its missing parents, private to the user; false when it cannot be made.
    static bool makeFolder(const QString& folder);
    // The permissions a file the student saves for use elsewhere gets: those the user's own umask
    // gives, as before restrictNewFiles().
    static QFileDevice::Permissions sharedFilePermissions();
};

}  // namespace platform
