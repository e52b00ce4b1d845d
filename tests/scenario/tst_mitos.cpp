/*
 * Drives the app's myths section by taps, drags and steps of time, then checks the display tree,
 * pixels of the drawn stage and the static state in Main. The tests enter through `entroEnMitos`,
 * which starts the app, may swap the document and taps the intro's entry. The explanation then
 * lies over the submenu, so it is closed first and a mode chosen next; only after that do the
 * question list and its rows exist. Objects are found by paths of child names, and a path changes
 * when a scroll window stands in between. Main's state outlives a single start, so a test that
 * starts the app twice has to shut Main down in between.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDomDocument>
#include <cmath>

namespace {

// Paths of child names from the stage downwards. They begin with "main" because `entroEnMitos`
// gives the app that name; without it no lookup here would resolve.
const QString seccion = "main/contenedor/contenido/mitos/";
const QString submenu = seccion + "submenuMitos/";
const QString listado = seccion + "preguntas/preguntasListado/";

// Replaces the whole content of an element. Passing it by value is enough, since a QDomElement is
// a handle to a shared node and the change reaches the document.
void ponTexto(QDomElement e, const QString &texto) {
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    // A text node is written out escaped, so a `<p>` in `texto` becomes characters of the text and
    // not a child element.
    e.appendChild(e.ownerDocument().createTextNode(texto));
}

// `caja` must be a Container, as the cast is not checked. A missing "texto" child gives an empty
// string, so a comparison fails where a null pointer would crash.
QString textoDe(const DisplayObject &caja) {
    const auto campo =
        std::static_pointer_cast<TextField>(static_cast<const Container &>(caja).getChildByName("texto"));
    return campo ? campo->plainText() : QString();
}

// The app started offline on the shipped content, its intro left for the myths section.
class Mitos : public AppFixture {
protected:
    // Starts the app; `edito` changes the document in use before the section reads it.
    void entroEnMitos(QSize tam = defaultStageSize, const std::function<void(QDomDocument &)> &edito = {}) {
        // The stage is replaced before the app starts, so that the layout is computed for the
        // wanted size.
        if (tam != defaultStageSize) resetStage(tam);
        // Counted before the start, because a test may start the app more than once. An earlier
        // "Contenido Final" in the log would otherwise end the wait below at once.
        const qsizetype inicios = logLines().count("Contenido Final");
        startApp();
        app->setName("main");
        // A fatal assertion returns from the function it stands in, which is why the helpers that
        // use one return void.
        ASSERT_TRUE(pumpUntil([&] { return logLines().count("Contenido Final") > inicios; }, 15000))
            << "the start never ended";
        // The edit has to fall between the start and the tap: the start loads the document into
        // `Main::XmlExterno`, and the tap builds the section from it. The document goes through
        // bytes into a QDomDocument, is changed there and is parsed back to replace the one in
        // use.
        if (edito) {
            QDomDocument doc;
            ASSERT_TRUE(doc.setContent(Main::XmlExterno->toBytes()));
            edito(doc);
            Main::XmlExterno = Xml::parse(doc.toByteArray());
        }
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        // Outlasts the transition of about a second, so tests begin with a section at rest.
        advance(1100);
        esperoFotos();
    }

    // The explanation's close button: inside the scroll window when the text is long.
    QString cierre() const {
        // The `?` marks the level where `elscroll` may stand. With a short text the button hangs
        // from `expMitos/contenidoExplicacion`, with a long one from
        // `expMitos/elscroll/contenidoExplicacion`.
        return throughScroll(submenu + "expMitos/?/contenidoExplicacion/cerrarExplicacionMitos");
    }
    // The panel is the submenu's topmost child, so tests call this before they choose a mode. The
    // 600 ms outlast the fade, after which the panel is invisible.
    void cierroExplicacion() {
        ASSERT_TRUE(tap(cierre()));
        advance(600);
    }

    void esperoFotos() { ASSERT_TRUE(waitForPictures()); }

    // Chooses a mode on the submenu and lets the list slide in.
    void eligo(const QString &modo) {
        // `modo` is the name of a submenu button, "descubreMitos" or "juegaMitos". The list's
        // header toggles carry the same names under another path.
        ASSERT_TRUE(tap(submenu + modo));
        advance(1100);
        esperoFotos();
    }

    // Questions copied from the first one, with these `tipo` values and titles "Pregunta i".
    static std::function<void(QDomDocument &)> preguntas(const QStringList &tipos) {
        // `tipos` is captured by copy, because the function runs later, inside `entroEnMitos`,
        // when the caller's list may be gone.
        return [tipos](QDomDocument &doc) {
            QDomElement lista =
                doc.documentElement().firstChildElement("mitos").firstChildElement("preguntas");
            // The model is a deep copy taken before the loop below removes the questions, the
            // first one included.
            const QDomElement modelo = lista.firstChildElement("pregunta").cloneNode().toElement();
            while (!lista.firstChildElement("pregunta").isNull())
                lista.removeChild(lista.firstChildElement("pregunta"));
            for (int i = 0; i < tipos.size(); ++i) {
                // A fresh clone for each question: appending a node that is already in the tree
                // only moves it, so a single copy would end up as one question. Everything but
                // `tipo` and `titular` stays as in the first question.
                QDomElement p = modelo.cloneNode().toElement();
                ponTexto(p.firstChildElement("tipo"), tipos[i]);
                ponTexto(p.firstChildElement("titular"), QString("Pregunta %1").arg(i));
                lista.appendChild(p);
            }
        };
    }

    // The rows container, inside its scroll window or not.
    Ptr<Container> filas() const {
        // Rows that fit hang straight from the list; rows that do not are put inside `elscroll`.
        // Trying both places lets tests ask for a row without knowing which case they are in.
        if (auto f = findAs<Container>(listado + "elcontenido")) return f;
        return findAs<Container>(listado + "elscroll/elcontenido");
    }
    // `i` counts from zero in document order. The list must have been built, since the result of
    // `filas()` is used unchecked.
    Ptr<Sprite> fila(int i) const {
        return std::static_pointer_cast<Sprite>(filas()->getChildByName(QString("pregunta%1").arg(i)));
    }
    // Whether the object itself is what a press at its centre reaches.
    bool tomaToque(const QString &ruta) const {
        const auto o = find(ruta);
        // Compares identity, so the answer is false when the path finds nothing, when the object
        // is inert, and also when a child or something lying above it receives the press.
        return o && stage()->hitTarget(centro(*o)) == o.get();
    }
    // Measured in stage coordinates at the moment of the call, so it follows scrolling and slides.
    // A point taken before a movement is stale after it.
    QPointF centro(const DisplayObject &o) const { return o.bounds(stage().get()).center(); }
    // The top of the rows: half a margen below the lower of the two header toggles.
    double inicioFilas() const {
        // With toggles ending at 100 and 110 and a margen of 20 the rows begin at 110 + 10 = 120.
        // The value is in the list's own coordinates, the ones `filas()->y()` uses when there is
        // no scroll window.
        double fin = 0;
        for (const char *t : {"descubreMitos", "juegaMitos"})
            fin = std::max(fin, find(listado + t)->bounds().bottom());
        return fin + Main::margen / 2;
    }
    // The colour drawn at a stage point.
    quint32 pixel(QPointF p) const { return stage()->snapshot().pixel(p.toPoint()) & 0xFFFFFF; }
    // A point of row `i`'s background just right of its icon, above its title.
    QPointF fondoDe(int i) const {
        // With a factor of 0.5 and a margen of 20 the point lies 120 + 5 = 125 pixels right of the
        // row's edge and 2 below its top. Only the background is sampled there, so a change of
        // colour means the row itself was repainted.
        const QRectF r = fila(i)->bounds(stage().get());
        return {r.left() + 240 * Main::factor + Main::margen / 4, r.top() + 2};
    }
};

} // namespace

// Checks the state right after entry, before any tap in the section: layout of the two buttons,
// stacking of the screens, and the hints made for this screen.
TEST_F(Mitos, TheFirstEntryBuildsTheSubmenuUnderItsExplanation) {
    entroEnMitos();
    const double f = Main::factor, m = Main::margen, W = Main::anchoSeccion;
    EXPECT_TRUE(Main::_isMitos);
    EXPECT_EQ(Main::_pantalla, "menu");
    const auto descubre = find(submenu + "descubreMitos"), juega = find(submenu + "juegaMitos");
    ASSERT_TRUE(descubre && juega);
    EXPECT_NEAR(descubre->y(), 0.13 * Main::alto, 1e-9);
    EXPECT_NEAR(juega->y(), descubre->y(), 1e-9);
    EXPECT_NEAR(juega->x() - descubre->x(), 361 * f + 2 * m, 1e-9);
    // Left gap equals right gap. With a section 900 wide, factor 0.5 and margen 20 each button is
    // 180.5 wide: the first stands at 249.5, the second at 470 and ends at 650.5, which leaves
    // 249.5 on the right.
    EXPECT_NEAR(descubre->x(), W - (juega->x() + 361 * f), 1e-6) << "the pair is centred in the section";
    // Taken by position: the label is the button's second child, so another build order would make
    // this read a different object.
    const auto etiqueta = std::static_pointer_cast<Container>(descubre)->getChildAt(1);
    EXPECT_EQ(textoDe(*etiqueta), "Descubre");
    EXPECT_NEAR(etiqueta->y(), 306 * f, 1e-9);
    EXPECT_NEAR(etiqueta->x() + etiqueta->width() / 2, 361 * f / 2, 1) << "centred under the picture";
    const auto fondo = findAs<CargarImagenURL>(submenu + "fondoJuega");
    ASSERT_TRUE(fondo);
    EXPECT_NEAR(fondo->ancho, W, 1e-6) << "the background fills the section's width";

    EXPECT_TRUE(Main::_expMitos->visible());
    EXPECT_EQ(Main::_expMitos->parent(), Main::_submenuMitos.get());
    // The last child is drawn on top, so this is what makes the explanation cover both buttons.
    EXPECT_EQ(Main::_submenuMitos->getChildIndex(Main::_expMitos.get()),
              Main::_submenuMitos->numChildren() - 1);

    // The list's screen lies hidden at the bottom, the level-choice screen parked above it, the
    // puzzle countdown above both.
    const auto &pantallas = Main::_mitos->children();
    // Child order is stacking order, from the back to the front. The submenu comes last and so
    // covers the other screens while they wait.
    ASSERT_EQ(pantallas.size(), 4u);
    EXPECT_EQ(pantallas[0], Main::_preguntas);
    EXPECT_EQ(pantallas[1], Main::_nivelPz);
    EXPECT_EQ(pantallas[2], Main::_funciones->_contador);
    EXPECT_EQ(pantallas[3], Main::_submenuMitos);
    EXPECT_FALSE(Main::_preguntas->visible());
    EXPECT_FALSE(Main::_nivelPz->visible());
    // Parked a third of the section to the right, the place from which it later slides in to 0.
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), W / 3);

    EXPECT_EQ(Main::_funciones->grupoInfo(GrupoInfo::MitosMenu), QStringList({"btnDescubre1", "btnJuega1"}));
    const auto pista = Main::_elementosInformacion->getChildByName("btnJuega1");
    ASSERT_TRUE(pista);
    EXPECT_EQ(QPointF(pista->x(), pista->y()), juega->bounds(stage().get()).bottomRight())
        << "at the button's lower right corner";
}

// Everything up to the first `advance` is checked with no time passed: the mode, the screen name
// and the visibility change with the tap itself, and only the positions follow over the slide.
TEST_F(Mitos, ChoosingAModeSlidesTheSubmenuOutAndTheListIn) {
    entroEnMitos();
    const double W = Main::anchoSeccion;
    cierroExplicacion();
    ASSERT_TRUE(tap(submenu + "descubreMitos"));
    EXPECT_EQ(Main::tipoMitos, "descubre");
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_TRUE(Main::_preguntas->visible());
    EXPECT_GT(Main::_mitos->getChildIndex(Main::_preguntas.get()),
              Main::_mitos->getChildIndex(Main::_nivelPz.get()))
        << "Discover mode puts the list above the level-choice screen";
    EXPECT_FALSE(tomaToque(submenu + "juegaMitos")) << "the submenu is left: its other button is dead";
    EXPECT_EQ(Main::tipoMitos, "descubre");
    advance(1100);
    // With a section 900 wide the submenu ends at -905, so its whole width is past the left edge
    // with 5 pixels to spare.
    EXPECT_DOUBLE_EQ(Main::_submenuMitos->x(), -(W + 5));
    EXPECT_DOUBLE_EQ(Main::_preguntas->x(), 0);

    // The page stages wait under the list, a third of the screen to the right, both groups hidden.
    EXPECT_EQ(Main::_preguntas->getChildAt(0), Main::_contenidoMitos);
    EXPECT_EQ(Main::_preguntas->getChildAt(1), Main::_preguntasListado);
    // Pointers to the Ptr members, since a braced list cannot hold references. Each mode has two
    // stages, and the four must be built alike.
    for (const Ptr<Sprite> *e : {&Main::_lamina, &Main::_lamina2, &Main::_puzzle, &Main::_puzzle2}) {
        const auto &escenario = *e;
        EXPECT_DOUBLE_EQ(escenario->x(), Main::ancho / 3);
        ASSERT_EQ(escenario->numChildren(), 2);
        EXPECT_EQ(escenario->getChildAt(0)->name(), "contenidoMito");
        EXPECT_EQ(escenario->getChildAt(1)->name(), "lalamina");
        // The page already has the section's full size, although no question has been opened yet.
        EXPECT_EQ(escenario->getChildAt(0)->bounds().size(), QSizeF(W, Main::alto));
    }
    EXPECT_EQ(Main::_lamina->parent(), Main::_contenidoMitosDescubre.get());
    EXPECT_EQ(Main::_puzzle2->parent(), Main::_contenidoMitosJuega.get());
    EXPECT_FALSE(Main::_contenidoMitosDescubre->visible());
    EXPECT_FALSE(Main::_contenidoMitosJuega->visible());

    EXPECT_EQ(Main::_funciones->grupoInfo(GrupoInfo::Preguntas),
              QStringList({"btnDescubre2", "btnJuega2", "btnPregunta"}));
    // Here the hint stands at the middle of the toggle's right edge, while the submenu's hint for
    // the same mode stands at its button's lower right corner.
    const QRectF toggle = find(listado + "juegaMitos")->bounds(stage().get());
    const auto pista = Main::_elementosInformacion->getChildByName("btnJuega2");
    EXPECT_EQ(QPointF(pista->x(), pista->y()), QPointF(toggle.right(), toggle.center().y()));
}

// "otro" is a value with no special meaning to the test data: it must neither drop the row nor
// change its place. What it shares with "proximamente" is the ribbon.
TEST_F(Mitos, RowsStandAQuarterMargenApartInDocumentOrderWhateverTheirTipo) {
    const QStringList tipos{"actual", "proximamente", "otro", "actual", "proximamente"};
    entroEnMitos(defaultStageSize, preguntas(tipos));
    cierroExplicacion();
    eligo("juegaMitos");
    const double f = Main::factor, m = Main::margen;
    EXPECT_EQ(Main::totalPreguntas, tipos.size());
    ASSERT_TRUE(find(listado + "elcontenido")) << "five rows fit: no scroll window";
    EXPECT_FALSE(find(listado + "elscroll"));
    EXPECT_NEAR(filas()->y(), inicioFilas(), 1e-9);
    for (int i = 0; i < tipos.size(); ++i) {
        SCOPED_TRACE(tipos[i].toStdString());
        const auto f_i = fila(i);
        ASSERT_TRUE(f_i);
        EXPECT_EQ(filas()->getChildIndex(f_i.get()), i);
        // With factor 0.5 and margen 20 a row is 80 high and the gap 5, so the five rows start at
        // 0, 85, 170, 255 and 340.
        EXPECT_NEAR(f_i->y(), i * (160 * f + m / 4), 1e-9);
        EXPECT_NEAR(f_i->x(), m, 1e-9);
        // Measures the row's own drawing, not its children, so the icon, title and ribbon have no
        // say in the size.
        EXPECT_EQ(f_i->graphics().bounds().size(), QSizeF(Main::ancho - Main::posX - 2 * m, 160 * f));
        EXPECT_EQ(textoDe(*f_i->getChildAt(1)), QString("Pregunta %1").arg(i));
        // The ribbon goes to every `tipo` except "actual", not only to "proximamente".
        EXPECT_EQ(bool(f_i->getChildByName("proximamente")), tipos[i] != "actual");
    }
}

TEST_F(Mitos, AComingSoonRowShowsTheRibbonAndStaysInert) {
    entroEnMitos(defaultStageSize, preguntas({"actual", "proximamente"}));
    cierroExplicacion();
    eligo("juegaMitos");
    const auto fila1 = fila(1);
    const QRectF r = fila1->graphics().bounds();
    const auto cinta = std::static_pointer_cast<Sprite>(fila1->getChildByName("proximamente"));
    ASSERT_TRUE(cinta);
    const QRectF banda = cinta->graphics().bounds();
    // The ribbon's background covers the last 30 percent of the row: in a row 600 wide it runs
    // from 420 to 600, and the turned label is centred at 0.85 of the width, 510.
    EXPECT_NEAR(banda.left(), 0.7 * r.width(), 1e-6);
    EXPECT_NEAR(banda.right(), r.width(), 1e-6);
    EXPECT_NEAR(banda.height(), r.height(), 1e-6);
    const auto giro = cinta->getChildAt(0);
    EXPECT_DOUBLE_EQ(giro->rotation(), -25) << "turned counter-clockwise";
    EXPECT_NEAR(giro->bounds(fila1.get()).center().x(), 0.85 * r.width(), 1);
    EXPECT_NEAR(giro->bounds(fila1.get()).center().y(), r.height() / 2, 1);
    EXPECT_EQ(textoDe(*std::static_pointer_cast<Container>(giro)->getChildAt(0)),
              Main::XmlExterno->text("otrosTextos/proximanente"));

    const QPointF punto = fondoDe(1);
    // Sampled before the press and again during it. A live row turns `colorAzul` at this point, so
    // an unchanged pixel shows that the press never reached the row.
    const quint32 antes = pixel(punto);
    press(punto);
    EXPECT_EQ(pixel(punto), antes) << "a press paints nothing";
    release(punto);
    advance(1100);
    EXPECT_FALSE(tomaToque(listado + "elcontenido/pregunta1")) << "the row takes no touch";
    EXPECT_FALSE(Main::_nivelPz->visible());
    EXPECT_DOUBLE_EQ(Main::_preguntas->x(), 0);
    // Still the value from the start; had row 1 opened, it would be 1.
    EXPECT_EQ(Main::preguntaActual, 0);

    // The counter-check: the list as a whole still takes taps, so the inertness belongs to the one
    // row.
    ASSERT_TRUE(tap(listado + "elcontenido/pregunta0")) << "the question beside it opens";
    EXPECT_TRUE(Main::_nivelPz->visible());
}

// Tests both sides of the limit: the largest number of rows that still fits, and one more.
TEST_F(Mitos, ARowMoreThanFitsMakesTheListScroll) {
    // How many rows fit is measured on a one-row list: the window is what lies below the header.
    entroEnMitos(defaultStageSize, preguntas({"actual"}));
    cierroExplicacion();
    eligo("juegaMitos");
    const double paso = 160 * Main::factor + Main::margen / 4;
    const double ventana = Main::alto - inicioFilas();
    // The last row has no gap after it, so n rows take n steps less one gap, and the gap is added
    // to the window before dividing. With a step of 85, a gap of 5 and a window of 590 this gives
    // 595 / 85 = 7 rows, which fill exactly 590; without it the result would be 6.
    const int caben = int(std::floor((ventana + Main::margen / 4) / paso));
    ASSERT_GE(caben, 2);

    for (const int n : {caben, caben + 1}) {
        SCOPED_TRACE(n);
        // The section is built once per start, so a new document needs a new start. The app leaves
        // the stage before Main is shut down, and `entroEnMitos` then starts again from nothing.
        stage()->removeChild(app);
        Main::shutdown();
        entroEnMitos(defaultStageSize, preguntas(QStringList(n, "actual")));
        cierroExplicacion();
        eligo("juegaMitos");
        const auto scroll = findAs<TouchScroller>(listado + "elscroll");
        // Taken before any scrolling, in stage coordinates; the scrolling case measures the last
        // row again after `scrollTo`.
        const double finUltima = fila(n - 1)->bounds(stage().get()).bottom();
        if (n == caben) {
            EXPECT_FALSE(scroll) << "the rows fit";
            EXPECT_LE(finUltima, Main::alto) << "the last row is whole on screen";
            continue;
        }
        ASSERT_TRUE(scroll) << "one row more than fits";
        EXPECT_NEAR(scroll->y(), inicioFilas(), 1e-9);
        // The window now carries the offset below the header, so the rows container inside it
        // starts at 0. Keeping the offset in both would apply it twice.
        EXPECT_DOUBLE_EQ(filas()->y(), 0);
        EXPECT_NEAR(scroll->windowHeight(), ventana, 1e-9);
        EXPECT_NEAR(scroll->bounds(stage().get()).bottom(), Main::alto, 1e-6);
        EXPECT_NEAR(filas()->localBounds().height(),
                    finUltima - fila(0)->bounds(stage().get()).top() + 2 * Main::margen, 1)
            << "a transparent area a little taller than the rows lies behind them";
        scroll->scrollTo(scroll->maxPosition());
        EXPECT_LE(fila(n - 1)->bounds(stage().get()).bottom(), Main::alto)
            << "the last row scrolls into view";
    }
}

TEST_F(Mitos, TheDimToggleChangesOnlyTheMode) {
    entroEnMitos();
    cierroExplicacion();
    eligo("descubreMitos");
    // Held across the switch of mode on purpose: the same two objects must change their alpha, not
    // be replaced by new ones.
    const auto descubre = findAs<Sprite>(listado + "descubreMitos"),
               juega = findAs<Sprite>(listado + "juegaMitos");
    EXPECT_DOUBLE_EQ(descubre->alpha(), 1);
    EXPECT_DOUBLE_EQ(juega->alpha(), 0.5);
    EXPECT_FALSE(tomaToque(listado + "descubreMitos")) << "the mode in use is inert";
    EXPECT_TRUE(tomaToque(listado + "juegaMitos"));

    // A press that leaves the toggle changes nothing, and it stays dim.
    const QPointF c = centro(*juega);
    // A toggle needs the release on itself. The rows of the list behave otherwise: leaving a
    // pressed row opens it.
    press(c);
    move(c + QPointF(0, 300));
    release(c + QPointF(0, 300));
    EXPECT_EQ(Main::tipoMitos, "descubre");
    EXPECT_DOUBLE_EQ(juega->alpha(), 0.5);

    ASSERT_TRUE(tap(listado + "juegaMitos"));
    EXPECT_EQ(Main::tipoMitos, "juega");
    EXPECT_DOUBLE_EQ(juega->alpha(), 1);
    EXPECT_DOUBLE_EQ(descubre->alpha(), 0.5);
    EXPECT_FALSE(tomaToque(listado + "juegaMitos"));
    EXPECT_TRUE(tomaToque(listado + "descubreMitos"));
    // Long enough for any slide started by mistake to finish, so the positions below would show
    // it.
    advance(1100);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_DOUBLE_EQ(Main::_preguntas->x(), 0);
    EXPECT_FALSE(Main::_nivelPz->visible());
    EXPECT_FALSE(Main::_contenidoMitosJuega->visible()) << "what is on screen stays";

    // The new mode is read when a row is tapped. The shipped list is longer than the default
    // screen, hence the path through `elscroll`.
    ASSERT_TRUE(tap(listado + "elscroll/elcontenido/pregunta0"));
    EXPECT_TRUE(Main::_nivelPz->visible()) << "the next row opens the level-choice screen";
    EXPECT_GT(Main::_mitos->getChildIndex(Main::_nivelPz.get()),
              Main::_mitos->getChildIndex(Main::_preguntas.get()));
}

// No time is advanced between the two taps, so the second one falls while the first plate is still
// loading.
TEST_F(Mitos, ADiscoverRowOpensItsPlateAndTheListIgnoresTapsWhileItLoads) {
    entroEnMitos();
    cierroExplicacion();
    eligo("descubreMitos");
    ASSERT_TRUE(tap(listado + "elscroll/elcontenido/pregunta3"));
    EXPECT_EQ(Main::preguntaActual, 3);
    EXPECT_EQ(Main::_pantalla, "lamina");
    EXPECT_FALSE(Main::_nivelPz->visible());
    const auto soporte = std::static_pointer_cast<Container>(Main::_lamina->getChildByName("lalamina"));
    ASSERT_EQ(soporte->numChildren(), 1) << "the plate loads on stage A";
    ASSERT_TRUE(Main::_funciones->laminaOcupada());
    // The tap does land on the row; it is the busy state checked just above that keeps question 3
    // and adds no second plate.
    ASSERT_TRUE(tap(listado + "elscroll/elcontenido/pregunta5"));
    EXPECT_EQ(Main::preguntaActual, 3) << "a second row waits for the plate on its way";
    EXPECT_EQ(soporte->numChildren(), 1);
}

TEST_F(Mitos, APlayRowSlidesTheLevelScreenInWhichTakesNoTouchUntilItHasArrived) {
    entroEnMitos();
    cierroExplicacion();
    eligo("juegaMitos");
    const double W = Main::anchoSeccion;
    // Something on the level-choice screen that counts its taps.
    auto sonda = std::make_shared<Sprite>();
    sonda->graphics().beginFill(0, 0);
    sonda->graphics().drawRect(0, 0, W, Main::alto);
    sonda->graphics().endFill();
    int toques = 0;
    sonda->addEventListener(EventType::Click, [&toques](const Event &) { ++toques; });
    Main::_nivelPz->addChild(sonda);
    // The centre of the section in stage coordinates, where `posX` is the section's left edge.
    const QPointF medio(Main::posX + W / 2, Main::alto / 2);

    const quint32 antes = pixel(fondoDe(2));
    // Press and release are sent apart, because the blue shows only in between.
    press(centro(*fila(2)));
    EXPECT_EQ(pixel(fondoDe(2)), Main::colorAzul) << "a pressed row turns blue";
    release(centro(*fila(2)));
    EXPECT_EQ(pixel(fondoDe(2)), antes);
    EXPECT_EQ(Main::preguntaActual, 2);
    EXPECT_TRUE(Main::_nivelPz->visible());
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), W / 3);
    EXPECT_TRUE(Main::_contenidoMitosJuega->visible());
    EXPECT_FALSE(Main::_contenidoMitosDescubre->visible());

    // About half of the slide: one screen has not arrived and the other is already leaving, so a
    // tap could hit either of them.
    advance(500);
    EXPECT_GT(Main::_nivelPz->x(), 0);
    EXPECT_LT(Main::_preguntas->x(), 0);
    tapAt(medio);
    EXPECT_EQ(toques, 0) << "no touch while it slides";
    EXPECT_EQ(Main::preguntaActual, 2) << "nor does the list beneath take it";
    // Together with the 500 before it 1100 ms, enough for the slide to end and the touch to come
    // back. The same point that was dead now counts a tap.
    advance(600);
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_preguntas->x(), -(W + 5));
    tapAt(medio);
    EXPECT_EQ(toques, 1);
}

TEST_F(Mitos, APressThatEndsByLeavingTheRowOpensIt) {
    entroEnMitos();
    cierroExplicacion();
    eligo("juegaMitos");
    const QPointF c = centro(*fila(1));
    press(c);
    // Sideways, across the scroll direction: no drag, only the row left behind.
    move(QPointF(Main::posX + Main::margen / 2, c.y()));
    // Checked before the release: leaving the row is what chooses it. The release that follows
    // outside finds the slide under way and must not disturb it.
    EXPECT_EQ(Main::preguntaActual, 1);
    EXPECT_TRUE(Main::_nivelPz->visible());
    EXPECT_NE(pixel(fondoDe(1)), Main::colorAzul);
    release(QPointF(Main::posX + Main::margen / 2, c.y()));
    advance(1100);
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), 0);
}

TEST_F(Mitos, ADragAcrossRowsOpensNothing) {
    entroEnMitos();
    cierroExplicacion();
    eligo("juegaMitos");
    const auto scroll = findAs<TouchScroller>(listado + "elscroll");
    ASSERT_TRUE(scroll) << "the shipped list is longer than the screen";
    // Three rows upwards, along the scroll direction. The list takes the gesture over as a drag,
    // and the pressed row must not count that as being left.
    const QPointF desde = centro(*fila(4)), hasta = centro(*fila(1));
    drag(desde, hasta);
    EXPECT_NE(pixel(fondoDe(3)), Main::colorAzul);
    advance(1100);
    EXPECT_GT(scroll->position(), 0);
    EXPECT_FALSE(Main::_nivelPz->visible());
    EXPECT_EQ(Main::preguntaActual, 0);

    // Once the list is still, a tap on a row in view opens it.
    const QRectF ventana = scroll->bounds(stage().get());
    int enVista = 0;
    // Looks for the first row lying wholly inside the window. A row cut by the upper edge could
    // have its centre outside, and the tap would then miss it.
    while (!ventana.contains(fila(enVista)->bounds(stage().get())))
        ++enVista;
    ASSERT_TRUE(tap(listado + QString("elscroll/elcontenido/pregunta%1").arg(enVista)));
    EXPECT_EQ(Main::preguntaActual, enVista);
    EXPECT_TRUE(Main::_nivelPz->visible());
}

namespace {

// The explanation's introduction (text 1) replaced by `parrafos` paragraphs.
std::function<void(QDomDocument &)> introduccion(int parrafos) {
    return [parrafos](QDomDocument &doc) {
        // The explanation holds several `texto` elements; stepping to the next sibling reaches the
        // second, number 1 counted from zero.
        QDomElement texto = doc.documentElement()
                                .firstChildElement("mitos")
                                .firstChildElement("explicacion")
                                .firstChildElement("texto")
                                .nextSiblingElement("texto");
        QString largo;
        for (int i = 0; i < parrafos; ++i)
            largo += QString("<p>Párrafo %1 de la introducción.</p>").arg(i);
        ponTexto(texto, largo);
    };
}

} // namespace

TEST_F(Mitos, AShortExplanationKeepsThePanelAtItsFullHeight) {
    // The margins do not follow the factor: the shipped text fits only on the larger screen.
    entroEnMitos({2048, 1536});
    const double f = Main::factor, m = Main::margen;
    // The panel keeps two margens free on each side, so four are taken off both ways: with a
    // height of 1536 and a margen of 40 it is 1376 high.
    const double W = Main::ancho - Main::posX - 4 * m, H = Main::alto - 4 * m;
    const auto panel = Main::_expMitos;
    EXPECT_EQ(QPointF(panel->x(), panel->y()), QPointF(2 * m, 2 * m));
    EXPECT_NEAR(panel->graphics().bounds().width(), W, 1);
    EXPECT_NEAR(panel->graphics().bounds().height(), H, 1);
    EXPECT_FALSE(find(submenu + "expMitos/elscroll"));
    const auto bloque = findAs<Sprite>(submenu + "expMitos/contenidoExplicacion");
    ASSERT_TRUE(bloque);
    EXPECT_LT(bloque->graphics().bounds().height(), H) << "empty space below the help line";

    const auto cerrar = find(submenu + "expMitos/contenidoExplicacion/cerrarExplicacionMitos");
    EXPECT_NEAR(cerrar->x(), W - (39 * f + m / 2), 1e-9);
    EXPECT_NEAR(cerrar->y(), m / 2, 1e-9);
    EXPECT_NEAR(cerrar->width(), 78, 1e-6) << "a square of 78 pixels takes the press";
    // The title row is centred, the body starts two margins in.
    const auto titulo = bloque->getChildAt(0);
    EXPECT_NEAR(titulo->x() + titulo->width() / 2, W / 2, 1);
    EXPECT_NEAR(titulo->y(), m, 1e-9);
    EXPECT_NEAR(bloque->getChildAt(1)->x(), 2 * m, 1e-9);
    // Two margens on either side: in a panel 1500 wide with a margen of 40 the body runs from 80
    // to 1420.
    EXPECT_NEAR(bloque->getChildAt(1)->width(), W - 4 * m, 1e-9);
}

TEST_F(Mitos, ALongExplanationScrollsWithItsCloseButton) {
    // Forty paragraphs are far more than the panel can show, which forces the scroll window.
    entroEnMitos(defaultStageSize, introduccion(40));
    const double m = Main::margen, H = Main::alto - 4 * m;
    const auto scroll = findAs<TouchScroller>(submenu + "expMitos/elscroll");
    ASSERT_TRUE(scroll);
    EXPECT_NEAR(scroll->windowHeight(), H - m / 2, 1e-9);
    EXPECT_NEAR(Main::_expMitos->graphics().bounds().height(), H, 1) << "the panel keeps its height";
    const auto cerrar = find(submenu + "expMitos/elscroll/contenidoExplicacion/cerrarExplicacionMitos");
    ASSERT_TRUE(cerrar);
    const double arriba = cerrar->bounds(stage().get()).top();
    const QPointF medio = Main::_expMitos->bounds(stage().get()).center();
    drag(medio, medio - QPointF(0, 200));
    advance(1100);
    // The finger moves 200 pixels but only 100 are asked for, so the test does not depend on how
    // much of the movement goes into starting the drag.
    EXPECT_LT(cerrar->bounds(stage().get()).top(), arriba - 100)
        << "the close button scrolls away with the text";
    EXPECT_GT(scroll->position(), 100);
}

TEST_F(Mitos, TheCloseHintFollowsTheCrossOfALongExplanationOrHides) {
    entroEnMitos(defaultStageSize, introduccion(40));
    ASSERT_EQ(Main::_pantalla, "menu");
    const auto scroll = findAs<TouchScroller>(submenu + "expMitos/elscroll");
    ASSERT_TRUE(scroll);
    const auto pista = Main::_elementosInformacion->getChildByName("btnInfoCerrarExpl");
    ASSERT_TRUE(pista);
    const QPointF hecha(pista->x(), pista->y());
    funciones &f = *Main::_funciones;

    // `fInfo` is called in pairs: one call shows the hints, the next puts them away. The hint is
    // placed when it is shown, so the text is scrolled while the hints are off.
    f.fInfo();
    EXPECT_TRUE(pista->visible());
    EXPECT_NEAR(pista->x(), hecha.x(), 1e-6) << "at the start the hint stands where it was made";
    EXPECT_NEAR(pista->y(), hecha.y(), 1e-6);
    f.fInfo();

    // Only 2 pixels, so that the cross is still in view and the hint moves with it instead of
    // hiding.
    scroll->scrollTo(2);
    f.fInfo();
    EXPECT_TRUE(pista->visible());
    EXPECT_NEAR(pista->y(), hecha.y() - 2, 1e-6) << "it follows the cross as the text scrolls";
    f.fInfo();

    scroll->scrollTo(scroll->maxPosition());
    f.fInfo();
    EXPECT_FALSE(pista->visible()) << "the cross is scrolled out of view";
}

TEST_F(Mitos, AfterClosingTheExplanationLeavingAndComingBackShowsTheSectionWithoutIt) {
    entroEnMitos();
    // Counted before leaving. A section built a second time would add its pieces again, or bring
    // the explanation back.
    const int piezas = Main::_submenuMitos->numChildren();
    ASSERT_TRUE(tap(cierre()));
    EXPECT_EQ(Main::_pantalla, "mitosMenu");
    // Part of the way through the fade; the 350 ms after it complete the 600 that
    // `cierroExplicacion` also waits.
    advance(250);
    EXPECT_GT(Main::_expMitos->alpha(), 0);
    EXPECT_LT(Main::_expMitos->alpha(), 1);
    advance(350);
    EXPECT_FALSE(Main::_expMitos->visible());

    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/lasnoticias"));
    advance(600);
    EXPECT_FALSE(Main::_mitos->visible());
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(600);
    EXPECT_TRUE(Main::_mitos->visible());
    EXPECT_FALSE(Main::_expMitos->visible());
    EXPECT_EQ(Main::_submenuMitos->numChildren(), piezas) << "the section is not built again";
    EXPECT_DOUBLE_EQ(Main::_submenuMitos->x(), 0);
    EXPECT_TRUE(tap(submenu + "descubreMitos")) << "the submenu takes its taps";
}

class MitosPantallas : public Mitos, public ::testing::WithParamInterface<QSize> {};

// Runs once per stage size and saves a picture of each state; an empty result from `shot` fails
// the test. The help is switched off again before going on.
TEST_P(MitosPantallas, SubmenuWithExplanationAndList) {
    const QSize tam = GetParam();
    const QString sufijo = QString("%1x%2.png").arg(tam.width()).arg(tam.height());
    entroEnMitos(tam);
    EXPECT_FALSE(shot("mitos_submenu_" + sufijo).isEmpty());
    EXPECT_TRUE(onScreen(cierre()));
    cierroExplicacion();
    EXPECT_FALSE(shot("mitos_menu_" + sufijo).isEmpty());
    EXPECT_TRUE(onScreen(submenu + "descubreMitos"));
    EXPECT_TRUE(onScreen(submenu + "juegaMitos"));
    EXPECT_TRUE(apart(submenu + "descubreMitos", submenu + "juegaMitos"));
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    esperoFotos();
    EXPECT_FALSE(shot("mitos_menu_ayuda_" + sufijo).isEmpty());
    Main::_funciones->fInfo();
    eligo("descubreMitos");
    EXPECT_FALSE(shot("mitos_lista_" + sufijo).isEmpty());
    // The first rows stand on screen one below the other, each with its picture drawn.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(onScreen(fila(i), QString("pregunta%1").arg(i)));
        const auto icono = fila(i)->getChildByName("icono");
        ASSERT_TRUE(icono);
        // More than 8 colours tells a drawn picture from an empty or flat area.
        EXPECT_GT(coloursIn(icono->bounds(stage().get())), 8) << "row " << i << " shows its picture";
    }
    EXPECT_LE(fila(0)->bounds(stage().get()).bottom(), fila(1)->bounds(stage().get()).top() + 0.5);
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    EXPECT_FALSE(shot("mitos_lista_ayuda_" + sufijo).isEmpty());
    Main::_funciones->fInfo();
    // The end of the list, where the coming-soon questions stand.
    const auto scroll = findAs<TouchScroller>(listado + "elscroll");
    ASSERT_TRUE(scroll);
    scroll->scrollTo(scroll->maxPosition());
    esperoFotos();
    EXPECT_FALSE(shot("mitos_lista_fin_" + sufijo).isEmpty());
}

// The larger size is exactly twice the smaller, so the proportions are equal while fixed pixel
// values weigh differently.
INSTANTIATE_TEST_SUITE_P(Tamanos, MitosPantallas, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));
