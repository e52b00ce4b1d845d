#include "Stage.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

namespace art::stage {

using scenery::Sky;

namespace lands {
Land meadow(Sky sky) {
    return {sky,
            QColor(0x9C, 0xC4, 0xD8),
            QColor(0x6A, 0xA0, 0x7C),
            QColor(0x9C, 0xCC, 0x52),
            QColor(0x4E, 0x8A, 0x34),
            Ferns | Palms};
}
Land forest(Sky sky) {
    return {sky,
            QColor(0x8A, 0xB4, 0xC8),
            QColor(0x4C, 0x80, 0x62),
            QColor(0x7C, 0xB0, 0x48),
            QColor(0x3A, 0x6E, 0x2E),
            Conifers | Ferns};
}
Land jungle(Sky sky) {
    return {sky,
            QColor(0x8C, 0xB8, 0xB0),
            QColor(0x3E, 0x7A, 0x50),
            QColor(0x6E, 0xA8, 0x40),
            QColor(0x2E, 0x62, 0x28),
            Palms | Ferns | Volcano};
}
Land desert(Sky sky) {
    return {sky,
            QColor(0xE0, 0xB8, 0x8C),
            QColor(0xC8, 0x8A, 0x58),
            QColor(0xEE, 0xCC, 0x8A),
            QColor(0xC8, 0x96, 0x5A),
            Mesas | Scrub};
}
Land redDesert(Sky sky) {
    return {sky,
            QColor(0xD8, 0x86, 0x5A),
            QColor(0xB8, 0x4E, 0x2E),
            QColor(0xE0, 0x8A, 0x52),
            QColor(0xA8, 0x4A, 0x26),
            Strata | Mesas};
}
Land badlands(Sky sky) {
    return {sky,
            QColor(0xB4, 0xA8, 0x98),
            QColor(0x8E, 0x7A, 0x66),
            QColor(0xC8, 0xB4, 0x8C),
            QColor(0x8C, 0x74, 0x5A),
            Strata | Hoodoos | Scrub};
}
Land canyon(Sky sky) {
    return {sky,
            QColor(0xD8, 0x7C, 0x52),
            QColor(0xB0, 0x52, 0x3C),
            QColor(0xD8, 0xA0, 0x6A),
            QColor(0x9C, 0x62, 0x3E),
            Strata | Mesas | Scrub};
}
Land coast(Sky sky) {
    return {sky,
            QColor(0x9C, 0xC0, 0xD0),
            QColor(0x7C, 0xA8, 0x8A),
            QColor(0xEE, 0xD8, 0xA0),
            QColor(0xC8, 0xA8, 0x70),
            Sea | Palms};
}
Land snow(Sky sky) {
    return {sky,
            QColor(0xC8, 0xDC, 0xEC),
            QColor(0x9A, 0xB8, 0xD0),
            QColor(0xF4, 0xF8, 0xFC),
            QColor(0xC8, 0xD8, 0xE8),
            Peaks | Conifers | Snow};
}
Land moonValley(Sky sky) {
    return {sky,
            QColor(0xC8, 0x84, 0x6A),
            QColor(0xA8, 0x5E, 0x4A),
            QColor(0xD8, 0xD2, 0xC4),
            QColor(0xA8, 0xA2, 0x96),
            Strata | Mushrooms};
}
Land savanna(Sky sky) {
    return {sky,
            QColor(0xC8, 0xB8, 0x8C),
            QColor(0x9C, 0x94, 0x5C),
            QColor(0xD8, 0xC0, 0x6A),
            QColor(0xA8, 0x8A, 0x40),
            Baobabs | Scrub};
}
Land outback(Sky sky) {
    return {sky,
            QColor(0xD8, 0x9A, 0x6A),
            QColor(0xB0, 0x62, 0x3A),
            QColor(0xD8, 0x7A, 0x44),
            QColor(0xA0, 0x48, 0x22),
            Scrub};
}
Land park(Sky sky) {
    return {sky,
            QColor(0xA8, 0xCC, 0xDC),
            QColor(0x78, 0xA8, 0x7C),
            QColor(0x9C, 0xD0, 0x5C),
            QColor(0x5A, 0x96, 0x3A),
            Trees};
}
Land with(Land land, uint32_t features, double horizon) {
    land.features = features;
    land.horizon = horizon;
    return land;
}
} // namespace lands

namespace {

void skyAndLights(Stage &s, const Land &land) {
    const QRectF skyArea(s.area.topLeft(), QSizeF(s.area.width(), s.h(land.horizon + 0.06)));
    scenery::sky(s.p, skyArea, land.sky);
    switch (land.sky) {
    case Sky::Day:
        scenery::sun(s.p, s.at(0.8, 0.14), s.h(0.06), QColor(0xFF, 0xE0, 0x70));
        break;
    case Sky::Sunset:
        scenery::sun(s.p, s.at(0.7, land.horizon - 0.08), s.h(0.09), pal::yellow);
        break;
    case Sky::Night:
    case Sky::Dusk:
        scenery::stars(s.p, s.rng, QRectF(skyArea.topLeft(), QSizeF(skyArea.width(), skyArea.height() * 0.7)),
                       140);
        scenery::moon(s.p, s.at(0.82, 0.14), s.h(0.055));
        break;
    case Sky::Polar:
        scenery::sun(s.p, s.at(0.76, 0.2), s.h(0.05), QColor(0xFF, 0xF4, 0xC8));
        break;
    case Sky::Underwater:
        break;
    }
    if (land.sky == Sky::Day || land.sky == Sky::Polar || land.sky == Sky::Sunset) {
        const QColor cloud =
            land.sky == Sky::Sunset ? QColor(0xFF, 0xC0, 0xA0, 200) : QColor(255, 255, 255, 230);
        scenery::clouds(s.p, s.rng,
                        QRectF(s.area.left(), s.area.top() + s.h(0.04), s.area.width(), s.h(0.16)), 3, cloud);
    }
}

void stripedCliffs(Stage &s, const Land &land, double top, double bottom) {
    const QPainterPath cliffs =
        scenery::ridge(s.rng, s.area, s.at(0, bottom).y(), s.h(bottom - top), 4, false);
    fillVertical(s.p, cliffs, land.far, land.near);
    s.p.save();
    s.p.setClipPath(cliffs);
    const QColor bands[] = {shade(land.far, 0.2), shade(land.near, -0.1), QColor(0xE8, 0xC8, 0x7A),
                            shade(land.far, -0.15)};
    for (int i = 0; i < 9; ++i) {
        const double y = s.area.top() + s.h(top) + (s.h(bottom) - s.h(top)) * i / 9.0;
        QPainterPath band;
        band.moveTo(s.area.left(), y);
        band.cubicTo(s.area.left() + s.area.width() * 0.3, y - s.h(0.02),
                     s.area.left() + s.area.width() * 0.7, y + s.h(0.02), s.area.right(), y);
        outline(s.p, band, withAlpha(bands[i % 4], 0.55), s.h(0.018));
    }
    s.p.restore();
}

void mesas(Stage &s, const Land &land, double base) {
    for (int i = 0; i < 3; ++i) {
        const double cx = s.rng.range(0.1, 0.9);
        const double width = s.rng.range(0.12, 0.24);
        const double top = base - s.rng.range(0.08, 0.14);
        const QPainterPath mesa = smoothClosed({{s.at(cx - width, base), true},
                                                {s.at(cx - width * 0.62, top + 0.01), true},
                                                {s.at(cx - width * 0.55, top), true},
                                                {s.at(cx + width * 0.5, top), true},
                                                {s.at(cx + width * 0.6, top + 0.012), true},
                                                {s.at(cx + width, base), true}});
        fillVertical(s.p, mesa, shade(land.near, 0.1), shade(land.near, -0.12));
        s.p.fillRect(QRectF(s.at(cx - width * 0.55, top), QSizeF(s.w(width * 1.05), s.h(0.012))),
                     withAlpha(Qt::white, 0.18));
    }
}

void river(Stage &s, double horizon) {
    QPainterPath band;
    band.moveTo(s.at(0.42, horizon + 0.02));
    band.cubicTo(s.at(0.3, horizon + 0.1), s.at(0.7, horizon + 0.2), s.at(0.35, 1.02));
    band.lineTo(s.at(0.75, 1.02));
    band.cubicTo(s.at(0.95, horizon + 0.22), s.at(0.46, horizon + 0.1), s.at(0.47, horizon + 0.02));
    band.closeSubpath();
    fillVertical(s.p, band, QColor(0x8A, 0xD2, 0xF0), pal::sea);
    outline(s.p, band, withAlpha(Qt::white, 0.35), s.h(0.004));
}

void village(Stage &s, double base) {
    for (int i = 0; i < 7; ++i) {
        const double x = 0.55 + i * 0.05 + s.rng.range(-0.01, 0.01);
        const double y = base - (i % 3) * 0.012;
        const QRectF house(s.at(x, y - 0.05), QSizeF(s.w(0.04), s.h(0.05)));
        s.p.fillRect(house, QColor(0xF2, 0xEA, 0xDC));
        s.p.fillPath(polygonPath({house.topLeft() + QPointF(-s.w(0.004), 0),
                                  QPointF(house.center().x(), house.top() - s.h(0.025)),
                                  house.topRight() + QPointF(s.w(0.004), 0)}),
                     QColor(0xC0, 0x5A, 0x3A));
        s.p.fillRect(QRectF(house.center() - QPointF(s.w(0.005), 0), QSizeF(s.w(0.01), s.h(0.014))),
                     QColor(0x5A, 0x4A, 0x3A));
    }
}

void city(Stage &s, double base) {
    for (int i = 0; i < 14; ++i) {
        const double x = 0.02 + i * 0.07 + s.rng.range(0, 0.02);
        const double height = s.rng.range(0.06, 0.2);
        const QRectF tower(s.at(x, base - height), QSizeF(s.w(0.05), s.h(height)));
        fillVertical(s.p, roundedRect(tower, 2), QColor(0x9C, 0xAC, 0xBC), QColor(0x7C, 0x8C, 0x9E));
        for (double wy = tower.top() + s.h(0.015); wy < tower.bottom() - s.h(0.01); wy += s.h(0.025))
            s.p.fillRect(QRectF(tower.left() + tower.width() * 0.2, wy, tower.width() * 0.6, s.h(0.008)),
                         QColor(255, 255, 255, 90));
    }
}

void turbines(Stage &s, double base) {
    for (int i = 0; i < 4; ++i) {
        const QPointF foot = s.at(0.55 + i * 0.1, base - 0.01 * (i % 2));
        const double height = s.h(0.16);
        const QPointF hub = foot - QPointF(0, height);
        QPainterPath mast;
        mast.moveTo(foot);
        mast.lineTo(hub);
        outline(s.p, mast, QColor(0xF0, 0xF0, 0xF0), s.h(0.005));
        for (int b = 0; b < 3; ++b) {
            QTransform t;
            t.translate(hub.x(), hub.y());
            t.rotate(b * 120 + i * 25);
            s.p.fillPath(t.map(blob(QStringLiteral("0,0 %1,%2 0,%3 %4,%2")
                                        .arg(height * 0.03)
                                        .arg(-height * 0.2)
                                        .arg(-height * 0.5)
                                        .arg(-height * 0.03)
                                        .toLatin1()
                                        .data())),
                         QColor(0xF6, 0xF6, 0xF6));
        }
    }
}

void road(Stage &s, double horizon) {
    const QPainterPath tarmac = polygonPath(
        {s.at(0.46, horizon + 0.005), s.at(0.5, horizon + 0.005), s.at(0.9, 1.02), s.at(0.28, 1.02)});
    s.p.fillPath(tarmac, QColor(0x5A, 0x5A, 0x60));
    for (int i = 0; i < 6; ++i) {
        const double t0 = i / 6.0;
        const double t1 = t0 + 0.07;
        auto mid = [&](double t) {
            return s.at(0.48 + t * 0.11, horizon + 0.005 + t * (1.02 - horizon - 0.005));
        };
        QPainterPath dash;
        dash.moveTo(mid(t0 * t0));
        dash.lineTo(mid(t1 * t1));
        outline(s.p, dash, QColor(0xFF, 0xE0, 0x6A), s.h(0.004 + t0 * 0.01));
    }
}

} // namespace

void landscape(Stage &s, const Land &land) {
    const double hz = land.horizon;
    skyAndLights(s, land);
    if (land.features & Strata)
        stripedCliffs(s, land, hz - 0.14, hz + 0.02);
    else
        scenery::mountains(s.p, s.rng, QRectF(s.area.topLeft(), QSizeF(s.area.width(), s.h(hz + 0.2))),
                           s.h(hz - 0.04) + s.area.top(), s.h(hz + 0.02) + s.area.top(), 2, land.far,
                           land.near, land.features & Peaks);
    if (land.features & Mesas) mesas(s, land, hz + 0.02);
    if (land.features & Volcano)
        scenery::volcano(s.p, s.rng, s.at(0.22, hz + 0.03), s.w(0.3), s.h(0.28), true);
    if (land.features & City) city(s, hz + 0.02);
    if (land.features & Turbines) turbines(s, hz + 0.03);
    if (land.features & Sea) {
        scenery::water(s.p, s.rng, QRectF(s.at(0, hz), QSizeF(s.area.width(), s.h(0.16))), pal::sea);
    }
    const double groundTop = (land.features & Sea) ? hz + 0.12 : hz + 0.02;
    scenery::ground(s.p, scenery::hills(s.rng, s.area, s.area.top() + s.h(groundTop), s.h(0.015)),
                    land.groundTop, land.groundBottom);
    if (land.features & Lake)
        scenery::water(s.p, s.rng, QRectF(s.at(0.05, groundTop + 0.04), QSizeF(s.w(0.5), s.h(0.08))),
                       pal::sea);
    if (land.features & River) river(s, groundTop);
    if (land.features & Road) road(s, groundTop);
    if (land.features & Village) village(s, groundTop + 0.01);
    if (land.features & Snow) {
        for (int i = 0; i < 8; ++i)
            s.p.fillPath(ellipse(s.at(s.rng.range(0, 1), s.rng.range(groundTop + 0.05, 0.95)),
                                 s.w(s.rng.range(0.05, 0.12)), s.h(0.012)),
                         QColor(255, 255, 255, 160));
    }
    if (land.features & Hoodoos)
        for (int i = 0; i < 4; ++i) {
            const QPointF foot = s.at(0.1 + i * 0.24 + s.rng.range(-0.03, 0.03), groundTop + 0.05);
            const double h = s.h(s.rng.range(0.08, 0.13));
            const QPainterPath column =
                roundedRect(QRectF(foot - QPointF(h * 0.12, h), QSizeF(h * 0.24, h)), h * 0.08);
            fillVertical(s.p, column, shade(land.near, 0.15), shade(land.near, -0.1));
            s.p.fillPath(ellipse(foot - QPointF(0, h), h * 0.2, h * 0.07), shade(land.far, -0.3));
        }
    if (land.features & Mushrooms)
        for (int i = 0; i < 3; ++i) {
            const QPointF foot = s.at(0.15 + i * 0.32, groundTop + 0.08 + (i % 2) * 0.04);
            const double h = s.h(0.12);
            fillVertical(
                s.p,
                roundedRect(QRectF(foot - QPointF(h * 0.12, h * 0.8), QSizeF(h * 0.24, h * 0.8)), h * 0.1),
                QColor(0xC8, 0xC0, 0xB0), QColor(0x98, 0x90, 0x84));
            fillVertical(s.p, ellipse(foot - QPointF(0, h * 0.82), h * 0.42, h * 0.2),
                         QColor(0xD8, 0xD0, 0xC0), QColor(0xA0, 0x98, 0x8C));
        }
    const double back = groundTop + 0.03;
    if (land.features & Conifers)
        for (int i = 0; i < 5; ++i)
            scenery::conifer(s.p, s.at(0.04 + i * 0.21 + s.rng.range(-0.03, 0.03), back),
                             s.h(s.rng.range(0.2, 0.3)),
                             (land.features & Snow) ? QColor(0x3C, 0x6E, 0x5A) : pal::leafDark);
    if (land.features & Palms)
        for (int i = 0; i < 3; ++i)
            scenery::palm(s.p, s.rng, s.at(0.08 + i * 0.38 + s.rng.range(-0.04, 0.04), back),
                          s.h(s.rng.range(0.2, 0.3)), pal::leaf);
    if (land.features & Trees)
        for (int i = 0; i < 5; ++i)
            scenery::bush(s.p, s.rng, s.at(0.06 + i * 0.22, back), s.h(0.12), QColor(0x4E, 0x8E, 0x3A));
    if (land.features & Baobabs)
        for (int i = 0; i < 3; ++i) {
            const QPointF foot = s.at(0.15 + i * 0.34, back);
            const double h = s.h(0.2);
            fillVertical(s.p, roundedRect(QRectF(foot - QPointF(h * 0.14, h), QSizeF(h * 0.28, h)), h * 0.1),
                         QColor(0xA8, 0x84, 0x6A), QColor(0x7A, 0x5C, 0x46));
            scenery::bush(s.p, s.rng, foot - QPointF(0, h * 0.95), h * 0.5, QColor(0x6E, 0x8A, 0x3A));
        }
    if (land.features & Scrub)
        for (int i = 0; i < 6; ++i)
            scenery::bush(s.p, s.rng, s.at(s.rng.range(0, 1), s.rng.range(back, back + 0.1)), s.h(0.035),
                          QColor(0x7A, 0x8A, 0x4A));
    if (land.features & Mist) {
        QLinearGradient mist(s.at(0, hz - 0.1), s.at(0, hz + 0.15));
        mist.setColorAt(0, QColor(255, 255, 255, 0));
        mist.setColorAt(0.5, QColor(255, 255, 255, 110));
        mist.setColorAt(1, QColor(255, 255, 255, 0));
        s.p.fillRect(QRectF(s.at(0, hz - 0.1), QSizeF(s.area.width(), s.h(0.25))), mist);
    }
}

void foreground(Stage &s, const Land &land) {
    if (land.features & (Ferns | Horsetails)) {
        scenery::fern(s.p, s.at(0.02, 1.02), s.h(0.2), shade(pal::leaf, -0.1), 0.4);
        scenery::fern(s.p, s.at(0.9, 1.03), s.h(0.16), shade(pal::leaf, -0.1), -0.4);
    }
    if (land.features & Horsetails)
        for (int i = 0; i < 7; ++i) {
            const QPointF foot = s.at(0.1 + i * 0.05, 1.0);
            QPainterPath stem;
            stem.moveTo(foot);
            stem.lineTo(foot - QPointF(0, s.h(s.rng.range(0.12, 0.22))));
            outline(s.p, stem, QColor(0x4E, 0x7E, 0x34), s.h(0.008));
            for (double y = foot.y() - s.h(0.03); y > foot.y() - s.h(0.12); y -= s.h(0.025)) {
                QPainterPath ring;
                ring.moveTo(foot.x() - s.h(0.012), y);
                ring.lineTo(foot.x() + s.h(0.012), y);
                outline(s.p, ring, QColor(0x2E, 0x5A, 0x22), s.h(0.004));
            }
        }
    const QColor blades = shade(land.groundBottom, -0.2);
    scenery::grass(s.p, s.rng, QRectF(s.at(0, 0.93), QSizeF(s.area.width(), s.h(0.05))), 40, blades);
}

void underwater(Stage &s, double surface) {
    scenery::sky(s.p, QRectF(s.area.topLeft(), QSizeF(s.area.width(), s.h(surface))), scenery::Sky::Day);
    const QRectF sea(s.at(0, surface), QSizeF(s.area.width(), s.h(1 - surface)));
    scenery::sky(s.p, sea, scenery::Sky::Underwater);
    // Light rays slanting down from the surface.
    for (int i = 0; i < 6; ++i) {
        const double x = 0.1 + i * 0.16;
        const QPainterPath ray =
            polygonPath({s.at(x, surface), s.at(x + 0.05, surface), s.at(x + 0.16, 1), s.at(x + 0.06, 1)});
        QLinearGradient g(s.at(0, surface), s.at(0, 1));
        g.setColorAt(0, QColor(255, 255, 255, 60));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        s.p.fillPath(ray, g);
    }
    QPainterPath waterline;
    waterline.moveTo(s.at(0, surface));
    for (int i = 1; i <= 20; ++i)
        waterline.lineTo(s.at(i / 20.0, surface + ((i % 2) ? 0.006 : -0.006)));
    outline(s.p, waterline, QColor(255, 255, 255, 180), s.h(0.006));
    const QPainterPath floor = scenery::hills(s.rng, s.area, s.area.top() + s.h(0.9), s.h(0.02));
    fillVertical(s.p, floor, QColor(0xC8, 0xB4, 0x84), QColor(0x7A, 0x6A, 0x4A));
    for (int i = 0; i < 7; ++i)
        scenery::seaweed(s.p, s.rng, s.at(0.05 + i * 0.14, 0.94), s.h(s.rng.range(0.12, 0.26)),
                         QColor(0x3E, 0x8A, 0x4A));
    scenery::bubbles(s.p, s.rng, QRectF(s.at(0, surface + 0.05), QSizeF(s.area.width(), s.h(0.7))), 30);
}

} // namespace art::stage
