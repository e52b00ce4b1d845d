#include "includes/mapasMM.h"

#include "AppConfig.h"
#include "includes/dinofinder.h"
#include "includes/funciones_idioma.h"
#include "platform/map/Mercator.h"
#include "platform/xml/Xml.h"

#include <QUrl>
#include <algorithm>

namespace {

constexpr double escalaCredito = 0.5; // of tamTxt: small, yet readable

GeoPosition lugar(GeoPosicion p) {
    return {p.latitud, p.longitud};
}

} // namespace

mapasMM::mapasMM(double ancho, double alto, double x, double y) {
    setName(QStringLiteral("mapa"));
    setPosition(x, y);
    graphics().beginFill(Main::colorFondo);
    graphics().drawRect(0, 0, ancho, alto);
    graphics().endFill();
    // Start-up waits for the stage: the map view measures and fetches only once it is on screen.
    addEventListener(EventType::AddedToStage, [this](const Event &) {
        if (!iniciado_) inicio();
    });
}

void mapasMM::pongoCredito() {
    if (!map) return;
    const QString documento =
        funcionesIdioma::textoActual(QStringLiteral("otrosTextos.creditoMapa")).trimmed();
    // The list's slider covers the map's bottom edge.
    map->setAttribution(documento.isEmpty() ? QString::fromUtf8(appconfig::tileAttribution) : documento,
                        Main::altoDF - Main::_listadoDF->y(), escalaCredito * Main::tamTxt);
}

void mapasMM::inicio() {
    iniciado_ = true;
    myGeo = Main::myGeo;
    const QRectF area = localBounds();
    map = MapView::create(area.width(), area.height(), QUrl(Main::tileURL));
    map->setName(QStringLiteral("vista"));
    pongoCredito();
    map->centreOn(lugar(myGeo), zoomInicial);
    map->setOnZoomChanged([this](int) { checkeoMarcas(); });
    map->setOnPinch([this](const MapView::PinchStep &paso) { zoomMapa(paso); });
    map->setOnDragChanged([](bool arrastro) { Main::_isMouseMoved = arrastro; });
    addChild(map);

    myPos = creoPosicion();
    map->addMarker(myPos, lugar(myGeo));
    creoMarcadores();
    _marcasMapaAmpliadoClips = _marcasMapaAmpliadoClipsOriginal;
    creoMarcasGrales();
    checkeoMarcas();
}

void mapasMM::creoMarcadores() {
    // Distances use the map's own copy of the position: a fix that arrives later changes nothing.
    _marcas = marcasSitios::creoMarcadores(funcionesIdioma::documentoActual(), myGeo);
    marcasSitios::ordenoMarcas(_marcas);
    for (int puesto = 0; puesto < int(_marcas.size()); ++puesto) {
        const RegistroSitio &r = _marcas[size_t(puesto)];
        auto marca = creoMarcaSitio(puesto, r);
        map->addMarker(marca, lugar(r.coordenadas));
        _marcasMapaAmpliadoClipsOriginal.push_back(marca);
        comprueboPais(r);
    }
    Main::_df->creoLugares(_marcas, true);
}

void mapasMM::comprueboPais(const RegistroSitio &registro) {
    const auto grupo = std::find_if(_marcasMapaGralCuenta.begin(), _marcasMapaGralCuenta.end(),
                                    [&registro](const CuentaPais &c) { return c.pais == registro.pais; });
    if (grupo != _marcasMapaGralCuenta.end()) {
        ++grupo->numero;
        return;
    }
    _marcasMapaGral.push_back(registro);
    _marcasMapaGralCuenta.push_back({registro.pais, 1});
}

void mapasMM::creoMarcasGrales() {
    for (int grupo = 0; grupo < int(_marcasMapaGral.size()); ++grupo) {
        auto marca = creoMarcaPais(grupo);
        map->addMarker(marca, lugar(_marcasMapaGral[size_t(grupo)].coordenadas));
        _marcasMapaGralClips.push_back(marca);
    }
    // The position marker lies under every other marker: a count is never hidden by it.
    map->sendMarkerToBack(myPos);
}

void mapasMM::separoMarcasPais() {
    // Neighbouring countries' markers would cover each other's counts at the low zooms.
    const double mundo = mercator::worldPixels(map->zoomLevel());
    std::vector<QPointF> centros;
    for (const RegistroSitio &r : _marcasMapaGral) {
        const QPointF w = mercator::toWorld(lugar(r.coordenadas));
        centros.push_back(w * mundo);
    }
    const std::vector<QPointF> desvios = marcasSitios::separoMarcas(centros, ladoMarca());
    for (size_t i = 0; i < _marcasMapaGralClips.size() && i < desvios.size(); ++i)
        map->setMarkerOffset(_marcasMapaGralClips[i], desvios[i]);
}

void mapasMM::borrarMarcasGrales() {
    if (!map) return;
    for (const Ptr<Sprite> &marca : _marcasMapaGralClips)
        map->removeMarker(marca);
    _marcasMapaGralClips.clear();
    _marcasMapaGral.clear();
    _marcasMapaGralCuenta.clear();
    for (const Ptr<Sprite> &marca : _marcasMapaAmpliadoClips)
        comprueboPais(_marcas[size_t(puestoDe(marca.get()))]);
    creoMarcasGrales();
    checkeoMarcas();
}

int mapasMM::puestoDe(const Sprite *marca) const {
    const auto it =
        std::find_if(_marcasMapaAmpliadoClipsOriginal.begin(), _marcasMapaAmpliadoClipsOriginal.end(),
                     [marca](const Ptr<Sprite> &m) { return m.get() == marca; });
    Q_ASSERT(it != _marcasMapaAmpliadoClipsOriginal.end());
    return int(it - _marcasMapaAmpliadoClipsOriginal.begin());
}

void mapasMM::checkeoMarcas() {
    if (!map) return;
    const bool sitios = map->zoomLevel() >= zoomSitios;
    for (const Ptr<Sprite> &marca : _marcasMapaAmpliadoClipsOriginal)
        marca->setVisible(false);
    if (sitios)
        actuoEnMarcas(_marcasMapaAmpliadoClips, true, 1, false, 0);
    else
        actuoEnMarcas(_marcasMapaAmpliadoClips, false, 2, false, 0);
    for (const Ptr<Sprite> &marca : _marcasMapaGralClips)
        marca->setVisible(!sitios);
    if (!sitios) separoMarcasPais();
    myPos->setVisible(true);
}

Ptr<Sprite> mapasMM::sobremarca(const Ptr<Sprite> &marca) {
    return std::static_pointer_cast<Sprite>(marca->getChildByName(QStringLiteral("sobremarca")));
}

void mapasMM::actuoEnMarcas(const std::vector<Ptr<Sprite>> &lista, bool visible, int modo, bool abro,
                            int puesto) {
    for (const Ptr<Sprite> &marca : lista) {
        marca->setVisible(visible);
        if (modo == 2)
            if (auto burbuja = sobremarca(marca)) burbuja->setVisible(false);
    }
    if (abro && puesto >= 0 && puesto < int(_marcasMapaAmpliadoClipsOriginal.size()))
        abroBurbuja(_marcasMapaAmpliadoClipsOriginal[size_t(puesto)], _marcas[size_t(puesto)]);
}

void mapasMM::despliegoLeyenda(int puesto) {
    const Ptr<Sprite> &marca = _marcasMapaAmpliadoClipsOriginal[size_t(puesto)];
    const int z = map->zoomLevel();
    // Level 5 goes to 7, 6 and 7 go to 8: z + log2(9 - z), rounded.
    if (z < zoomSinAcercar) map->flyTo(lugar(_marcas[size_t(puesto)].coordenadas), 9 - z, segundosAcercar);
    const Ptr<Sprite> burbuja = sobremarca(marca);
    if (burbuja && burbuja->visible())
        burbuja->setVisible(false);
    else
        actuoEnMarcas(_marcasMapaAmpliadoClips, true, 2, true, puesto);
    map->bringMarkerToFront(marca);
}

void mapasMM::pulsoMarcaPais(int grupo) {
    if (Main::_isMouseMoved) return;
    map->bringMarkerToFront(_marcasMapaGralClips[size_t(grupo)]);
    map->centreOn(lugar(_marcasMapaGral[size_t(grupo)].coordenadas), zoomSitios);
}

void mapasMM::zoomMapa(const MapView::PinchStep &paso) {
    if (map->isZooming()) return;
    if (paso.step < 1 && !zoombeando) {
        map->stopAnimations();
        map->zoomOut();
        zoombeando = true;
    } else if (paso.step > 1 && !zoombeando) {
        map->stopAnimations();
        map->zoomIn();
        zoombeando = true;
    } else {
        map->stopAnimations();
        zoombeando = false;
    }
}
