// The map pan's peer: a QGraphicsView of the same screen as map_bench's (2048 x 1536 covered by
// 256 px tiles of one colour each, 37 markers of a 64 x 63 translucent icon and a number around
// the centre), panned by the benchmark's path, 3.3 px a frame back and forth. A frame moves the
// map and renders the whole view into an image. Prints median_ms=<median frame> for `frames`
// frames.
//   map_peer [frames]
#include "PeerView.h"

#include <QApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

constexpr QSize screen{2048, 1536};
constexpr int tileSize = 256;
constexpr int markers = 37;
// Where map_bench's markers stand around the centre at its zoom level (1.1 degrees of latitude,
// 1.6 of longitude apart).
constexpr QPointF markerStep{73, 65};

} // namespace

int main(int argc, char **argv) {
    peerview::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    QGraphicsScene scene;
    scene.setSceneRect(QRectF(QPointF(0, 0), screen));
    auto *map = new QGraphicsItemGroup;
    scene.addItem(map);
    // A tile's margin all round: the pan never shows past it.
    for (int x = -tileSize; x < screen.width() + tileSize; x += tileSize)
        for (int y = -tileSize; y < screen.height() + tileSize; y += tileSize) {
            QImage tile(tileSize, tileSize, QImage::Format_RGB32);
            tile.fill(qRgb((x / 4) & 255, (y / 4) & 255, ((x + y) / 8) & 255));
            auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(tile));
            item->setPos(x, y);
            map->addToGroup(item);
        }
    QImage iconImage(64, 63, QImage::Format_ARGB32_Premultiplied);
    iconImage.fill(QColor::fromRgba(0xC0FF8800));
    const QPixmap icon = QPixmap::fromImage(iconImage);
    const QPointF centre(screen.width() / 2.0, screen.height() / 2.0);
    for (int i = 0; i < markers; ++i) {
        const QPointF at = centre + QPointF((i / 7 - 2) * markerStep.x(), (3 - i % 7) * markerStep.y());
        auto *marker = new QGraphicsPixmapItem(icon);
        marker->setPos(at - QPointF(32, 31.5));
        map->addToGroup(marker);
        auto *count = new QGraphicsSimpleTextItem(QString::number(i + 1));
        count->setPos(at - QPointF(8, 10));
        map->addToGroup(count);
    }
    return peerview::timeFrames(scene, screen, QImage::Format_ARGB32_Premultiplied, frames, [&](int n) {
        const double dx = 20 + 60 * std::sin(double(n) * 0.055);
        map->setPos(dx, dx / 2);
    });
}
