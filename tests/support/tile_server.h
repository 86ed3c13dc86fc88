#pragma once

#include <QByteArray>
#include <QColor>
#include <QSet>
#include <QString>
#include <QTcpServer>

namespace marvane::test {

// A tile server on 127.0.0.1 for tests: GET /<anything>/<z>/<x>/<y> answers a 256 px PNG of one
// colour and counts the request. It answers at most max_requests requests (then 503), and only
// while it runs.
class TileServer final : public QObject {
public:
    explicit TileServer(QColor colour, int max_requests = 500);
    bool start();
    void stop();
    // "http://127.0.0.1:<port>/<name>/{z}/{x}/{y}"
    QString address_template(const QString& name) const;
    int requests() const { return _requests; }
    // The paths asked for, each once.
    const QSet<QString>& paths() const { return _paths; }
    // The User-Agent of every request, each once.
    const QSet<QString>& user_agents() const { return _agents; }

private:
    void answer();

    QTcpServer _server;
    QByteArray _png;
    int _max_requests;
    int _requests = 0;
    QSet<QString> _paths;
    QSet<QString> _agents;
};

} // namespace marvane::test
