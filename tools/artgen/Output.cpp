#include "Output.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace art {

void Output::png(const QString &relativePath, const QImage &image, const QString &role) {
    save(relativePath, image, role, "png", -1);
}

void Output::jpeg(const QString &relativePath, const QImage &image, const QString &role, int quality) {
    // JPEG has no alpha: flatten on black so stray transparency never turns into noise.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    save(relativePath, opaque, role, "jpeg", quality);
}

void Output::save(const QString &relativePath, const QImage &image, const QString &role, const char *format,
                  int quality) {
    const QString file = root + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImageWriter writer(file, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", qPrintable(file),
                     qPrintable(writer.errorString()));
        ++failures;
        return;
    }
    records.push_back({relativePath, QFileInfo(file).size(), image.size(), role});
}

QString Output::fileList() const {
    QString text = QStringLiteral("| File | Bytes | Pixels | Role |\n|---|---|---|---|\n");
    for (const Record &r : records)
        text += QStringLiteral("| %1 | %2 | %3 x %4 | %5 |\n")
                    .arg(r.path)
                    .arg(r.bytes)
                    .arg(r.size.width())
                    .arg(r.size.height())
                    .arg(r.role);
    return text;
}

qint64 Output::totalBytes() const {
    qint64 total = 0;
    for (const Record &r : records)
        total += r.bytes;
    return total;
}

} // namespace art
