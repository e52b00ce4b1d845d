#include "Plumage.h"

#include "Curves.h"

#include <cmath>

namespace art::plumage {

namespace {

// Points every `spacing` units along a polyline, with the unit direction of travel there.
std::vector<std::pair<QPointF, QPointF>> stations(const std::vector<QPointF> &line, double spacing) {
    std::vector<std::pair<QPointF, QPointF>> out;
    double walked = 0, next = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF d = line[i + 1] - line[i];
        const double length = std::hypot(d.x(), d.y());
        if (length <= 0) continue;
        for (; next < walked + length; next += spacing)
            out.emplace_back(line[i] + d * ((next - walked) / length), d / length);
        walked += length;
    }
    return out;
}

} // namespace

Piece fringe(const std::vector<QPointF> &line, double length, double spacing, Tone tone) {
    QPainterPath tufts;
    tufts.setFillRule(Qt::WindingFill);
    for (const auto &[at, along] : stations(line, spacing)) {
        const QPointF out(along.y(), -along.x()); // left of the direction of travel
        tufts.addPath(polygonPath({at - along * spacing * 0.75, at + out * length - along * spacing * 0.55,
                                   at + along * spacing * 0.75}));
    }
    return {tufts, tone};
}

Piece feather(QPointF root, QPointF tip, double width, Tone tone) {
    const QPointF d = tip - root;
    const double length = std::hypot(d.x(), d.y());
    const QPointF side = length > 0 ? QPointF(-d.y(), d.x()) / length * (width / 2) : QPointF();
    const std::vector<Knot> outline = {
        {root, true}, {root + d * 0.35 + side, false},      {root + d * 0.8 + side * 0.7, false},
        {tip, true},  {root + d * 0.8 - side * 0.7, false}, {root + d * 0.35 - side, false}};
    return {smoothClosed(outline), tone};
}

void fan(Figure &figure, size_t layer, const std::vector<QPointF> &roots, double direction, double spread,
         double length, double width, Tone tone) {
    for (size_t i = 0; i < roots.size(); ++i) {
        const double angle = (direction + spread * double(i)) * M_PI / 180;
        const QPointF tip = roots[i] + QPointF(std::cos(angle), std::sin(angle)) * length;
        figure.layers[layer].push_back(feather(roots[i], tip, width, tone));
        QPainterPath shaft;
        shaft.moveTo(roots[i]);
        shaft.lineTo(roots[i] + (tip - roots[i]) * 0.85);
        figure.creases.push_back(shaft);
    }
}

} // namespace art::plumage
