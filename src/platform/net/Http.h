#pragma once

#include "platform/net/HttpValidators.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <unordered_map>
#include <unordered_set>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// What a finished request gives back. `error` is empty exactly on success and says what failed
// (no answer in time, refused connection, HTTP status, too large, refused redirect...); an HTTP
// error status and a body cut short of its Content-Length are errors. `status` is the HTTP status
// when the server answered at all (0 otherwise: refused, timed out, not HTTP).
struct HttpResponse {
    QByteArray body;
    QString error;
    int status = 0;
    bool fromCache = false; // answered from the disk cache (getCached) rather than the server
    // The server's validators of what it sent (ETag and Last-Modified as written), empty when absent.
    QByteArray etag;
    QByteArray lastModified;
    bool ok() const { return error.isEmpty(); }
    // The server's copy is still the one the request's validators name: no body.
    bool notModified() const { return ok() && status == 304; }
};

// What one request may take.
struct HttpLimits {
    // From the request to its last byte. Unlike a transfer timeout, a server that trickles a byte
    // now and then cannot stretch it.
    int deadlineMs = 30000;
    // A body announced or received beyond this many bytes ends the request with an error; 0: none.
    qint64 maxBytes = 0;
};

// GET and HEAD over one shared QNetworkAccessManager. Completion and progress always arrive on a
// later turn of the event loop than the call that started the request, on the GUI thread.
// Redirects are followed only to the same scheme, host and port as the request (at most
// `maxRedirects`); any other is refused and reported as the request's error.
class Http : public QObject {
    Q_OBJECT
public:
    using RequestId = quint64;
    using Done = std::function<void(const HttpResponse &)>;
    // total is -1 while the size is unknown.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static constexpr int maxRedirects = 3;

    static RequestId get(const QUrl &url, Done done, Progress progress = {}, HttpLimits limits = {});
    static RequestId head(const QUrl &url, Done done, HttpLimits limits = {});
    // A GET that the server may answer 304 (notModified) when its copy is still the one `stored`
    // names; a server that ignores the validators answers as to a plain GET.
    static RequestId getIfChanged(const QUrl &url, const HttpValidators &stored, Done done,
                                  HttpLimits limits = {});
    // A GET through the bounded disk cache in Paths::cacheDir(): a copy the server's cache headers
    // still call fresh answers without the network, a stale one is revalidated, and every answer
    // is stored for later. When the server cannot be reached at all, a stored copy of any age
    // answers instead, so what was seen once shows again offline.
    static RequestId getCached(const QUrl &url, Done done, HttpLimits limits = {});
    static constexpr qint64 diskCacheBytes = 50 * 1024 * 1024;
    // The disk cache's folder now (below Paths::cacheDir()).
    static QString diskCacheDir();
    // What every request sends as its User-Agent: the app's own name and version.
    static QByteArray userAgent();
    // The request's callbacks are never called after this; unknown or finished ids are ignored.
    static void cancel(RequestId id);
    // No request started from now on waits longer than this, whatever its limits say (0: no cap).
    // Lets tests see a deadline pass without waiting for it.
    static void setDeadlineCap(int ms);

private:
    enum class Caching { None, PreferFresh, OnlyStored };
    struct Pending;
    explicit Http(QObject *parent);
    ~Http() override;
    static Http &instance();
    void useCurrentCacheDir();
    // Reads the stored copy of `url` (see readStoredCopy) on a worker and answers `done` on the GUI
    // thread under `id`, unless the id is cancelled first.
    void readStored(RequestId id, const QString &dir, const QUrl &url, bool anyAge, HttpLimits limits,
                    Done done);
    void start(RequestId id, const QUrl &url, bool head, Done done, Progress progress, HttpLimits limits,
               Caching caching, HttpValidators validators = {});
    // Sends the request's next hop: its first URL or where a redirect leads.
    void send(RequestId id, const QUrl &url);
    void finish(RequestId id, QNetworkReply *reply);

    QNetworkAccessManager *manager_;
    QNetworkDiskCache *cache_;
    std::unordered_map<RequestId, Pending> pending_;
    std::unordered_set<RequestId> storedReads_; // reading from the disk cache on a worker
    RequestId nextId_ = 1;
    int deadlineCapMs_ = 0;
};
