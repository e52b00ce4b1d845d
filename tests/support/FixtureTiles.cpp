#include "support/FixtureTiles.h"

#include "platform/store/PictureCodec.h"

#include <QImage>
#include <QRegularExpression>

namespace fixturetiles {

QRgb colorOf(const mercator::TileKey &key) {
    return qRgb(30 + key.zoom * 14, 20 + (key.column * 53) % 210, 20 + (key.row * 71) % 210);
}

QByteArray png(const mercator::TileKey &key) {
    QImage image(mercator::tileSize, mercator::tileSize, QImage::Format_RGB32);
    image.fill(colorOf(key));
    return PictureCodec::encodePngFast(image);
}

void serve(TestHttpServer &server, const QByteArray &headers) {
    server.setHandler([headers](const QString &path) -> std::optional<TestHttpServer::Route> {
        static const QRegularExpression tilePath(QStringLiteral("^toner/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        const auto match = tilePath.match(path);
        if (!match.hasMatch()) return std::nullopt;
        const mercator::TileKey key{match.captured(1).toInt(), match.captured(2).toInt(),
                                    match.captured(3).toInt()};
        const int n = 1 << key.zoom;
        if (key.zoom > 15 || key.column >= n || key.row >= n) return std::nullopt;
        TestHttpServer::Route route;
        route.body = png(key);
        route.contentType = "image/png";
        route.headers = headers;
        return route;
    });
}

} // namespace fixturetiles
