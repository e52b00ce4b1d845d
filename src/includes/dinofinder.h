#pragma once

#include "includes/FilasCercanas.h"
#include "includes/FiltroSitios.h"
#include "includes/RegistroSitio.h"
#include "platform/scene/Event.h"
#include "platform/scene/PointerCapture.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class mapasMM;
class Tween;
class TouchScroller;
class Stage;

// A circle button of the filter panel: an outline with the dot "activo" inside while selected,
// under a transparent touch area. `grupo` is the selection list it joined (1 to 5); a button of
// code "0" has no tap action.
class BotonFiltro : public Sprite {
public:
    int grupo = 0;
    QString codigo;
    // The panel row the button stands in (dimmed with its governing type), null for a header.
    WeakPtr<Sprite> fila;

    bool activo() const;
    void marco(bool activo);
};

// The site finder section: the list of sites at the bottom in distance order with its slider, the
// filter panel and its selection model, the explanation screens and the offline form. It lives in
// Main::_dinof; bottom to top: the map area Main::_elmapa, the list panel Main::_listadoDF, the
// top menu Main::_menuDF (online only), the detail layer Main::_museo, the filter panel
// Main::_expFiltros and the explanation Main::_expDF.
class dinofinder {
public:
    // --- Section and filter model (dinofinder.cpp)
    // Builds the whole section, once per run.
    void cargoDinofinder();
    // The section is shown again: its screen key follows what is on show.
    void muestroDinofinder();
    // After a language switch: the list's entries laid out again under their country names, the
    // explanation (and its copy in the help) built again, the filter panel's families laid out
    // again, and the map's credit line in the new language. Selections, the family open, list and
    // map stay where they were.
    void recolocoIdioma();
    // The all-mark of group `grupo` shows whether every other entry of its list is selected.
    void miroActivos(int grupo);
    // A type button changed: the characteristic rows it governs are dimmed (and take no taps)
    // while it is off. Their selected state does not change.
    void activoFiltrosCar(const BotonFiltro &tipo);
    // The panel's apply button: the five applied texts, the passing sites, the list, the panel.
    void aplicarFiltro();
    void activoSegunFiltros();
    void activoPorFiltros();
    // A tap on a circle button: toggles it and updates its marks (ignored during a drag).
    void pulsoFiltro(BotonFiltro &boton);
    std::vector<Ptr<BotonFiltro>> &listaDeGrupo(int grupo);

    QString filtrosContinente, filtrosTipo, filtrosCar, filtrosCar2, filtrosCar3;
    std::vector<Ptr<BotonFiltro>> losFiltrosCon, losFiltrosTip, losFiltrosCar1, losFiltrosCar2,
        losFiltrosCar3;
    // Site records (creoLugares), in rank order.
    std::vector<RegistroSitio> losLugaresObjetos;
    // The ranks of the records that passed the last applied selection, in rank order.
    std::vector<int> losLugaresActivosPorFiltro;
    std::vector<Ptr<DisplayObject>> marcasActivasPorFiltro;
    // The site map (absent when the section was built offline) and the offline map picture.
    std::shared_ptr<mapasMM> map;
    Ptr<Sprite> mapS;

    // --- Filter panel (dinofinder_filtros.cpp)
    void creoSelectorFiltros();
    // The drop-down of a family's entries from entry 1 on (entry 0 is the header's text).
    Ptr<Sprite> cargoFiltros(const QString &familia);
    void verFiltros();
    void fCerrarFiltros();
    // Shows or hides the panel; while it shows, the screen key is "filtrosDF".
    void muestroFiltros(bool muestro);
    // A finger lifted on a family's header box.
    void seleccion(const Ptr<Sprite> &bloque);
    void ordenoFiltros(const Ptr<Sprite> &bloque);
    void reordenoFiltros(const Ptr<Sprite> &bloque);
    void checkPosicionScroll();
    double puntoCon = 0, puntoTip = 0, puntoCar = 0, puntoBuscar = 0;
    bool isScrollF = false;

    // --- List panel and top menu (dinofinder_listado.cpp)
    void cargoMenuInferior();
    void cargoListado();
    // The list's entries for these records, in their order (online: by distance, a tap focuses the
    // map; offline: document order, 0 KM, a tap does nothing), after the selection applied. Every
    // entry's place comes from its picture's design size; only the entries within half a window
    // of the row's view are built, and those beyond a window released.
    void creoLugares(std::vector<RegistroSitio> registros, bool enLinea);
    // The entries on show, in the row's order, by the records' ranks, with their places; the entry
    // of a rank when built now.
    const FilasCercanas &lugares() const { return lugares_; }
    Ptr<Sprite> lugarDe(int puesto) const;
    // The entry of the record of rank `puesto`, coloured as the `rango`-th of the row.
    Ptr<Sprite> creoLugar(int puesto, int rango);
    // First layout of the row's scrolling, and the one after a selection is applied.
    void dsplzListado();
    void chekeoScroll();
    // The knob where the row's scroll position says.
    void muevoBarraDesplazamiento();
    Ptr<Sprite> btnBarra;
    bool isScroll = false;

    // --- Map and detail view (dinofinder_museo.cpp)
    // The online map area: the site map, which builds the records, entries and markers on screen.
    void cargoMapa();
    // Prepares the detail layer Main::_museo.
    void cargoMuseoAmpliado();
    // Opens the detail view of site `indice`; a plain listing, or a site without pictures, opens none.
    void cargarMuseo(int indice);
    void cerrarMuseo();
    // The screen key of the detail view on show ("museoDF", or "museoDF2" with a double image),
    // empty when none is open.
    QString pantallaMuseo() const;
    // A list entry's picture was tapped: the map centres on its site and opens its bubble.
    void enfocoSitio(int puesto);

    // --- Explanation screens and the offline picture (dinofinder_explicacion.cpp)
    void creoExplicacionDF(const Ptr<Sprite> &contenedor);
    // Empties the explanation panel Main::_expDF and fills it from the current document.
    void llenoExplicacionDF();
    void creoExplicacionInfo();
    void creoMapaSinConex();

private:
    // The offline list: one entry per site in document order, then the row's layout.
    void creoListadoSinConex();
    // The records that pass the selection applied, placed by rank in the row.
    void ordenoLugares();
    void veoLugares();
    // An entry's width, and how far its country name stands out left of its picture.
    double anchoLugar(int puesto) const;
    double vueloLugar() const;
    // The row's transparent ground its scroller drags by: the entries and two margins beyond.
    void fondoListado();
    // One list entry; `registrado` registers the country label for the language switch.
    Ptr<Sprite> creoEntrada(int indice, quint32 color, double tamPais, bool registrado, double margenPais,
                            const QString &distancia);
    double altoEntrada() const;
    // The entry's country name standing on its picture, as creoEntrada puts it.
    static void recolocoEntrada(Container &lugar);
    void quitoScrollListado();
    void creoScrollListado();
    void muevoListadoSegunBarra();
    void pulsoBarra(const Event &e);
    double recorridoBarra() const;
    double excesoListado() const;
    Ptr<BotonFiltro> creoBotonCirculo(int grupo, const QString &codigo);
    // A family block (title, header box, drop-down) for the family `familia`, placed by colocoFiltros.
    void creoBloque(int posicion, const QString &familia);
    // The panel's title, its line and the families' homes by their texts' sizes; an open family's
    // drop-down keeps the blocks below it lowered.
    void colocoFiltros();
    // The same after a switch: the family open stays open, the panel's scroll where it was.
    void recolocoFiltros();
    // The apply button for the current document, at the panel's bottom.
    void creoBuscar();
    int posicionDe(const Sprite *bloque) const;
    // A hidden drop-down stands outside its block, so that it takes no room in the panel's measure.
    void muestroDesplegable(int posicion, bool muestro);
    void paroAnimacionesPanel();
    // The content's height once the running moves end: the last header (or open list) plus margen.
    double altoContenidoFiltros() const;
    // What the families may take of the panel: all of it above the apply button's band.
    double altoVentanaFiltros() const;
    // Puts the content into a scroller when it is taller than the panel, at `posicion` if it can.
    void montoScrollFiltros(double posicion);
    Ptr<Sprite> contenidoExplicacion(bool conAyuda);
    // The panel's help hints, anchored to a family header and to the apply button.
    void creoPistasFiltros();

    // The three families, continents first: block, drop-down and home y.
    struct Familia {
        Ptr<Sprite> bloque, desplegable;
        double casa = 0;
    };
    // A block's texts placed by their sizes; gives its height without the drop-down.
    static double colocoBloque(const Familia &fam);
    std::array<Familia, 3> familias_;
    int abierto_ = -1; // the family whose drop-down is open, -1: none
    Ptr<Sprite> contenidoFiltros_, buscar_;
    Ptr<TouchScroller> scrollFiltros_, scrollListado_;
    Ptr<Sprite> barra_;
    // Knob drag: the finger's offset from the knob's origin while it is held.
    double agarreBarra_ = 0;
    PointerCapture arrastreBarra_;
    bool filtroAplicado_ = false;
    bool lugaresEnLinea_ = false;
    FilasCercanas lugares_;
};
