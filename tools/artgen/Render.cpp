#include "Content.h"

#include "Paint.h"

#include <QPainter>

namespace art::content {

QImage render(const Recipe &recipe, QSize size, const QString &seed, bool transparent) {
    // Below about 600 pixels wide, draw twice as large and scale down: outlines and small parts stay smooth.
    const int factor = size.width() < 600 ? 2 : 1;
    QImage image =
        newImage(size.width() * factor, size.height() * factor, transparent ? Qt::transparent : Qt::black);
    {
        QPainter p(&image);
        prepare(p);
        stage::Stage s{p, QRectF(0, 0, image.width(), image.height()), Rng::fromText(seed)};
        recipe(s);
    }
    if (factor == 1) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace art::content
