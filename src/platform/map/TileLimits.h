#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a tile server's answer may be, checked before any of it is decoded, so that no answer can
// cost more memory than a tile.
namespace tileLimits {

// A 256 px tile is a few tens of KB; nothing that is a tile comes near this.
constexpr qint64 maxBytes = 1024 * 1024;

// Why the bytes cannot be a 256 x 256 tile, from their header alone (no pixel is decoded: a small
// file may declare a picture of hundreds of megabytes); empty when they may be one.
QString headerRefusal(const QByteArray &body);

} // namespace tileLimits
