#include "support/NoisyBackdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

QImage noisyBackdrop(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 60));
    p.fillRect(image.rect(), gradient);
    p.end();
    QRandomGenerator noise(5);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 2)
            image.setPixel(x, y, noise.generate() | 0xFF000000);
    return image;
}
