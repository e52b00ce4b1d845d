#pragma once

#include <QObject>
#include <functional>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

// One position fix. Listens until the first valid fix, however late it comes (a system location
// service may exist and stay silent for long), reports it once and stops listening. Without a
// source, or without any fix, nothing is ever reported.
class PositionSource : public QObject {
    Q_OBJECT
public:
    // Qt's default source, when the system has one.
    PositionSource();
    // Takes ownership of `source`; null means no source.
    explicit PositionSource(QGeoPositionInfoSource *source);

    bool available() const { return source_ != nullptr; }
    bool listening() const { return listening_; }
    // Only the first call starts listening: a run takes one fix.
    void start(std::function<void(double latitude, double longitude)> onFix);

private:
    void updated(const QGeoPositionInfo &info);

    QGeoPositionInfoSource *source_;
    std::function<void(double, double)> onFix_;
    bool started_ = false;
    bool listening_ = false;
};
