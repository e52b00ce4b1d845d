#pragma once

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

// What every peer does: a whole QGraphicsView rendered into an image frame after frame, the
// median frame printed as median_ms=<ms> (what the benchmarks read).
namespace peerview {

// Offscreen like the benchmarks, unless the caller chose another platform. Before the
// application object.
inline void offscreenUnlessChosen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Times `frames` frames of `scene` at `size` into an image of `format`: each runs `step(n)` (the
// frame's changes) and renders the whole view. Prints the median; gives the exit status.
template <class Step>
int timeFrames(QGraphicsScene &scene, QSize size, QImage::Format format, int frames, Step &&step) {
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(size);
    QImage frame(size, format);
    const QRectF target(QPointF(0, 0), size);
    std::vector<double> times;
    for (int n = 0; n < frames; ++n) {
        QElapsedTimer clock;
        clock.start();
        step(n);
        QPainter painter(&frame);
        view.render(&painter, target, target.toRect());
        painter.end();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    std::printf("median_ms=%.4f\n", times[times.size() / 2]);
    return 0;
}

} // namespace peerview
