#pragma once

#include "Main.h"

#include <QPointF>
#include <QString>
#include <vector>

class Xml;

// One site of the finder's catalogue as the list and the map use it. `numero` is the site's index
// in the document; a record's position in a sorted list is the site's rank.
struct RegistroSitio {
    int numero = 0;
    QString nombre;
    QString pais;
    int tipo = 0;    // 1 museum, 2 fossil site, anything else a curiosity
    QString filtros; // the comma-separated codes of `sitio/filtros/@resumen`
    QString gratuito;
    GeoPosicion coordenadas{0, 0};
    double distancia = 0; // kilometres from the device position

    bool esListadoSimple() const { return gratuito == u"Si"; }
};

namespace marcasSitios {

// Radius of the sphere the distances are measured on.
constexpr double radioTierraKm = 6378;
// The three nearest sites are drawn in orange, every later one in light blue.
constexpr int puestosDestacados = 3;

// Great-circle distance by the spherical law of cosines; the cosine is clamped to [-1, 1], so that
// a point and itself are 0 km apart whatever the rounding.
double distanciaKm(GeoPosicion desde, GeoPosicion hasta);
// The records of every `dinofinder/sitio`, in document order, with their distance from `desde`.
std::vector<RegistroSitio> creoMarcadores(const Xml &documento, GeoPosicion desde);
// Nearest first; equal distances keep their document order.
void ordenoMarcas(std::vector<RegistroSitio> &marcas);
// "152 KM" for 151.6 km: whole kilometres, halves upward.
QString textoDistancia(double km);
quint32 colorSegunPuesto(int puesto);

// Offsets (pixels) that move markers of side `lado` centred at `centros` apart until none covers
// another, each moving as little as it can: an overlapping pair pushes itself apart along the
// line between the two, in rounds.
std::vector<QPointF> separoMarcas(const std::vector<QPointF> &centros, double lado);

} // namespace marcasSitios
