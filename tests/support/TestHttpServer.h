#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

// A real HTTP/1.1 server on 127.0.0.1 at a random port, answering scripted routes. Paths are
// given without the leading "/" ("xml/configuracion_es.xml"); an unknown path answers 404. Every
// answer closes its connection. Delays run on real timers: tests wait for the answer as for any
// network I/O (QTRY_* with a timeout).
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        QByteArray body = {};
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        int delayMs = 0;               // before answering
        int closeAfterBytes = -1;      // >= 0: announce the whole body, send this many bytes, close
        bool sendContentLength = true; // false: the close marks the end of the body
        int trickleMs = 0;             // > 0: the body goes out one byte per this many ms
        QByteArray headers = {};       // further header lines, each ending in "\r\n"
        bool endless = false; // the body, without a length, sent again and again until the client hangs up
        // Non-empty: sent as the ETag, and a request whose If-None-Match names it is answered 304.
        QByteArray etag = {};
    };

    // On a random free port unless one is given.
    explicit TestHttpServer(quint16 port = 0);
    ~TestHttpServer() override;

    bool isListening() const;
    QUrl baseUrl() const; // "http://127.0.0.1:<port>/"
    QUrl url(const QString &path) const;

    void setRoute(const QString &path, const Route &route);
    void setRoute(const QString &path, const QByteArray &body, int status = 200);
    void removeRoute(const QString &path);
    // Answers the paths no route names (nullopt: 404), such as generated map tiles.
    using Handler = std::function<std::optional<Route>(const QString &path)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Every file below `dir`, at its path relative to `dir`.
    void serveDirectory(const QString &dir);

    // GET and HEAD requests received for a path.
    int requestCount(const QString &path) const;
    // Paths in the order their requests arrived.
    const QStringList &requestLog() const { return log_; }
    // A header of the last request received (any path), by its name in any case.
    QByteArray lastRequestHeader(const QByteArray &name) const;
    // A header of the last request received for a path; empty when it had none.
    QByteArray requestHeader(const QString &path, const QByteArray &name) const;
    // Every later route answers after this extra delay (a slow server).
    void setDefaultDelay(int ms) { defaultDelayMs_ = ms; }
    int totalRequests() const { return total_; }
    // The most requests received and not yet answered at one time so far.
    int peakInFlight() const { return peakInFlight_; }

    // Refuses connections from now on (open ones are dropped) until resume(), on the same port.
    void stop();
    bool resume();

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path, bool head, const QByteArray &ifNoneMatch);
    void settle(QTcpSocket *socket);
    void trickle(QTcpSocket *socket, QByteArray rest, int intervalMs);
    void stream(QTcpSocket *socket, const QByteArray &chunk);

    QTcpServer *server_;
    quint16 port_ = 0;
    QHash<QString, Route> routes_;
    QHash<QString, int> counts_;
    QStringList log_;
    Handler handler_;
    QByteArray lastHead_;
    QHash<QString, QByteArray> heads_;
    int defaultDelayMs_ = 0;
    int total_ = 0;
    int inFlight_ = 0;
    int peakInFlight_ = 0;
};
