/*
 * Serves generated PNGs over loopback, so image loading can be tested without a network. Each new
 * connection is wired to answer(), which counts the request, picks the reply by path and writes
 * it; the socket deletes itself on disconnect.
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback HTTP server that answers "/img/<n>.png" with a generated picture of the given size
// and anything else with 404; it counts the requests it got.
class LoopbackImageServer : public QTcpServer {
public:
    explicit LoopbackImageServer(QSize size = {1600, 1200}) : m_size(size) {
        // Port 0 lets the system pick a free port, which url() then reads back.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (auto* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
    int requests = 0;

private:
    void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        ++requests;
        // The second word of the request line: "GET /img/3.png HTTP/1.1" gives "/img/3.png".
        const QByteArray path = request.split(' ').value(1);
        QByteArray body;
        QByteArray status = "404 Not Found";
        QByteArray type = "text/plain";
        if (path.startsWith("/img/")) {
            QImage image(m_size, QImage::Format_RGB32);
            // The hue, 0 to 359, comes from the path's hash, so repeated requests for one path get
            // the same colour.
            image.fill(QColor::fromHsv(int(qHash(path) % 360), 160, 220));
            QBuffer buffer(&body);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            status = "200 OK";
            type = "image/png";
        }
        // The socket stays open after the reply, so Content-Length tells the client where the body
        // ends.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                      "\r\nCache-Control: max-age=3600\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    QSize m_size;
};
