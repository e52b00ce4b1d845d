#pragma once

#include <QString>

// The eight shipped fonts, loaded from "<assets>/fonts/<className>.ttf" (or .otf), by their class
// names: fuenteR, fuenteB, fuenteSR, fuenteSB, fuenteD, Hand, fuenteJ, SensationRegularItalic.
class FontLibrary {
public:
    // Registers every shipped font of the folder (idempotent).
    static void load(const QString &fontsDir);
    // Family name to put in a TextFormat; the system sans family when the class is unknown.
    static QString family(const QString &className);
    // The device font "Arial": the system's sans-serif family.
    static QString deviceFamily();
};
