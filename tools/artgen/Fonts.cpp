#include "Fonts.h"

#include "Paint.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <map>

namespace art {

namespace {

// Quicksand (fonts-quicksand): round, friendly letters that stay legible small.
const char *const boldFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const char *const mediumFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
// Leckerli One (fonts-leckerli-one), the app's decorative face: the logo's lettering.
const char *const displayFile = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";

std::map<Face, QString> &families() {
    static std::map<Face, QString> loaded;
    return loaded;
}

bool loadOne(Face face, const char *file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (id < 0) {
        std::fprintf(stderr, "artgen: font missing: %s (see scripts/install-deps)\n", file);
        return false;
    }
    families()[face] = QFontDatabase::applicationFontFamilies(id).value(0);
    return true;
}

void addBlock(QPainterPath &path, const QStringList &lines, const QFont &f, const QRectF &box) {
    const QFontMetricsF metrics(f);
    const double lineHeight = metrics.height() * 0.92;
    const double total = lineHeight * lines.size();
    double baseline = box.center().y() - total / 2 + metrics.ascent() * 0.96;
    for (const QString &line : lines) {
        const double width = metrics.horizontalAdvance(line);
        path.addText(QPointF(box.center().x() - width / 2, baseline), f, line);
        baseline += lineHeight;
    }
}

QStringList splitInTwo(const QString &text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) return {text};
    int best = 1;
    int bestDiff = 1 << 30;
    for (int i = 1; i < words.size(); ++i) {
        const int diff = std::abs(int(words.mid(0, i).join(' ').size()) - int(words.mid(i).join(' ').size()));
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i;
        }
    }
    return {words.mid(0, best).join(' '), words.mid(best).join(' ')};
}

double fitLines(const QStringList &lines, Face face, double maxSize, const QRectF &box) {
    double size = maxSize;
    while (size > 6) {
        const QFontMetricsF metrics(font(face, size));
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= box.width() && metrics.height() * 0.92 * lines.size() <= box.height()) break;
        size -= 0.5;
    }
    return size;
}

} // namespace

bool loadFonts() {
    return loadOne(Face::Bold, boldFile) && loadOne(Face::Medium, mediumFile) &&
           loadOne(Face::Display, displayFile);
}

QFont font(Face face, double pixelSize) {
    QFont f(families().at(face));
    f.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QPainterPath textAround(const QString &text, const QFont &f, QPointF centre) {
    QPainterPath path;
    path.addText(QPointF(0, 0), f, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

void drawLabel(QPainter &painter, const QRectF &box, const Label &label) {
    const QStringList one{label.text};
    const QStringList two = splitInTwo(label.text);
    const double oneSize = fitLines(one, label.face, label.maxSize, box);
    const double twoSize = two.size() > 1 ? fitLines(two, label.face, label.maxSize, box) : 0;
    // Two lines only when they let the text grow by a clear margin.
    const bool wrap = twoSize > oneSize * 1.12;
    QPainterPath path;
    addBlock(path, wrap ? two : one, font(label.face, wrap ? twoSize : oneSize), box);
    if (label.edgeWidth > 0) outline(painter, path, label.edge, label.edgeWidth);
    painter.fillPath(path, label.colour);
}

} // namespace art
