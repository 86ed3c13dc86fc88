/*
 * Answers HTTP requests on the loopback address with one PNG, encoded once in the constructor, and
 * records what was asked. start() must come before address_template(), which embeds the current
 * port. answer() waits for the full request head of a connection, replies and closes, all through
 * signals, so the test has to run the event loop.
 */
#include "support/tile_server.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>

namespace marvane::test {

TileServer::TileServer(QColor colour, int max_requests) : _max_requests(max_requests) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer(&_png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    connect(&_server, &QTcpServer::newConnection, this, &TileServer::answer);
}

bool TileServer::start() {
    // A server that is not listening reports port 0, which makes listen() take a free port.
    return _server.isListening() || _server.listen(QHostAddress::LocalHost, _server.serverPort());
}

void TileServer::stop() {
    _server.close();
}

QString TileServer::address_template(const QString& name) const {
    return QStringLiteral("http://127.0.0.1:%1/%2/{z}/{x}/{y}").arg(_server.serverPort()).arg(name);
}

void TileServer::answer() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Peeking leaves the bytes in place, so a head arriving in pieces is looked at whole
            // on the next readyRead.
            const QByteArray head = socket->peek(8192);
            if (!head.contains("\r\n\r\n"))
                return;
            socket->readAll();
            const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
            // Refused requests are counted too: with a limit of 2 the third request finds 2 < 2
            // false and gets the 503.
            const bool ok = line.size() >= 2 && line[0] == "GET" && _requests < _max_requests;
            ++_requests;
            if (ok)
                _paths.insert(QString::fromLatin1(line[1]));
            for (const QByteArray& header : head.split('\n'))
                if (header.toLower().startsWith("user-agent:"))
                    _agents.insert(QString::fromLatin1(header.mid(11).trimmed()));
            const QByteArray body = ok ? _png : QByteArray();
            socket->write((ok ? QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n")
                              : QByteArrayLiteral("HTTP/1.1 503 Busy\r\n")) +
                          "Content-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            // The connection closes once the written reply has gone out; disconnected then deletes
            // the socket.
            socket->disconnectFromHost();
        });
    }
}

} // namespace marvane::test
