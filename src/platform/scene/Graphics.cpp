#include "scene/Graphics.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace {

QColor colorOf(quint32 rgb, double alpha) {
    QColor c = QColor::fromRgb(rgb & 0xFFFFFF);
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// A 1-pixel line centred on whole coordinates would smear over two pixel rows: it is moved by half a
// pixel to cover exactly one.
constexpr double hairlineShift = 0.5;
bool isHairline(double width) { return width == 1.0; }

Qt::PenJoinStyle joinFor(bool rect) { return rect ? Qt::MiterJoin : Qt::RoundJoin; }

} // namespace

Graphics::Graphics(std::function<void()> changed) : changed_(std::move(changed)) {}

void Graphics::clear() {
    figures_.clear();
    fill_.reset();
    pen_.reset();
    penWidth_ = 0;
    open_ = false;
    changed_();
}

void Graphics::beginFill(quint32 rgb, double alpha) {
    closeFigure();
    fill_ = colorOf(rgb, alpha);
}

void Graphics::endFill() {
    closeFigure();
    fill_.reset();
}

void Graphics::lineStyle(double thickness, quint32 rgb, double alpha) {
    closeFigure();
    if (thickness <= 0) {
        pen_.reset();
        penWidth_ = 0;
        return;
    }
    pen_ = colorOf(rgb, alpha);
    penWidth_ = thickness;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h).normalized());
    addFigure(std::move(path), true);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    if (ellipseH < 0) ellipseH = ellipseW;
    const QRectF r = QRectF(x, y, w, h).normalized();
    const double rx = std::min(ellipseW / 2, r.width() / 2);
    const double ry = std::min(ellipseH / 2, r.height() / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(r, rx, ry);
    addFigure(std::move(path), false);
}

void Graphics::drawCircle(double cx, double cy, double radius) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), radius, radius);
    addFigure(std::move(path), false);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h).normalized());
    addFigure(std::move(path), false);
}

void Graphics::moveTo(double x, double y) {
    if (!open_) {
        figures_.push_back({QPainterPath(), fill_, pen_, penWidth_});
        open_ = true;
    }
    figures_.back().path.moveTo(x, y);
    changed_();
}

void Graphics::lineTo(double x, double y) {
    current().path.lineTo(x, y);
    changed_();
}

QRectF Graphics::bounds() const {
    QRectF r;
    for (const Figure &f : figures_) {
        QRectF b;
        if (f.line) {
            const double half = f.lineWidth / 2;
            b = f.path.boundingRect().adjusted(-half, -half, half, half);
            if (isHairline(f.lineWidth)) b.translate(hairlineShift, hairlineShift);
            if (f.fill) b = b.united(f.path.boundingRect());
        } else if (f.fill) {
            b = f.path.boundingRect();
        } else {
            continue;
        }
        r = r.isNull() ? b : r.united(b);
    }
    return r;
}

bool Graphics::contains(QPointF p) const {
    return std::any_of(figures_.begin(), figures_.end(), [&](const Figure &f) {
        return (f.fill && f.path.contains(p)) || (f.line && strokeArea(f).contains(p));
    });
}

QPainterPath Graphics::area() const {
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (const Figure &f : figures_)
        if (f.fill) area.addPath(f.path);
    return area;
}

void Graphics::paint(QPainter &painter, double alpha) const {
    if (figures_.empty()) return;
    painter.setOpacity(alpha);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool axisAligned = painter.deviceTransform().type() <= QTransform::TxScale;
    for (const Figure &f : figures_) {
        if (f.fill && f.fill->alpha() > 0) {
            if (f.rect && axisAligned)
                painter.fillRect(f.path.boundingRect(), *f.fill);
            else
                painter.fillPath(f.path, *f.fill);
        }
        if (f.line && f.line->alpha() > 0) {
            const QPen pen(*f.line, f.lineWidth, Qt::SolidLine, Qt::RoundCap, joinFor(f.rect));
            if (isHairline(f.lineWidth)) {
                const QTransform saved = painter.worldTransform();
                painter.translate(hairlineShift, hairlineShift);
                painter.strokePath(f.path, pen);
                painter.setWorldTransform(saved);
            } else {
                painter.strokePath(f.path, pen);
            }
        }
    }
}

Graphics::Figure &Graphics::current() {
    if (!open_) {
        figures_.push_back({QPainterPath(QPointF(0, 0)), fill_, pen_, penWidth_});
        open_ = true;
    }
    return figures_.back();
}

void Graphics::closeFigure() { open_ = false; }

void Graphics::addFigure(QPainterPath path, bool rect) {
    closeFigure();
    figures_.push_back({std::move(path), fill_, pen_, penWidth_, rect});
    changed_();
}

QPainterPath Graphics::strokeArea(const Figure &f) const {
    QPainterPathStroker stroker;
    stroker.setWidth(f.lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(joinFor(f.rect));
    QPainterPath stroke = stroker.createStroke(f.path);
    if (isHairline(f.lineWidth)) stroke.translate(hairlineShift, hairlineShift);
    return stroke;
}
