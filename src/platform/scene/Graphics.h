#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// Vector drawing commands of a Shape or Sprite, replayed on every paint. A fill started by
// beginFill covers every figure drawn until endFill (or the next beginFill); a line style strokes
// the figures drawn after it. Colours are 24-bit RGB.
class Graphics {
public:
    explicit Graphics(std::function<void()> changed);

    void clear();
    void beginFill(quint32 rgb, double alpha = 1.0);
    void endFill();
    // thickness <= 0 or no call: no outline. A 1-pixel line is drawn on pixel boundaries.
    void lineStyle(double thickness, quint32 rgb = 0, double alpha = 1.0);
    void drawRect(double x, double y, double w, double h);
    // Corner ellipse of ellipseW by ellipseH (ellipseH defaults to ellipseW), as in the designs.
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double cx, double cy, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    bool isEmpty() const { return figures_.empty() && !pen_; }
    // Whether any figure shows (transparent touch areas do not).
    bool hasInk() const;
    // Bounds of every figure, outlines included.
    QRectF bounds() const;
    // Geometry hit, whatever the fill's alpha (transparent touch areas take taps).
    bool contains(QPointF p) const;
    // The union of the figures' areas, for masks.
    QPainterPath area() const;
    void paint(QPainter &painter, double alpha) const;

private:
    struct Figure {
        QPainterPath path;
        std::optional<QColor> fill;
        std::optional<QColor> line;
        double lineWidth = 0;
        bool rect = false; // an axis-aligned rectangle: filled without path rasterising
    };
    void addFigure(QPainterPath path, bool rect);
    void touched(); // any change of the figures
    QPainterPath strokeArea(const Figure &f) const;
    void paintFigures(QPainter &painter, bool axisAligned) const;
    bool rectsOnPixels(const QTransform &toDevice) const;
    void paintCached(QPainter &painter, const QTransform &toDevice) const;

    // Curves and polygons are rasterised once per drawing scale and then blitted; rectangles are
    // cheap enough to fill directly.
    struct Raster {
        QImage image;
        double scaleX = 0, scaleY = 0;
        QPointF offset; // device position of the image's top-left minus the origin's device position
        bool valid = false;
    };
    Figure &current();
    void closeFigure();

    std::function<void()> changed_;
    std::vector<Figure> figures_;
    std::optional<QColor> fill_;
    std::optional<QColor> pen_;
    double penWidth_ = 0;
    bool open_ = false; // the last figure still takes lineTo segments
    bool onlyRects_ = true;
    mutable Raster raster_;
};
