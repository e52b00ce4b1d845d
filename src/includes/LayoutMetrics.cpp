#include "includes/LayoutMetrics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double designW = 2048;
constexpr double designH = 1536;
constexpr double toqueMm = 7;
constexpr double mmPorPulgada = 25.4;
constexpr double dpiSinDato = 96;
} // namespace

LayoutMetrics LayoutMetrics::calcular(const QString &dispositivo, double displayW, double displayH,
                                      double screenX, double screenY) {
    LayoutMetrics m{displayW, displayH, 0, 21, 30};
    if (dispositivo == "ios" || dispositivo == "android") {
        m.ancho = std::max(screenX, screenY);
        m.alto = std::min(screenX, screenY);
    }
    m.factor = std::min(m.ancho / designW, m.alto / designH);
    if (m.ancho > 1500) m.tamTxt = 42;
    // Small heights win over the wide-screen rule.
    if (m.alto <= 480) {
        m.tamTxt = tamTxtMinimo;
        m.margen = 20;
    }
    return m;
}

double LayoutMetrics::ladoToque(double dpi) {
    return std::round(toqueMm * (dpi > 0 ? dpi : dpiSinDato) / mmPorPulgada);
}
