#include "platform/scene/AssetLibrary.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "platform/store/FileStore.h"
#include "platform/store/PictureCodec.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPolygonF>

namespace {

QString &libRoot() {
    static QString root;
    return root;
}

// Decoded once per file; each bitmap gets its own BitmapData over the shared pixels, so disposing
// one instance leaves the others (and later instances) intact.
QHash<QString, QImage> &pictureCache() {
    static QHash<QString, QImage> cache;
    return cache;
}

// A library picture, or a null image when the file is missing or unreadable (a placeholder is
// drawn instead where there is one).
QImage picture(const QString &fileName) {
    if (libRoot().isEmpty()) return {};
    const QString path = QDir(libRoot()).filePath(fileName);
    const auto cached = pictureCache().constFind(path);
    if (cached != pictureCache().constEnd()) return *cached;
    QImage image;
    if (!QFileInfo::exists(path)) {
        qInfo() << "AssetLibrary: no" << path;
    } else {
        const FileRead file = FileStore::read(path);
        QString error = file.error;
        if (file.ok()) image = PictureCodec::readScaled(file.data, 1, nullptr, &error);
        if (image.isNull()) qWarning() << "AssetLibrary: could not read" << path << error;
    }
    // Converted once to the format it is drawn in, where it lies: a second reference would copy it.
    image = BitmapData(std::move(image)).image();
    pictureCache().insert(path, image);
    return image;
}

// The library picture of that file as a smoothed bitmap, or the placeholder when it is missing.
Ptr<DisplayObject> pictureOr(const QString &fileName,
                             const std::function<Ptr<DisplayObject>()> &placeholder) {
    const QImage image = picture(fileName);
    if (image.isNull()) return placeholder();
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(image), true);
}

Ptr<Shape> panel(double w, double h, double corner, quint32 fill, quint32 frame) {
    auto shape = std::make_shared<Shape>();
    auto &g = shape->graphics();
    g.lineStyle(1, frame);
    g.beginFill(fill);
    // The 1-pixel frame covers the last column and row, so the panel is exactly w x h.
    g.drawRoundRect(0, 0, w - 1, h - 1, corner);
    g.endFill();
    return shape;
}

Ptr<TextField> text(const QString &name, double x, double y, TextFormat format) {
    auto field = std::make_shared<TextField>();
    field->setName(name);
    field->setPosition(x, y);
    field->setFormat(format);
    return field;
}

constexpr quint32 white = 0xFFFFFF;

Ptr<Container> cargando() {
    auto clip = std::make_shared<Sprite>();
    clip->setName(QStringLiteral("cargando"));
    clip->addChild(pictureOr(QStringLiteral("cargando_fondo.png"),
                             [] { return panel(800, 500, 40, 0x0B0C0C, 0x6A6A6A); }));

    // The bar's origin is its bottom, so a vertical scale from 0 to 1 grows it upwards.
    auto franja = std::make_shared<Sprite>();
    franja->setName(QStringLiteral("franja"));
    franja->setPosition(40, 440);
    franja->graphics().beginFill(0xFFA800);
    franja->graphics().drawRect(0, -380, 24, 380);
    franja->graphics().endFill();
    clip->addChild(franja);

    auto logo = std::make_shared<Sprite>();
    logo->setName(QStringLiteral("logQVCargando"));
    logo->setPosition(207, 40);
    logo->addChild(pictureOr(QStringLiteral("cargando_logo.png"),
                             [] { return panel(386, 240, 24, 0x1E1E1E, 0xFFA800); }));
    clip->addChild(logo);

    auto avisador = text(
        QStringLiteral("avisador"), 206, 320,
        {FontLibrary::family(QStringLiteral("fuenteSR")), 22, white, false, false, 0, TextAlign::Center});
    avisador->setMultiline(true);
    avisador->setWordWrap(true);
    avisador->setFieldWidth(388);
    avisador->setAutoSize(AutoSize::Center);
    clip->addChild(avisador);

    auto porcentaje = text(QStringLiteral("porcentaje"), 206, 400,
                           {FontLibrary::family(QStringLiteral("fuenteSB")), 28, white, true});
    porcentaje->setAutoSize(AutoSize::Left);
    clip->addChild(porcentaje);
    return clip;
}

Ptr<Container> outText() {
    auto clip = std::make_shared<Sprite>();
    clip->setName(QStringLiteral("outText"));
    clip->graphics().beginFill(0x000000, 0.6);
    clip->graphics().drawRect(0, 0, 600, 240);
    clip->graphics().endFill();
    auto texto = text(QStringLiteral("texto"), 10, 10, {QStringLiteral("Arial"), 14, white});
    texto->setMultiline(true);
    texto->setWordWrap(true);
    texto->setFieldWidth(580);
    texto->setFieldHeight(220);
    clip->addChild(texto);
    return clip;
}

Ptr<Container> tablero() {
    auto clip = std::make_shared<Sprite>();
    clip->setName(QStringLiteral("Tablero"));
    clip->addChild(
        pictureOr(QStringLiteral("tablero.png"), [] { return panel(1400, 1100, 60, 0x5A3E22, 0x2E1F10); }));
    const Ptr<DisplayObject> interior = pictureOr(QStringLiteral("tablero_interior.png"), [] {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0xD8C8A0);
        shape->graphics().drawRect(0, 0, 1200, 900);
        return shape;
    });
    interior->setName(QStringLiteral("interior"));
    interior->setPosition(100, 100);
    clip->addChild(interior);
    return clip;
}

// Two white arrows, one up and one down, on a transparent 80 x 200 picture.
QImage arrowsPlaceholder() {
    QImage image(80, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QPolygonF up({{40, 10}, {10, 50}, {28, 50}, {28, 90}, {52, 90}, {52, 50}, {70, 50}});
    painter.drawPolygon(up);
    painter.drawPolygon(QTransform(1, 0, 0, -1, 0, 200).map(up));
    return image;
}

} // namespace

void AssetLibrary::setRoot(const QString &libDir) {
    libRoot() = libDir;
    pictureCache().clear();
}

QString AssetLibrary::root() {
    return libRoot();
}

Ptr<Container> AssetLibrary::clip(const QString &name) {
    if (name == QLatin1String("cargando")) return cargando();
    if (name == QLatin1String("outText")) return outText();
    if (name == QLatin1String("Tablero")) return tablero();
    qWarning() << "AssetLibrary: no clip named" << name;
    return nullptr;
}

Ptr<BitmapData> AssetLibrary::bitmap(const QString &fileName) {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.startsWith(QLatin1Char('.'))) {
        qWarning() << "AssetLibrary: not a library file name:" << fileName;
        return nullptr;
    }
    QImage image = picture(fileName);
    if (image.isNull() && fileName == QLatin1String("flechas.png")) image = arrowsPlaceholder();
    if (image.isNull()) {
        qWarning() << "AssetLibrary: no bitmap" << fileName;
        return nullptr;
    }
    return std::make_shared<BitmapData>(image);
}
