#pragma once

#include "platform/scene/BitmapData.h"
#include "platform/scene/Container.h"

#include <QString>

// Named clips and artworks built from "<assets>/lib/":
// - clip "cargando": the loading screen, with children franja (progress bar, scaleY 0..1),
//   avisador (TextField, HTML notice), porcentaje (TextField) and logQVCargando (the logo);
// - clip "outText": the debug box, with a TextField child "texto";
// - artwork "Tablero": the puzzle board's backdrop, with its inner part "interior";
// - bitmap "flechas.png".
// Clips are drawn at their own size (not scaled by the layout factor).
class AssetLibrary {
public:
    static void setRoot(const QString &libDir);
    static QString root();
    // A new instance of a named clip or artwork; nullptr (and a log line) for an unknown name.
    static Ptr<Container> clip(const QString &name);
    // A library bitmap by file name; nullptr when missing.
    static Ptr<BitmapData> bitmap(const QString &fileName);
};
