/*
 * Builds the myths section and moves between its screens. cargoMitos lays the submenu over the
 * hidden question list and puzzle-level screen. A mode button then leads to entroEnModo, which
 * builds the list through creoPreguntas and slides it in. From there a row goes through
 * abroPregunta to a picture or to the level choice, depending on Main::tipoMitos, and
 * vuelvoAPreguntas leads back. Main::_pantalla records which screen is showing, and mitosOcupado
 * holds back presses while a slide runs. The recoloco methods redo texts and layout in place,
 * reusing the rows held in filas_.
 */
#include "includes/funciones_mitos.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// Both halves of a slide use this one duration, so they finish together; cierroNivelPuzzle relies
// on it when the list's tween hides the level screen at its end.
constexpr double deslizamientoSegundos = 1.0;
// A dim toggle's label must still read: white at half opacity on colorFondo is 5.4:1 (at 30 % it
// was 2.6:1).
constexpr double opacidadTenue = 0.5;
constexpr double alturaModos = 0.13;       // the mode buttons' top, in screen heights
constexpr double escalaEtiquetaModo = 1.8; // text sizes in tamTxt
constexpr double escalaEtiquetaCabecera = 1.3;
constexpr double escalaTitular = 1.1;
constexpr double escalaCinta = 0.8;
constexpr double giroCinta = -25; // degrees, counter-clockwise: along the band's slant
constexpr double manoFila = 0.75; // where along a row its hint's hand stands

// The two values the toggles write to Main::tipoMitos. Tests compare against this one alone, so
// any other value counts as the play mode.
const QString modoDescubre = QStringLiteral("descubre");
const QString modoJuega = QStringLiteral("juega");

// A text of the document, shown by the factory and registered under its path for a language switch.
// `ancho` -1: one line as wide as the text.
Ptr<Sprite> textoRegistrado(funcionesFabrica &fabrica, const QString &ruta, double tam, quint32 color,
                            bool bold, const QString &fuente, double ancho = -1,
                            const QString &alinear = QStringLiteral("left")) {
    return fabrica.creoTextoNormal(funcionesIdioma::textoDeRuta(funcionesIdioma::documentoActual(), ruta),
                                   tam, color, ancho, 0, bold, alinear, fuente, false, true, ruta);
}

// The section's own screens are backed by colorFondo over the section's width.
void relleno(Sprite &pantalla, double alto) {
    // This adds to whatever is already drawn and clears nothing, so a caller that repaints must
    // clear the graphics first, as colocoPreguntas does.
    pantalla.graphics().beginFill(Main::colorFondo);
    pantalla.graphics().drawRect(0, 0, Main::anchoSeccion, alto);
    pantalla.graphics().endFill();
}

// Both flags are needed: the first covers the container itself, the second everything inside it,
// which would otherwise still take presses.
void quitoToques(Container &c, bool quito) {
    c.setMouseEnabled(!quito);
    c.setMouseChildren(!quito);
}

// Compares positions in Main::_mitos's child list, where a higher index is drawn later and so on
// top. Both sprites must be direct children of Main::_mitos.
bool encima(const Ptr<Sprite> &a, const Ptr<Sprite> &sobre) {
    return Main::_mitos->getChildIndex(a.get()) > Main::_mitos->getChildIndex(sobre.get());
}

// Swaps only when the order is wrong; an unconditional swap would put `a` underneath on every
// second call.
void pongoEncima(const Ptr<Sprite> &a, const Ptr<Sprite> &sobre) {
    if (!encima(a, sobre)) Main::_mitos->swapChildren(a, sobre);
}

// The two groups exclude each other: showing one always hides the other.
void muestroGrupo(bool descubre) {
    Main::_contenidoMitosDescubre->setVisible(descubre);
    Main::_contenidoMitosJuega->setVisible(!descubre);
}

// The hint `nombre`, in `grupo`; its text goes below the hand.
void creoPistaMitos(funcionesInfo &pistas, const QString &nombre, const QString &mano, int texto,
                    int subtexto, QPointF punto, GrupoInfo grupo) {
    pistas.creoBtnInfo(nombre, mano, texto, punto, QStringLiteral("abajo"), subtexto, -1, {grupo});
}

// The drawn rectangle doubles as the record of the row's size: repintoFila, colocoPreguntas,
// finFilas and the hints read it back from the graphics' bounds. Clearing first keeps an earlier,
// larger rectangle from counting.
void pintoFila(Sprite &fila, double ancho, double alto, quint32 color) {
    fila.graphics().clear();
    fila.graphics().beginFill(color);
    fila.graphics().drawRect(0, 0, ancho, alto);
    fila.graphics().endFill();
}

// The row in `color`, at the size its title last gave it.
void repintoFila(Sprite &fila, quint32 color) {
    // The size is copied out before pintoFila clears the graphics it comes from.
    const QRectF caja = fila.graphics().bounds();
    pintoFila(fila, caja.width(), caja.height(), color);
}

// The coming-soon band across the right end of a row `w` x `h`, its turned text centred on it.
void colocoCinta(Sprite &cinta, double w, double h) {
    Graphics &g = cinta.graphics();
    g.clear();
    g.beginFill(Main::colorAmarillo);
    // A slanted band: its top edge runs from 0.9 to 1.0 of the width and its bottom edge from 0.7
    // to 0.8, so its middle lies at 0.85. On a row 800 wide that is 720 to 800 above, 560 to 640
    // below, with the text centred at 680.
    g.moveTo(0.9 * w, 0);
    g.lineTo(w, 0);
    g.lineTo(0.8 * w, h);
    g.lineTo(0.7 * w, h);
    g.lineTo(0.9 * w, 0);
    g.endFill();
    // Relies on the nesting creoProximamente builds: the band's first child is the turning holder,
    // and the holder's first child is the text.
    const auto giro = std::static_pointer_cast<Container>(cinta.getChildAt(0));
    const Ptr<DisplayObject> texto = giro->getChildAt(0);
    // Puts the text's middle on the holder's origin, the point the holder turns about, so the text
    // stays centred when a language switch changes its size.
    texto->setPosition(-texto->width() / 2, -texto->height() / 2);
    giro->setPosition(0.85 * w, h / 2);
}

// A question's row, as tall as its icon or its title with a margin, the title centred in it; the
// coming-soon band follows the row's size.
void colocoFila(Sprite &fila) {
    // Finds its parts by name, so the row must already hold "icono" and "titular"; "proximamente"
    // is optional. With a margin of 20, an icon 60 high and a title 80 high, the row becomes 90
    // high and the title sits at y = 5.
    const double m = Main::margen, ancho = Main::ancho - Main::posX - 2 * m;
    const auto foto = std::static_pointer_cast<CargarImagenURL>(fila.getChildByName(QStringLiteral("icono")));
    const Ptr<DisplayObject> titular = fila.getChildByName(QStringLiteral("titular"));
    const double alto = std::max(foto->alto, titular->height() + m / 2);
    pintoFila(fila, ancho, alto, Main::colorRelleno);
    titular->setY((alto - titular->height()) / 2);
    if (const Ptr<DisplayObject> cinta = fila.getChildByName(QStringLiteral("proximamente")))
        colocoCinta(static_cast<Sprite &>(*cinta), ancho, alto);
}

// Where the rows end: the last one's bottom (the ribbon's turned text may reach out of its row).
double finFilas(const Container &filas) {
    if (filas.numChildren() == 0) return 0;
    const auto ultima = std::static_pointer_cast<Sprite>(filas.getChildAt(filas.numChildren() - 1));
    return ultima->y() + ultima->graphics().bounds().height();
}

} // namespace

// The submenu needs no check of its own, because entroEnModo moves it together with
// Main::_preguntas for the same time.
bool funcionesMitos::mitosOcupado() {
    for (const Ptr<Sprite> *pantalla : {&Main::_preguntas, &Main::_nivelPz, &Main::_preguntasListado})
        if (Tween::isTweening(pantalla->get())) return true;
    return whole().laminaOcupada();
}

// Meant to run once. The submenu and its buttons must exist before the hints at the end, which
// take their positions from those buttons.
void funcionesMitos::cargoMitos() {
    Main::_isMitos = true;
    Main::_mitos->setName(QStringLiteral("mitos"));

    const Ptr<Sprite> &submenu = Main::_submenuMitos;
    submenu->setName(QStringLiteral("submenuMitos"));
    relleno(*submenu, Main::alto);
    Main::_mitos->addChild(submenu);
    // The scale makes the 1886-pixel picture exactly as wide as the section. If it then comes out
    // 768 high on a screen 700 high, its y becomes -34 and 34 pixels are lost at each edge.
    auto fondo = CargarImagenURL::create(QStringLiteral("imgs/fondoJuega.jpg"), QPointF(1886, 1536),
                                         (Main::ancho - Main::posX) / 1886);
    fondo->setName(QStringLiteral("fondoJuega"));
    // Scaled to the section's width; a screen of another shape crops it evenly above and below.
    fondo->setY((Main::alto - fondo->alto) / 2);
    // The backdrop must not catch presses meant for what lies around it.
    quitoToques(*fondo, true);
    submenu->addChild(fondo);
    creoBotonesModo();

    funcionesExplicacionMitos::creoExplicacionMitos(submenu);

    Main::_preguntas->setName(QStringLiteral("preguntas"));
    Main::_preguntas->setVisible(false);
    // Inserted at 0, with the level screen at 1, so both lie under the submenu added earlier: from
    // back to front, the list, the level screen, the submenu.
    Main::_mitos->addChildAt(Main::_preguntas, 0);
    const Ptr<Sprite> &nivel = Main::_nivelPz;
    nivel->setName(QStringLiteral("nivelPz"));
    relleno(*nivel, Main::alto);
    nivel->setX(Main::anchoSeccion / 3);
    nivel->setVisible(false);
    Main::_mitos->addChildAt(nivel, 1);
    whole().creoNivel();
    whole().creoNivel2();

    for (const auto &[nombre, boton, texto, subtexto] :
         {std::tuple{"btnDescubre1", "descubreMitos", 6, 10}, std::tuple{"btnJuega1", "juegaMitos", 7, 11}}) {
        // Taken in stage coordinates while the submenu stands at its resting place; once
        // entroEnModo slides it away the corner would be wrong.
        const QPointF esquina =
            submenu->getChildByName(QString::fromLatin1(boton))->bounds(Main::_stage).bottomRight();
        creoPistaMitos(whole(), QString::fromLatin1(nombre), QStringLiteral("hand2"), texto, subtexto,
                       esquina, GrupoInfo::MitosMenu);
    }
    Main::_pantalla = QStringLiteral("menu");
}

// filas_ stays null until a mode has been chosen, so before that there is no list to lay out
// again.
void funcionesMitos::recolocoMitos() {
    creoBotonesModo();
    funcionesPanel::rellenoPanel(Main::_expMitos, funcionesExplicacionMitos::llenoExplicacionMitos);
    if (filas_) recolocoPreguntas();
}

// Serves the first build and every later layout alike: each button is made afresh and put in the
// place of the one with the same name, then both are positioned.
void funcionesMitos::creoBotonesModo() {
    const double f = Main::factor, m = Main::margen;
    const QPointF tamIcono(361, 306);
    struct Modo {
        const char *foto;
        const char *nombre;
        const char *etiqueta;
    };
    static const std::array<Modo, 2> modos{{
        {"imgs/icoDescubre.png", "descubreMitos", "mitos.submenu.btnDescubre"},
        {"imgs/icoJuega.png", "juegaMitos", "mitos.submenu.btnJuega"},
    }};
    std::array<Ptr<Sprite>, 2> botones;
    for (size_t i = 0; i < modos.size(); ++i) {
        // A label may pass its picture by half the gap on each side, so the pair's labels keep a
        // margin between them; a longer word ("Entdecken") is set smaller rather than run into the other.
        const double anchoEtiqueta = tamIcono.x() * f + m;
        // The pictures stand two margins apart and each label is one margin wider than its
        // picture. With pictures 180 wide and a margin of 20, the first label spans -10 to 190 and
        // the second picture starts at 220, its label at 210, which leaves 20 between the labels.
        auto etiqueta = textoRegistrado(whole(), QString::fromLatin1(modos[i].etiqueta),
                                        escalaEtiquetaModo * Main::tamTxt, Main::colorTexto, true,
                                        QStringLiteral("titular"), anchoEtiqueta, QStringLiteral("center"));
        etiqueta->setPosition((tamIcono.x() * f - anchoEtiqueta) / 2, tamIcono.y() * f);
        // The label takes the tap as well as the picture.
        const QRectF zona = QRectF(0, 0, tamIcono.x() * f, tamIcono.y() * f).united(etiqueta->bounds());
        botones[i] = funcionesMenu::creoBotonImagen(
            QString::fromLatin1(modos[i].foto), tamIcono, QString::fromLatin1(modos[i].nombre),
            weaklyWhole([](funciones &todo, const Event &e) { todo.fMenu(e); }), zona);
        botones[i]->addChild(etiqueta);
        const Ptr<Sprite> &submenu = Main::_submenuMitos;
        funcionesFabrica::sustituyo(*submenu, submenu->getChildByName(QString::fromLatin1(modos[i].nombre)),
                                    botones[i]);
    }
    // Two pictures and the gap between them; half of what remains of the section goes on each
    // side.
    const double anchoPar = 2 * tamIcono.x() * f + 2 * m;
    const double x = (Main::anchoSeccion - anchoPar) / 2, y = alturaModos * Main::alto;
    botones[0]->setPosition(x, y);
    botones[1]->setPosition(x + tamIcono.x() * f + 2 * m, y);
}

void funcionesMitos::inicioMitosDescubre() {
    entroEnModo(true);
}

void funcionesMitos::inicioMitosJugar() {
    entroEnModo(false);
}

// Main::tipoMitos must already hold the chosen mode, since it is not set here and creoPreguntas
// marks the toggles from it. The list covers only a third of the width while the submenu leaves
// completely, so the submenu appears to slide off the list.
void funcionesMitos::entroEnModo(bool descubre) {
    const double W = Main::anchoSeccion;
    // cargoMitos left the level screen above the list; exploring wants the list above. For playing
    // the order stays as it is.
    if (descubre) pongoEncima(Main::_preguntas, Main::_nivelPz);
    muestroGrupo(descubre);
    Main::_preguntas->setX(W / 3);
    Main::_preguntas->setVisible(true);
    // The submenu is left for good: a second mode button pressed during the slide does nothing.
    quitoToques(*Main::_submenuMitos, true);
    creoPreguntas();
    // The extra 5 pixels carry the submenu fully past the section's left edge.
    Tween::to(Main::_submenuMitos, deslizamientoSegundos, {.x = -(W + 5)});
    Tween::to(Main::_preguntas, deslizamientoSegundos, {.x = 0});
}

// Runs once per section, because it adds new rows and stages without removing old ones; later
// changes go through recolocoPreguntas. The header comes first: marcoInterruptores needs its
// toggles and colocoPreguntas needs finCabecera_.
void funcionesMitos::creoPreguntas() {
    const Ptr<Sprite> &listado = Main::_preguntasListado;
    listado->setName(QStringLiteral("preguntasListado"));
    Main::_preguntas->addChild(listado);

    creoCabecera(listado);
    Main::_pantalla = QStringLiteral("preguntas");
    marcoInterruptores();

    filas_ = std::make_shared<Sprite>();
    filas_->setName(QStringLiteral("elcontenido"));
    listado->addChild(filas_);
    // Rows are numbered from 0 in document order, and that number is what later reaches
    // abroPregunta.
    const int total =
        int(funcionesIdioma::documentoActual().select(QStringLiteral("mitos/preguntas/pregunta")).size());
    Main::totalPreguntas = total;
    for (int i = 0; i < total; ++i)
        creoPregunta(i, filas_);
    colocoPreguntas();
    creoPistaFilas(*filas_);
    creoEscenarios();
}

// Can be repeated at will: it stacks the rows, takes the list out of a former scroller, then
// decides afresh whether one is needed. A list that has become short enough ends up placed
// directly under the header.
void funcionesMitos::colocoPreguntas() {
    const double m = Main::margen;
    const Ptr<Sprite> &listado = Main::_preguntasListado;
    double y = 0;
    for (const Ptr<DisplayObject> &hijo : filas_->children()) {
        auto &fila = static_cast<Sprite &>(*hijo);
        colocoFila(fila);
        fila.setY(y);
        // A quarter margin separates the rows. finFilas reads the last row's bottom instead of
        // this total, so the gap after the last row is not counted.
        y += fila.graphics().bounds().height() + m / 4;
    }

    // The window is what lies below the header; a list longer than it scrolls (the row that does
    // not fit would otherwise be cut by the screen's bottom edge).
    const double yFilas = finCabecera_ + m / 2, ventana = Main::alto - yFilas;
    // Remembered so that a language switch leaves the reader at the same place in the list; 0 when
    // nothing was scrolling.
    const double posicion = scrollFilas_ ? scrollFilas_->position() : 0;
    if (scrollFilas_) {
        // The rows go back into the list at the scroller's depth before the scroller is removed,
        // while its index can still be asked for.
        listado->addChildAt(filas_, listado->getChildIndex(scrollFilas_.get()));
        listado->removeChild(scrollFilas_);
        scrollFilas_.reset();
    }
    // Drops the invisible backing of an earlier scrolling layout, which a list that now fits does
    // not need.
    filas_->graphics().clear();
    filas_->setPosition(0, yFilas);
    const double altoFilas = finFilas(*filas_);
    if (altoFilas > ventana) {
        // A fully transparent backing across the section, so that the gaps between rows belong to
        // the list too. It reaches two margins below the last row.
        filas_->graphics().beginFill(0, 0);
        filas_->graphics().drawRect(0, 0, Main::anchoSeccion, altoFilas + 2 * m);
        filas_->graphics().endFill();
        const int lugar = listado->getChildIndex(filas_.get());
        // Inside the scroller the rows start at 0, because the scroller itself now carries the
        // offset below the header.
        filas_->setY(0);
        scrollFilas_ = whole().creoScroll(listado, filas_, ventana, QPointF(0, yFilas));
        // Puts the scroller at the depth the rows had, keeping the order among the list's other
        // children.
        listado->setChildIndex(scrollFilas_, lugar);
        scrollFilas_->scrollTo(posicion);
    }
    // Cleared before measuring; otherwise an old, taller background would count in the bounds and
    // the list could never shrink. At least the screen's height is painted, so nothing behind
    // shows through.
    listado->graphics().clear();
    relleno(*listado, std::max(Main::alto, listado->localBounds().bottom()));
}

// Needs filas_, which recolocoMitos checks. The toggles are new objects after creoCabecera, so
// they must be marked again, and the row hint is anchored last, once the rows have their new
// sizes.
void funcionesMitos::recolocoPreguntas() {
    creoCabecera(Main::_preguntasListado);
    marcoInterruptores();
    colocoPreguntas();
    creoPistaFilas(*filas_);
}

// Makes both toggles anew and swaps them in for the old ones, then places them, and finally ties
// the hints to them. It also sets finCabecera_, from which colocoPreguntas derives where the rows
// start.
void funcionesMitos::creoCabecera(const Ptr<Sprite> &listado) {
    const double m = Main::margen;
    struct Interruptor {
        const char *foto;
        QPointF tam;
        const char *nombre;
        const char *etiqueta;
        const QString *modo;
        Ptr<Sprite> funcionesMitos::*miembro;
    };
    // Each entry names the field that keeps its toggle, so one loop can build, replace and store
    // both.
    static const std::array<Interruptor, 2> interruptores{{
        {"imgs/btnDescubreBlanco.png",
         {115, 100},
         "descubreMitos",
         "mitos.submenu.btnDescubre",
         &modoDescubre,
         &funcionesMitos::interruptorDescubre_},
        {"imgs/btnJuegaBlanco.png",
         {130, 102},
         "juegaMitos",
         "mitos.submenu.btnJuega",
         &modoJuega,
         &funcionesMitos::interruptorJuega_},
    }};
    // Starts with the gap between the toggles, and the loop adds their widths. With a margin of 20
    // and widths of 150 and 130 the pair takes 320; in a section 900 wide it begins at x = 290.
    double anchoPar = 2 * m, alto = 0;
    for (const Interruptor &d : interruptores) {
        auto boton = std::make_shared<Sprite>();
        boton->setName(QString::fromLatin1(d.nombre));
        auto foto = CargarImagenURL::create(QString::fromLatin1(d.foto), d.tam);
        boton->addChild(foto);
        auto etiqueta =
            textoRegistrado(whole(), QString::fromLatin1(d.etiqueta), escalaEtiquetaCabecera * Main::tamTxt,
                            Main::colorTexto, true, QStringLiteral("titular"));
        etiqueta->setPosition(foto->ancho + m / 2, (foto->alto - etiqueta->height()) / 2);
        boton->addChild(etiqueta);
        // The whole toggle, label included, takes the tap.
        const QRectF zona = boton->localBounds();
        boton->graphics().beginFill(0, 0);
        boton->graphics().drawRect(zona.x(), zona.y(), zona.width(), zona.height());
        boton->graphics().endFill();
        // Up to the screen's top, and down to where the rows begin.
        funcionesFabrica::amplioToque(*boton, QRectF(zona.x(), -m, zona.width(), zona.height() + m + m / 2));

        // A plain pointer, since the listener belongs to the button itself; a shared one would
        // form a cycle that keeps the button alive after it is replaced.
        Sprite *b = boton.get();
        const QString modo = *d.modo;
        boton->addEventListener(EventType::Press, [b](const Event &) { b->setAlpha(opacidadTenue); });
        // A pointer that leaves without a click gets the look back from the mode in force, not
        // from a remembered opacity.
        boton->addEventListener(EventType::RollOut, weaklyWhole([](funciones &todo, const Event &) {
                                    todo.marcoInterruptores();
                                }));
        // A click changes only the mode and the marking. The rows stay as they are, because
        // abroPregunta reads the mode when a question is opened.
        boton->addEventListener(EventType::Click, weaklyWhole([modo](funciones &todo, const Event &) {
                                    Main::tipoMitos = modo;
                                    todo.marcoInterruptores();
                                }));
        anchoPar += zona.width();
        alto = std::max(alto, zona.bottom());
        funcionesFabrica::sustituyo(*listado, this->*d.miembro, boton);
        this->*d.miembro = boton;
    }
    // Placed after the loop, because centring needs both widths and the second toggle starts where
    // the first one ends.
    interruptorDescubre_->setPosition((Main::anchoSeccion - anchoPar) / 2, m);
    interruptorJuega_->setPosition(interruptorDescubre_->x() + interruptorDescubre_->width() + 2 * m, m);
    finCabecera_ = m + alto;

    for (const auto &[nombre, interruptor, texto, subtexto] :
         {std::tuple{"btnDescubre2", interruptorDescubre_, 6, 8},
          std::tuple{"btnJuega2", interruptorJuega_, 7, 9}}) {
        // At the toggle's right edge, where it stands once the list has slid in.
        const QRectF caja = interruptor->localBounds();
        const QPointF borde(caja.right(), caja.center().y());
        const QString pista = QString::fromLatin1(nombre);
        if (!funcionesInfo::pistaExistente(pista)) {
            // The list still stands a third of the section to the right when this first runs.
            // Measuring within Main::_preguntas and mapping from Main::_mitos gives the point as
            // if the list were already at 0.
            const QRectF enPreguntas = interruptor->bounds(Main::_preguntas.get());
            creoPistaMitos(
                whole(), pista, QStringLiteral("hand1"), texto, subtexto,
                Main::_mitos->localToGlobal(QPointF(enPreguntas.right(), enPreguntas.center().y())),
                GrupoInfo::Preguntas);
        }
        // Done on every pass, even when the hint already exists, because the toggle it followed
        // has just been replaced.
        whole().anclaPista(pista, interruptor, borde);
    }
}

// Rows that cannot be opened are recognised by their disabled mouse, which creoPregunta sets. If
// none can be opened, no hint is made.
void funcionesMitos::creoPistaFilas(const Container &filas) {
    const QString nombre = QStringLiteral("btnPregunta");
    for (const Ptr<DisplayObject> &hijo : filas.children()) {
        const auto fila = std::static_pointer_cast<Sprite>(hijo);
        if (!fila->mouseEnabled()) continue; // coming soon
        // On the first row that opens, three quarters along: clear of its title's start and its
        // middle; it follows the row when the list scrolls.
        const QRectF caja = fila->graphics().bounds();
        // In the row's own coordinates: a row 800 wide and 60 high gives (600, 30).
        const QPointF punto(caja.width() * manoFila, caja.height() / 2);
        if (!funcionesInfo::pistaExistente(nombre))
            whole().creoBtnInfo(nombre, QStringLiteral("hand1"), 34, fila->localToGlobal(punto),
                                QStringLiteral("abajo"), -1, -1, {GrupoInfo::Preguntas});
        whole().anclaPista(nombre, fila, punto);
        return;
    }
}

// Derives both toggles' look from Main::tipoMitos: the active one is opaque and takes no presses,
// the other is dim and can be pressed. Call it after each change of mode and after the toggles are
// rebuilt.
void funcionesMitos::marcoInterruptores() {
    const bool descubre = Main::tipoMitos == modoDescubre;
    for (const auto &[interruptor, activo] :
         {std::pair{interruptorDescubre_, descubre}, {interruptorJuega_, !descubre}}) {
        if (!interruptor) continue;
        interruptor->setAlpha(activo ? 1 : opacidadTenue);
        interruptor->setMouseEnabled(!activo);
        // Keeps the picture and label from becoming the target of a press, so the toggle itself
        // receives it.
        interruptor->setMouseChildren(false);
    }
}

// Builds the row for the question numbered from 0 and adds it to `filas`; the vertical position is
// left to colocoPreguntas. Question 3 is read from "mitos.preguntas.pregunta[3]".
void funcionesMitos::creoPregunta(int pregunta, const Ptr<Sprite> &filas) {
    const double m = Main::margen;
    const QString ruta = QStringLiteral("mitos.preguntas.pregunta[%1]").arg(pregunta);
    const XmlNode icono = funcionesIdioma::documentoActual().at(ruta + QStringLiteral(".icono"));
    // A missing or unreadable size attribute converts to 0.
    const QPointF tamIcono(icono.attribute(QStringLiteral("w")).toDouble(),
                           icono.attribute(QStringLiteral("h")).toDouble());
    const double ancho = Main::ancho - Main::posX - 2 * m;

    auto fila = std::make_shared<Sprite>();
    fila->setName(QStringLiteral("pregunta%1").arg(pregunta));
    fila->setX(m);
    auto foto = CargarImagenURL::create(icono.text(), tamIcono, CargarImagenURL::sinEscala, false, 0, true);
    foto->setName(QStringLiteral("icono"));
    // The title wraps within the row, which grows to hold it: on a narrow screen a long question
    // would otherwise run past the row, out of the list and over the screens beside it.
    const double xTitular = foto->ancho + m / 2;
    // What is left of the row after the icon, with half a margin on either side of the title. A
    // row of 800 with an icon of 100 and a margin of 20 starts the title at 110 and gives it 680.
    auto titular =
        textoRegistrado(whole(), ruta + QStringLiteral(".titular"), escalaTitular * Main::tamTxt,
                        Main::colorTexto, false, QStringLiteral("texto"), ancho - xTitular - m / 2);
    titular->setName(QStringLiteral("titular"));
    titular->setX(xTitular);
    fila->addChild(foto);
    fila->addChild(titular);
    // Comes after both parts are named and added, since colocoFila looks them up, and before the
    // band, which takes its size from the painted row.
    colocoFila(*fila);
    fila->setMouseChildren(false);
    filas->addChild(fila);

    // Any type other than "actual", a missing one included, gets the band and returns before the
    // listeners are attached.
    if (funcionesIdioma::documentoActual().text(ruta + QStringLiteral(".tipo")) != u"actual") {
        creoProximamente(fila);
        fila->setMouseEnabled(false);
        return;
    }
    // A press ends by a release over the row or by the pointer leaving it; either opens the
    // question unless the list was being dragged.
    auto pulsada = std::make_shared<bool>(false);
    // A plain pointer for the row's own listeners, which avoids a cycle of ownership. The pressed
    // flag, by contrast, is shared, so that the press and its end see the same value.
    Sprite *yo = fila.get();
    fila->addEventListener(EventType::Press, weaklyWhole([yo, pulsada](funciones &todo, const Event &) {
                               // No press starts during a drag or a slide; the flag then stays
                               // false and the release that follows is ignored.
                               if (Main::_isMouseMoved || todo.mitosOcupado()) return;
                               *pulsada = true;
                               repintoFila(*yo, Main::colorAzul);
                           }));
    // One handler serves both endings. A release is often followed by the pointer leaving the row;
    // the first event clears the flag, so the second does nothing and the question opens once.
    const Listener fin = weaklyWhole([yo, pulsada, pregunta](funciones &todo, const Event &) {
        if (!*pulsada) return;
        *pulsada = false;
        repintoFila(*yo, Main::colorRelleno);
        // Checked again because a drag or a slide may have begun since the press. The row has its
        // normal colour back by then, whether or not the question opens.
        if (Main::_isMouseMoved || todo.mitosOcupado()) return;
        todo.abroPregunta(pregunta);
    });
    fila->addEventListener(EventType::Release, fin);
    fila->addEventListener(EventType::RollOut, fin);
}

// The number is stored first, so it is in place before either screen starts. Exploring goes
// straight to the picture, while playing asks for a level first.
void funcionesMitos::abroPregunta(int pregunta) {
    Main::preguntaActual = pregunta;
    if (Main::tipoMitos == modoDescubre)
        whole().cargoLamina(pregunta);
    else
        muestroNivelPuzzle();
}

// The level screen moves in from a third of the section, above the list, while the list leaves to
// the left.
void funcionesMitos::muestroNivelPuzzle() {
    const double W = Main::anchoSeccion;
    const Ptr<Sprite> &nivel = Main::_nivelPz;
    pongoEncima(nivel, Main::_preguntas);
    muestroGrupo(false);
    Main::_pantalla = QStringLiteral("nivelPuzzle");
    nivel->setX(W / 3);
    nivel->setVisible(true);
    // Held until the slide has ended, so a level cannot be picked on a moving screen.
    quitoToques(*nivel, true);
    Tween::to(Main::_preguntas, deslizamientoSegundos, {.x = -(W + 5)});
    // The tween's callback holds only a weak reference and so does not keep the screen alive; if
    // it is gone, nothing happens.
    WeakPtr<DisplayObject> debil = nivel;
    Tween::to(nivel, deslizamientoSegundos, {.x = 0, .onComplete = [debil] {
                                                 if (auto n = debil.lock())
                                                     quitoToques(static_cast<Container &>(*n), false);
                                             }});
}

// Picks the way back from Main::_pantalla; on the submenu or the list itself nothing happens. The
// picture branch checks for a running move here, whereas cierroNivelPuzzle makes that check
// itself.
void funcionesMitos::vuelvoAPreguntas() {
    funciones &fn = whole();
    const QString &pantalla = Main::_pantalla;
    if (pantalla == u"lamina" || pantalla == u"laminaDescubierta") {
        if (!fn.laminaOcupada()) fn.volverLista();
    } else if (funcionesPuzzle::enPuzzle()) {
        fn.cerrarPuzzle();
    } else if (pantalla == u"nivelPuzzle") {
        cierroNivelPuzzle();
    }
}

void funcionesMitos::cierroNivelPuzzle() {
    // A second press during the slide, in or out, is dropped here before any state changes.
    if (mitosOcupado()) return;
    const double W = Main::anchoSeccion;
    const Ptr<Sprite> &nivel = Main::_nivelPz;
    Main::_pantalla = QStringLiteral("preguntas");
    // The level screen is left untouchable when this ends; muestroNivelPuzzle gives its touches
    // back the next time it has slid in.
    quitoToques(*nivel, true);
    quitoToques(*Main::_preguntas, true);
    Tween::to(nivel, deslizamientoSegundos, {.x = W / 3});
    WeakPtr<DisplayObject> debil = nivel;
    Tween::to(Main::_preguntas, deslizamientoSegundos, {.x = 0, .onComplete = [debil] {
                                                            // Hidden only once the list covers the section
                                                            // again; hiding it at the start would leave a hole
                                                            // during the slide.
                                                            if (auto n = debil.lock()) n->setVisible(false);
                                                            quitoToques(*Main::_preguntas, false);
                                                        }});
}

// Expects a row already painted by colocoFila, because the band is sized from its rectangle. The
// name "proximamente" is how colocoFila finds the band on later layouts.
void funcionesMitos::creoProximamente(const Ptr<Sprite> &fila) {
    auto cinta = std::make_shared<Sprite>();
    cinta->setName(QStringLiteral("proximamente"));
    auto texto =
        textoRegistrado(whole(), QStringLiteral("otrosTextos.proximanente"), escalaCinta * Main::tamTxt,
                        Main::colorFondo, true, QStringLiteral("titular"));
    // Turned about its centre, which stands on the band's middle.
    auto giro = std::make_shared<Sprite>();
    giro->addChild(texto);
    giro->setRotation(giroCinta);
    cinta->addChild(giro);
    const QRectF caja = fila->graphics().bounds();
    colocoCinta(*cinta, caja.width(), caja.height());
    fila->addChild(cinta);
}

// Prepares two stages for pictures and two for puzzles, each in its mode's group. Every stage gets
// a painted page at the back and an empty holder named "lalamina" above it.
void funcionesMitos::creoEscenarios() {
    const Ptr<Sprite> &paginas = Main::_contenidoMitos;
    paginas->setName(QStringLiteral("contenidoMitos"));
    Main::_contenidoMitosDescubre->setName(QStringLiteral("contenidoMitosDescubre"));
    Main::_contenidoMitosJuega->setName(QStringLiteral("contenidoMitosJuega"));
    paginas->addChild(Main::_contenidoMitosDescubre);
    paginas->addChild(Main::_contenidoMitosJuega);
    // At the back of Main::_preguntas, beneath the list that was added before.
    Main::_preguntas->addChildAt(paginas, 0);

    struct Escenario {
        Ptr<Sprite> *escenario;
        const char *nombre;
        Ptr<Sprite> *grupo;
    };
    // Holds addresses of Main's fields instead of copies, so this static table shares no ownership
    // of the sprites.
    static const std::array<Escenario, 4> escenarios{{
        {&Main::_lamina, "lamina", &Main::_contenidoMitosDescubre},
        {&Main::_lamina2, "lamina2", &Main::_contenidoMitosDescubre},
        {&Main::_puzzle, "puzzle", &Main::_contenidoMitosJuega},
        {&Main::_puzzle2, "puzzle2", &Main::_contenidoMitosJuega},
    }};
    for (const Escenario &e : escenarios) {
        const Ptr<Sprite> &escenario = *e.escenario;
        escenario->setName(QString::fromLatin1(e.nombre));
        auto pagina = std::make_shared<Sprite>();
        pagina->setName(QStringLiteral("contenidoMito"));
        relleno(*pagina, Main::alto);
        escenario->addChild(pagina);
        auto soporte = std::make_shared<Sprite>();
        soporte->setName(QStringLiteral("lalamina"));
        escenario->addChild(soporte);
        escenario->setX(Main::ancho / 3);
        (*e.grupo)->addChild(escenario);
    }
    Main::_contenidoMitosDescubre->setVisible(false);
    Main::_contenidoMitosJuega->setVisible(false);
}
