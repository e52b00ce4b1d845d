#include "includes/FiltroSitios.h"

#include <algorithm>
#include <array>

namespace {

bool comparten(const QStringList &sitio, const QStringList &familia) {
    return std::any_of(sitio.begin(), sitio.end(),
                       [&familia](const QString &c) { return familia.contains(c); });
}

struct Gobierno {
    const char *tipo;
    int primera, ultima;
};

// Museums govern the display characteristics, fossil sites the fossil ones, curiosities theirs.
constexpr std::array<Gobierno, 3> gobiernos{{{"7", 10, 15}, {"8", 16, 17}, {"9", 18, 19}}};

} // namespace

namespace filtroSitios {

QStringList codigos(const QString &unidos) {
    return unidos.split(u',', Qt::SkipEmptyParts);
}

QString uneSeleccionados(const std::vector<std::pair<QString, bool>> &lista) {
    QStringList on;
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].second) on.append(lista[i].first);
    return on.join(u',');
}

bool pasa(const QString &resumen, const Seleccion &s) {
    const QStringList sitio = codigos(resumen);
    const QStringList caracteristicas =
        codigos(s.caracteristicas) + codigos(s.caracteristicas2) + codigos(s.caracteristicas3);
    return comparten(sitio, codigos(s.continentes)) && comparten(sitio, codigos(s.tipos)) &&
           comparten(sitio, caracteristicas);
}

QStringList caracteristicasDeTipo(const QString &tipo) {
    QStringList gobernadas;
    for (const Gobierno &g : gobiernos)
        if (tipo == QLatin1String(g.tipo))
            for (int c = g.primera; c <= g.ultima; ++c)
                gobernadas.append(QString::number(c));
    return gobernadas;
}

} // namespace filtroSitios
