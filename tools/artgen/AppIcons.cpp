// The app's icon for desktop menus: the logo's long-necked dinosaur on a rounded yellow tile,
// drawn once large and reduced to each icon size.
#include "AppIcons.h"

#include "Creatures.h"
#include "Curves.h"
#include "Figure.h"
#include "Paint.h"
#include "Palette.h"

#include <QDir>
#include <QPainter>
#include <cstdio>

namespace art {

namespace {

constexpr int drawnSize = 512;

QImage iconPicture() {
    Canvas c(drawnSize, drawnSize);
    QPainter &p = c.p;
    const QRectF tile(24, 24, drawnSize - 48, drawnSize - 48);
    const QPainterPath shape = roundedRect(tile, 96);
    softShadow(p, shape, QPointF(0, 8), 14, QColor(0, 0, 0, 110));
    fillVertical(p, shape, QColor(0xFF, 0xD2, 0x3C), pal::orange);
    // The same part of the figure as the logo shows: the head and neck rising from below.
    p.save();
    p.setClipPath(shape);
    paintFigure(p, creatures::brachiosaurus(), tints::green(),
                fitUnits(QRectF(100, -150, 96, 110), QRectF(120, 70, 330, 420), false));
    p.restore();
    outline(p, shape, pal::darkBlue, 14);
    return c.take();
}

} // namespace

bool appIcons(const QString &outputDir) {
    const QImage big = iconPicture();
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
        const QImage icon =
            size == drawnSize ? big : big.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(dir) || !icon.save(dir + QStringLiteral("/dinoapp.png"), "PNG")) {
            std::fprintf(stderr, "artgen: cannot write the %d px icon under %s\n", size, qPrintable(dir));
            ok = false;
        }
    }
    return ok;
}

} // namespace art
