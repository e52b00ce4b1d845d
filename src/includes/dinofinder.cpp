#include "includes/dinofinder.h"

#include "Main.h"
#include "includes/funciones_idioma.h"
#include "includes/funciones_panel.h"
#include "includes/mapasMM.h"
#include "platform/scene/TextField.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

constexpr double opacidadAtenuada = 0.3;

std::vector<std::pair<QString, bool>> estados(const std::vector<Ptr<BotonFiltro>> &lista) {
    std::vector<std::pair<QString, bool>> e;
    e.reserve(lista.size());
    for (const Ptr<BotonFiltro> &b : lista)
        e.emplace_back(b->codigo, b->activo());
    return e;
}

} // namespace

bool BotonFiltro::activo() const {
    const Ptr<DisplayObject> punto = getChildByName(QStringLiteral("activo"));
    return punto && punto->visible();
}

void BotonFiltro::marco(bool activo) {
    if (const Ptr<DisplayObject> punto = getChildByName(QStringLiteral("activo"))) punto->setVisible(activo);
}

void dinofinder::cargoDinofinder() {
    Main::_isFinder = true;
    const Ptr<Sprite> &seccion = Main::_dinof;
    seccion->setName(QStringLiteral("dinof"));
    seccion->graphics().clear();
    seccion->graphics().beginFill(Main::colorNegro);
    seccion->graphics().drawRect(0, 0, Main::anchoSeccion, Main::alto);
    seccion->graphics().endFill();
    Main::_elmapa->setName(QStringLiteral("elmapa"));

    cargoMenuInferior();
    if (Main::netInf) {
        cargoMapa();
    } else {
        creoListadoSinConex();
        Main::isDFSin = true;
        creoMapaSinConex();
    }

    cargoMuseoAmpliado();
    creoSelectorFiltros();
    creoExplicacionDF(seccion);
    creoExplicacionInfo();
    Main::_pantalla = QStringLiteral("inicioDF");
}

void dinofinder::recolocoIdioma() {
    for (int rango : lugares_.construidas())
        recolocoEntrada(*lugarDe(lugares_.orden()[size_t(rango)]));
    recolocoFiltros();
    // The explanation and its copy in the help, built again as a start in this language would.
    funcionesPanel::rellenoPanel(Main::_expDF, [this] { llenoExplicacionDF(); });
    creoExplicacionInfo();
    if (map) map->pongoCredito();
}

void dinofinder::muestroDinofinder() {
    // A detail view left open is still on show.
    if (const QString museo = pantallaMuseo(); !museo.isEmpty()) {
        Main::_pantalla = museo;
        return;
    }
    const bool explicacion = Main::_expDF->visible() && Main::_expDF->alpha() == 1;
    if (explicacion)
        Main::_pantalla = QStringLiteral("inicioDF");
    else
        Main::_pantalla =
            Main::_expFiltros->visible() ? QStringLiteral("filtrosDF") : QStringLiteral("dfHomeEx");
}

void dinofinder::creoListadoSinConex() {
    // The device's position needs no connection: the list is nearest first with each distance, as
    // online. A row of "0 KM" in document order told a child that every site was here.
    std::vector<RegistroSitio> registros =
        marcasSitios::creoMarcadores(funcionesIdioma::documentoActual(), Main::myGeo);
    marcasSitios::ordenoMarcas(registros);
    creoLugares(std::move(registros), false);
}

std::vector<Ptr<BotonFiltro>> &dinofinder::listaDeGrupo(int grupo) {
    Q_ASSERT(grupo >= 1 && grupo <= 5);
    switch (grupo) {
    case 1:
        return losFiltrosCon;
    case 2:
        return losFiltrosTip;
    case 3:
        return losFiltrosCar1;
    case 4:
        return losFiltrosCar2;
    default:
        return losFiltrosCar3;
    }
}

void dinofinder::pulsoFiltro(BotonFiltro &boton) {
    // A scroll that starts on a circle is no tap.
    if (Main::_isMouseMoved || boton.codigo == u"0") return;
    boton.marco(!boton.activo());
    miroActivos(boton.grupo);
    if (boton.grupo == 2) activoFiltrosCar(boton);
}

void dinofinder::miroActivos(int grupo) {
    std::vector<Ptr<BotonFiltro>> &lista = listaDeGrupo(grupo);
    if (lista.empty()) return;
    const bool todos =
        std::all_of(lista.begin() + 1, lista.end(), [](const Ptr<BotonFiltro> &b) { return b->activo(); });
    lista.front()->marco(todos);
}

void dinofinder::activoFiltrosCar(const BotonFiltro &tipo) {
    const QStringList gobernadas = filtroSitios::caracteristicasDeTipo(tipo.codigo);
    if (gobernadas.isEmpty()) return;
    const bool activo = tipo.activo();
    for (int grupo = 3; grupo <= 5; ++grupo)
        for (const Ptr<BotonFiltro> &b : listaDeGrupo(grupo)) {
            if (!gobernadas.contains(b->codigo)) continue;
            const Ptr<Sprite> fila = b->fila.lock();
            if (!fila) continue;
            fila->setAlpha(activo ? 1 : opacidadAtenuada);
            fila->setMouseChildren(activo);
        }
}

void dinofinder::aplicarFiltro() {
    filtrosContinente = filtroSitios::uneSeleccionados(estados(losFiltrosCon));
    filtrosTipo = filtroSitios::uneSeleccionados(estados(losFiltrosTip));
    filtrosCar = filtroSitios::uneSeleccionados(estados(losFiltrosCar1));
    filtrosCar2 = filtroSitios::uneSeleccionados(estados(losFiltrosCar2));
    filtrosCar3 = filtroSitios::uneSeleccionados(estados(losFiltrosCar3));
    filtroAplicado_ = true;
    Main::log("Filtros: " + filtrosContinente + " | " + filtrosTipo + " | " + filtrosCar + " | " +
              filtrosCar2 + " | " + filtrosCar3);
    activoSegunFiltros();
    activoPorFiltros();
    // The map's own copy of the position: the centre, the position marker and the distances agree.
    if (map && map->map) map->map->centreOn({map->myGeo.latitud, map->myGeo.longitud}, mapasMM::zoomSitios);
    muestroFiltros(false);
}

void dinofinder::activoSegunFiltros() {
    const filtroSitios::Seleccion seleccion{filtrosContinente, filtrosTipo, filtrosCar, filtrosCar2,
                                            filtrosCar3};
    losLugaresActivosPorFiltro.clear();
    marcasActivasPorFiltro.clear();
    for (size_t puesto = 0; puesto < losLugaresObjetos.size(); ++puesto) {
        if (map) map->_marcasMapaAmpliadoClipsOriginal[puesto]->setVisible(false);
        if (!filtroSitios::pasa(losLugaresObjetos[puesto].filtros, seleccion)) continue;
        losLugaresActivosPorFiltro.push_back(int(puesto));
        if (map) marcasActivasPorFiltro.push_back(map->_marcasMapaAmpliadoClipsOriginal[puesto]);
    }
}

void dinofinder::activoPorFiltros() {
    if (map) {
        map->_marcasMapaAmpliadoClips.clear();
        for (const Ptr<DisplayObject> &marca : marcasActivasPorFiltro)
            map->_marcasMapaAmpliadoClips.push_back(std::static_pointer_cast<Sprite>(marca));
        map->borrarMarcasGrales();
    }
    // The entries that pass stay built where near the view, in the colours of their new ranks.
    ordenoLugares();
    if (map) {
        map->actuoEnMarcas(map->_marcasMapaAmpliadoClips, true, 1, false, 0);
        map->checkeoMarcas();
    }
    chekeoScroll();
}
