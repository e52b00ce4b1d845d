// Pictures made of names: museum name plates, sponsor cards, collaborator logos, and the credits picture.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>

namespace art::content {

namespace {

const QColor ochre(0xE8, 0xB0, 0x5A);

// A name split in two: before a " - " (or the last word group) in white, the rest in ochre.
std::pair<QString, QString> twoParts(const QString &name) {
    const int dash = name.indexOf(QLatin1String(" - "));
    if (dash > 0) return {name.left(dash), name.mid(dash + 3)};
    return {name, QString()};
}

// A small emblem for each collaborator, chosen by the file name.
QPainterPath emblemFor(const QString &file) {
    if (file.contains(QLatin1String("trazo"))) return glyphs::brush();
    if (file.contains(QLatin1String("fosiles"))) return glyphs::ammonite();
    if (file.contains(QLatin1String("rocas"))) return glyphs::pickaxe();
    if (file.contains(QLatin1String("sonido"))) return glyphs::soundWaves().united(glyphs::speaker());
    if (file.contains(QLatin1String("biblioteca"))) return glyphs::newspaper();
    if (file.contains(QLatin1String("club"))) return glyphs::magnifier();
    return glyphs::footprint();
}

QColor accentFor(const QString &file) {
    if (file.contains(QLatin1String("sonido"))) return pal::lightBlue;
    if (file.contains(QLatin1String("biblioteca"))) return pal::orange;
    if (file.contains(QLatin1String("rocas"))) return QColor(0xC8, 0x5A, 0x2E);
    if (file.contains(QLatin1String("club"))) return QColor(0x6C, 0xB8, 0x3C);
    if (file.contains(QLatin1String("fosiles"))) return pal::sand;
    return pal::yellow;
}

} // namespace

QImage namePlate(const QString &name, QSize size) {
    Canvas c(size.width(), size.height());
    QPainter &p = c.p;
    const auto [first, second] = twoParts(name);
    const QRectF box(8, 6, size.width() - 16, size.height() - 12);
    // A thin ochre rule with a footprint marks the plate as ours, not the museum's own logo.
    const double mark = box.height() * 0.62;
    look::glyph(
        p, glyphs::place(glyphs::footprint(), QRectF(box.left(), box.center().y() - mark / 2, mark, mark)),
        ochre);
    const QRectF text = box.adjusted(mark + 12, 0, 0, 0);
    if (second.isEmpty()) {
        drawLabel(p, text, {first, Face::Bold, 44, Qt::white});
    } else {
        drawLabel(p, QRectF(text.topLeft(), QSizeF(text.width(), text.height() * 0.58)),
                  {first, Face::Bold, 40, Qt::white});
        drawLabel(p,
                  QRectF(text.left(), text.top() + text.height() * 0.58, text.width(), text.height() * 0.42),
                  {second, Face::Bold, 32, ochre});
    }
    return c.take();
}

QImage sponsorCard(const QString &name, const QString &file, QSize size) {
    Canvas c(size.width(), size.height(), pal::dark);
    QPainter &p = c.p;
    const QRectF all(0, 0, size.width(), size.height());
    const QColor accent = file.contains(QLatin1String("club")) ? QColor(0x6C, 0xB8, 0x3C) : ochre;
    QRadialGradient light(all.center() - QPointF(0, all.height() * 0.2), all.width() * 0.6);
    light.setColorAt(0, shade(accent, -0.55));
    light.setColorAt(1, pal::dark);
    p.fillRect(all, light);
    const double r = all.height() * 0.24;
    const QPointF centre(all.center().x(), all.height() * 0.34);
    look::badge(p, centre, r, accent, Qt::white);
    look::glyph(p,
                glyphs::place(emblemFor(file),
                              QRectF(centre - QPointF(r * 0.62, r * 0.62), QSizeF(r * 1.24, r * 1.24))),
                pal::dark);
    drawLabel(p, QRectF(all.width() * 0.06, all.height() * 0.6, all.width() * 0.88, all.height() * 0.34),
              {name, Face::Bold, 40, Qt::white});
    return c.take();
}

QImage collaboratorLogo(const QString &name, const QString &file, QSize size) {
    Canvas c(size.width(), size.height());
    QPainter &p = c.p;
    const QRectF all(0, 0, size.width(), size.height());
    const QColor accent = accentFor(file);
    const QPointF centre(all.center().x(), all.height() * 0.38);
    const double r = all.height() * 0.28;
    outline(p, circle(centre, r), Qt::white, all.height() * 0.025);
    look::glyph(p,
                glyphs::place(emblemFor(file),
                              QRectF(centre - QPointF(r * 0.62, r * 0.62), QSizeF(r * 1.24, r * 1.24))),
                accent);
    drawLabel(p, QRectF(all.width() * 0.06, all.height() * 0.72, all.width() * 0.88, all.height() * 0.24),
              {name, Face::Bold, 56, Qt::white});
    return c.take();
}

QImage creditsPicture(QSize size) {
    Canvas c(size.width(), size.height());
    QPainter &p = c.p;
    const double u = size.height() / 400.0;
    const double ground = size.height() * 0.86;
    auto at = [&](double x) { return QPointF(size.width() * x, ground); };
    // A team photo: the tallest at the back, a songbird riding on the long-neck.
    drawFigure(p, creatures::brachiosaurus(), tints::orange(), {at(0.5), 300 * u});
    drawFigure(p, creatures::bird(), tints::red(),
               {at(0.5) + QPointF(-22 * u, -196 * u), 34 * u, false, false});
    drawFigure(p, creatures::stegosaurus(), tints::blue(), {at(0.22), 150 * u});
    drawFigure(p, creatures::triceratops(), tints::yellow(), {at(0.8), 140 * u, true});
    drawFigure(p, creatures::raptor(true), tints::teal(), {at(0.36), 110 * u});
    const double tool = 56 * u;
    const QPainterPath tools[] = {
        glyphs::place(glyphs::brush(), QRectF(at(0.6) + QPointF(-tool, -tool * 0.8), QSizeF(tool, tool))),
        glyphs::place(glyphs::magnifier(), QRectF(at(0.66) + QPointF(0, -tool * 0.8), QSizeF(tool, tool))),
        glyphs::place(glyphs::pickaxe(), QRectF(at(0.08) + QPointF(0, -tool * 0.8), QSizeF(tool, tool)))};
    const QColor colours[] = {pal::lightBlue, pal::yellow, pal::lightGrey};
    for (int i = 0; i < 3; ++i)
        look::glyph(p, tools[i], colours[i], pal::dark, 2 * u, true);
    return c.take();
}

} // namespace art::content
