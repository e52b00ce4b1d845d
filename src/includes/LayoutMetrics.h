#pragma once

#include <QString>

// The layout metrics of the registry, computed once at start-up.
struct LayoutMetrics {
    double ancho, alto, factor, tamTxt, margen;

    // Desktop classes measure the display; "ios" and "android" the screen turned landscape.
    static LayoutMetrics calcular(const QString &dispositivo, double displayW, double displayH,
                                  double screenX, double screenY);
};
