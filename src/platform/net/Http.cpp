#include "platform/net/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

Http::Http(QObject *parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

Http &Http::instance() {
    Q_ASSERT(QCoreApplication::instance());
    // Owned by the application object, so it goes before Qt's own teardown.
    static QPointer<Http> http;
    if (!http) http = new Http(QCoreApplication::instance());
    return *http;
}

Http::RequestId Http::get(const QUrl &url, Done done, Progress progress, int timeoutMs) {
    Http &self = instance();
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    return self.track(self.manager_->get(request), std::move(done), std::move(progress), timeoutMs);
}

Http::RequestId Http::head(const QUrl &url, Done done, int timeoutMs) {
    Http &self = instance();
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    return self.track(self.manager_->head(request), std::move(done), {}, timeoutMs);
}

void Http::cancel(RequestId id) {
    Http &self = instance();
    const QPointer<QNetworkReply> reply = self.replies_.take(id);
    if (!reply) return;
    // Disconnect first: abort() emits finished at once.
    QObject::disconnect(reply, nullptr, &self, nullptr);
    reply->abort();
    reply->deleteLater();
}

Http::RequestId Http::track(QNetworkReply *reply, Done done, Progress progress, int timeoutMs) {
    const RequestId id = nextId_++;
    replies_.insert(id, reply);
    if (progress)
        connect(
            reply, &QNetworkReply::downloadProgress, this,
            [progress = std::move(progress)](qint64 received, qint64 total) { progress(received, total); });
    connect(reply, &QNetworkReply::finished, this,
            [this, id, reply, done = std::move(done), timeoutMs] { finish(id, reply, done, timeoutMs); });
    return id;
}

void Http::finish(RequestId id, QNetworkReply *reply, const Done &done, int timeoutMs) {
    replies_.remove(id);
    reply->deleteLater();
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) response.body = reply->readAll();
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    // Our own cancel disconnects before aborting, so an abort that reaches here is the transfer timeout.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        response.error =
            QStringLiteral("no answer within %1 ms from %2").arg(timeoutMs).arg(reply->url().toString());
        break;
    default:
        response.error = reply->errorString();
    }
    if (done) done(response);
}
