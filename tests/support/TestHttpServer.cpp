#include "support/TestHttpServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

// Per-socket state, kept as dynamic properties so a socket carries it to its own teardown.
constexpr char bufferProperty[] = "requestBuffer";
constexpr char pendingProperty[] = "answerPending";

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer(quint16 port) : server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &TestHttpServer::accept);
    if (server_->listen(QHostAddress::LocalHost, port)) port_ = server_->serverPort();
}

TestHttpServer::~TestHttpServer() {
    stop();
}

bool TestHttpServer::isListening() const {
    return server_->isListening();
}

QUrl TestHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

QUrl TestHttpServer::url(const QString &path) const {
    return baseUrl().resolved(QUrl(path));
}

void TestHttpServer::setRoute(const QString &path, const Route &route) {
    routes_.insert(path, route);
}

void TestHttpServer::setRoute(const QString &path, const QByteArray &body, int status) {
    Route route;
    route.body = body;
    route.status = status;
    setRoute(path, route);
}

void TestHttpServer::removeRoute(const QString &path) {
    routes_.remove(path);
}

void TestHttpServer::serveDirectory(const QString &dir) {
    const QDir root(dir);
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) setRoute(root.relativeFilePath(file.fileName()), file.readAll());
    }
}

int TestHttpServer::requestCount(const QString &path) const {
    return counts_.value(path);
}

namespace {

QByteArray headerOf(const QByteArray &requestHead, const QByteArray &name) {
    for (const QByteArray &line : requestHead.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

QByteArray TestHttpServer::lastRequestHeader(const QByteArray &name) const {
    return headerOf(lastHead_, name);
}

QByteArray TestHttpServer::requestHeader(const QString &path, const QByteArray &name) const {
    return headerOf(heads_.value(path), name);
}

void TestHttpServer::stop() {
    server_->close();
    for (QTcpSocket *socket : server_->findChildren<QTcpSocket *>()) {
        settle(socket);
        socket->abort();
    }
}

bool TestHttpServer::resume() {
    return server_->isListening() || server_->listen(QHostAddress::LocalHost, port_);
}

void TestHttpServer::accept() {
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            settle(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::readRequest(QTcpSocket *socket) {
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0 || socket->property(pendingProperty).isValid()) {
        socket->setProperty(bufferProperty, buffer);
        return;
    }
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    socket->setProperty(bufferProperty, QByteArray());
    if (requestLine.size() < 3) {
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    QByteArray target = requestLine[1];
    target = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    const QString path = QUrl::fromPercentEncoding(target).mid(1);
    ++counts_[path];
    log_ << path;
    lastHead_ = buffer.left(end);
    heads_[path] = lastHead_;
    const QByteArray ifNoneMatch = headerOf(lastHead_, "If-None-Match");
    ++total_;
    peakInFlight_ = std::max(peakInFlight_, ++inFlight_);
    socket->setProperty(pendingProperty, true);

    const bool head = requestLine[0] == "HEAD";
    const int delay = routes_.value(path).delayMs + defaultDelayMs_;
    if (delay > 0)
        QTimer::singleShot(delay, socket, [this, socket, path, head, ifNoneMatch] {
            answer(socket, path, head, ifNoneMatch);
        });
    else
        answer(socket, path, head, ifNoneMatch);
}

void TestHttpServer::answer(QTcpSocket *socket, const QString &path, bool head,
                            const QByteArray &ifNoneMatch) {
    settle(socket);
    Route route;
    const std::optional<Route> handled = routes_.contains(path) || !handler_ ? std::nullopt : handler_(path);
    if (routes_.contains(path)) {
        route = routes_.value(path);
    } else if (handled) {
        route = *handled;
    } else {
        route.status = 404;
        route.body = "not found";
        route.contentType = "text/plain";
    }
    if (!route.etag.isEmpty()) {
        route.headers += "ETag: " + route.etag + "\r\n";
        if (ifNoneMatch == route.etag) {
            route.status = 304;
            route.body.clear();
        }
    }
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n";
    response += "Content-Type: " + route.contentType + "\r\n";
    if (route.sendContentLength && !route.endless)
        response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    response += route.headers;
    response += "Connection: close\r\n\r\n";
    const QByteArray body = head                         ? QByteArray()
                            : route.closeAfterBytes >= 0 ? route.body.left(route.closeAfterBytes)
                                                         : route.body;
    if (route.trickleMs > 0) {
        socket->write(response);
        trickle(socket, body, route.trickleMs);
        return;
    }
    if (route.endless && !head) {
        socket->write(response);
        stream(socket, body);
        return;
    }
    socket->write(response + body);
    socket->disconnectFromHost();
}

void TestHttpServer::trickle(QTcpSocket *socket, QByteArray rest, int intervalMs) {
    if (rest.isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(rest.left(1));
    QTimer::singleShot(intervalMs, socket,
                       [this, socket, rest = rest.mid(1), intervalMs] { trickle(socket, rest, intervalMs); });
}

// Another copy of the chunk whenever the last one has gone out, for as long as the client reads.
void TestHttpServer::stream(QTcpSocket *socket, const QByteArray &chunk) {
    Q_ASSERT(!chunk.isEmpty());
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(chunk);
    });
    socket->write(chunk);
}

// The request of this socket no longer waits for its answer.
void TestHttpServer::settle(QTcpSocket *socket) {
    if (socket->property(pendingProperty).toBool()) --inFlight_;
    socket->setProperty(pendingProperty, false);
}
