#pragma once

#include "Main.h"
#include "includes/RegistroSitio.h"
#include "platform/map/MapView.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <vector>

// The finder's site map: the tiled street map over the finder's map area with a marker per site,
// a marker per country carrying how many sites it has, and the device position. Far out the
// country markers show, from level 5 the single sites (the zoom rule). A site marker's bubble
// holds its name and distance and the buttons to its detail view and its web page. Start-up runs
// the first time the map is placed on screen: it builds the site records in distance order, the
// list entries and the markers. Create with std::make_shared<mapasMM>(width, height, x, y).
class mapasMM : public Sprite {
public:
    static constexpr int MIN_ZOOM = MapView::minZoom;
    static constexpr int MAX_ZOOM = MapView::maxZoom;
    static constexpr int zoomInicial = 3;
    static constexpr int zoomSitios = 5;     // site markers from here up, country markers below
    static constexpr int zoomSinAcercar = 8; // a site-marker tap zooms only below this level
    static constexpr double segundosAcercar = 1.0;

    struct CuentaPais {
        QString pais;
        int numero = 0;
    };

    mapasMM(double ancho, double alto, double x, double y);

    // The zoom rule; run by the map view after each zoom change and by the filter model.
    void checkeoMarcas();
    // Every marker of `lista` to `visible`; mode 2 also closes their bubbles; with `abro` the bubble
    // of the site marker of rank `puesto` opens.
    void actuoEnMarcas(const std::vector<Ptr<Sprite>> &lista, bool visible, int modo, bool abro, int puesto);
    // The country markers again, from the active site markers only.
    void borrarMarcasGrales();
    // The map's credit line in the current language (the build's line when the document has none).
    void pongoCredito();
    // A site marker's icon was tapped.
    void despliegoLeyenda(int puesto);
    // A pinch event of the map view.
    void zoomMapa(const MapView::PinchStep &paso);
    // Adds a record to the country grouping.
    void comprueboPais(const RegistroSitio &registro);
    // A site marker's bubble, or null until it was first opened.
    static Ptr<Sprite> sobremarca(const Ptr<Sprite> &marca);

    Ptr<MapView> map;
    GeoPosicion myGeo{0, 0};
    std::vector<RegistroSitio> _marcas;
    std::vector<Ptr<Sprite>> _marcasMapaAmpliadoClipsOriginal;
    std::vector<Ptr<Sprite>> _marcasMapaAmpliadoClips;
    std::vector<RegistroSitio> _marcasMapaGral;
    std::vector<CuentaPais> _marcasMapaGralCuenta;
    std::vector<Ptr<Sprite>> _marcasMapaGralClips;
    bool zoombeando = false;
    Ptr<Sprite> myPos;

private:
    void inicio();
    void creoMarcadores();
    void creoMarcasGrales();
    // Country markers that would overlap at the zoom on show are drawn apart.
    void separoMarcasPais();
    // The larger side of a marker's icon, in screen pixels.
    static double ladoMarca();
    // One marker of each kind (mapasMM_marcas.cpp).
    Ptr<Sprite> creoMarcaSitio(int puesto, const RegistroSitio &registro);
    Ptr<Sprite> creoMarcaPais(int grupo);
    Ptr<Sprite> creoPosicion();
    // A bubble holds laid-out texts: it is built when first opened, in the language on show then.
    Ptr<Sprite> creoSobremarcaSitio(const RegistroSitio &registro);
    void abroBurbuja(const Ptr<Sprite> &marca, const RegistroSitio &registro);
    void pulsoMarcaPais(int grupo);
    void abroSitio(const RegistroSitio &registro);
    void abroWeb(const RegistroSitio &registro);
    int puestoDe(const Sprite *marca) const;

    bool iniciado_ = false;
};
