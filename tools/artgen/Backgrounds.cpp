// Full-screen backgrounds: the intro, the myths menu, the settings, and the left bar.
#include "Kinds.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Rng.h"
#include "Scenery.h"

#include <QPainter>

namespace art::kinds {

namespace {

// A figure as a flat dark shape with a thin warm rim on its top edge: the look of animals against a sunset.
void silhouetteFigure(QPainter &p, const Figure &figure, QPointF feet, double height, bool faceLeft,
                      const QColor &colour, const QColor &rim) {
    const double scale = height / figure.height;
    QTransform t;
    t.translate(feet.x(), feet.y());
    t.scale(faceLeft ? -scale : scale, scale);
    t.translate(-figure.width / 2, 0);
    const QPainterPath shape = t.map(silhouette(figure));
    p.fillPath(shape.translated(0, -std::max(1.5, height * 0.012)), rim);
    p.fillPath(shape, colour);
}

// The intro: sunset over a volcano and a herd on the ridge; the lower part is the flat dark ground on which
// the opaque section buttons sit.
QImage intro() {
    const QRectF all(0, 0, 2048, 1536);
    Canvas c(2048, 1536, pal::dark);
    QPainter &p = c.p;
    Rng rng(2048);
    scenery::sky(p, QRectF(0, 0, 2048, 960), scenery::Sky::Sunset);
    scenery::stars(p, rng, QRectF(0, 0, 2048, 260), 90);
    scenery::sun(p, QPointF(1320, 800), 150, pal::yellow);
    scenery::clouds(p, rng, QRectF(0, 240, 2048, 200), 4, QColor(0xF6, 0x9A, 0x7A, 150));
    scenery::mountains(p, rng, QRectF(0, 0, 2048, 960), 760, 840, 3, QColor(0xB0, 0x5A, 0x6A),
                       QColor(0x4A, 0x24, 0x3A), true);
    scenery::volcano(p, rng, QPointF(420, 880), 760, 470, true);
    const QColor herd(0x1C, 0x12, 0x1C);
    const QColor rim(0xFF, 0x9A, 0x50);
    const QPainterPath ridge = scenery::hills(rng, QRectF(0, 0, 2048, 1536), 880, 18);
    p.fillPath(ridge, herd);
    silhouetteFigure(p, creatures::brachiosaurus(), QPointF(1000, 872), 330, false, herd, rim);
    silhouetteFigure(p, creatures::brachiosaurus(), QPointF(1240, 878), 230, false, herd, rim);
    silhouetteFigure(p, creatures::hatchling(), QPointF(1120, 878), 60, false, herd, rim);
    silhouetteFigure(p, creatures::triceratops(), QPointF(1640, 884), 150, true, herd, rim);
    silhouetteFigure(p, creatures::tyrannosaurus(), QPointF(1900, 888), 190, true, herd, rim);
    for (int i = 0; i < 3; ++i)
        silhouetteFigure(p, creatures::pteranodon(), QPointF(700 + i * 190, 380 + (i % 2) * 70), 60 - i * 10,
                         i % 2, herd, rim);
    // The ground fades into the app's dark background colour well above the buttons.
    QLinearGradient fade(QPointF(0, 880), QPointF(0, 1000));
    fade.setColorAt(0, herd);
    fade.setColorAt(1, pal::dark);
    p.fillRect(QRectF(0, 900, 2048, 636), fade);
    p.fillRect(QRectF(0, 1000, 2048, 536), pal::dark);
    for (const auto &[x, lean] : {std::pair{60.0, 0.6}, std::pair{1990.0, -0.6}})
        scenery::fern(p, QPointF(x, 1560), 520, QColor(0x1A, 0x20, 0x1A), lean);
    return c.take();
}

// The myths menu: a dim jungle clearing framed by leaves, a trail of footprints across the ground.
QImage mythsMenu() {
    Canvas c(1886, 1536, pal::dark);
    QPainter &p = c.p;
    Rng rng(1886);
    QLinearGradient g(QPointF(0, 0), QPointF(0, 1536));
    g.setColorAt(0, QColor(0x0E, 0x2A, 0x2A));
    g.setColorAt(0.6, QColor(0x0B, 0x1A, 0x18));
    g.setColorAt(1, pal::dark);
    p.fillRect(QRectF(0, 0, 1886, 1536), g);
    for (int i = 0; i < 40; ++i) {
        const QPointF at(rng.range(0, 1886), rng.range(0, 1100));
        const double r = rng.range(20, 90);
        QRadialGradient spot(at, r);
        spot.setColorAt(0, QColor(0x87, 0xD6, 0xFF, 26));
        spot.setColorAt(1, QColor(0x87, 0xD6, 0xFF, 0));
        p.fillPath(circle(at, r), spot);
    }
    const QColor leaf(0x16, 0x3A, 0x2C);
    scenery::palm(p, rng, QPointF(120, 1560), 1100, leaf);
    scenery::palm(p, rng, QPointF(1780, 1560), 1000, leaf);
    scenery::fern(p, QPointF(-40, 1560), 600, QColor(0x1C, 0x44, 0x32), 0.5);
    scenery::fern(p, QPointF(1930, 1560), 640, QColor(0x1C, 0x44, 0x32), -0.5);
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const QPointF at(260 + t * 1360, 1390 - std::sin(t * M_PI) * 120 + (i % 2) * 40);
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(80 - t * 10);
        p.fillPath(turn.map(glyphs::place(glyphs::footprint(), QRectF(-40, -40, 80, 80))),
                   QColor(0x87, 0xD6, 0xFF, 36));
    }
    return c.take();
}

// The settings: a quiet night by a lake, long-necked dinosaurs far away under the moon.
QImage settings() {
    Canvas c(2048, 1536, pal::dark);
    QPainter &p = c.p;
    Rng rng(7001);
    scenery::sky(p, QRectF(0, 0, 2048, 1100), scenery::Sky::Night);
    scenery::stars(p, rng, QRectF(0, 0, 2048, 900), 260);
    scenery::moon(p, QPointF(1640, 300), 110);
    scenery::mountains(p, rng, QRectF(0, 0, 2048, 1100), 900, 980, 2, QColor(0x1C, 0x34, 0x52),
                       QColor(0x10, 0x20, 0x34), false);
    const QColor shade(0x0A, 0x14, 0x22);
    const QColor rim(0x87, 0xD6, 0xFF);
    p.fillRect(QRectF(0, 1000, 2048, 536), QColor(0x0A, 0x1C, 0x30));
    scenery::water(p, rng, QRectF(0, 1040, 2048, 496), QColor(0x0E, 0x26, 0x40));
    p.fillPath(scenery::hills(rng, QRectF(0, 0, 2048, 1100), 1020, 12), shade);
    silhouetteFigure(p, creatures::apatosaurus(), QPointF(1200, 1024), 200, true, shade, withAlpha(rim, 0.5));
    silhouetteFigure(p, creatures::apatosaurus(), QPointF(1500, 1028), 150, true, shade, withAlpha(rim, 0.5));
    scenery::palm(p, rng, QPointF(1900, 1030), 420, shade);
    scenery::conifer(p, QPointF(900, 1026), 300, shade);
    QLinearGradient fade(QPointF(0, 1100), QPointF(0, 1536));
    fade.setColorAt(0, QColor(0x0B, 0x0C, 0x0C, 0));
    fade.setColorAt(1, pal::dark);
    p.fillRect(QRectF(0, 1100, 2048, 436), fade);
    return c.take();
}

// The left bar: flat where its opaque buttons sit, then a soft shadow over the section's edge.
QImage barBackground() {
    Canvas c(257, 1536);
    QPainter &p = c.p;
    p.fillRect(QRectF(0, 0, 163, 1536), pal::bar);
    p.fillRect(QRectF(161, 0, 2, 1536), QColor(0x2A, 0x2E, 0x30));
    QLinearGradient shadow(QPointF(163, 0), QPointF(257, 0));
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(163, 0, 94, 1536), shadow);
    return c.take();
}

} // namespace

void backgrounds(Output &out) {
    out.jpeg("imgs/fondoIntro.jpg", intro(), QStringLiteral("intro background"));
    out.jpeg("imgs/fondoJuega.jpg", mythsMenu(), QStringLiteral("myths menu background"));
    out.jpeg("imgs/fondoAjustes.jpg", settings(), QStringLiteral("settings background"));
    out.png("imgs/fondoMenu.png", barBackground(), QStringLiteral("left bar background"));
}

} // namespace art::kinds
