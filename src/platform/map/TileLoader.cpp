#include "platform/map/TileLoader.h"

#include "platform/anim/Ticker.h"
#include "platform/map/TileLimits.h"
#include "platform/store/PictureCodec.h"

#include <QDebug>
#include <QSet>
#include <algorithm>

using mercator::TileKey;

TileLoader::TileLoader(QUrl base) : base_(std::move(base)) {}

TileLoader::~TileLoader() {
    for (const Http::RequestId id : std::as_const(inFlight_))
        Http::cancel(id);
}

QUrl TileLoader::urlOf(const TileKey &key) const {
    return base_.resolved(
        QUrl(QStringLiteral("toner/%1/%2/%3.png").arg(key.zoom).arg(key.column).arg(key.row)));
}

void TileLoader::want(const std::vector<TileKey> &keys) {
    const double now = Ticker::instance().now();
    QSet<TileKey> wanted;
    queue_.clear();
    for (const TileKey &key : keys) {
        if (wanted.contains(key)) continue;
        wanted.insert(key);
        if (cache_.contains(key) || inFlight_.contains(key) || decoding_.contains(key)) continue;
        const auto failure = failed_.constFind(key);
        if (failure != failed_.cend()) {
            if (failure->permanent || now - failure->at < retryAfterMs) continue;
            failed_.erase(failure);
        }
        queue_.push_back(key);
    }
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        Http::cancel(it.value());
        it = inFlight_.erase(it);
    }
    startQueued();
}

void TileLoader::startQueued() {
    std::weak_ptr<TileLoader> weak = weak_from_this();
    auto next = queue_.begin();
    for (; next != queue_.end() && inFlight_.size() < maxInFlight; ++next) {
        const TileKey key = *next;
        inFlight_.insert(key, Http::getCached(urlOf(key),
                                              [weak, key](const HttpResponse &response) {
                                                  if (auto self = weak.lock()) self->arrived(key, response);
                                              },
                                              {.deadlineMs = timeoutMs, .maxBytes = tileLimits::maxBytes}));
    }
    queue_.erase(queue_.begin(), next);
}

void TileLoader::arrived(const TileKey &key, const HttpResponse &response) {
    inFlight_.remove(key);
    if (!response.ok()) {
        // A status of 4xx says the tile does not exist; anything else may pass.
        fail(key, response.status >= 400 && response.status < 500);
        // A server that does not answer at all is told once, not for every tile of the view.
        if (response.status != 0 || !unreachableTold_)
            qDebug().noquote() << "tile" << urlOf(key).toString() << "failed:" << response.error;
        unreachableTold_ = unreachableTold_ || response.status == 0;
    } else if (const QString refusal = tileLimits::headerRefusal(response.body); !refusal.isEmpty()) {
        qDebug().noquote() << "tile" << urlOf(key).toString() << "refused before decoding:" << refusal;
        fail(key, true);
    } else {
        decoding_.insert(key, true);
        std::weak_ptr<TileLoader> weak = weak_from_this();
        PictureCodec::decode(
            response.body,
            [weak, key](const DecodedPicture &picture) {
                auto self = weak.lock();
                if (!self) return;
                self->decoding_.remove(key);
                if (picture.ok() && picture.image.width() == mercator::tileSize &&
                    picture.image.height() == mercator::tileSize) {
                    self->store(key, picture.image);
                } else {
                    qDebug().noquote() << "tile" << self->urlOf(key).toString() << "is no 256 px picture";
                    self->fail(key, true);
                }
                if (self->onArrived_) self->onArrived_();
            },
            QImage::Format_RGB32);
    }
    startQueued();
    if (!decoding_.contains(key) && onArrived_) onArrived_();
}

void TileLoader::store(const TileKey &key, QImage image) {
    uses_.push_front(key);
    cache_.insert(key, {std::move(image), uses_.begin()});
    while (int(cache_.size()) > memoryTiles) {
        cache_.remove(uses_.back());
        uses_.pop_back();
    }
}

void TileLoader::fail(const TileKey &key, bool permanent) {
    failed_.insert(key, {permanent, Ticker::instance().now()});
}

const QImage *TileLoader::tile(const TileKey &key) {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->use);
    return &it->image;
}
