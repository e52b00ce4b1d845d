#pragma once

#include "includes/ConstruccionPorTandas.h"
#include "includes/FilasCercanas.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class CampoTexto;
class TouchScroller;
class XmlNode;

// The discoveries section, drawn into Main::_noticias: a top bar with the filter button, the list
// of news items (a tap opens the item's page), the filter panel Main::_expFiltrosNews with its two
// folding families of toggles (themes, knowledge levels), the explanation panel Main::_expNoticias
// and, without a connection, a notice over everything. Built once, on the first entry.
class discovery {
public:
    // The section, in its build order; the navigation calls it on the first entry.
    void creoDiscovery();
    // Every later entry: the notice shows exactly when there is no connection.
    void entroDeNuevo();
    // Fills the no-connection notice notS and shows it.
    void cargoNohayConexion();
    // The notice alone over the section's background, or the section as it was before it.
    void muestroAviso(bool muestro);
    // After a language switch: the notice's box, the explanation panel and the list's rows, sized
    // by their texts, are laid out again as a start in the new language would, each shown as it
    // was; the filters applied and the list's scroll stay.
    void recolocoIdioma();

    // Filter model
    void aplicarFiltro(const Event &e = {});
    // The item's value in the theme family (or, with `tema` false, the knowledge family); NaN
    // for none. Read once from the document at build.
    double checkFiltro(int indice, bool tema = true) const;
    // A toggle named "btn_" + family + "_" + value, on or off, put in its family's list. Unless
    // its value is "0" a tap flips it and recomputes the family's all-on mark.
    Ptr<Sprite> creoBtnCirculo(bool activo, const QString &nombre);
    void miroActivos(const Ptr<Sprite> &boton);
    void activoSegunFiltros();
    void activoPorFiltros();
    static bool estaActivo(const DisplayObject &boton);

    // Screen
    void cargoMenuSuperior();
    void creoNoticias();
    Ptr<Sprite> creoNoticia(int indice);
    Ptr<Sprite> cargoNivelNoticia(const QString &nivel);
    void creoSelectorFiltros();
    Ptr<Sprite> cargoFiltros(const XmlNode &familia, const QString &ruta, int numero);
    static Ptr<Sprite> creoCaja(quint32 relleno, quint32 linea, double ancho, double alto);
    void verFiltros(const Event &e = {});
    void fCerrarFiltros(const Event &e = {});
    void seleccion(const Event &e);
    void ordenoFiltros(int familia);
    void reordenoFiltros(int familia);
    void checkPosicionScroll();
    void chekeoScroll();
    void creoExplicacionNots(const Ptr<Sprite> &contenedor);
    // Empties the explanation panel and fills it from the current document.
    void llenoExplicacionNots();
    void creoExplicacionInfoNot();

    // State of the filter model. The rows are built only near the view: arrayNoticias holds the
    // rows built now (item, row); arrayNoticiasActivas the items that passed the last apply.
    std::vector<std::pair<int, Ptr<Sprite>>> arrayNoticias;
    std::vector<int> arrayNoticiasActivas;
    std::vector<Ptr<Sprite>> losFiltrosTemas, losFiltrosCono;
    QString filtrosTemas, filtrosCono;
    Ptr<Sprite> notS;

    // Every row's height is measured from its texts, laid out as the row lays them out, without
    // building the row: enough for several screens at once, the rest a batch a frame, each row
    // joining the end of the list on show (when it passes the filters applied), so a long list
    // opens at once and its order, places and scroll range are those of a list built whole. Only
    // the rows within half a window of the view are built, and those beyond a window released.
    static constexpr int medidasDeInmediato = 24;
    static constexpr int medidasPorCuadro = 24;
    int numNoticias() const { return int(valores_.size()); }
    // How many items, from the first, have a height so far.
    int medidas() const { return medidas_; }
    // The items on show, top to bottom, with the rows' places; the row of an item when built now.
    const FilasCercanas &filas() const { return filas_; }
    Ptr<Sprite> filaDe(int indice) const;
    // The row's height as built, from its texts alone.
    double altoNoticia(int indice);

    // The list, the top bar and the filter panel's parts, for the screen and its tests.
    const Ptr<Sprite> &listado() const { return listado_; }
    const Ptr<TouchScroller> &scrollListado() const { return scrollListado_; }
    const Ptr<Sprite> &contenidoFiltros() const { return contenidoFiltros_; }
    const Ptr<TouchScroller> &scrollFiltros() const { return scrollFiltros_; }
    // 0: both families folded; 1: themes unfolded; 2: knowledge unfolded.
    int familiaDesplegada() const { return desplegada_; }

    // A text of the current document by its dotted path, registered for the language switch
    // unless `registrar` is false.
    static Ptr<Sprite> texto(const QString &ruta, double tam, quint32 color, double ancho, bool bold = false,
                             const QString &fuente = QStringLiteral("texto"), bool registrar = true,
                             const QString &alinear = QStringLiteral("left"));

private:
    struct Valores {
        double tema, conocimiento;
        // Not a registered text: it stays in the language the list was made in.
        QString fecha;
    };
    void midoNoticias(int desde, int hasta);
    // The items measured so far that pass the filters applied, placed by their heights; the rows
    // near the view built.
    void reordeno();
    void veoListado();
    bool pasaFiltros(int indice) const;
    void llenoAviso();
    // After a language switch: the rows built laid out by their refilled texts, every other row's
    // height measured again in the new language.
    void recolocoListado();
    void envuelvoListado();
    void ajustoScrollListado();
    // The transparent ground the list's scroller drags by: the rows' height and a margin.
    void fondoListado();
    Ptr<Sprite> creoBloqueFamilia(const QString &nombre, const QString &rutaFamilia, int numero);
    // The apply button for the current document, on the panel's band.
    void creoBuscar();
    // The families' scroll window, as tall as the band leaves, scrolled to `posicion`.
    void montoScrollFiltros(double posicion);
    // The filter panel's layout, at build and after a language switch: the title row centred, the
    // families stacked by their titles' heights (an open theme family still lowering the knowledge
    // block).
    void colocoFiltros();
    // The content's ground, as tall as the families stand once the running moves end, and margen:
    // the scroll's range ends there, and the gaps between the blocks take its drag.
    void fondoFiltros();
    // A family block: header box below its title, its list below the box, each label centred on
    // its row.
    static void colocoBloque(Sprite &bloque, Sprite &lista);
    // After a language switch: the apply button built again for its text, a fold under way ended,
    // the panel laid out again at its scroll position.
    void recolocoFiltros();
    void paroAnimaciones();
    void muevo(const Ptr<DisplayObject> &objeto, double y, double retraso = 0);
    // A family's list, in its block only while shown (1: themes, 2: knowledge), and its block.
    const Ptr<Sprite> &listaDe(int familia) const;
    const Ptr<Sprite> &bloqueDe(int familia) const;
    // How far an open list lowers what is below it.
    double bajada(int familia) const;

    std::vector<Valores> valores_;
    // The layers the no-connection notice put away, to show again when it goes.
    std::vector<Ptr<DisplayObject>> tapadas_;
    Ptr<Sprite> listado_, barra_, fondo_;
    Ptr<TouchScroller> scrollListado_;
    bool hayScrollListado_ = false;
    bool filtroAplicado_ = false;
    ConstruccionPorTandas medicion_;
    std::vector<double> altos_;
    int medidas_ = 0; // the items [0, medidas_) have a height and take part in the list
    FilasCercanas filas_;
    std::shared_ptr<CampoTexto> medidor_;
    Ptr<Sprite> contenidoFiltros_, temas_, conocimientos_, buscar_;
    std::array<Ptr<Sprite>, 2> listas_;
    Ptr<TouchScroller> scrollFiltros_;
    bool hayScrollFiltros_ = false;
    double casaConocimientos_ = 0, altoVentanaFiltros_ = 0;
    int desplegada_ = 0;
};
