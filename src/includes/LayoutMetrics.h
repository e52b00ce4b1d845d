#pragma once

#include <QString>

// The layout metrics of the registry, computed once at start-up.
struct LayoutMetrics {
    double ancho, alto, factor, tamTxt, margen;

    // The body text size of the smallest layout step: no text on screen is set smaller.
    static constexpr double tamTxtMinimo = 15;

    // Desktop classes measure the display; "ios" and "android" the screen turned landscape.
    static LayoutMetrics calcular(const QString &dispositivo, double displayW, double displayH,
                                  double screenX, double screenY);
    // The side in pixels of the smallest area a child's finger hits, 7 mm, at the screen's density
    // (dots per inch; a desktop's 96 when the system does not say).
    static double ladoToque(double dpi);
};
