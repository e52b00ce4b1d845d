// Help that fits, checked from the layout on every help screen a child meets in the myths
// section and beside it: no hand on its control's centre, no hint text over another text.
#include "Main.h"
#include "com/puzzle/main/PuzzleDeslizante.h"
#include "components/CargarImagenPuzzle.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QMap>

namespace {

// An object shows only if it and all its ancestors are visible and have an alpha above zero, so
// the walk goes up to the root. Position plays no part: something off the stage still counts as
// shown.
bool seVe(const DisplayObject &o) {
    for (const DisplayObject *d = &o; d; d = d->parent())
        if (!d->visible() || d->alpha() <= 0) return false;
    return true;
}

// The first object named `nombre` under `o` that shows.
Ptr<DisplayObject> visibleLlamado(const Container &c, const QString &nombre) {
    // Depth first, in child order. A match that is hidden does not end the search, because the
    // same name can occur again in another branch that does show; a container that matches is
    // returned before its own children are looked at.
    for (const auto &hijo : c.children()) {
        if (hijo->name() == nombre && seVe(*hijo)) return hijo;
        if (hijo->isContainer())
            if (auto dentro = visibleLlamado(static_cast<const Container &>(*hijo), nombre)) return dentro;
    }
    return nullptr;
}

// Joins the names from the object up to the root's child. The root has no parent, so its name is
// left out and the path starts like those written by hand for tap(), for example
// main/contenedor/menu.
QString rutaDe(const DisplayObject &o) {
    QStringList nombres;
    for (const DisplayObject *d = &o; d && d->parent(); d = d->parent())
        nombres.prepend(d->name());
    return nombres.join('/');
}

// Rectangles that do not overlap intersect in an invalid one, which counts as zero here.
double area(const QRectF &r) {
    return r.isValid() ? r.width() * r.height() : 0;
}

// Walks the app through the section's screens in the order a child would, and on each one opens
// the help, taps its hands and measures the layout. The screens build on each other, so recorro
// has to take them in order.
class AyudaPantallas : public AppFixture {
protected:
    funciones &fn() const { return *Main::_funciones; }

    // The control each hint explains, where the screen on show has it.
    Ptr<DisplayObject> objetivo(const QString &pista) const {
        // The table is built once but holds the addresses of Main's sprite pointers, not the
        // sprites. A lookup therefore follows whatever sprite is in place at that moment, also
        // after another start of the app. For example btnInfoPV leads to the shown verPuzzle under
        // _submenuPuzzle.
        static const QMap<QString, QPair<Ptr<Sprite> *, QString>> tabla{
            {"logo", {&Main::_menu, "siglas"}},
            {"btnMitos", {&Main::_menuGrl, "losmitos"}},
            {"btnDF", {&Main::_menuGrl, "losfinder"}},
            {"btnNot", {&Main::_menuGrl, "lasnoticias"}},
            {"btnAjustes", {&Main::_menu, "ajustes"}},
            {"btnInfo", {&Main::_menu, "info"}},
            {"btnInfoPNiv", {&Main::_submenuPuzzle, "nivelPuzzle"}},
            {"btnInfoPV", {&Main::_submenuPuzzle, "verPuzzle"}},
            {"btnInfoX", {&Main::_submenuPuzzle, "cerrarPuzzle"}},
            {"btnMitosPuzzle", {&Main::_submenuPuzzle, "losmitos"}},
            {"btnDescubre1", {&Main::_submenuMitos, "descubreMitos"}},
            {"btnJuega1", {&Main::_submenuMitos, "juegaMitos"}},
            {"btnDescubre2", {&Main::_preguntasListado, "descubreMitos"}},
            {"btnJuega2", {&Main::_preguntasListado, "juegaMitos"}},
            {"btnPregunta", {&Main::_preguntasListado, "pregunta0"}},
            {"btnFichas", {&Main::_nivelPz, "ficha_0_0_2"}},
            {"btnLamina1", {&Main::_mitos, "parte1"}},
            {"btnLamina2", {&Main::_mitos, "parte2"}},
            {"btnLamina3", {&Main::_mitos, "parte3"}},
            {"btnInfoImgA", {&Main::_mitos, "imgLaminaPeq"}},
            {"btnInfoVJugar", {&Main::_mitos, "btnVolverJugar"}},
            {"btnInfoAnterior", {&Main::_mitos, "btnAnterior"}},
            {"btnInfoSiguiente", {&Main::_mitos, "btnSiguiente"}},
            {"expPuzzle", {&Main::_mitos, "puzzleDeslizante"}},
            {"btnInfoCerrarExpl", {&Main::_mitos, "cerrarExplicacionMitos"}},
        };
        // This hint has two possible controls. The one over the strips wins while it shows;
        // otherwise the hint belongs to the ordinary button.
        if (pista == u"btnInfoVLista") {
            if (auto sobre = visibleLlamado(*Main::_mitos, "volverSobreTiras")) return sobre;
            return visibleLlamado(*Main::_mitos, "btnVolverLista");
        }
        // Null comes back both for a hint that the table lacks and for a control that is not
        // showing; compruebo reports either as a hint that explains nothing.
        const auto it = tabla.find(pista);
        return it == tabla.end() ? nullptr : visibleLlamado(**it->first, it->second);
    }

    // Opens the help on the screen `pantalla`, taps every hand and checks the layout.
    void compruebo(const QString &pantalla, bool conObjetivos = true) {
        // A failed ASSERT leaves only this function, and recorro goes on with its next step, so
        // the first failure in a run is the one to read.
        ASSERT_EQ(Main::_pantalla, pantalla);
        fn().fInfo();
        ASSERT_TRUE(Main::_informacion->visible());
        // Read once with the help open and before any hand is tapped, so the texts that the taps
        // bring out are compared with what stood on the screen before them.
        const QList<QRectF> enPantalla = funcionesInfo::textosALaVista();
        int vistas = 0;
        for (const auto &hijo : Main::_elementosInformacion->children()) {
            if (!hijo->visible() || !hijo->isContainer()) continue;
            const auto &pista = static_cast<const Container &>(*hijo);
            const std::string nombre = (pantalla + ": " + pista.name()).toStdString();
            ++vistas;
            // Child 0 of a hint is its hand and the children from 1 on are its texts. The hand may
            // pass the screen's edge by one pixel, which absorbs rounding.
            const QRectF mano = pista.getChildAt(0)->bounds(stage().get());
            EXPECT_TRUE(QRectF(0, 0, Main::ancho, Main::alto).adjusted(-1, -1, 1, 1).contains(mano))
                << nombre;
            // A hint that has only a hand has no text about a control, so no control is looked up
            // for it.
            if (conObjetivos && pista.numChildren() > 1) {
                const auto control = objetivo(pista.name());
                EXPECT_TRUE(control) << nombre << " explains nothing on show";
                if (control) {
                    // A picture button's centre is its picture's, whatever touch area it has.
                    const auto *boton = dynamic_cast<const Container *>(control.get());
                    const auto foto =
                        boton && boton->numChildren() > 0 &&
                                dynamic_cast<const CargarImagenURL *>(boton->getChildAt(0).get())
                            ? boton->getChildAt(0)
                            : control;
                    const QPointF centro = foto->bounds(stage().get()).center();
                    EXPECT_FALSE(mano.contains(centro))
                        << nombre << ": the hand covers its control's centre " << mano.x() << "," << mano.y()
                        << " " << centro.x() << "," << centro.y();
                }
            }
            // Without a text there is nothing for a tap to bring out.
            if (pista.numChildren() < 2) continue;
            tapAt(mano.center());
            for (int i = 1; i < pista.numChildren(); ++i) {
                const auto texto = pista.getChildAt(i);
                EXPECT_TRUE(texto->visible()) << nombre;
                const QRectF caja = texto->bounds(stage().get());
                EXPECT_TRUE(QRectF(0, 0, Main::ancho, Main::alto).adjusted(-1, -1, 1, 1).contains(caja))
                    << nombre << " text off the screen";
                // An overlap of less than one square pixel passes, so boxes that merely touch are
                // accepted: 10 by 0.05 gives 0.5 and passes, 10 by 0.2 gives 2 and fails.
                for (const QRectF &r : enPantalla)
                    EXPECT_LT(area(caja.intersected(r)), 1)
                        << nombre << " text over a text at " << r.x() << "," << r.y() << " " << r.width()
                        << "x" << r.height();
            }
        }
        // With no hint showing, the loop above would pass without having checked anything.
        EXPECT_GT(vistas, 0) << pantalla.toStdString();
        // The last hand tapped shows its text: a picture to look at.
        EXPECT_FALSE(
            shot(QString("ayuda_%1_%2x%3.png").arg(pantalla).arg(Main::ancho).arg(Main::alto)).isEmpty());
        // The same call that opened the help closes it, so the next step starts from the bare
        // screen.
        fn().fInfo();
        ASSERT_FALSE(Main::_informacion->visible());
    }

    // Looks the control up by name among those that show, then taps it by its path, so the caller
    // need not know where in the tree it sits.
    void toco(const QString &nombre, const Ptr<Sprite> &dentro) {
        const auto o = visibleLlamado(*dentro, nombre);
        ASSERT_TRUE(o) << nombre.toStdString();
        ASSERT_TRUE(tap(rutaDe(*o))) << nombre.toStdString();
    }
    // Works on a 2 by 2 board only, where 1 - x is the other column. Moving the horizontal and the
    // vertical neighbour in turn sends the gap round in one direction: (1,1), (0,1), (0,0), (1,0)
    // and back. Such a board has 12 reachable positions and this walk passes through all of them,
    // so 24 moves are more than enough.
    void resuelvo() {
        const auto c = funcionesPuzzle::cargadorActual();
        ASSERT_TRUE(c && c->_puzzleDeslizante && c->_puzzleDeslizante->_playing);
        const auto t = c->_puzzleDeslizante;
        for (int k = 0; k < 24 && t->_playing; ++k) {
            const QPoint g = t->modelo().gap();
            const QPoint p = k % 2 == 0 ? QPoint(1 - g.x(), g.y()) : QPoint(g.x(), 1 - g.y());
            t->muevePieza(*t->tablero[size_t(p.x())][size_t(p.y())]);
        }
        ASSERT_FALSE(t->_playing);
    }
    // Another size has to be set before the app starts. Each compruebo names the screen it
    // expects, which also checks that the step before it led there.
    void recorro(QSize tam) {
        if (tam != defaultStageSize) resetStage(tam);
        startApp();
        // The paths used below begin with this name.
        app->setName("main");
        ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000));
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
        compruebo("menu");
        // Until this explanation is closed the screen counts as menu; after that it is mitosMenu,
        // which has its own help.
        toco("cerrarExplicacionMitos", Main::_mitos);
        advance(600);
        compruebo("mitosMenu");
        toco("juegaMitos", Main::_submenuMitos);
        advance(1100);
        ASSERT_TRUE(waitForPictures());
        compruebo("preguntas");
        toco("pregunta0", Main::_preguntasListado);
        advance(1100);
        compruebo("nivelPuzzle");
        toco("ficha_0_0_2", Main::_nivelPz);
        ASSERT_TRUE(pumpUntil([] { return funcionesPuzzle::cargadorActual() != nullptr; }));
        advance(7100);
        ASSERT_TRUE(waitForPictures());
        compruebo("puzzle");
        resuelvo();
        // No tap comes between the solved puzzle and the next check: the app has to reach
        // puzzleDescubierto by itself within this time.
        advance(14000);
        ASSERT_TRUE(waitForPictures());
        compruebo("puzzleDescubierto");
        toco("losmitos", Main::_submenuPuzzle);
        advance(2500);
        toco("descubreMitos", Main::_preguntasListado);
        toco("pregunta0", Main::_preguntasListado);
        // The screen's name alone is not enough, as the loop below takes the first three strips
        // from arrayLamina.
        ASSERT_TRUE(pumpUntil([] { return Main::_pantalla == u"lamina" && !Main::arrayLamina.isEmpty(); }));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
        compruebo("lamina");
        for (int k = 0; k < 3; ++k) {
            const auto tira = Main::arrayLamina[k].value<Ptr<Sprite>>();
            // Each strip is dragged up along its own centre line, at 1024x768 from y 691.2 to y
            // 76.8.
            const double x = tira->bounds(stage().get()).center().x();
            drag({x, 0.9 * Main::alto}, {x, 0.1 * Main::alto});
        }
        advance(1500);
        ASSERT_EQ(fn()._laminaDescubierta, true) << fn().lamDes;
        compruebo("laminaDescubierta");
        ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
        // The hints here are not looked up in the table; their hands and texts are still measured.
        compruebo("ajustes", false);
    }
};

TEST_F(AyudaPantallas, EveryHelpScreenFitsAt1024x768) {
    recorro(defaultStageSize);
}

TEST_F(AyudaPantallas, EveryHelpScreenFitsAt2048x1536) {
    recorro(QSize(2048, 1536));
}

TEST_F(AyudaPantallas, TheHelpButtonPulsesOnceTheFirstTimeEachScreenShows) {
    startApp();
    app->setName("main");
    ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000));
    ASSERT_TRUE(tap("main/intro/menus/mitos"));
    advance(1100);
    const auto anillo = find("main/contenedor/menu/pulsoAyuda");
    ASSERT_TRUE(anillo) << "the first screen of the section";
    EXPECT_TRUE(anillo->visible());
    // The same ring serves every screen checked here, so the pointer found once is enough. Each
    // pulse has to end before the next step, or a ring that still shows could pass for a new
    // pulse.
    advance(1000);
    EXPECT_FALSE(anillo->visible()) << "once";
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(700);
    EXPECT_TRUE(anillo->visible()) << "a new screen";
    advance(1000);
    // Leaves the settings and comes back, so that the last check sees a second visit to a screen
    // that has already pulsed.
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(700);
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(700);
    EXPECT_FALSE(anillo->visible()) << "settings again: no pulse";
}

} // namespace
