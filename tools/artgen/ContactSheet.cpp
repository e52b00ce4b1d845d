#include "ContactSheet.h"

#include "Fonts.h"
#include "Paint.h"
#include "Palette.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>
#include <map>

namespace art {

namespace {

struct Group {
    QStringList files;
    QSize cell;
    int columns;
    int rows;
};

QString groupOf(const QString &path) {
    if (path.startsWith(QLatin1String("imgs/_"))) return QStringLiteral("strip") + path.section('/', 1, 1);
    if (path.startsWith(QLatin1String("imgs/"))) return QStringLiteral("interface");
    if (path.startsWith(QLatin1String("imagenes/mitos/laminas/peques"))) return QStringLiteral("content");
    if (path.startsWith(QLatin1String("imagenes/mitos/laminas"))) return QStringLiteral("plates");
    return QStringLiteral("content");
}

void checkerboard(QPainter &p, const QRectF &area) {
    p.save();
    p.setClipRect(area);
    const int step = 12;
    for (int y = 0; y * step < area.height(); ++y)
        for (int x = 0; x * step < area.width(); ++x)
            p.fillRect(QRectF(area.left() + x * step, area.top() + y * step, step, step),
                       (x + y) % 2 ? QColor(0x55, 0x5A, 0x5E) : QColor(0x7A, 0x80, 0x84));
    p.restore();
}

void drawCell(QPainter &p, const QString &root, const QString &path, const QRectF &cell) {
    const QImage image(root + QLatin1Char('/') + path);
    const QRectF area = cell.adjusted(8, 8, -8, -40);
    checkerboard(p, area);
    if (!image.isNull()) {
        const QSizeF fitted = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QSizeF shown(std::min(fitted.width(), double(image.width())),
                           std::min(fitted.height(), double(image.height())));
        const QRectF target(area.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
        p.drawImage(target, image);
    }
    p.setFont(font(Face::Bold, 15));
    p.setPen(image.isNull() ? pal::orange : pal::white);
    p.drawText(cell.adjusted(6, cell.height() - 38, -6, -16), Qt::AlignCenter, path.section('/', 1));
    p.setFont(font(Face::Medium, 12));
    p.setPen(pal::lightGrey);
    p.drawText(cell.adjusted(6, cell.height() - 18, -6, 0), Qt::AlignCenter,
               QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
}

} // namespace

bool contactSheets(const QString &assetsRoot, const QString &outputDir) {
    std::map<QString, Group> groups;
    for (const char *top : {"imgs", "imagenes"}) {
        QDirIterator it(assetsRoot + QLatin1Char('/') + QLatin1String(top), {"*.png", "*.jpg"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(assetsRoot).relativeFilePath(it.next());
            const QString key = groupOf(path);
            Group &g = groups[key];
            if (g.files.isEmpty()) {
                const bool big = key == QLatin1String("plates");
                g = {{}, big ? QSize(500, 420) : QSize(250, 230), big ? 4 : 8, big ? 3 : 6};
            }
            g.files << path;
        }
    }
    QDir().mkpath(outputDir);
    bool ok = true;
    for (auto &[key, g] : groups) {
        g.files.sort();
        const int perSheet = g.columns * g.rows;
        for (int first = 0, page = 1; first < g.files.size(); first += perSheet, ++page) {
            const int count = std::min(perSheet, int(g.files.size()) - first);
            const int rows = (count + g.columns - 1) / g.columns;
            QImage sheet = newImage(g.columns * g.cell.width(), rows * g.cell.height(), pal::dark);
            QPainter p(&sheet);
            prepare(p);
            for (int i = 0; i < count; ++i) {
                const QRectF cell(
                    QPointF((i % g.columns) * g.cell.width(), (i / g.columns) * g.cell.height()),
                    QSizeF(g.cell));
                drawCell(p, assetsRoot, g.files[first + i], cell);
            }
            p.end();
            const QString file = QStringLiteral("%1/contact_%2_%3.png").arg(outputDir, key).arg(page);
            if (!sheet.save(file)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
                ok = false;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    return ok;
}

} // namespace art
