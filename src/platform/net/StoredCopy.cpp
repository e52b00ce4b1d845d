#include "platform/net/StoredCopy.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <memory>

namespace {

bool freshByItsHeaders(const QNetworkCacheMetaData &meta) {
    for (const auto &[name, value] : meta.rawHeaders())
        if (name.compare("Cache-Control", Qt::CaseInsensitive) == 0 &&
            (value.contains("no-cache") || value.contains("no-store")))
            return false;
    return meta.expirationDate().isValid() && meta.expirationDate() > QDateTime::currentDateTimeUtc();
}

} // namespace

HttpResponse readStoredCopy(const QString &cacheDir, const QUrl &url, bool anyAge, qint64 maxBytes) {
    HttpResponse answer;
    // One cache object a read: QNetworkDiskCache is not shared between threads. It only reads here;
    // the manager's own cache object alone writes and expires entries.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(cacheDir);
    const QNetworkCacheMetaData meta = cache.metaData(url);
    // The manager stores only answers it may serve again; an entry without its status is one.
    const QVariant code = meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = code.isValid() ? code.toInt() : 200;
    if (!meta.isValid() || status != 200 || (!anyAge && !freshByItsHeaders(meta))) {
        answer.error = url.toString() + QStringLiteral(": no stored copy") + (anyAge ? "" : " still fresh");
        return answer;
    }
    const std::unique_ptr<QIODevice> body(cache.data(url));
    if (!body) {
        answer.error = url.toString() + QStringLiteral(": the stored copy cannot be read");
        return answer;
    }
    if (maxBytes > 0 && body->size() > maxBytes) {
        answer.error = QStringLiteral("%1: larger than %2 bytes").arg(url.toString()).arg(maxBytes);
        return answer;
    }
    answer.status = status;
    answer.body = body->readAll();
    answer.fromCache = true;
    return answer;
}
