#include "platform/device/PositionSource.h"

#include <QDebug>
#include <QGeoPositionInfoSource>

PositionSource::PositionSource() : PositionSource(QGeoPositionInfoSource::createDefaultSource(nullptr)) {}

PositionSource::PositionSource(QGeoPositionInfoSource *source) : source_(source) {
    if (!source_) return;
    source_->setParent(this);
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &PositionSource::updated);
    // A source error is no reason to give up: the fix may still come.
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
            [](QGeoPositionInfoSource::Error error) { qInfo() << "Position source error" << error; });
}

void PositionSource::start(std::function<void(double, double)> onFix) {
    if (!source_ || started_) return;
    onFix_ = std::move(onFix);
    started_ = true;
    listening_ = true;
    source_->startUpdates();
}

void PositionSource::updated(const QGeoPositionInfo &info) {
    if (!listening_ || !info.isValid() || !info.coordinate().isValid()) return;
    listening_ = false;
    source_->stopUpdates();
    disconnect(source_, &QGeoPositionInfoSource::positionUpdated, this, &PositionSource::updated);
    if (onFix_) onFix_(info.coordinate().latitude(), info.coordinate().longitude());
}
