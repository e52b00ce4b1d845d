#pragma once

#include "platform/net/Http.h"

#include <QString>
#include <QUrl>

// A copy of a URL's answer in the disk cache at `cacheDir` (the folder Http's cache uses), read
// without the network access manager, so that it can run on a worker: a disk read of a stored
// tile never waits on the GUI thread. Freshness follows the stored cache headers (an expiry still
// ahead and no "no-cache" or "no-store"); `anyAge` takes a stale copy too (the server cannot be
// reached). No copy, or one over `maxBytes` (when above 0): an answer with status 0 and the reason.
HttpResponse readStoredCopy(const QString &cacheDir, const QUrl &url, bool anyAge, qint64 maxBytes);
