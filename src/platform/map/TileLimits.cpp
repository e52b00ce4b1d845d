#include "platform/map/TileLimits.h"

#include "platform/map/Mercator.h"

#include <QBuffer>
#include <QImageReader>

QString tileLimits::headerRefusal(const QByteArray &body) {
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return QStringLiteral("no picture");
    const QSize size = reader.size();
    if (!size.isValid()) return QStringLiteral("a picture that declares no size");
    if (size.width() != mercator::tileSize || size.height() != mercator::tileSize)
        return QStringLiteral("declares %1 x %2 pixels, not %3 x %3")
            .arg(size.width())
            .arg(size.height())
            .arg(mercator::tileSize);
    return {};
}
