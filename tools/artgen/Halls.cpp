#include "Stage.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

namespace art::stage {

namespace {

struct HallColours {
    QColor wallTop, wallBottom, trim, floorA, floorB, window;
};

HallColours coloursOf(Hall style) {
    switch (style) {
    case Hall::Classic:
        return {QColor(0xD8, 0xC4, 0xA0), QColor(0xB0, 0x98, 0x74), QColor(0xEE, 0xE2, 0xC8),
                QColor(0x9A, 0x80, 0x60), QColor(0x86, 0x6C, 0x50), QColor(0xCC, 0xE8, 0xF6)};
    case Hall::Modern:
        return {QColor(0xF2, 0xF4, 0xF6), QColor(0xD2, 0xD8, 0xDE), QColor(0xFF, 0xFF, 0xFF),
                QColor(0xB8, 0xBE, 0xC4), QColor(0xA8, 0xAE, 0xB6), QColor(0xA8, 0xDC, 0xF6)};
    case Hall::Atrium:
        return {QColor(0xE8, 0xE4, 0xDA), QColor(0xC4, 0xBC, 0xAC), QColor(0xF6, 0xF2, 0xE8),
                QColor(0xA0, 0x94, 0x80), QColor(0x92, 0x86, 0x72), QColor(0xB8, 0xE2, 0xFA)};
    case Hall::Dim:
        return {QColor(0x1E, 0x2A, 0x3A), QColor(0x12, 0x1A, 0x26), QColor(0x2E, 0x3E, 0x52),
                QColor(0x24, 0x2C, 0x36), QColor(0x1C, 0x22, 0x2A), QColor(0x3A, 0x5A, 0x7A)};
    case Hall::Rotunda:
        return {QColor(0xEC, 0xE6, 0xDA), QColor(0xCC, 0xC0, 0xAC), QColor(0xFA, 0xF6, 0xEE),
                QColor(0xC8, 0xB8, 0xA0), QColor(0xB4, 0xA4, 0x8C), QColor(0xD4, 0xEC, 0xF8)};
    }
    return {};
}

void floor(Stage &s, const HallColours &c, double horizon) {
    const QRectF area(s.at(0, horizon), QSizeF(s.area.width(), s.h(1 - horizon)));
    fillVertical(s.p, roundedRect(area, 0), c.floorA, c.floorB);
    // Floor boards in perspective, running to a vanishing point in the middle.
    const QPointF vanish = s.at(0.5, horizon - 0.3);
    QPen pen(withAlpha(shade(c.floorB, -0.25), 0.5), std::max(1.0, s.h(0.002)));
    s.p.setPen(pen);
    for (int i = -12; i <= 12; ++i) {
        const QPointF bottom = s.at(0.5 + i * 0.09, 1.0);
        const double t = (s.h(horizon) + s.area.top() - vanish.y()) / (bottom.y() - vanish.y());
        s.p.drawLine(vanish + (bottom - vanish) * t, bottom);
    }
    for (int i = 1; i < 6; ++i) {
        const double y = horizon + (1 - horizon) * (i * i) / 36.0;
        s.p.drawLine(s.at(0, y), s.at(1, y));
    }
    s.p.setPen(Qt::NoPen);
}

void arches(Stage &s, const HallColours &c, double top, double bottom, int count) {
    for (int i = 0; i < count; ++i) {
        const double w = 1.0 / count;
        const double x = i * w + w * 0.18;
        const QRectF opening(s.at(x, top + 0.08), QSizeF(s.w(w * 0.64), s.h(bottom - top - 0.08)));
        QPainterPath arch;
        arch.moveTo(opening.bottomLeft());
        arch.lineTo(opening.left(), opening.top() + opening.width() / 2);
        arch.arcTo(QRectF(opening.left(), opening.top(), opening.width(), opening.width()), 180, -180);
        arch.lineTo(opening.bottomRight());
        arch.closeSubpath();
        fillVertical(s.p, arch, shade(c.wallBottom, -0.25), shade(c.wallBottom, -0.12));
        outline(s.p, arch, c.trim, s.h(0.008));
        const QRectF column(s.at(i * w - w * 0.05, top), QSizeF(s.w(w * 0.1), s.h(bottom - top)));
        fillVertical(s.p, roundedRect(column, 3), c.trim, shade(c.trim, -0.15));
    }
}

void windows(Stage &s, const HallColours &c, double top, double bottom, int count) {
    for (int i = 0; i < count; ++i) {
        const double w = 1.0 / count;
        const QRectF pane(s.at(i * w + w * 0.1, top), QSizeF(s.w(w * 0.8), s.h(bottom - top)));
        fillVertical(s.p, roundedRect(pane, 4), shade(c.window, 0.2), c.window);
        QPen frame(c.trim, s.h(0.006));
        s.p.setPen(frame);
        s.p.drawLine(QPointF(pane.center().x(), pane.top()), QPointF(pane.center().x(), pane.bottom()));
        s.p.drawLine(QPointF(pane.left(), pane.center().y()), QPointF(pane.right(), pane.center().y()));
        s.p.setPen(Qt::NoPen);
        s.p.fillPath(polygonPath({pane.topLeft(), pane.topLeft() + QPointF(pane.width() * 0.3, 0),
                                  pane.bottomLeft() + QPointF(pane.width() * 0.05, 0), pane.bottomLeft()}),
                     QColor(255, 255, 255, 50));
    }
}

void glassRoof(Stage &s, const HallColours &c, double bottom) {
    const QRectF roof(s.area.topLeft(), QSizeF(s.area.width(), s.h(bottom)));
    fillVertical(s.p, roundedRect(roof, 0), shade(c.window, 0.3), c.window);
    QPen frame(withAlpha(c.trim, 0.9), s.h(0.005));
    s.p.setPen(frame);
    for (int i = 0; i <= 10; ++i)
        s.p.drawLine(s.at(i / 10.0, 0), s.at(0.5 + (i / 10.0 - 0.5) * 0.7, bottom));
    for (int i = 1; i <= 4; ++i)
        s.p.drawLine(s.at(0, bottom * i / 5.0), s.at(1, bottom * i / 5.0));
    s.p.setPen(Qt::NoPen);
    // Sunbeams falling through the glass.
    for (int i = 0; i < 4; ++i) {
        const double x = 0.15 + i * 0.22;
        QLinearGradient g(s.at(0, bottom), s.at(0, 0.95));
        g.setColorAt(0, QColor(255, 250, 220, 70));
        g.setColorAt(1, QColor(255, 250, 220, 0));
        s.p.fillPath(polygonPath({s.at(x, bottom), s.at(x + 0.06, bottom), s.at(x + 0.14, 0.95),
                                  s.at(x + 0.04, 0.95)}),
                     g);
    }
}

void spotlights(Stage &s) {
    for (int i = 0; i < 4; ++i) {
        const double x = 0.14 + i * 0.24;
        QLinearGradient g(s.at(0, 0), s.at(0, 0.9));
        g.setColorAt(0, QColor(255, 240, 200, 90));
        g.setColorAt(1, QColor(255, 240, 200, 0));
        s.p.fillPath(
            polygonPath({s.at(x - 0.01, 0), s.at(x + 0.01, 0), s.at(x + 0.09, 0.9), s.at(x - 0.09, 0.9)}), g);
        s.p.fillPath(ellipse(s.at(x, 0.9), s.w(0.09), s.h(0.025)), QColor(255, 240, 200, 40));
    }
}

void walkway(Stage &s, const HallColours &c, double y) {
    const QRectF deck(s.at(0, y), QSizeF(s.area.width(), s.h(0.035)));
    fillVertical(s.p, roundedRect(deck, 0), shade(c.trim, -0.1), shade(c.trim, -0.3));
    QPen rail(shade(c.trim, -0.4), s.h(0.004));
    s.p.setPen(rail);
    s.p.drawLine(s.at(0, y - 0.05), s.at(1, y - 0.05));
    for (int i = 0; i <= 30; ++i)
        s.p.drawLine(s.at(i / 30.0, y - 0.05), s.at(i / 30.0, y));
    s.p.setPen(Qt::NoPen);
}

} // namespace

void hall(Stage &s, Hall style, bool balcony) {
    const HallColours c = coloursOf(style);
    const double horizon = 0.7;
    fillVertical(s.p, roundedRect(QRectF(s.area.topLeft(), QSizeF(s.area.width(), s.h(horizon))), 0),
                 c.wallTop, c.wallBottom);
    switch (style) {
    case Hall::Classic:
        arches(s, c, 0.12, horizon, 4);
        break;
    case Hall::Modern:
        windows(s, c, 0.1, 0.5, 3);
        break;
    case Hall::Atrium:
        glassRoof(s, c, 0.32);
        arches(s, c, 0.34, horizon, 5);
        break;
    case Hall::Dim:
        break;
    case Hall::Rotunda: {
        const QRectF dome(s.at(0.1, -0.3), QSizeF(s.w(0.8), s.h(0.7)));
        s.p.fillPath(ellipse(dome.center(), dome.width() / 2, dome.height() / 2), shade(c.wallTop, 0.05));
        s.p.fillPath(circle(s.at(0.5, 0.02), s.h(0.09)), c.window);
        arches(s, c, 0.3, horizon, 5);
        break;
    }
    }
    s.p.fillRect(QRectF(s.at(0, horizon - 0.03), QSizeF(s.area.width(), s.h(0.03))),
                 shade(c.wallBottom, -0.2));
    floor(s, c, horizon);
    if (style == Hall::Dim) spotlights(s);
    if (balcony) walkway(s, c, 0.3);
}

} // namespace art::stage
