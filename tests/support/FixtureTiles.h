#pragma once

#include "platform/map/Mercator.h"
#include "support/TestHttpServer.h"

#include <QByteArray>
#include <QRgb>

// Map tiles for tests: every tile is a real 256 x 256 PNG of one colour that tells which tile it is.
namespace fixturetiles {

QRgb colorOf(const mercator::TileKey &key);
QByteArray png(const mercator::TileKey &key);
// Answers "toner/<z>/<x>/<y>.png" for every tile of the levels 0 .. 15 with its PNG and the given
// extra header lines; other paths stay 404.
void serve(TestHttpServer &server, const QByteArray &headers = "Cache-Control: max-age=86400\r\n");

} // namespace fixturetiles
