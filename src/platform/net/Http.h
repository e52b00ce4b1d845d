#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkRequest;
class QNetworkReply;

// What a finished request gives back. `error` is empty exactly on success; an HTTP error status
// and a body cut short of its Content-Length are errors. `status` is the HTTP status when the
// server answered at all (0 otherwise: refused, timed out, not HTTP).
struct HttpResponse {
    QByteArray body;
    QString error;
    int status = 0;
    bool fromCache = false; // answered from the disk cache (getCached) rather than the server
    bool ok() const { return error.isEmpty(); }
};

// GET and HEAD over one shared QNetworkAccessManager. Completion and progress always arrive on a
// later turn of the event loop than the call that started the request, on the GUI thread.
class Http : public QObject {
    Q_OBJECT
public:
    using RequestId = quint64;
    using Done = std::function<void(const HttpResponse &)>;
    // total is -1 while the size is unknown.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // Without a transfer timeout a stalled server would keep a load pending for good.
    static constexpr int defaultTimeoutMs = 30000;

    static RequestId get(const QUrl &url, Done done, Progress progress = {},
                         int timeoutMs = defaultTimeoutMs);
    static RequestId head(const QUrl &url, Done done, int timeoutMs = defaultTimeoutMs);
    // A GET through the bounded disk cache in Paths::cacheDir(): a copy the server's cache headers
    // still call fresh answers without the network, a stale one is revalidated, and every answer
    // is stored for later. When the server cannot be reached at all, a stored copy of any age
    // answers instead, so what was seen once shows again offline.
    static RequestId getCached(const QUrl &url, Done done, int timeoutMs = defaultTimeoutMs);
    static constexpr qint64 diskCacheBytes = 50 * 1024 * 1024;
    // What every request sends as its User-Agent: the app's own name and version.
    static QByteArray userAgent();
    // The request's callbacks are never called after this; unknown or finished ids are ignored.
    static void cancel(RequestId id);

private:
    explicit Http(QObject *parent);
    static Http &instance();
    enum class Caching { None, PreferFresh, OnlyStored };
    QNetworkRequest request(const QUrl &url, int timeoutMs, Caching caching);
    void useCurrentCacheDir();
    void track(RequestId id, QNetworkReply *reply, Done done, Progress progress, int timeoutMs);
    // Issues a cached GET under an id that stays valid across the offline retry.
    void getCachedAs(RequestId id, const QUrl &url, Done done, int timeoutMs, Caching caching);
    void finish(RequestId id, QNetworkReply *reply, const Done &done, int timeoutMs);

    QNetworkAccessManager *manager_;
    QNetworkDiskCache *cache_;
    QHash<RequestId, QPointer<QNetworkReply>> replies_;
    RequestId nextId_ = 1;
};
