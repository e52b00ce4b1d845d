#include "includes/RegistroSitio.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr GeoPosicion porDefecto{39.7647, 3.1534};

std::shared_ptr<Xml> documento(const QString &sitios) {
    return Xml::parse(("<configuracion><dinofinder>" + sitios + "</dinofinder></configuracion>").toUtf8());
}

QString sitio(const QString &latitud, const QString &longitud, const QString &extra = {}) {
    // The element "longitud" holds the latitude and "latitud" the longitude.
    return "<sitio><nombre gratuito=\"No\">S</nombre><coordenadas><longitud>" + latitud +
           "</longitud><latitud>" + longitud + "</latitud></coordenadas>" + extra + "</sitio>";
}

std::shared_ptr<Xml> shipped() {
    QFile f(Paths::installDir() + "/xml/configuracion_es.xml");
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return Xml::parse(f.readAll());
}

TEST(RegistroSitio, DistanceIsTheSphericalLawOfCosinesOnA6378KmSphere) {
    // Madrid to Paris (great circle on this sphere); one degree of a meridian; the antipode.
    EXPECT_NEAR(marcasSitios::distanciaKm({40.4168, -3.7038}, {48.8566, 2.3522}), 1054.05, 0.01);
    EXPECT_NEAR(marcasSitios::distanciaKm({0, 0}, {1, 0}), 6378 * M_PI / 180, 1e-6);
    EXPECT_NEAR(marcasSitios::distanciaKm({10, 20}, {-10, -160}), 6378 * M_PI, 0.01);
}

TEST(RegistroSitio, APointAndItselfAreZeroApart) {
    // Rounding pushes the cosine a hair past 1 for the last three: unclamped, arccos gives NaN.
    for (const GeoPosicion p : {porDefecto, GeoPosicion{-0.7304, -18.0822}, GeoPosicion{78.8069, 128.8609},
                                GeoPosicion{3.3501, -38.2147}}) {
        const double d = marcasSitios::distanciaKm(p, p);
        EXPECT_FALSE(std::isnan(d));
        EXPECT_NEAR(d, 0, 1e-3);
    }
}

TEST(RegistroSitio, RecordsReadTheDocumentWithSwappedCoordinateNames) {
    const auto doc =
        documento("<sitio><nombre gratuito=\"Si\" patrocinador=\"No\">Uno</nombre><coordenadas ciudad=\"1\">"
                  "<longitud>41.65</longitud><latitud>-0.89</latitud></coordenadas>"
                  "<filtros resumen=\"1,8,16\"><pais>España</pais><tipo t=\"2\"/></filtros></sitio>");
    const auto marcas = marcasSitios::creoMarcadores(*doc, porDefecto);
    ASSERT_EQ(marcas.size(), 1u);
    const RegistroSitio &r = marcas[0];
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.nombre, "Uno");
    EXPECT_EQ(r.pais, "España");
    EXPECT_EQ(r.tipo, 2);
    EXPECT_EQ(r.filtros, "1,8,16");
    EXPECT_TRUE(r.esListadoSimple());
    EXPECT_DOUBLE_EQ(r.coordenadas.latitud, 41.65);
    EXPECT_DOUBLE_EQ(r.coordenadas.longitud, -0.89);
    EXPECT_NEAR(r.distancia, marcasSitios::distanciaKm(porDefecto, {41.65, -0.89}), 1e-9);
}

TEST(RegistroSitio, UnreadableCoordinatesCountAsZero) {
    // Empty, missing, a decimal comma, and words a number parser would take for NaN or infinity.
    const auto doc = documento(sitio("", "") + "<sitio><nombre>Sin</nombre></sitio>" + sitio("40,5", "3") +
                               sitio("nan", "inf") + sitio("0", "0"));
    auto marcas = marcasSitios::creoMarcadores(*doc, porDefecto);
    ASSERT_EQ(marcas.size(), 5u);
    const double origen = marcasSitios::distanciaKm(porDefecto, {0, 0});
    EXPECT_NEAR(marcas[0].distancia, origen, 1e-9);
    EXPECT_NEAR(marcas[1].distancia, origen, 1e-9);
    EXPECT_NEAR(marcas[2].distancia, marcasSitios::distanciaKm(porDefecto, {0, 3}), 1e-9);
    EXPECT_NEAR(marcas[3].distancia, origen, 1e-9);
    for (const RegistroSitio &r : marcas)
        EXPECT_TRUE(std::isfinite(r.distancia)) << r.numero;
    marcasSitios::ordenoMarcas(marcas);
    EXPECT_TRUE(std::is_sorted(marcas.begin(), marcas.end(),
                               [](const auto &a, const auto &b) { return a.distancia < b.distancia; }));
}

TEST(RegistroSitio, SortIsNumericAndKeepsDocumentOrderOnTies) {
    // 9 km sorts before 10 km (a text comparison would not); two sites at one place stay adjacent.
    const auto doc = documento(sitio("39.8547", "3.1534") + sitio("39.8457", "3.1534") + sitio("45", "3") +
                               sitio("39.8457", "3.1534"));
    auto marcas = marcasSitios::creoMarcadores(*doc, porDefecto);
    marcasSitios::ordenoMarcas(marcas);
    std::vector<int> orden;
    for (const auto &r : marcas)
        orden.push_back(r.numero);
    EXPECT_EQ(orden, (std::vector<int>{1, 3, 0, 2}));
}

TEST(RegistroSitio, LabelsRoundHalvesUpAndColoursFollowTheRank) {
    EXPECT_EQ(marcasSitios::textoDistancia(151.6), "152 KM");
    EXPECT_EQ(marcasSitios::textoDistancia(151.5), "152 KM");
    EXPECT_EQ(marcasSitios::textoDistancia(151.49), "151 KM");
    EXPECT_EQ(marcasSitios::textoDistancia(0), "0 KM");
    EXPECT_EQ(marcasSitios::colorSegunPuesto(0), Main::colorNaranja);
    EXPECT_EQ(marcasSitios::colorSegunPuesto(2), Main::colorNaranja);
    EXPECT_EQ(marcasSitios::colorSegunPuesto(3), Main::colorAzulC);
}

TEST(RegistroSitio, ShippedCatalogueInDistanceOrder) {
    const auto doc = shipped();
    ASSERT_TRUE(doc);
    struct Caso {
        GeoPosicion desde;
        int puesto;
        const char *nombre;
        const char *etiqueta;
    };
    const Caso casos[] = {
        {porDefecto, 0, "Huellas de Fumanya", "292 KM"},
        {porDefecto, 1, "Dinópolis", "366 KM"},
        {porDefecto, 2, "Yacimiento de Las Hoyas", "433 KM"},
        {porDefecto, 36, "Museo Australiano", "17133 KM"},
        {{41.65, -0.89}, 0, "Icnitas de Enciso", "127 KM"},
    };
    for (const Caso &c : casos) {
        auto marcas = marcasSitios::creoMarcadores(*doc, c.desde);
        marcasSitios::ordenoMarcas(marcas);
        ASSERT_EQ(marcas.size(), 37u);
        EXPECT_EQ(marcas[size_t(c.puesto)].nombre, QString::fromUtf8(c.nombre)) << c.puesto;
        EXPECT_EQ(marcasSitios::textoDistancia(marcas[size_t(c.puesto)].distancia), c.etiqueta) << c.nombre;
    }
}

// Markers spread apart: none covers another afterwards, and one alone or already apart stays.
TEST(RegistroSitio, OverlappingMarkersAreSpreadApartAndOthersStay) {
    const double lado = 64;
    const struct {
        const char *caso;
        std::vector<QPointF> centros;
    } casos[] = {
        {"none", {}},
        {"one", {{10, 10}}},
        {"apart", {{0, 0}, {100, 0}, {0, 100}}},
        {"two on one point", {{5, 5}, {5, 5}}},
        {"a cluster", {{0, 0}, {10, 4}, {20, -3}, {5, 30}, {-12, 8}, {300, 300}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const std::vector<QPointF> desvio = marcasSitios::separoMarcas(c.centros, lado);
        ASSERT_EQ(desvio.size(), c.centros.size());
        for (size_t i = 0; i < c.centros.size(); ++i)
            for (size_t j = i + 1; j < c.centros.size(); ++j) {
                const QPointF d = (c.centros[j] + desvio[j]) - (c.centros[i] + desvio[i]);
                EXPECT_TRUE(std::abs(d.x()) >= lado || std::abs(d.y()) >= lado) << i << " covers " << j;
            }
    }
    const auto quieto = marcasSitios::separoMarcas({{0, 0}, {100, 0}}, lado);
    EXPECT_EQ(quieto, (std::vector<QPointF>{{0, 0}, {0, 0}})) << "markers apart do not move";
    const auto lejos = marcasSitios::separoMarcas({{0, 0}, {10, 4}, {300, 300}}, lado);
    EXPECT_EQ(lejos[2], QPointF(0, 0)) << "a marker away from the cluster stays";
}

} // namespace
