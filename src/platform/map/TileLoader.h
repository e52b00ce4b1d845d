#pragma once

#include "platform/map/Mercator.h"
#include "platform/net/Http.h"

#include <QHash>
#include <QImage>
#include <QUrl>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// Fetches and keeps the tiles a map view asks for: "toner/<zoom>/<column>/<row>.png" under the base
// address, through the HTTP client's disk cache, a few at a time, in the order asked (nearest to
// the view's centre first); decoded on a worker; held in a bounded memory cache, least recently
// drawn out first. A tile no longer asked for is cancelled before its answer.
// Create with std::make_shared (callbacks hold it weakly).
class TileLoader : public std::enable_shared_from_this<TileLoader> {
public:
    static constexpr int maxInFlight = 6;
    static constexpr int memoryTiles = 192; // about 48 MB of 256 x 256 RGB32 tiles
    static constexpr int timeoutMs = 15000;
    static constexpr double retryAfterMs = 30000; // a tile that failed without an answer

    explicit TileLoader(QUrl base);
    ~TileLoader();

    // The tiles wanted now, most wanted first: starts what is missing, cancels what is no longer
    // wanted, queues the rest.
    void want(const std::vector<mercator::TileKey> &keys);
    // A decoded tile, or nullptr; marks it recently used.
    const QImage *tile(const mercator::TileKey &key);
    bool hasFailed(const mercator::TileKey &key) const { return failed_.contains(key); }
    // Told after each tile that arrived (drawing may change).
    void setOnArrived(std::function<void()> fn) { onArrived_ = std::move(fn); }
    // Nothing of what was last wanted is still pending (arrived or failed).
    bool settled() const { return queue_.empty() && inFlight_.isEmpty(); }
    QUrl urlOf(const mercator::TileKey &key) const;

private:
    void startQueued();
    void arrived(const mercator::TileKey &key, const HttpResponse &response);
    void store(const mercator::TileKey &key, QImage image);
    void fail(const mercator::TileKey &key, bool permanent);

    QUrl base_;
    std::vector<mercator::TileKey> queue_;
    QHash<mercator::TileKey, Http::RequestId> inFlight_;
    // Decoding on the worker; a tile here is neither queued again nor cancelled.
    QHash<mercator::TileKey, bool> decoding_;
    struct Cached {
        QImage image;
        std::list<mercator::TileKey>::iterator use;
    };
    QHash<mercator::TileKey, Cached> cache_;
    std::list<mercator::TileKey> uses_; // most recent first
    // Tiles that failed: permanent ones (a status such as 404) are not asked for again; others after
    // retryAfterMs.
    struct Failure {
        bool permanent;
        double at;
    };
    QHash<mercator::TileKey, Failure> failed_;
    std::function<void()> onArrived_;
    bool unreachableTold_ = false;
};
