#include "platform/net/Http.h"

#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr char cacheFolder[] = "http";
constexpr char appVersion[] = "1.0";
} // namespace

Http::Http(QObject *parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), cache_(new QNetworkDiskCache(this)) {
    cache_->setMaximumCacheSize(diskCacheBytes);
    useCurrentCacheDir();
    manager_->setCache(cache_);
}

Http &Http::instance() {
    Q_ASSERT(QCoreApplication::instance());
    // Owned by the application object, so it goes before Qt's own teardown.
    static QPointer<Http> http;
    if (!http) http = new Http(QCoreApplication::instance());
    return *http;
}

QByteArray Http::userAgent() {
    return QStringLiteral("Dinosaurios/%1 (Qt %2)").arg(appVersion, qVersion()).toUtf8();
}

// Tests give each run its own cache folder; follow it.
void Http::useCurrentCacheDir() {
    const QString dir = Paths::cachePath(cacheFolder);
    if (cache_->cacheDirectory() != dir + QLatin1Char('/') && cache_->cacheDirectory() != dir)
        cache_->setCacheDirectory(dir);
}

QNetworkRequest Http::request(const QUrl &url, int timeoutMs, Caching caching) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    switch (caching) {
    case Caching::None:
        // Documents and content files are kept by the app itself: never from or into the cache.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        break;
    case Caching::PreferFresh:
        useCurrentCacheDir();
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        break;
    case Caching::OnlyStored:
        useCurrentCacheDir();
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
        break;
    }
    return request;
}

Http::RequestId Http::get(const QUrl &url, Done done, Progress progress, int timeoutMs) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.track(id, self.manager_->get(self.request(url, timeoutMs, Caching::None)), std::move(done),
               std::move(progress), timeoutMs);
    return id;
}

Http::RequestId Http::head(const QUrl &url, Done done, int timeoutMs) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.track(id, self.manager_->head(self.request(url, timeoutMs, Caching::None)), std::move(done), {},
               timeoutMs);
    return id;
}

Http::RequestId Http::getCached(const QUrl &url, Done done, int timeoutMs) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.getCachedAs(id, url, std::move(done), timeoutMs, Caching::PreferFresh);
    return id;
}

void Http::getCachedAs(RequestId id, const QUrl &url, Done done, int timeoutMs, Caching caching) {
    QNetworkReply *reply = manager_->get(request(url, timeoutMs, caching));
    if (caching == Caching::OnlyStored) {
        track(id, reply, std::move(done), {}, timeoutMs);
        return;
    }
    // The server did not answer at all (no HTTP status): a stored copy of any age stands in.
    track(
        id, reply,
        [this, id, url, done, timeoutMs](const HttpResponse &response) {
            if (response.ok() || response.status != 0) {
                done(response);
                return;
            }
            getCachedAs(
                id, url,
                [done, response](const HttpResponse &stored) { done(stored.ok() ? stored : response); },
                timeoutMs, Caching::OnlyStored);
        },
        {}, timeoutMs);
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

void Http::track(RequestId id, QNetworkReply *reply, Done done, Progress progress, int timeoutMs) {
    replies_.insert(id, reply);
    if (progress)
        connect(
            reply, &QNetworkReply::downloadProgress, this,
            [progress = std::move(progress)](qint64 received, qint64 total) { progress(received, total); });
    connect(reply, &QNetworkReply::finished, this,
            [this, id, reply, done = std::move(done), timeoutMs] { finish(id, reply, done, timeoutMs); });
}

void Http::finish(RequestId id, QNetworkReply *reply, const Done &done, int timeoutMs) {
    replies_.remove(id);
    reply->deleteLater();
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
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
