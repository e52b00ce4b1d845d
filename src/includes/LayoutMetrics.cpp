#include "includes/LayoutMetrics.h"

#include <algorithm>

namespace {
constexpr double designW = 2048;
constexpr double designH = 1536;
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
        m.tamTxt = 15;
        m.margen = 20;
    }
    return m;
}
