// The Play-mode screens rendered at the two reference sizes, each checked by probes and layout
// invariants besides being written out for a look.
#include "tst_puzzle.h"

#include "includes/funciones_pagina.h"
#include "platform/anim/Ticker.h"
#include "platform/ui/TouchScroller.h"

#include <QImage>

namespace {

class PuzzlePantallas : public Puzzle, public ::testing::WithParamInterface<QSize> {
protected:
    // The size goes into the name, as in puzzle_niveles_1024x768.png, so the runs at the different
    // sizes do not overwrite each other's pictures.
    QString nombre(const char *pantalla) const {
        return QString("puzzle_%1_%2x%3.png").arg(pantalla).arg(GetParam().width()).arg(GetParam().height());
    }
    QRectF enPantalla(const DisplayObject &o) const { return o.bounds(stage().get()); }
    // Bounds are taken in stage coordinates and may pass each edge by half a pixel, which absorbs
    // fractions left by scaling.
    bool dentro(const DisplayObject &o) const {
        const QRectF r = enPantalla(o);
        return r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= Main::ancho + 0.5 &&
               r.bottom() <= Main::alto + 0.5;
    }
    // Rounds to the nearest pixel and drops the alpha byte, so a colour compared with the result
    // must have nothing above its low 24 bits. The point has to lie inside the picture.
    QRgb pixel(const QImage &img, QPointF p) const { return img.pixel(p.toPoint()) & 0xFFFFFF; }
    // Every text shown under `c`: on screen, in its window when it scrolls.
    static void textosVisibles(const DisplayObject &o, QList<const DisplayObject *> &textos) {
        // A hidden or nearly transparent container ends the walk here, so its children are left
        // out whatever their own flags say.
        if (!o.visible() || o.alpha() <= 0.01) return;
        if (dynamic_cast<const TextField *>(&o)) {
            textos << &o;
            return;
        }
        // The static_cast is valid only because isContainer() has been asked first.
        if (o.isContainer())
            for (const auto &hijo : static_cast<const Container &>(o).children())
                textosVisibles(*hijo, textos);
    }
    QImage capturo(const char *pantalla) {
        // The picture is read back from the file just written, so the probes and a person looking
        // at it judge the same pixels. An expectation is used because a fatal assertion cannot
        // stand in a function that returns a value.
        const QString ruta = shot(nombre(pantalla));
        EXPECT_FALSE(ruta.isEmpty());
        return QImage(ruta);
    }
};

TEST_P(PuzzlePantallas, LevelChoiceAndPanel) {
    entro(GetParam());
    ASSERT_TRUE(waitForPictures());
    const QImage nivelImg = capturo("niveles");
    // Nine chips, all on screen, in three blocks that do not overlap; the first gauge square lit.
    QList<QRectF> bloques;
    for (int n = 0; n < 3; ++n) {
        const auto bloque = Main::_nivelPz->getChildByName(QString("nivel%1").arg(n));
        ASSERT_TRUE(bloque);
        EXPECT_TRUE(dentro(*bloque)) << n;
        // Each block is compared with the ones before it, which covers all three pairs.
        for (const QRectF &otro : bloques)
            EXPECT_FALSE(otro.intersects(enPantalla(*bloque)));
        bloques << enPantalla(*bloque);
        const auto gauge =
            std::static_pointer_cast<Sprite>(static_cast<Container &>(*bloque).getChildByName("gauge"));
        const QPointF primero = gauge->localToGlobal(QPointF(5, 5));
        // The squares stand 55 * factor apart, so this lands in the sixth: with a factor of 0.5 it
        // is x = 5 * 27.5 + 5 = 142.5 in the gauge's own coordinates.
        const QPointF ultimo = gauge->localToGlobal(QPointF(5 * 55 * Main::factor + 5, 5));
        EXPECT_EQ(pixel(nivelImg, primero), Main::colorRelleno2);
        // The sixth square is filled only in the third block; in the other two it keeps the empty
        // colour.
        EXPECT_EQ(pixel(nivelImg, ultimo), n == 2 ? Main::colorRelleno2 : Main::colorRelleno) << n;
    }
    EXPECT_TRUE(marcada(ficha("ficha_0_0_2")));

    elijo("ficha_1_1_6");
    // Long enough for the countdown to finish, so the panel is opened from a running game and not
    // from the level choice.
    advance(7100);
    ASSERT_TRUE(tap(submenu + "nivelPuzzle"));
    ASSERT_TRUE(waitForPictures());
    capturo("panel");
    const auto &panel = Main::_nivelPz2;
    EXPECT_TRUE(dentro(*panel));
    const auto cruz = panel->getChildByName("cerrarNivel");
    EXPECT_TRUE(enPantalla(*panel).contains(enPantalla(*cruz)));
    // The chip picked on the first page has to be the one marked in the panel as well.
    EXPECT_TRUE(marcada(ficha("ficha_1_1_6", true)));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(
            enPantalla(*panel).contains(enPantalla(*panel->getChildByName(QString("nivel%1").arg(n)))));
}

TEST_P(PuzzlePantallas, CountdownGameAndWholePicture) {
    entro(GetParam());
    elijo("ficha_0_2_4");
    advance(1000 + 2750); // the countdown's "2" stands whole
    ASSERT_TRUE(waitForPictures());
    const QImage dos = capturo("cuenta_2");
    const auto num2 = fn()._contador->getChildByName("num2");
    EXPECT_NEAR(num2->alpha(), 1, 1e-6);
    EXPECT_TRUE(dentro(*num2));
    EXPECT_FALSE(fn()._contador->getChildByName("num3")->alpha() > 0.01);
    EXPECT_TRUE(tablero()->piezaFinal->visible()) << "the whole picture in pieces until the game";

    advance(3500 + 400); // the game, its pieces at rest
    advance(1000);
    ASSERT_TRUE(tablero()->_playing);
    const QImage juego = capturo("juego_4x4");
    const auto t = tablero();
    EXPECT_FALSE(t->piezaFinal->visible());
    // A 4 by 4 board has 16 cells and one is the gap, which leaves 15 pieces.
    EXPECT_EQ(t->containerPiezas->numChildren(), 15);
    for (const auto &p : t->containerPiezas->children())
        EXPECT_TRUE(dentro(*p));
    // The gap shows the board's backdrop; the same spot of the picture shows through the whole
    // picture once it is on.
    const QPoint g = t->modelo().gap();
    // Half a cell is added to reach the middle of the gap: for a gap at (3, 3) and pieces 100 wide
    // and high the point is (350, 350) on the board.
    const double pw = t->pieza(0, 0)->_width, ph = t->pieza(0, 0)->_height;
    const QPointF centroHueco = t->localToGlobal(QPointF((g.x() + 0.5) * pw, (g.y() + 0.5) * ph));
    // Taken before the whole picture is switched on, because the same spot is probed again
    // afterwards and must have changed.
    const QRgb fondoHueco = pixel(juego, centroHueco);
    ASSERT_TRUE(tap(submenu + "verPuzzle"));
    advance(300);
    const QImage entera = capturo("imagen_entera");
    EXPECT_TRUE(t->imagePuzzle->visible());
    EXPECT_NE(pixel(entera, centroHueco), fondoHueco);
    // The board point is used directly as a bitmap point, so this holds only while the picture
    // lies at the board's origin at its natural size.
    EXPECT_EQ(pixel(entera, centroHueco), t->imagePuzzle->bitmapData()->image().pixel(
                                              QPointF((g.x() + 0.5) * pw, (g.y() + 0.5) * ph).toPoint()) &
                                              0xFFFFFF);
}

TEST_P(PuzzlePantallas, ResultAfterTheCountUpWithTheBestMarker) {
    entro(GetParam());
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    esperoBD();
    advance(14000);
    ASSERT_TRUE(waitForPictures());
    const QImage img = capturo("resultado");
    const auto best = pagina()->getChildByName("best");
    ASSERT_TRUE(best->visible());
    EXPECT_NEAR(best->alpha(), 1, 1e-6);
    EXPECT_TRUE(dentro(*best));
    EXPECT_TRUE(Main::_puntuacionFinal->visible());
    EXPECT_TRUE(dentro(*Main::_puntuacionFinal));
    // The buttons stand on their band at the bottom, below the result block and the stars.
    const auto botones = find(rutaPagina() + "botonesPagina");
    ASSERT_TRUE(botones);
    EXPECT_TRUE(dentro(*botones));
    const double abajo = enPantalla(*botones).bottom();
    // The band of buttons ends one margin above the bottom edge, within 2 pixels.
    EXPECT_NEAR(abajo, Main::alto - Main::margen, 2);
    for (int k = 1; k <= 3; ++k) {
        const auto estrella = pagina()->getChildByName(QString("estrella%1").arg(k));
        ASSERT_TRUE(estrella);
        EXPECT_TRUE(estrella->visible());
    }
    // The result block lies above the band of buttons; the total's digits are drawn in white.
    EXPECT_LT(enPantalla(*Main::_resultado).bottom(), enPantalla(*botones).top());
    const QRect numero = enPantalla(*Main::_puntuacionFinal->getChildByName("puntos")).toRect();
    int blancos = 0;
    // QRect's bottom() and right() are the last row and column inside it, so the strict
    // comparisons leave those two out. Only exact matches count, so the softened edges of the
    // digits add nothing.
    for (int y = numero.top(); y < numero.bottom(); ++y)
        for (int x = numero.left(); x < numero.right(); ++x)
            blancos += pixel(img, QPointF(x, y)) == Main::colorTexto;
    EXPECT_GT(blancos, 20);
    // The marker stands apart from every text of the page, the stars and the buttons.
    QList<const DisplayObject *> textos;
    textosVisibles(*pagina(), textos);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(textos.isEmpty());
    // The marker is itself a child of the page, so a visible text placed inside it would be
    // collected too and fail here.
    for (const DisplayObject *t : textos)
        EXPECT_FALSE(enPantalla(*best).intersects(enPantalla(*t))) << "the marker over a text";
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(enPantalla(*best).intersects(
            enPantalla(*pagina()->getChildByName(QString("estrella%1").arg(k)))));
    EXPECT_FALSE(enPantalla(*best).intersects(enPantalla(*botones)));
    // The marker's gold shows at its centre.
    const QColor oro(pixel(img, enPantalla(*best).center() + QPointF(0, -0.35 * enPantalla(*best).height())));
    EXPECT_GT(oro.red(), 180);
    EXPECT_LT(oro.blue(), 120);
}

TEST_P(PuzzlePantallas, TheBarDuringAGameHoldsTheWayBackTheButtonsAndTheClockApart) {
    entro(GetParam());
    elijo("ficha_0_0_2");
    advance(7100);
    // These three seconds of play are what the clock has to read at the end of the test.
    advance(3000);
    ASSERT_TRUE(waitForPictures());
    const QImage img = capturo("barra_juego");
    const Container &barra = *Main::_menu;
    // The pieces come from two containers, the bar and the puzzle submenu, so they are compared in
    // stage coordinates. That gives eight pieces and 28 pairs.
    QList<Ptr<DisplayObject>> piezas;
    for (const char *nombre : {"siglas", "info", "ajustes"})
        piezas << barra.getChildByName(nombre);
    for (const char *nombre : {"nivelPuzzle", "verPuzzle", "cerrarPuzzle", "losmitos", "marcador"})
        piezas << Main::_submenuPuzzle->getChildByName(nombre);
    for (int i = 0; i < piezas.size(); ++i) {
        // Fatal, because the piece is dereferenced on the next line; the earlier ones used in the
        // inner loop have already passed this check.
        ASSERT_TRUE(piezas[i]) << i;
        const QRectF r = enPantalla(*piezas[i]);
        EXPECT_GE(r.left(), -0.5) << piezas[i]->name().toStdString();
        // The bar fills the left side of the stage, and posX is where it ends.
        EXPECT_LE(r.right(), Main::posX + 0.5) << piezas[i]->name().toStdString() << " stays in the bar";
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(enPantalla(*piezas[j])))
                << piezas[i]->name().toStdString() << " over " << piezas[j]->name().toStdString();
    }
    // The clock reads the seconds played, drawn in the section's yellow.
    const auto marcador =
        std::static_pointer_cast<Container>(Main::_submenuPuzzle->getChildByName("marcador"));
    const auto reloj = marcador->getChildByName("reloj");
    const auto campo = std::static_pointer_cast<TextField>(
        std::static_pointer_cast<Container>(reloj)->getChildByName("texto"));
    EXPECT_EQ(campo->plainText(), "0:03");
    const QRect r = enPantalla(*reloj).toRect();
    int amarillos = 0;
    // The left edge may be slightly negative, since half a pixel is tolerated above, and a
    // negative x would fall outside the picture.
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = std::max(0, r.left()); x < r.right(); ++x)
            amarillos += pixel(img, QPointF(x, y)) == (Main::colorAmarillo & 0xFFFFFF);
    EXPECT_GT(amarillos, 10);
}

TEST_P(PuzzlePantallas, TheResultPageOpensAtItsTopAndScrollsOnlyToThePanelCounting) {
    entro(GetParam());
    elijo("ficha_0_0_2");
    advance(7100);
    // The second round follows a replay, so a scroll position left over from the first result
    // would show up here.
    for (int partida = 0; partida < 2; ++partida) {
        resuelvo();
        esperoBD();
        advance(1600); // the board fades: the page shows through
        // Null when there is no scroll window at that path; the checks on its position are then
        // skipped and those on the panel still run.
        const auto ventana = std::dynamic_pointer_cast<TouchScroller>(find(rutaPagina() + "elscroll"));
        if (ventana) {
            EXPECT_NEAR(ventana->position(), 0, 1) << "game " << partida << " opens at its top";
        }
        const auto peq = pagina()->getChildByName("imgLaminaPeq");
        EXPECT_GE(enPantalla(*peq).top(), -0.5) << "the small plate shows";
        advance(1900); // the count-up has scrolled
        const QRectF panel = enPantalla(*Main::_puntosMitoResuelto);
        EXPECT_LE(panel.bottom(), funcionesPagina::altoTextosPagina() + 1) << "the panel counting shows";
        if (ventana && ventana->position() > 0) {
            // Once scrolled, the panel plus one margin ends at the lower edge of the text area:
            // with an area 600 high and a margin of 20, the panel's bottom is at 580.
            EXPECT_NEAR(panel.bottom() + Main::margen, funcionesPagina::altoTextosPagina(), 2)
                << "and the page scrolled no further";
        }
        advance(11000);
        fn().volverAJugarPuzzle();
        // Carries the replay through its countdown, so the next resuelvo() acts on a game that has
        // started.
        advance(6600);
    }
}

// Two 4:3 sizes, one double the other, and a 16:9 one, where the height is scarcer for the same
// width.
INSTANTIATE_TEST_SUITE_P(Tamanos, PuzzlePantallas,
                         ::testing::Values(QSize(1024, 768), QSize(2048, 1536), QSize(1280, 720)));

} // namespace
