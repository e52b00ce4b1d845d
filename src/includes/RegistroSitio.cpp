#include "includes/RegistroSitio.h"

#include "platform/xml/Xml.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radianes(double grados) {
    return grados * std::numbers::pi / 180;
}

// A number of the document: anything that does not read as a finite number ("40,5", "nan")
// counts as 0, like a missing element, so no NaN reaches the sort.
double numeroDe(const XmlNode &nodo) {
    const double valor = nodo.number();
    return std::isfinite(valor) ? valor : 0;
}

RegistroSitio registroDe(const XmlNode &sitio, int numero) {
    RegistroSitio r;
    r.numero = numero;
    r.nombre = sitio.text(QStringLiteral("nombre"));
    r.pais = sitio.text(QStringLiteral("filtros/pais"));
    r.tipo = int(numeroDe(sitio.at(QStringLiteral("filtros/tipo/@t"))));
    r.filtros = sitio.text(QStringLiteral("filtros/@resumen"));
    r.gratuito = sitio.text(QStringLiteral("nombre/@gratuito"));
    return r;
}

QList<XmlNode> sitiosDe(const Xml &documento) {
    return documento.select(QStringLiteral("dinofinder/sitio"));
}

} // namespace

namespace marcasSitios {

double distanciaKm(GeoPosicion desde, GeoPosicion hasta) {
    const double f1 = radianes(desde.latitud), l1 = radianes(desde.longitud);
    const double f2 = radianes(hasta.latitud), l2 = radianes(hasta.longitud);
    const double coseno = std::cos(f1) * std::cos(l1) * std::cos(f2) * std::cos(l2) +
                          std::cos(f1) * std::sin(l1) * std::cos(f2) * std::sin(l2) +
                          std::sin(f1) * std::sin(f2);
    return radioTierraKm * std::acos(std::clamp(coseno, -1.0, 1.0));
}

std::vector<RegistroSitio> creoMarcadores(const Xml &documento, GeoPosicion desde) {
    std::vector<RegistroSitio> marcas;
    const QList<XmlNode> sitios = sitiosDe(documento);
    marcas.reserve(size_t(sitios.size()));
    for (int i = 0; i < sitios.size(); ++i) {
        RegistroSitio r = registroDe(sitios[i], i);
        // The element named "longitud" carries the latitude, and "latitud" the longitude.
        r.coordenadas = {numeroDe(sitios[i].at(QStringLiteral("coordenadas/longitud"))),
                         numeroDe(sitios[i].at(QStringLiteral("coordenadas/latitud")))};
        r.distancia = distanciaKm(desde, r.coordenadas);
        marcas.push_back(r);
    }
    return marcas;
}

void ordenoMarcas(std::vector<RegistroSitio> &marcas) {
    std::stable_sort(marcas.begin(), marcas.end(), [](const RegistroSitio &a, const RegistroSitio &b) {
        return a.distancia < b.distancia;
    });
}

QString textoDistancia(double km) {
    return QString::number(std::floor(km + 0.5), 'f', 0) + QStringLiteral(" KM");
}

quint32 colorSegunPuesto(int puesto) {
    return puesto < puestosDestacados ? Main::colorNaranja : Main::colorAzulC;
}

std::vector<QPointF> separoMarcas(const std::vector<QPointF> &centros, double lado) {
    constexpr int rondas = 100;
    constexpr double holgura = 0.5; // pixels beyond touching, so rounding leaves them apart
    std::vector<QPointF> p = centros;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        bool movido = false;
        for (size_t i = 0; i < p.size(); ++i)
            for (size_t j = i + 1; j < p.size(); ++j) {
                const QPointF d = p[j] - p[i];
                const double dx = std::abs(d.x()), dy = std::abs(d.y());
                // Square markers overlap while both gaps are under a side.
                if (dx >= lado || dy >= lado) continue;
                // Apart along the axis that needs the smaller move; a pair at one point, sideways.
                const bool enX = lado - dx <= lado - dy;
                const double signo = (enX ? d.x() : d.y()) < 0 ? -1 : 1;
                const double empuje = ((enX ? lado - dx : lado - dy) + holgura) / 2;
                const QPointF paso = enX ? QPointF(signo * empuje, 0) : QPointF(0, signo * empuje);
                p[i] -= paso;
                p[j] += paso;
                movido = true;
            }
        if (!movido) break;
    }
    for (size_t i = 0; i < p.size(); ++i)
        p[i] -= centros[i];
    return p;
}

} // namespace marcasSitios
