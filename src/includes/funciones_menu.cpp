/*
 * Builds the left bar and the content area beside it, and moves the user from one section to
 * another. Taps on most controls arrive at one handler, which tells them apart by the control's
 * name. Leaving the intro builds the bar, the content and the countdown, then fades to the chosen
 * section. A later change marks the bar's buttons, fades out the current section's container and,
 * when the fade ends, shows the next one, building its content on the first visit. The current
 * section and screen name are static members of Main, so the order in which they are read and
 * overwritten matters throughout.
 */
#include "includes/funciones_menu.h"

#include "Main.h"
#include "com/puzzle/main/PuzzleScore.h"
#include "components/CargarImagenURL.h"
#include "includes/VisorUrl.h"
#include "includes/ajustes.h"
#include "includes/dinofinder.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"

#include <array>

namespace {

constexpr double fundidoSeccion = 0.5;
constexpr double fundidoIntro = 1.0;
constexpr double opacidadPulsado = 0.3;
// A left-bar hint's hand stands right of its control, its fingertip (the picture's top left corner)
// on the control's right edge just above the middle: beside the control, never on it.
constexpr double subidaPista = 10; // screen pixels above the control's middle

// The section key, the container it shows in, and the intro button's word for it.
struct Seccion {
    const char *clave;
    // Points at Main's own pointer instead of copying it, because this table is set up before the
    // containers need exist; it is followed at the time of use.
    Ptr<Sprite> *contenedor;
    // Null for a section that the intro has no button for.
    const char *objetivo;
};

const std::array<Seccion, 4> secciones{{
    {"mitos", &Main::_mitos, "Mitos"},
    {"dinofinder", &Main::_dinof, "dinofinder"},
    {"discovery", &Main::_noticias, "discovery"},
    {"ajustes", &Main::_losajustes, nullptr},
}};

// Gives null for a key not in the table, such as the empty one; activoMenu takes that to mean
// there is nothing to fade out.
const Seccion *seccionDe(const QString &clave) {
    for (const Seccion &s : secciones)
        if (clave == QLatin1String(s.clave)) return &s;
    return nullptr;
}

struct BotonSeccion {
    const char *nombre;
    const char *normal;
    const char *seleccionado;
};

// The order is the order of the children in the bar's column, so it has to agree with
// posicionSeccion, with the positions in barraSecciones and with the child indexes creoMenu uses
// for the hints.
const std::array<BotonSeccion, 3> botonesSeccion{{
    {"losmitos", "imgs/btnMitos.jpg", "imgs/btnMitosB.jpg"},
    {"losfinder", "imgs/btnFinder.jpg", "imgs/btnFinderB.jpg"},
    {"lasnoticias", "imgs/btnNots.jpg", "imgs/btnNotsB.jpg"},
}};

// Paired by index with the pictures below. The names are the ones fMenu compares, so a change here
// needs the same change there.
const std::array<const char *, 3> botonesPuzzle{{"nivelPuzzle", "verPuzzle", "cerrarPuzzle"}};
const std::array<const char *, 3> fotosPuzzle{
    {"imgs/icoPuzzle.jpg", "imgs/icoVer.jpg", "imgs/icoCerrar.jpg"}};

} // namespace

// Each entry holds the button name, its position in the column, the section key and the music.
// Position -1 matches no child, so entering the settings leaves all three section buttons
// unselected. Null music means that the music fades out on entry.
const std::array<funcionesMenu::EntradaSeccion, 4> funcionesMenu::barraSecciones{{
    {"losmitos", 0, "mitos", funcionesSonido::temaPrincipal},
    {"losfinder", 1, "dinofinder", nullptr},
    {"lasnoticias", 2, "discovery", funcionesSonido::temaPrincipal},
    {"ajustes", -1, "ajustes", "sonidos/CREDITOS.mp3"},
}};

namespace {

// A section button shows its selected picture (child 1) and has no action, or its normal picture
// (child 0) and runs `fMenu`. Selected, the myths button still acts: it leads back to the list.
void marcoBotonSeccion(Container &boton, bool seleccionado, const Listener &accion) {
    boton.getChildAt(0)->setVisible(!seleccionado);
    boton.getChildAt(1)->setVisible(seleccionado);
    // The button is marked again at each section change, so the old listener goes first; otherwise
    // one tap would run the action several times.
    boton.removeEventListeners(EventType::Click);
    if (!seleccionado || boton.name() == u"losmitos") boton.addEventListener(EventType::Click, accion);
}

// Returns -1 for the settings or an unknown key, which selects no button.
int posicionSeccion(const QString &clave) {
    if (clave == u"mitos") return 0;
    if (clave == u"dinofinder") return 1;
    if (clave == u"discovery") return 2;
    return -1;
}

} // namespace

// Gives the buttons one shared action; fMenu finds out which of them was tapped from its name.
Listener funcionesMenu::accionMenu() {
    return weaklyWhole([](funciones &todo, const Event &e) { todo.fMenu(e); });
}

// Makes a button from a single picture that dims while pressed. The name is more than a label:
// when the action is accionMenu, it decides what the tap does.
Ptr<Sprite> funcionesMenu::creoBotonImagen(const QString &ruta, QPointF tam, const QString &nombre,
                                           Listener accion, std::optional<QRectF> zonaToque, double escala) {
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    boton->addChild(CargarImagenURL::create(ruta, tam, escala));
    if (zonaToque) {
        // A fill with zero opacity enlarges the area that takes touches without showing anything.
        boton->graphics().beginFill(0, 0);
        boton->graphics().drawRect(zonaToque->x(), zonaToque->y(), zonaToque->width(), zonaToque->height());
        boton->graphics().endFill();
    }
    // The picture inside takes no touches of its own, so they go to the button.
    boton->setMouseChildren(false);
    Sprite *b = boton.get();
    boton->addEventListener(EventType::Press, [b](const Event &) { b->setAlpha(opacidadPulsado); });
    boton->addEventListener(EventType::Release, [b](const Event &) { b->setAlpha(1); });
    // A finger that slides off before lifting brings no release here, and the button would stay
    // dimmed without this.
    boton->addEventListener(EventType::RollOut, [b](const Event &) { b->setAlpha(1); });
    if (accion) boton->addEventListener(EventType::Click, std::move(accion));
    return boton;
}

// Tries the names in a fixed order: the intro's buttons, the myths button inside its own section,
// the bar's sections, and last the single actions.
void funcionesMenu::fMenu(const Event &e) {
    if (!e.currentTarget) return;
    const QString nombre = e.currentTarget->name();
    Main::log("menu:  " + nombre);

    // The intro's buttons; the site finder does not play the theme.
    struct EntradaIntro {
        const char *boton;
        const char *seccion;
        const char *objetivo;
        bool fundeMusica;
    };
    static const std::array<EntradaIntro, 3> intro{{
        {"mitos", "mitos", "Mitos", false},
        {"dinofinder", "dinofinder", "dinofinder", true},
        {"discovery", "discovery", "discovery", false},
    }};

    for (const EntradaIntro &entrada : intro) {
        if (nombre != QLatin1String(entrada.boton)) continue;
        // Set before fueraIntro, because the bar built there reads it to choose the button that
        // starts selected.
        Main::seccionActual = QString::fromLatin1(entrada.seccion);
        fueraIntro(QString::fromLatin1(entrada.objetivo));
        if (entrada.fundeMusica) whole().fundoMusica();
        return;
    }
    // Inside the myths section its button is the way back to the question list.
    if (nombre == u"losmitos" && Main::seccionActual == u"mitos") {
        // Returning here keeps the tap from the loop below, whose "losmitos" entry would fade the
        // section out and in again.
        whole().vuelvoAPreguntas();
        return;
    }
    for (const EntradaSeccion &entrada : barraSecciones) {
        if (nombre != QLatin1String(entrada.boton)) continue;
        cambioSeccion(entrada);
        return;
    }
    // Names that reach this point change no section. One that matches no branch has no effect
    // beyond the log entry.
    if (nombre == u"siglas" || nombre == u"cerrarCreditos")
        whole().activoCreditos();
    else if (nombre == u"descubreMitos") {
        Main::tipoMitos = QStringLiteral("descubre");
        whole().inicioMitosDescubre();
    } else if (nombre == u"juegaMitos") {
        Main::tipoMitos = QStringLiteral("juega");
        whole().inicioMitosJugar();
    } else if (nombre == u"nivelPuzzle")
        whole().nivelPuzzle();
    else if (nombre == u"verPuzzle")
        whole().verPuzzle();
    else if (nombre == u"cerrarPuzzle")
        whole().cerrarPuzzle();
}

void funcionesMenu::cambioSeccion(const EntradaSeccion &entrada) {
    // A page open in the external viewer is closed first, so it does not stay over the new
    // section.
    checkUrlExtActiva();
    const QString seccion = QString::fromLatin1(entrada.seccion);
    // A game left for another screen keeps its board; the bar gives its buttons back meanwhile.
    if (Main::seccionActual == u"mitos") {
        // The screen name is saved before it is overwritten below, so that coming back to the
        // myths can restore it.
        pantallaMitos_ = Main::_pantalla;
        if (funcionesPuzzle::enPuzzle()) {
            // The counterpart of the two calls made on return: the count is set aside here and
            // taken up again there, and the submenu goes from mode 2 back to 1.
            whole().apartoCuenta();
            whole().cambioMenuPuzzle(2);
        }
    }
    Main::_pantalla = QStringLiteral("defecto");
    // This must come before seccionActual changes, because activoMenu reads it to find the
    // container to fade out.
    activoMenu(entrada.posicion, seccion);
    // Only a real change is remembered. Going from discovery to the settings and tapping the
    // settings again still leaves "discovery" as the section to return to.
    if (seccion != Main::seccionActual) seccionAnterior_ = Main::seccionActual;
    Main::seccionActual = seccion;
    // The section shows as it was left, with its own help and, for a game, the puzzle's buttons.
    if (seccion == u"mitos" && Main::_isMitos && !pantallaMitos_.isEmpty()) {
        // The saved screen must be in place before enPuzzle is asked again. On a first visit the
        // section is not loaded yet, so this block is skipped and the name stays "defecto".
        Main::_pantalla = pantallaMitos_;
        if (funcionesPuzzle::enPuzzle()) {
            whole().cambioMenuPuzzle(1);
            whole().retomoCuenta();
        }
    }
    if (!entrada.musica) {
        whole().fundoMusica();
        return;
    }
    // Music already playing is left alone, so going from the myths to discovery does not start the
    // theme again.
    if (!whole().isMusicaSonando()) whole().empiezoMusica(QString::fromLatin1(entrada.musica));
}

// Builds the rest of the interface behind the intro and then fades the intro out. `objetivo` is
// the intro's word for the section, not its key.
void funcionesMenu::fueraIntro(const QString &objetivo) {
    // The intro is left once: from this press on it takes no touches.
    Main::_intro->setMouseEnabled(false);
    Main::_intro->setMouseChildren(false);
    Main::_contenedor->setName(QStringLiteral("contenedor"));
    // creoMenu goes first: it sets the bar and section widths that creoContenido and cargoContador
    // use for their sizes and positions.
    creoMenu();
    creoContenido();
    cargoContador();
    whole().creoInformacion();
    whole().creoCreditos();

    // Turns the word into a key, for example "Mitos" into "mitos". A word that matches nothing
    // leaves the key empty, and activoNueva would then show no section.
    QString entrada;
    for (const Seccion &s : secciones)
        if (s.objetivo && objetivo == QLatin1String(s.objetivo)) entrada = QString::fromLatin1(s.clave);
    WeakPtr<DisplayObject> intro = Main::_intro;
    Tween::to(Main::_intro, fundidoIntro,
              {.alpha = 0, .onComplete = weaklyWhole([intro, entrada](funciones &f) {
                               // The intro is hidden as well as transparent before the section
                               // appears, so the section comes in only when the fade is over.
                               if (auto i = intro.lock()) i->setVisible(false);
                               f.activoNueva(entrada);
                           })});
}

// Places the logo at the top, the two button columns in the middle and the settings and help
// buttons at the bottom, then adds their hints once everything has its position.
void funcionesMenu::creoMenu() {
    const double f = Main::factor, m = Main::margen;
    const Ptr<Sprite> &barra = Main::_menu;
    barra->setName(QStringLiteral("menu"));
    // Only the bar's controls take touches, never the bar or its background.
    barra->setMouseEnabled(false);
    auto fondo = CargarImagenURL::create(QStringLiteral("imgs/fondoMenu.png"), QPointF(257, 1536));
    fondo->setName(QStringLiteral("fondoMenu"));
    fondo->setMouseEnabled(false);
    fondo->setMouseChildren(false);
    barra->addChild(fondo);

    // The bar's width in screen pixels; the section gets what remains. With a factor of 0.5 and a
    // screen 1024 wide, the bar takes 81.5 and the section 942.5.
    Main::posX = 163 * f;
    Main::anchoSeccion = Main::ancho - Main::posX;

    auto logo =
        creoBotonImagen(QStringLiteral("imgs/logoSiglas.jpg"), QPointF(78, 44), QStringLiteral("siglas"),
                        accionMenu(), QRectF(-m / 2, -m / 2, 78 * f + m, 44 * f + m));
    logo->setPosition((Main::posX - 78 * f) / 2, m / 2);
    // The area is given in the button's own coordinates, where -x is the bar's left edge. The
    // button must therefore be in position before this call, here and for the two buttons below.
    funcionesFabrica::amplioToque(*logo, QRectF(-logo->x(), -m / 2, Main::posX, 44 * f + m));
    barra->addChild(logo);

    // Both columns have to exist before the hints below, which take the buttons out of them. The
    // section column comes first, as it starts the list of column positions that the puzzle column
    // adds to.
    creoBotonesSeccion();
    creoBotonesPuzzle();

    auto ajustes = creoBotonImagen(QStringLiteral("imgs/btnSettings.jpg"), QPointF(95, 85),
                                   QStringLiteral("ajustes"), accionMenu());
    ajustes->setPosition((Main::posX - 95 * f) / 2, Main::alto - (85 * f + m / 2));
    // The bar's buttons reach across the bar and halfway to each other.
    funcionesFabrica::amplioToque(*ajustes, QRectF(-ajustes->x(), -m / 2, Main::posX, 85 * f + m));
    barra->addChild(ajustes);

    auto info =
        creoBotonImagen(QStringLiteral("imgs/btnInfoOkA.png"), QPointF(91, 92), QStringLiteral("info"),
                        weaklyWhole([](funciones &todo, const Event &e) { todo.fInfo(e); }));
    // Stacked on the settings button with one margin between them; each touch area reaches half a
    // margin into that gap, so the two meet without overlapping.
    info->setPosition((Main::posX - 91 * f) / 2, ajustes->y() - (92 * f + m));
    funcionesFabrica::amplioToque(*info, QRectF(-info->x(), -m / 2, Main::posX, 92 * f + m));
    barra->addChild(info);

    const Container &grl = *Main::_menuGrl;
    const Container &puzzle = *Main::_submenuPuzzle;
    // Controls that stay on the bar during a game belong to both hint groups; the others belong
    // only to the group of their own column.
    creoPista(QStringLiteral("logo"), 0, *logo, {GrupoInfo::Barra, GrupoInfo::BarraPuzzle});
    creoPista(QStringLiteral("btnMitos"), 1, *grl.getChildAt(0), {GrupoInfo::Barra});
    creoPista(QStringLiteral("btnDF"), 2, *grl.getChildAt(1), {GrupoInfo::Barra});
    creoPista(QStringLiteral("btnNot"), 3, *grl.getChildAt(2), {GrupoInfo::Barra});
    creoPista(QStringLiteral("btnInfoPNiv"), 21, *puzzle.getChildAt(0), {GrupoInfo::BarraPuzzle});
    creoPista(QStringLiteral("btnInfoPV"), 22, *puzzle.getChildAt(1), {GrupoInfo::BarraPuzzle});
    creoPista(QStringLiteral("btnInfoX"), 23, *puzzle.getChildAt(2), {GrupoInfo::BarraPuzzle});
    // Looked up by name in the puzzle column because it is added after the three puzzle buttons.
    // The section column has a button of the same name, so the search must start from this
    // container.
    creoPista(QStringLiteral("btnMitosPuzzle"), 14, *puzzle.getChildByName(QStringLiteral("losmitos")),
              {GrupoInfo::BarraPuzzle});
    creoPista(QStringLiteral("btnAjustes"), 5, *ajustes, {GrupoInfo::Barra, GrupoInfo::BarraPuzzle});
    creoPista(QStringLiteral("btnInfo"), 4, *info, {GrupoInfo::Barra, GrupoInfo::BarraPuzzle});
}

void funcionesMenu::creoBotonesSeccion() {
    const double f = Main::factor, m = Main::margen;
    const Ptr<Sprite> &columna = Main::_menuGrl;
    columna->setName(QStringLiteral("menuGrl"));
    // On the way out of the intro this is the section just chosen, so its button is built as
    // selected.
    const int seleccionado = posicionSeccion(Main::seccionActual);
    for (int i = 0; i < int(botonesSeccion.size()); ++i) {
        const BotonSeccion &b = botonesSeccion[size_t(i)];
        auto boton = std::make_shared<Sprite>();
        boton->setName(QString::fromLatin1(b.nombre));
        // The normal picture must be child 0 and the selected one child 1, as marcoBotonSeccion
        // switches them by index.
        boton->addChild(CargarImagenURL::create(QString::fromLatin1(b.normal), QPointF(129, 129)));
        boton->addChild(CargarImagenURL::create(QString::fromLatin1(b.seleccionado), QPointF(129, 129)));
        boton->setMouseChildren(false);
        boton->setY(i * (129 * f + m / 2));
        marcoBotonSeccion(*boton, i == seleccionado, accionMenu());
        // The area is as tall as the step from one button to the next. With factor 1 and a margin
        // of 40 the step is 149, so the first area covers 139 pixels below the column's top and
        // the second runs from 139 to 288.
        funcionesFabrica::amplioToque(
            *boton, QRectF(-(Main::posX - 129 * f) / 2, -m / 4, Main::posX, 129 * f + m / 2));
        columna->addChild(boton);
    }
    // Three buttons and two gaps of half a margin make up the height being centred.
    columna->setPosition((Main::posX - 129 * f) / 2, (Main::alto - (129 * f * 3 + m)) / 2);
    // Starts the list again with this column's x as entry 0; creoBotonesPuzzle appends its own as
    // entry 1.
    Main::_arrPos = {columna->x()};
    Main::_menu->addChild(columna);
}

// Builds the column used during a game in the same place as the section column. It starts hidden.
void funcionesMenu::creoBotonesPuzzle() {
    const double f = Main::factor, m = Main::margen;
    const Ptr<Sprite> &columna = Main::_submenuPuzzle;
    columna->setName(QStringLiteral("submenuPuzzle"));
    for (size_t i = 0; i < botonesPuzzle.size(); ++i) {
        auto boton = creoBotonImagen(QString::fromLatin1(fotosPuzzle[i]), QPointF(82, 83),
                                     QString::fromLatin1(botonesPuzzle[i]), accionMenu());
        // The step equals the height of the touch area set below, so neighbouring areas meet: with
        // factor 1 and a margin of 40, the first ends at 102 and the second begins there.
        boton->setY(double(i) * (82 * f + m));
        funcionesFabrica::amplioToque(*boton,
                                      QRectF(-(Main::posX - 82 * f) / 2, -m / 2, Main::posX, 82 * f + m));
        columna->addChild(boton);
    }
    // The myths button stays in the bar during a game, above the puzzle's buttons: the way back.
    auto mitos = creoBotonImagen(QStringLiteral("imgs/btnMitosB.jpg"), QPointF(129, 129),
                                 QStringLiteral("losmitos"), accionMenu());
    // This button is wider than the column, so it starts left of it to share its centre: -23.5
    // with factor 1. The negative y puts it one margin above the first puzzle button.
    mitos->setPosition((82 - 129) * f / 2, -(129 * f + m));
    funcionesFabrica::amplioToque(*mitos,
                                  QRectF(-(Main::posX - 129 * f) / 2, -m / 2, Main::posX, 129 * f + m));
    // Added after the puzzle buttons, so that they keep the child indexes 0 to 2 that creoMenu
    // relies on.
    columna->addChild(mitos);
    columna->setPosition((Main::posX - 82 * f) / 2, (Main::alto - (82 * f * 3 + m)) / 2);
    // Needs the column's final position, which creoMarcador reads to work out where the logo ends.
    creoMarcador(mitos->y());
    columna->setVisible(false);
    Main::_arrPos.push_back(columna->x());
    Main::_menu->addChild(columna);
}

// Stacks the clock, the move count and its label as one block above the myths button. `encimaDe`
// is that button's top in the column's coordinates.
void funcionesMenu::creoMarcador(double encimaDe) {
    funciones &fn = whole();
    const double f = Main::factor, ancho = Main::posX;
    auto marcador = std::make_shared<Sprite>();
    marcador->setName(QStringLiteral("marcador"));
    marcador->setMouseEnabled(false);
    marcador->setMouseChildren(false);
    // Centred on the bar, whose left edge lies left of the column by the column's inset.
    const double inset = (Main::posX - 82 * f) / 2;
    auto reloj = fn.creoTextoNormal(PuzzleScore::formatTime(0), Main::tamTxt * 1.3, Main::colorAmarillo,
                                    ancho, 0, true, QStringLiteral("center"), QStringLiteral("titular"));
    reloj->setName(QStringLiteral("reloj"));
    auto movimientos = fn.creoTextoNormal(QStringLiteral("0"), Main::tamTxt * 1.3, Main::colorTexto, ancho, 0,
                                          true, QStringLiteral("center"), QStringLiteral("titular"));
    movimientos->setName(QStringLiteral("movimientos"));
    const QString rutaEtiqueta = QStringLiteral("mitos.puzzle.movimientosJuego");
    auto etiqueta = fn.creoTextoNormal(funcionesIdioma::textoActual(rutaEtiqueta), Main::tamTxt * 0.7,
                                       Main::colorTexto, ancho, 0, false, QStringLiteral("center"),
                                       QStringLiteral("texto"), false, true, rutaEtiqueta);
    etiqueta->setName(QStringLiteral("etiquetaMovimientos"));
    // Each text is placed by the measured height of the one above it, so the order of these two
    // lines matters.
    movimientos->setY(reloj->height() + Main::margen / 2);
    etiqueta->setY(movimientos->y() + movimientos->height());
    for (const Ptr<Sprite> &t : {reloj, movimientos, etiqueta}) {
        // Each text is as wide as the bar and starts at the bar's left edge, so its centred
        // alignment is also the bar's centre.
        t->setX(-inset);
        marcador->addChild(t);
    }
    // Centred in the free height between the logo and the myths button, where it covers nothing.
    const double bajoLogo = Main::margen / 2 + 44 * f - Main::_submenuPuzzle->y();
    // Both limits are in the column's coordinates. With factor 1, a margin of 40 and the column at
    // 300, the logo ends at -236 and the button begins at -169; a block 50 high goes to -227.5,
    // leaving 8.5 on either side.
    marcador->setY((bajoLogo + encimaDe - marcador->height()) / 2);
    Main::_submenuPuzzle->addChild(marcador);
}

void funcionesMenu::creoPista(const QString &nombre, int texto, const DisplayObject &control,
                              const QList<GrupoInfo> &grupos) {
    // The box is measured on the stage, so the control must already be in its place within the
    // bar. A control from 200 to 300 in height gets its hand at 240.
    const QRectF caja = control.bounds(Main::_stage);
    whole().creoBtnInfo(nombre, QStringLiteral("hand1"), texto,
                        QPointF(caja.right(), caja.center().y() - subidaPista), QStringLiteral("lado"), -1,
                        -1, grupos);
}

// Prepares the section area to the right of the bar and the black layer for external pages, with
// its loading text and its close and back buttons. It reads the widths set by creoMenu.
void funcionesMenu::creoContenido() {
    funciones &fn = whole();
    const double m = Main::margen;
    const Ptr<Sprite> &contenido = Main::_contenido;
    contenido->setName(QStringLiteral("contenido"));
    contenido->graphics().beginFill(Main::colorFondo);
    contenido->graphics().drawRect(0, 0, Main::ancho - Main::posX, Main::alto);
    contenido->graphics().endFill();
    // Screens slid out of the section wait beside it, under the left bar, which takes no touches
    // of its own: they must neither show through its shadow nor take its taps. Screens slide
    // sideways only, so the clip cuts only the sides.
    contenido->setClipRect(QRectF(0, -Main::alto, Main::ancho - Main::posX, 3 * Main::alto));
    contenido->setX(Main::posX);

    const Ptr<Sprite> &capa = Main::_urlExterna;
    capa->setName(QStringLiteral("urlExterna"));
    capa->graphics().beginFill(Main::colorNegro);
    capa->graphics().drawRect(0, 0, Main::anchoSeccion, Main::alto);
    capa->graphics().endFill();
    capa->setX(Main::posX);

    const QString rutaCargando = QStringLiteral("otrosTextos.cargando");
    auto cargando = fn.creoTextoNormal(funcionesIdioma::textoActual(rutaCargando), Main::tamTxt,
                                       Main::colorAmarillo, -1, 0, true, QStringLiteral("left"),
                                       QStringLiteral("titular"), false, true, rutaCargando);
    cargando->setName(QStringLiteral("txtCargandoExt"));
    cargando->setPosition((Main::anchoSeccion - cargando->width()) / 2,
                          (Main::alto - cargando->height()) / 2);
    // Being the first one added, this text is child 0 while no viewer is open. The viewer
    // functions below look at child 0 and recognise a viewer by its type.
    capa->addChild(cargando);

    auto cerrar = creoBotonImagen(QStringLiteral("imgs/icoCerrarMuseo.png"), QPointF(146, 157),
                                  QStringLiteral("cerrarURL"),
                                  weaklyWhole([](funciones &todo, const Event &e) { todo.cierroURL(e); }));
    cerrar->setPosition(Main::anchoSeccion - (146 * Main::factor + m / 2), m / 8);
    capa->addChild(cerrar);

    // Shown by the viewer while its page has somewhere to go back to.
    auto atras = creoBotonImagen(QStringLiteral("imgs/btnAnterior.png"), QPointF(85, 73),
                                 QStringLiteral("atrasURL"), [](const Event &) { vuelvoAtrasURL(); });
    // Half the difference in height puts both buttons on one centre line: with factor 1 and a
    // margin of 40, the close button is at 5 and this one at 47, both centred at 83.5.
    atras->setPosition(m / 2, cerrar->y() + (157 - 73) * Main::factor / 2);
    atras->setVisible(false);
    capa->addChild(atras);

    // At the screen's right edge the hand stands below the control, pointing up at it.
    const QRectF caja = cerrar->bounds(Main::_stage);
    fn.creoBtnInfo(QStringLiteral("btnCerrarURL"), QStringLiteral("hand1"), 12,
                   QPointF(caja.center().x(), caja.bottom()), QStringLiteral("izquierda"));
}

// Builds the 3, 2, 1 countdown layer with every numeral hidden.
void funcionesMenu::cargoContador() {
    _contador = std::make_shared<Sprite>();
    _contador->setName(QStringLiteral("contador"));
    // Transparent, yet it takes every press over the section while it shows.
    _contador->graphics().beginFill(Main::colorNaranja, 0);
    _contador->graphics().drawRect(0, 0, Main::anchoSeccion, Main::alto);
    _contador->graphics().endFill();
    for (const char *numero : {"3", "2", "1"}) {
        auto numeral =
            CargarImagenURL::create(QStringLiteral("imgs/num%1OK.png").arg(numero), QPointF(963, 915));
        // The names come out as num3, num2 and num1, so a numeral can be found by its number
        // whatever its child index.
        numeral->setName(QStringLiteral("num") + numero);
        numeral->setPosition((Main::anchoSeccion - numeral->ancho) / 2, (Main::alto - numeral->alto) / 2);
        numeral->setVisible(false);
        _contador->addChild(numeral);
    }
    _contador->setVisible(false);
    // Inside the myths section, so it hides with it and never shows over another screen.
    Main::_mitos->addChild(_contador);
}

void funcionesMenu::activoMenu(int posicion, const QString &siguiente) {
    Main::log("Activo menu:" + siguiente);
    for (int i = 0; i < Main::_menuGrl->numChildren(); ++i)
        if (auto boton = std::dynamic_pointer_cast<Container>(Main::_menuGrl->getChildAt(i)))
            marcoBotonSeccion(*boton, i == posicion, accionMenu());

    // After two quick taps the first change may still be fading. It is dropped so that it cannot
    // finish later and put its own section on show.
    if (cambioPendiente_) cambioPendiente_->kill();
    const Seccion *actual = seccionDe(Main::seccionActual);
    if (!actual) {
        // With no current section there is nothing to fade, so the next one shows at once.
        activoNueva(siguiente);
        return;
    }
    WeakPtr<DisplayObject> saliente = *actual->contenedor;
    // Fades the section being left. When it is also the one asked for, as when the settings are
    // tapped twice, it fades out and activoNueva shows it again.
    cambioPendiente_ = Tween::to(*actual->contenedor, fundidoSeccion,
                                 {.alpha = 0, .onComplete = weaklyWhole([saliente, siguiente](funciones &f) {
                                                  if (auto s = saliente.lock()) s->setVisible(false);
                                                  f.activoNueva(siguiente);
                                              })});
}

void funcionesMenu::activoNueva(const QString &seccion) {
    for (const Seccion &s : secciones) {
        const Ptr<Sprite> &contenedor = *s.contenedor;
        const bool esta = seccion == QLatin1String(s.clave);
        // Every container is set, not just the one that faded, so a section left half faded by a
        // dropped change is hidden too.
        contenedor->setVisible(esta);
        // The fade-out left the container transparent, so it needs its opacity back before it can
        // be seen again.
        if (esta) contenedor->setAlpha(1);
    }
    if (seccion == u"mitos" && !Main::_isMitos) whole().cargoMitos();
    if (seccion == u"dinofinder") {
        // A first visit builds the section; later ones only bring back what is there.
        if (Main::_isFinder)
            Main::_df->muestroDinofinder();
        else
            Main::_df->cargoDinofinder();
    }
    if (seccion == u"ajustes" && !Main::isAjustesFirst) Main::_ajustes->creoAjustes();
    // Called for every section, so that the settings are also told when they are not the one on
    // show.
    Main::_ajustes->muestroAjustes(seccion == u"ajustes");
    if (seccion == u"discovery") {
        if (Main::_isNots)
            Main::_discovery->entroDeNuevo();
        else
            Main::_discovery->creoDiscovery();
        // Set after the section's own entry code. The myths and the finder get no name here, so a
        // myths screen restored by cambioSeccion is kept.
        Main::_pantalla = QStringLiteral("inicioDis");
    } else if (seccion == u"ajustes")
        Main::_pantalla = QStringLiteral("ajustes");
    // Comes last, once the visible section and the screen name are settled.
    whole().vigiloPantalla();
}

// Returns to the section visited before this one, or to the myths when none is recorded or the
// record is the current section itself.
void funcionesMenu::vuelvoDeSeccion() {
    const QString destino = seccionAnterior_.isEmpty() || seccionAnterior_ == Main::seccionActual
                                ? QStringLiteral("mitos")
                                : seccionAnterior_;
    // cambioSeccion overwrites seccionAnterior_, but `destino` is a copy and the keys are unique,
    // so the loop makes one change at most.
    for (const EntradaSeccion &entrada : barraSecciones)
        if (destino == QLatin1String(entrada.seccion)) cambioSeccion(entrada);
}

void funcionesMenu::checkUrlExtActiva() {
    Main::log("Cierro URL Externa");
    if (Main::_urlExterna->numChildren() == 0) return;
    // Holding the pointer keeps the viewer alive until it has been removed from the layer. With no
    // viewer open, the child found here is another object, the cast gives null and nothing is
    // closed.
    const Ptr<DisplayObject> visor = Main::_urlExterna->getChildAt(0);
    if (auto *v = dynamic_cast<VisorUrl *>(visor.get())) {
        v->destroyUrl();
        // A viewer lives for one opening: its notice leaves the language registry with it.
        funcionesFabrica::olvidoTextos(*visor);
        Main::_urlExterna->removeChild(visor);
    }
}

void funcionesMenu::cierroURL(const Event &) {
    checkUrlExtActiva();
}

// Passes the step back to the open viewer, found as child 0 in the same way; without one the tap
// does nothing.
void funcionesMenu::vuelvoAtrasURL() {
    if (Main::_urlExterna->numChildren() == 0) return;
    if (auto *visor = dynamic_cast<VisorUrl *>(Main::_urlExterna->getChildAt(0).get())) visor->vuelvoAtras();
}
