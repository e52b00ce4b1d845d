#include "platform/scene/Sprite.h"

#include "platform/scene/Stage.h"

#include <QDebug>

Sprite::Sprite() : graphics_([this] { contentChanged(); }) {}

void Sprite::startDrag(bool lockCenter, std::optional<QRectF> limits) {
    if (!stage()) {
        qWarning() << "startDrag: sprite" << name() << "is not on a stage";
        return;
    }
    stage()->beginDrag(this, lockCenter, limits);
}

void Sprite::stopDrag() {
    if (stage()) stage()->endDrag(this);
}

bool Sprite::dragging() const {
    return stage() && stage()->isDragging(this);
}

void Sprite::paint(QPainter &painter, double alpha) const {
    graphics_.paint(painter, alpha);
}
