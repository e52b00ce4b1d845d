#include "includes/filtroNoticias.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace filtroNoticias {

namespace {

constexpr double ninguno = std::numeric_limits<double>::quiet_NaN();

const std::array<std::pair<const char *, double>, 4> temasPorIcono{{
    {"imgs/icoHuellaNot.png", 1},
    {"imgs/icoFosil.png", 2},
    {"imgs/icoDinEmplumados.png", 3},
    {"imgs/icoDinPeli.png", 4},
}};

const std::array<std::pair<const char *, double>, 3> conocimientosPorNivel{{
    {"1", 5},
    {"2", 6},
    {"3", 7},
}};

// The comparisons are exact on the element's text.
template <size_t N>
double busco(const std::array<std::pair<const char *, double>, N> &tabla, const QString &texto) {
    for (const auto &[clave, valor] : tabla)
        if (texto == QLatin1String(clave)) return valor;
    return ninguno;
}

} // namespace

double valorTema(const QString &icono) {
    return busco(temasPorIcono, icono);
}

double valorConocimiento(const QString &nivel) {
    return busco(conocimientosPorNivel, nivel);
}

QList<double> valores(const QString &seleccion) {
    QList<double> numeros;
    for (const QString &parte : seleccion.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double n = parte.trimmed().toDouble(&ok);
        if (ok && std::isfinite(n)) numeros << n;
    }
    return numeros;
}

bool pasa(double tema, double conocimiento, const QList<double> &temas, const QList<double> &conocimientos) {
    return temas.contains(tema) && conocimientos.contains(conocimiento);
}

} // namespace filtroNoticias
