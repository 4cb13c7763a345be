#include "desktop/runner/link_forwarder.h"

#include <QLocalSocket>

QString LinkForwarder::socketName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = QStringLiteral("user");
    return QStringLiteral("velmora_classes-links-") + user;
}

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
    if (found.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(3000)) return false;
    for (const QString& link : found) socket.write(link.toUtf8() + '\n');
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
    }
    socket.disconnectFromServer();
    return true;
}
