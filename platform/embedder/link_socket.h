#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

// Where a second start of the program hands its links to the running one, and whom the two ends
// trust: a socket in the user's private runtime folder, named by the user's id, spoken to only by
// processes of the same user.
class LinkSocket {
public:
    LinkSocket() = delete;

    // "velmora_classes-links-<uid>" in $XDG_RUNTIME_DIR (or Qt's private stand-in for it), which
    // must be this user's and closed to others (0700); empty when there is no such folder, and
    // then no links are handed over.
    static QString path();
    // The file a local socket name stands for: a bare name lies in the temporary folder.
    static QString fileOf(const QString& name);
    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peerIsThisUser(qintptr descriptor);
    // Whether `file` is a socket that this user owns: only then may links be sent to it.
    static bool ownedByThisUser(const QString& file);
    // Hands `links` to the instance listening on `name`, one a line; false when none listens
    // within `timeoutMs` or the socket file is not this user's.
    static bool send(const QString& name, const QStringList& links, int timeoutMs);
};

}  // namespace platform
