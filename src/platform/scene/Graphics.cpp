#include "platform/scene/Graphics.h"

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
bool isHairline(double width) {
    return width == 1.0;
}

// The area an outline of `width` around `rect` covers.
QRectF frameOuter(QRectF rect, double width) {
    const double half = width / 2;
    QRectF outer = rect.adjusted(-half, -half, half, half);
    if (isHairline(width)) outer.translate(hairlineShift, hairlineShift);
    return outer;
}

Qt::PenJoinStyle joinFor(bool rect) {
    return rect ? Qt::MiterJoin : Qt::RoundJoin;
}

} // namespace

Graphics::Graphics(std::function<void()> changed) : changed_(std::move(changed)) {}

void Graphics::clear() {
    figures_.clear();
    fill_.reset();
    pen_.reset();
    penWidth_ = 0;
    open_ = false;
    onlyRects_ = true;
    touched();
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
    onlyRects_ = false;
    touched();
}

void Graphics::lineTo(double x, double y) {
    current().path.lineTo(x, y);
    onlyRects_ = false;
    touched();
}

QRectF Graphics::bounds() const {
    QRectF r;
    for (const Figure &f : figures_) {
        QRectF b;
        if (f.line) {
            b = frameOuter(f.path.boundingRect(), f.lineWidth);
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

bool Graphics::hasInk() const {
    return std::any_of(figures_.begin(), figures_.end(), [](const Figure &f) {
        return (f.fill && f.fill->alpha() > 0) || (f.line && f.line->alpha() > 0);
    });
}

// Transparent figures (touch areas) are never drawn. Rectangles in an unrotated space are filled
// directly; any other figure is drawn from a raster kept per drawing scale.
void Graphics::paint(QPainter &painter, double alpha) const {
    if (!hasInk()) return;
    painter.setOpacity(alpha);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QTransform toDevice = painter.deviceTransform();
    const bool axisAligned = toDevice.type() <= QTransform::TxScale;
    if (!axisAligned || toDevice.m11() <= 0 || toDevice.m22() <= 0 || (onlyRects_ && rectsOnPixels(toDevice)))
        paintFigures(painter, axisAligned);
    else
        paintCached(painter, toDevice);
}

namespace {

// The outline of an axis-aligned rectangle as four filled bands (miter corners), without the
// path stroker; translucent outlines do not overlap themselves.
void fillFrame(QPainter &painter, QRectF rect, double width, const QColor &color) {
    const QRectF outer = frameOuter(rect, width);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    if (inner.width() <= 0 || inner.height() <= 0) {
        painter.fillRect(outer, color);
        return;
    }
    painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), width), color);
    painter.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), width), color);
    painter.fillRect(QRectF(outer.left(), inner.top(), width, inner.height()), color);
    painter.fillRect(QRectF(inner.right(), inner.top(), width, inner.height()), color);
}

// Rasters larger than this on a side are not kept; such figures are drawn directly.
constexpr int maxRasterSide = 4096;

bool onPixels(const QTransform &toDevice, const QRectF &r) {
    const QRectF d = toDevice.mapRect(r);
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    return whole(d.left()) && whole(d.top()) && whole(d.right()) && whole(d.bottom());
}

} // namespace

// Rectangles whose edges fall on whole device pixels are filled exactly without anti-aliasing work.
bool Graphics::rectsOnPixels(const QTransform &toDevice) const {
    return std::all_of(figures_.begin(), figures_.end(), [&](const Figure &f) {
        const QRectF r = f.path.boundingRect();
        if (!onPixels(toDevice, r)) return false;
        if (!f.line) return true;
        const QRectF outer = frameOuter(r, f.lineWidth);
        return onPixels(toDevice, outer) &&
               onPixels(toDevice, outer.adjusted(f.lineWidth, f.lineWidth, -f.lineWidth, -f.lineWidth));
    });
}

void Graphics::paintFigures(QPainter &painter, bool axisAligned) const {
    for (const Figure &f : figures_) {
        const bool fastRect = f.rect && axisAligned;
        if (f.fill && f.fill->alpha() > 0) {
            if (fastRect)
                painter.fillRect(f.path.boundingRect(), *f.fill);
            else
                painter.fillPath(f.path, *f.fill);
        }
        if (!f.line || f.line->alpha() == 0) continue;
        if (fastRect) {
            fillFrame(painter, f.path.boundingRect(), f.lineWidth, *f.line);
            continue;
        }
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

// The raster is made in device pixels relative to the origin's device position and blitted at
// the nearest whole pixel, so a moving shape costs one image draw per frame.
void Graphics::paintCached(QPainter &painter, const QTransform &toDevice) const {
    const double sx = toDevice.m11(), sy = toDevice.m22();
    if (!raster_.valid || raster_.scaleX != sx || raster_.scaleY != sy) {
        const QRectF area = QTransform::fromScale(sx, sy).mapRect(bounds());
        const QPoint topLeft(int(std::floor(area.left())) - 1, int(std::floor(area.top())) - 1);
        const QPoint bottomRight(int(std::ceil(area.right())) + 1, int(std::ceil(area.bottom())) + 1);
        const QSize size(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
        if (size.width() > maxRasterSide || size.height() > maxRasterSide) {
            paintFigures(painter, true);
            return;
        }
        raster_.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        raster_.image.fill(Qt::transparent);
        QPainter p(&raster_.image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setTransform(QTransform(sx, 0, 0, sy, -topLeft.x(), -topLeft.y()));
        paintFigures(p, true);
        raster_.scaleX = sx;
        raster_.scaleY = sy;
        raster_.offset = topLeft;
        raster_.valid = true;
    }
    const QPointF at = toDevice.map(QPointF(0, 0)) + raster_.offset;
    const QTransform saved = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromTranslate(std::round(at.x()), std::round(at.y())) *
                              toDevice.inverted() * saved);
    painter.drawImage(QPointF(0, 0), raster_.image);
    painter.setWorldTransform(saved);
}

Graphics::Figure &Graphics::current() {
    if (!open_) {
        figures_.push_back({QPainterPath(QPointF(0, 0)), fill_, pen_, penWidth_});
        open_ = true;
    }
    return figures_.back();
}

void Graphics::closeFigure() {
    open_ = false;
}

void Graphics::addFigure(QPainterPath path, bool rect) {
    closeFigure();
    figures_.push_back({std::move(path), fill_, pen_, penWidth_, rect});
    onlyRects_ = onlyRects_ && rect;
    touched();
}

void Graphics::touched() {
    raster_ = Raster{};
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
