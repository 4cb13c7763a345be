#include "desktop/runner/link_forwarder.h"

#include <QLocalSocket>

#include "platform/embedder/link_socket.h"

QString LinkForwarder::socketName() { return platform::LinkSocket::path(); }

QStringList LinkForwarder::links(const QStringList& arguments) {
    static const QStringList optionsWithValues{QStringLiteral("--api-base"), QStringLiteral("--settings")};
    QStringList found;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsWithValues.contains(argument)) {
            ++i;
            continue;
        }
        if (!argument.startsWith(u'-') && argument.contains(QStringLiteral("://"))) found.append(argument);
    }
    return found;
}

bool LinkForwarder::forwardToRunningInstance(const QStringList& arguments) {
    const QStringList found = links(arguments);
    const QString name = socketName();
    // Only a socket of this user's own running instance gets the links.
    if (found.isEmpty() || name.isEmpty() || !platform::LinkSocket::ownedByThisUser(name)) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(3000)) return false;
    for (const QString& link : found) socket.write(link.toUtf8() + '\n');
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
    }
    socket.disconnectFromServer();
    return true;
}
