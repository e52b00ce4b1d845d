#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace art {

enum class Face { Bold, Medium, Display };

// Loads the faces from the Debian font packages; false (with a message) when one is missing.
bool loadFonts();
QFont font(Face face, double pixelSize);

// The glyph outlines of a one-line text, centred on a point by their visible extent.
QPainterPath textAround(const QString &text, const QFont &font, QPointF centre);

// A label inside a box: shrunk until it fits, wrapped on two lines when that reads bigger.
struct Label {
    QString text;
    Face face = Face::Bold;
    double maxSize = 40;
    QColor colour = Qt::white;
    QColor edge = Qt::transparent; // an outline behind the glyphs, for labels over pictures
    double edgeWidth = 0;
};
void drawLabel(QPainter &painter, const QRectF &box, const Label &label);

} // namespace art
