#include "platform/net/Http.h"

#include "platform/net/StoredCopy.h"
#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

constexpr char cacheFolder[] = "http";
constexpr char appVersion[] = "1.0";

// Why our own side ended a reply, kept on the reply until it finishes.
constexpr char stopProperty[] = "httpStop";
enum Stop { NotStopped, Deadline, TooLarge };

int defaultPort(const QUrl &url) {
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void stop(QNetworkReply *reply, Stop why) {
    if (reply->property(stopProperty).toInt() != NotStopped || reply->isFinished()) return;
    reply->setProperty(stopProperty, why);
    reply->abort();
}

QString describe(QNetworkReply *reply, const QString &url, int status, const HttpLimits &limits) {
    switch (reply->property(stopProperty).toInt()) {
    case Deadline:
        return QStringLiteral("no answer within %1 ms from %2").arg(limits.deadlineMs).arg(url);
    case TooLarge:
        return QStringLiteral("%1: larger than %2 bytes").arg(url).arg(limits.maxBytes);
    default:
        break;
    }
    switch (reply->error()) {
    case QNetworkReply::TimeoutError:
        return QStringLiteral("no answer within %1 ms from %2").arg(limits.deadlineMs).arg(url);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("%1: connection refused").arg(url);
    default:
        break;
    }
    if (status >= 400) return QStringLiteral("%1: HTTP status %2").arg(url).arg(status);
    return QStringLiteral("%1: %2").arg(url, reply->errorString());
}

} // namespace

// One request from its first URL to its last redirect.
struct Http::Pending {
    QPointer<QNetworkReply> reply;
    QUrl first;
    bool head = false;
    Caching caching = Caching::None;
    Done done;
    Progress progress;
    HttpLimits limits;
    HttpValidators validators;
    QDeadlineTimer deadline;
    int redirects = 0;
};

Http::Http(QObject *parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), cache_(new QNetworkDiskCache(this)) {
    cache_->setMaximumCacheSize(diskCacheBytes);
    useCurrentCacheDir();
    manager_->setCache(cache_);
}

Http::~Http() = default;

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

Http::RequestId Http::get(const QUrl &url, Done done, Progress progress, HttpLimits limits) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.start(id, url, false, std::move(done), std::move(progress), limits, Caching::None);
    return id;
}

Http::RequestId Http::head(const QUrl &url, Done done, HttpLimits limits) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.start(id, url, true, std::move(done), {}, limits, Caching::None);
    return id;
}

Http::RequestId Http::getIfChanged(const QUrl &url, const HttpValidators &stored, Done done,
                                   HttpLimits limits) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.start(id, url, false, std::move(done), {}, limits, Caching::None, stored);
    return id;
}

QString Http::diskCacheDir() {
    return Paths::cachePath(cacheFolder);
}

Http::RequestId Http::getCached(const QUrl &url, Done done, HttpLimits limits) {
    Http &self = instance();
    const RequestId id = self.nextId_++;
    self.useCurrentCacheDir();
    const QString dir = self.cache_->cacheDirectory();
    // The server did not answer at all (no HTTP status): a stored copy of any age stands in, under
    // the same id so that a cancel still reaches it.
    auto orStored = [&self, id, url, done, limits, dir](const HttpResponse &response) {
        if (response.ok() || response.status != 0) {
            done(response);
            return;
        }
        self.readStored(id, dir, url, true, limits, [done, response](const HttpResponse &stored) {
            done(stored.ok() ? stored : response);
        });
    };
    // A copy still fresh by its cache headers is read off the GUI thread; only without one does
    // the request go to the server (which may answer that the stored copy still holds).
    self.readStored(id, dir, url, false, limits,
                    [&self, id, url, limits, orStored = std::move(orStored)](const HttpResponse &fresh) {
                        if (fresh.ok())
                            orStored(fresh);
                        else
                            self.start(id, url, false, orStored, {}, limits, Caching::PreferFresh);
                    });
    return id;
}

void Http::readStored(RequestId id, const QString &dir, const QUrl &url, bool anyAge, HttpLimits limits,
                      Done done) {
    storedReads_.insert(id);
    (void)QtConcurrent::run([id, dir, url, anyAge, limits, done = std::move(done)] {
        HttpResponse stored = readStoredCopy(dir, url, anyAge, limits.maxBytes);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) return;
        // Answered on the GUI thread, unless cancelled meanwhile.
        QMetaObject::invokeMethod(
            app,
            [id, done, stored = std::move(stored)] {
                if (instance().storedReads_.erase(id)) done(stored);
            },
            Qt::QueuedConnection);
    });
}

void Http::cancel(RequestId id) {
    Http &self = instance();
    self.storedReads_.erase(id);
    const auto it = self.pending_.find(id);
    if (it == self.pending_.end()) return;
    const QPointer<QNetworkReply> reply = it->second.reply;
    self.pending_.erase(it);
    if (!reply) return;
    // Disconnect first: abort() emits finished at once.
    QObject::disconnect(reply, nullptr, &self, nullptr);
    reply->abort();
    reply->deleteLater();
}

void Http::setDeadlineCap(int ms) {
    instance().deadlineCapMs_ = std::max(0, ms);
}

void Http::start(RequestId id, const QUrl &url, bool head, Done done, Progress progress, HttpLimits limits,
                 Caching caching, HttpValidators validators) {
    if (deadlineCapMs_ > 0) limits.deadlineMs = std::min(limits.deadlineMs, deadlineCapMs_);
    Pending &p = pending_[id];
    p.first = url;
    p.head = head;
    p.caching = caching;
    p.done = std::move(done);
    p.progress = std::move(progress);
    p.limits = limits;
    p.validators = std::move(validators);
    p.deadline = QDeadlineTimer(limits.deadlineMs);
    p.redirects = 0;
    send(id, url);
}

void Http::send(RequestId id, const QUrl &url) {
    Pending &p = pending_.at(id);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    if (!p.validators.etag.isEmpty()) request.setRawHeader("If-None-Match", p.validators.etag);
    if (!p.validators.lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", p.validators.lastModified);
    // Redirects are followed here, not by Qt, so that each one is checked and they all share one
    // deadline.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    switch (p.caching) {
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
    QNetworkReply *reply = p.head ? manager_->head(request) : manager_->get(request);
    p.reply = reply;

    // The timer belongs to the reply, so it goes with it.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] { stop(reply, Deadline); });
    timer->start(std::max<qint64>(0, p.deadline.remainingTime()));

    if (p.limits.maxBytes > 0) {
        const qint64 maxBytes = p.limits.maxBytes;
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
                stop(reply, TooLarge);
        });
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            if (received > maxBytes) stop(reply, TooLarge);
        });
    }
    if (p.progress)
        connect(reply, &QNetworkReply::downloadProgress, this,
                [this, id, reply](qint64 received, qint64 total) {
                    const auto it = pending_.find(id);
                    // A redirect's own body is no progress of the request.
                    if (it == pending_.end() || it->second.reply != reply) return;
                    if (isRedirect(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
                        return;
                    it->second.progress(received, total);
                });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] { finish(id, reply); });
}

void Http::finish(RequestId id, QNetworkReply *reply) {
    reply->deleteLater();
    const auto it = pending_.find(id);
    if (it == pending_.end() || it->second.reply != reply) return;
    Pending &p = it->second;
    const QString url = p.first.toString();
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    response.etag = reply->rawHeader("ETag");
    response.lastModified = reply->rawHeader("Last-Modified");
    const bool stopped = reply->property(stopProperty).toInt() != NotStopped;

    if (!stopped && isRedirect(response.status)) {
        // Qt's parsed Location header drops relative references.
        const QUrl to = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (!sameOrigin(p.first, to)) {
            response.error =
                QStringLiteral("%1: redirect to another server refused: %2").arg(url, to.toString());
        } else if (p.redirects >= maxRedirects) {
            response.error = QStringLiteral("%1: more than %2 redirects").arg(url).arg(maxRedirects);
        } else {
            ++p.redirects;
            send(id, to);
            return;
        }
    } else if (reply->error() != QNetworkReply::NoError || stopped) {
        response.error = describe(reply, url, response.status, p.limits);
    } else if (reply->isOpen()) {
        response.body = reply->readAll();
        // A body that arrived faster than the checks on the way could stop it.
        if (p.limits.maxBytes > 0 && response.body.size() > p.limits.maxBytes) {
            response.body.clear();
            response.error = QStringLiteral("%1: larger than %2 bytes").arg(url).arg(p.limits.maxBytes);
        }
    }
    const Done done = std::move(p.done);
    pending_.erase(it);
    // The answer may start this id again (getCached's stored copy).
    if (done) done(response);
}
