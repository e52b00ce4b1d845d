// The puzzle glide's peer: the same pictures in a QGraphicsView (the left bar, the board's
// backdrop scaled to the section once, 99 pieces of the first plate cut at 188 x 153), the pieces
// gliding from their homes to shuffled cells over 9 frames with a quadratic ease and a tenth frame
// at rest, as the app's board does. A frame sets the positions and renders the whole view into an
// image. Prints median_ms=<median frame> for `frames` frames.
//   puzzle_peer <assets dir> [frames]
#include "PeerView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize screen{2048, 1536};
constexpr int barWidth = 163;
constexpr int pieces = 10;
constexpr QSize piece{188, 153};
constexpr int glideFrames = 10; // 9 moving, 1 at rest

double quadInOut(double t) {
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

} // namespace

int main(int argc, char **argv) {
    peerview::offscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: puzzle_peer <assets dir> [frames]\n");
        return 2;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    const QImage bar(assets + "/imgs/fondoMenu.png");
    const QImage backdrop(assets + "/lib/tablero_interior.png");
    const QImage plate(assets + "/imagenes/mitos/laminas/pregunta_01.jpg");
    if (bar.isNull() || backdrop.isNull() || plate.isNull()) {
        std::fprintf(stderr, "puzzle_peer: pictures missing under %s\n", argv[1]);
        return 1;
    }
    QGraphicsScene scene;
    scene.setSceneRect(QRectF(QPointF(0, 0), screen));
    scene.setBackgroundBrush(Qt::black);
    const QSize section(screen.width() - barWidth, screen.height());
    auto *back = scene.addPixmap(
        QPixmap::fromImage(backdrop.scaled(section, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32)));
    back->setPos(barWidth, 0);
    const QImage board = plate.scaled(piece * pieces, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    std::vector<QGraphicsPixmapItem *> items;
    std::vector<QPoint> homes;
    for (int c = 0; c < pieces; ++c)
        for (int r = 0; r < pieces; ++r) {
            if (c == pieces - 1 && r == pieces - 1) continue; // the gap
            const QPoint home(c * piece.width(), r * piece.height());
            items.push_back(scene.addPixmap(QPixmap::fromImage(board.copy(QRect(home, piece)))));
            homes.push_back(home);
        }
    scene.addPixmap(QPixmap::fromImage(bar))->setPos(0, 0);
    QRandomGenerator random(11);
    std::vector<QPoint> from = homes, to = homes;
    return peerview::timeFrames(scene, screen, QImage::Format_RGB32, frames, [&](int n) {
        const int step = n % glideFrames;
        if (step == 0) {
            from = to;
            std::shuffle(to.begin(), to.end(), random);
        }
        const double t = quadInOut(std::min(1.0, (step + 1) / double(glideFrames - 1)));
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->setPos(barWidth + from[i].x() + (to[i].x() - from[i].x()) * t,
                             from[i].y() + (to[i].y() - from[i].y()) * t);
    });
}
