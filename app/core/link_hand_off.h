#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace app {

// Receives the links that a second start of the program hands to this one: the second start
// connects to the local socket, writes each link on a line of its own and ends.
class LinkHandOff : public QObject {
    Q_OBJECT

public:
    // The socket the program and this app agree on, one per user in the user's private runtime
    // folder; empty when there is none.
    static QString defaultName();

    explicit LinkHandOff(QString name = defaultName(), QObject* parent = nullptr);

    // Takes the name over from a program that ended without closing it; false when another
    // running instance holds it, another user owns the file or the socket cannot be made.
    // Connections from processes of other users are dropped unread.
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    const QString& name() const { return m_name; }

    // Hands `links` to the instance listening on `name`; false when none listens or the socket
    // file is not this user's.
    static bool send(const QString& name, const QStringList& links, int timeoutMs = 2000);

Q_SIGNALS:
    void linkReceived(const QString& link);

private:
    void accept();

    QString m_name;
    QLocalServer m_server;
};

}  // namespace app
