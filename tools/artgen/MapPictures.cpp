// The site finder's map pictures: markers, their legend, the position pin and the offline map.
#include "Kinds.h"

#include "Curves.h"
#include "Geography.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Rng.h"

#include <QPainter>

namespace art::kinds {

namespace {

struct MarkerStyle {
    QColor base;
    QColor ink;
    QPainterPath glyph;
    double glyphShare;
};

MarkerStyle museumMarker() {
    return {pal::orange, Qt::white, glyphs::museum(), 0.56};
}
MarkerStyle siteMarker() {
    return {pal::yellow, pal::dark, glyphs::pickaxe(), 0.56};
}
MarkerStyle curiosityMarker() {
    return {pal::lightBlue, pal::darkBlue, glyphs::star(), 0.6};
}

QImage marker(int w, int h, const MarkerStyle &style) {
    Canvas c(w, h);
    QPainter &p = c.p;
    const double r = std::min(w, h) / 2.0 - std::max(2.0, w * 0.06);
    const QPointF centre(w / 2.0, h / 2.0);
    look::badge(p, centre, r, style.base, Qt::white);
    const double g = r * style.glyphShare;
    look::glyph(p, glyphs::place(style.glyph, QRectF(centre.x() - g, centre.y() - g, 2 * g, 2 * g)),
                style.ink);
    return c.take();
}

QImage countryMarker() {
    Canvas c(64, 63);
    QPainter &p = c.p;
    look::badge(p, QPointF(32, 31.5), 28, pal::darkBlue, pal::yellow);
    return c.take();
}

QImage positionPin() {
    Canvas c(91, 136);
    QPainter &p = c.p;
    const QPainterPath drop =
        smoothClosed(knots("45.5,134* 22,92 8,62 8,40 20,16 45.5,4 71,16 83,40 83,62 69,92"));
    softShadow(p, drop, QPointF(2, 3), 4, QColor(0, 0, 0, 150));
    outline(p, drop, Qt::white, 8);
    fillLit(p, drop, QColor(0x2E, 0x8C, 0xD0), 0.2);
    gloss(p, drop, 0.25);
    const QPainterPath face = circle(QPointF(45.5, 46), 27);
    p.fillPath(face, Qt::white);
    p.fillPath(glyphs::place(glyphs::person(), QRectF(27.5, 28, 36, 36)), pal::darkBlue);
    return c.take();
}

QImage warningIcon() {
    Canvas c(150, 150);
    QPainter &p = c.p;
    const QPainterPath triangle = glyphs::place(glyphs::warning(), QRectF(8, 6, 134, 134));
    softShadow(p, triangle, QPointF(0, 4), 5, QColor(0, 0, 0, 150));
    outline(p, triangle, pal::darkBlue, 8);
    fillLit(p, triangle, pal::yellow, 0.2);
    return c.take();
}

QImage offlineMap() {
    const QRectF frame(0, 0, 2048, 1159);
    Canvas c(2048, 1159);
    QPainter &p = c.p;
    QLinearGradient sea(frame.topLeft(), frame.bottomLeft());
    sea.setColorAt(0, QColor(0x10, 0x2C, 0x44));
    sea.setColorAt(1, QColor(0x06, 0x18, 0x28));
    p.fillRect(frame, sea);
    // The world runs a little past the frame's top and bottom so the poles are not squeezed.
    const QRectF world(0, -44.5, 2048, 1248);
    QPen grid(QColor(0x87, 0xD6, 0xFF, 40), 2, Qt::DashLine);
    p.setPen(grid);
    for (int lon = -150; lon <= 150; lon += 30) {
        const double x = world.left() + (lon + 180) / 360.0 * world.width();
        p.drawLine(QPointF(x, 0), QPointF(x, frame.height()));
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        const double y = world.top() + (90 - lat) / 180.0 * world.height();
        p.drawLine(QPointF(0, y), QPointF(frame.width(), y));
    }
    p.setPen(Qt::NoPen);
    QPainterPath all;
    for (geography::Continent c : geography::allContinents())
        all.addPath(geography::landFlat(c, world));
    all.setFillRule(Qt::WindingFill);
    softShadow(p, all, QPointF(0, 8), 10, QColor(0, 0, 0, 160));
    outline(p, all, QColor(0x87, 0xD6, 0xFF, 120), 6);
    fillVertical(p, all, QColor(0x5C, 0x6A, 0x70), QColor(0x3E, 0x4A, 0x50));
    // Faded markers scattered where the sites would be.
    Rng rng(7);
    const QPointF places[] = {{-0.1, 51.5},   {-74, 40.8},  {-87.6, 41.9}, {-112.7, 51.5}, {13.4, 52.5},
                              {2.4, 48.8},    {-3.7, 40.4}, {116.4, 39.9}, {-58.4, -34.6}, {18.4, -33.9},
                              {151.2, -33.9}, {-1, 39.5},   {106, 44},     {39.7, -9.7},   {-67.8, -30},
                              {143, -22.8},   {-65.3, -19}};
    for (const QPointF &ll : places) {
        const QPointF at(world.left() + (ll.x() + 180) / 360 * world.width(),
                         world.top() + (90 - ll.y()) / 180 * world.height());
        const double r = rng.range(9, 13);
        p.fillPath(circle(at, r + 4), QColor(255, 255, 255, 70));
        p.fillPath(circle(at, r), withAlpha(rng.chance(0.5) ? pal::orange : pal::lightBlue, 0.55));
    }
    return c.take();
}

} // namespace

void mapPictures(Output &out) {
    out.png("imgs/btnMarcaMuseo.png", marker(64, 63, museumMarker()), QStringLiteral("map marker: museum"));
    out.png("imgs/btnMarcaYacimiento.png", marker(64, 63, siteMarker()),
            QStringLiteral("map marker: fossil site"));
    out.png("imgs/btnMarcaCuriosidades.png", marker(64, 63, curiosityMarker()),
            QStringLiteral("map marker: curiosity"));
    out.png("imgs/btnMarca.png", countryMarker(), QStringLiteral("map marker: sites of a country"));
    out.png("imgs/icoMuseoF.png", marker(50, 50, museumMarker()), QStringLiteral("legend: museum"));
    out.png("imgs/icoYacimientoF.png", marker(50, 50, siteMarker()), QStringLiteral("legend: fossil site"));
    out.png("imgs/icoCuriosidadF.png", marker(50, 50, curiosityMarker()),
            QStringLiteral("legend: curiosity"));
    out.png("imgs/icoVerF.png", marker(50, 50, {pal::yellow, pal::dark, glyphs::eye(), 0.62}),
            QStringLiteral("legend: enter button"));
    out.png("imgs/icoWWWF.png", marker(50, 50, {pal::lightBlue, pal::darkBlue, glyphs::globe(), 0.62}),
            QStringLiteral("legend: web button"));
    out.png("imgs/position.png", positionPin(), QStringLiteral("map marker: your position"));
    out.png("imgs/avisoIcono.png", warningIcon(), QStringLiteral("offline notice icon"));
    out.jpeg("imgs/mapaSinConex.jpg", offlineMap(), QStringLiteral("map shown without a connection"));
}

} // namespace art::kinds
