// Play mode is never a dead end and a game waits for its player: the myths button leads back to
// the list from every screen of a game, and a game left for another screen comes back as it was,
// its clock standing still while the board is out of sight.
#include "tst_puzzle.h"

#include "platform/anim/Ticker.h"

namespace {

// The bar has two buttons named losmitos. This one belongs to the section buttons; during a game
// and on its result the tests tap the one in the puzzle submenu, because the two groups are not
// shown together.
const QString botonMitos = "main/contenedor/menu/menuGrl/losmitos";
const QString listado = "main/contenedor/contenido/mitos/preguntas/preguntasListado/";

// Adds to the puzzle fixture a check that the list is fully back, the path of a row and the
// reading of the score box.
class PuzzleVuelta : public Puzzle {
protected:
    // Back on the list, with the section buttons in the bar and the theme playing.
    void enLaLista() {
        // The positions below are compared exactly, so the slide back must have ended first.
        advance(2500);
        EXPECT_EQ(Main::_pantalla, "preguntas");
        EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
        EXPECT_DOUBLE_EQ(Main::_preguntas->x(), 0);
        EXPECT_TRUE(Main::_menuGrl->visible());
        EXPECT_FALSE(Main::_submenuPuzzle->visible());
        EXPECT_FALSE(fn()._contador->visible());
    }
    // The row of question `i`, inside the list's scroll window when it has one.
    QString filaDe(int i) const {
        return throughScroll(listado + QString("?/elcontenido/pregunta%1").arg(i));
    }
    // Returns the text of one box, such as "reloj" or "movimientos". The children are not checked
    // for null, so the name must exist.
    QString marcador(const QString &nombre) const {
        const auto caja = std::static_pointer_cast<Container>(
            std::static_pointer_cast<Container>(Main::_submenuPuzzle->getChildByName("marcador"))
                ->getChildByName(nombre));
        return std::static_pointer_cast<TextField>(caja->getChildByName("texto"))->plainText();
    }
};

TEST_F(PuzzleVuelta, TheMythsButtonLeadsFromTheLevelChoiceBackToTheList) {
    entro();
    EXPECT_EQ(Main::_pantalla, "nivelPuzzle");
    ASSERT_TRUE(tap(botonMitos));
    advance(1100);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_DOUBLE_EQ(Main::_preguntas->x(), 0);
    EXPECT_FALSE(Main::_nivelPz->visible());
    // The list works as before: a row opens the level choice again.
    const QString fila = filaDe(1);
    ASSERT_TRUE(tap(fila));
    advance(1100);
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), 0);
    EXPECT_EQ(Main::preguntaActual, 1);
}

TEST_F(PuzzleVuelta, TheMythsButtonLeavesABoardAsCloseDoesDuringTheCountdownOrTheGame) {
    entro();
    elijo("ficha_0_0_2");
    advance(1500); // the countdown runs
    ASSERT_TRUE(fn().enCuentaAtras());
    ASSERT_TRUE(tap(submenu + "losmitos")) << "the myths button stays in the bar during a game";
    enLaLista();
    EXPECT_FALSE(fn().enCuentaAtras());
    // Together with the 1500 before the tap and the 2500 inside enLaLista(), 10000 ms have passed
    // since the choice. A countdown left running would have started the game by 7100.
    advance(6000);
    EXPECT_FALSE(audio().isPlaying("sonidos/JUEGO_PUZZLE.mp3")) << "the cut countdown starts no game";

    const QString fila = filaDe(0);
    ASSERT_TRUE(tap(fila));
    advance(1100);
    elijo("ficha_0_0_2");
    advance(7100);
    ASSERT_TRUE(tablero()->_playing);
    ASSERT_TRUE(tap(submenu + "losmitos"));
    enLaLista();
    // Covers both departures, the one in the countdown and the one in the game.
    EXPECT_TRUE(filas().isEmpty()) << "a game left stores nothing";
}

TEST_F(PuzzleVuelta, TheMythsButtonLeadsFromTheResultBackToTheList) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    advance(4000);
    EXPECT_EQ(Main::_pantalla, "puzzleDescubierto");
    ASSERT_TRUE(tap(submenu + "losmitos"));
    enLaLista();
    // Leaving the result does not undo what the solve stored.
    EXPECT_EQ(filas().size(), 1);
}

TEST_F(PuzzleVuelta, SettingsMidGameHideThePuzzleButtonsAndMythsBringsTheSameGameBack) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    advance(3000);
    const auto t = tablero();
    const QPoint g = t->modelo().gap();
    // On a board two cells wide, 1 - x is the other column, so the piece tapped is beside the gap
    // in the same row and can slide. A gap at (1, 0) picks tablero[0][0].
    ASSERT_TRUE(tap(ruta(*t->tablero[size_t(1 - g.x())][size_t(g.y())])));
    const int segundos = t->_tiempo, movimientos = t->_numMov;
    // Confirms that the tap moved a piece; otherwise the later comparison would only set zero
    // against zero.
    ASSERT_EQ(movimientos, 1);

    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(1100);
    EXPECT_TRUE(Main::_losajustes->visible());
    EXPECT_FALSE(Main::_submenuPuzzle->visible()) << "no puzzle buttons over the settings";
    EXPECT_TRUE(Main::_menuGrl->visible());
    advance(10000);
    EXPECT_EQ(t->_tiempo, segundos) << "the clock stands while the board is away";

    ASSERT_TRUE(tap(botonMitos)) << "the myths button brings the game back";
    advance(1100);
    // Compares pointers, so a new board rebuilt with the same state would fail.
    EXPECT_EQ(tablero(), t) << "the same board";
    EXPECT_TRUE(t->_playing);
    EXPECT_EQ(t->_numMov, movimientos);
    EXPECT_EQ(t->_tiempo, segundos);
    EXPECT_EQ(Main::_pantalla, "puzzle");
    EXPECT_TRUE(Main::_submenuPuzzle->visible());
    EXPECT_FALSE(Main::_menuGrl->visible());
    // Only these two seconds may be added; the ten spent in the settings must not be made up for.
    advance(2000);
    EXPECT_EQ(t->_tiempo, segundos + 2) << "and goes on once the board shows";

    // Help and credits over the board stop it too.
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    advance(5000);
    EXPECT_EQ(t->_tiempo, segundos + 2);
    // No time passes between these two calls, so the clock gets no chance to tick while the help
    // gives way to the credits.
    fn().fInfo();
    fn().activoCreditos();
    advance(5000);
    EXPECT_EQ(t->_tiempo, segundos + 2);
}

// The countdown went on behind settings or credits: its sound over them, then the game's music
// in place of theirs and a game started unseen.
TEST_F(PuzzleVuelta, ACountdownLeftForSettingsOrCreditsStopsAndStartsAgainOnReturn) {
    const QString cuenta = "sonidos/3_2_1_quelvora.mp3", juego = "sonidos/JUEGO_PUZZLE.mp3";
    entro();
    elijo("ficha_0_0_2");
    advance(1500);
    ASSERT_TRUE(fn().enCuentaAtras());
    ASSERT_TRUE(audio().isPlaying(cuenta));
    const auto t = tablero();

    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    // Longer than the 7100 a countdown needs, so one running on unseen would have reached the game
    // and its music.
    advance(8000);
    EXPECT_FALSE(audio().isPlaying(cuenta));
    EXPECT_FALSE(audio().isPlaying(juego));
    EXPECT_FALSE(t->_playing);
    EXPECT_FALSE(fn()._contador->visible());

    ASSERT_TRUE(tap(botonMitos));
    advance(1100);
    EXPECT_TRUE(fn().enCuentaAtras()) << "the countdown starts again from 3";
    EXPECT_TRUE(audio().isPlaying(cuenta));
    // The first call brings the credits over the board and the one further down takes them away
    // again.
    fn().activoCreditos();
    advance(8000);
    EXPECT_FALSE(t->_playing) << "nor does it run under the credits";
    EXPECT_FALSE(audio().isPlaying(juego));
    fn().activoCreditos();
    advance(1100);
    EXPECT_TRUE(fn().enCuentaAtras());
    // A full 7100 is allowed once more, because the countdown begins anew and does not resume
    // where it was cut.
    advance(7100);
    EXPECT_TRUE(t->_playing);
    EXPECT_TRUE(audio().isPlaying(juego));
}

TEST_F(PuzzleVuelta, AfterASolveTheWholePictureAndTheLevelButtonsAct) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    advance(14000);
    const auto grande =
        ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle())->getChildByName("imgLaminaGrande");
    ASSERT_TRUE(grande);
    // After a solve this button shows and hides the large plate on the result page, whereas during
    // a game it shows the picture on the board.
    ASSERT_TRUE(tap(submenu + "verPuzzle"));
    advance(1100);
    EXPECT_TRUE(grande->visible());
    EXPECT_NEAR(grande->alpha(), 1, 0.01) << "the whole picture shows";
    // The second tap hides the plate; the wait lets it fade out before its visible flag is read.
    ASSERT_TRUE(tap(submenu + "verPuzzle"));
    advance(1100);
    EXPECT_FALSE(grande->visible());

    ASSERT_TRUE(tap(submenu + "nivelPuzzle"));
    ASSERT_TRUE(Main::_nivelPz2->visible()) << "the level panel opens";
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_1_3", true))));
    // No time is advanced after the tap, so the screen name, the board's holder and the hidden
    // result must all have changed within it.
    EXPECT_EQ(Main::_pantalla, "puzzle");
    const auto holder = ParEscenarios::soporte(funcionesPuzzle::escenarioPuzzle());
    EXPECT_TRUE(holder->visible());
    EXPECT_DOUBLE_EQ(holder->alpha(), 1) << "a new game: the board is back over the page";
    EXPECT_FALSE(pagina()->getChildByName("claim")->visible());
    EXPECT_FALSE(pagina()->getChildByName("best")->visible());
    // Shorter than the 7100 given after a choice on the first page, and still enough for this
    // countdown.
    advance(6100);
    ASSERT_TRUE(tablero()->_playing);
    // The last number of the chip's name is the side of the board: ficha_0_1_3 gives 3.
    EXPECT_EQ(tablero()->_num, 3);
}

TEST_F(PuzzleVuelta, TheClockOfATwoMinuteFiveGameReadsTwoOhFiveAndMatchesItsRow) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    ASSERT_TRUE(tablero()->_playing);
    EXPECT_EQ(marcador("reloj"), "0:00");
    const double desde = Ticker::instance().now();
    // Jumps to just short of 125 seconds; the loop below then goes frame by frame, so the solve
    // falls within second 125. That loop ends only if the clock is running.
    advance(125000 - (Ticker::instance().now() - desde) - 200);
    while (tablero()->_tiempo < 125)
        advance(Ticker::framePeriod);
    resuelvo();
    // 125 seconds are 2 * 60 + 5, while the stored row keeps the plain number of seconds.
    EXPECT_EQ(marcador("reloj"), "2:05");
    EXPECT_EQ(marcador("movimientos"), QString::number(tablero()->_numMov));
    const QList<QVariantMap> r = filas();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0]["tiempo"].toString(), "125");
    advance(5000);
    EXPECT_EQ(marcador("reloj"), "2:05") << "frozen at the solve";
}

TEST_F(PuzzleVuelta, ThePlayAgainShowsNothingOfTheLastResult) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    esperoBD();
    advance(14000);
    // Without a marker on show first, finding it hidden after the replay would prove nothing.
    ASSERT_TRUE(pagina()->getChildByName("best")->visible());
    fn().volverAJugarPuzzle();
    // A single frame, so the old result must vanish at once and not by a slow fade.
    advance(Ticker::framePeriod);
    EXPECT_FALSE(pagina()->getChildByName("claim")->visible());
    EXPECT_FALSE(pagina()->getChildByName("best")->visible());
    EXPECT_FALSE(Main::_puntuacionFinal->visible());
    EXPECT_EQ(marcador("reloj"), "0:00") << "the countdown of a new game";
}

} // namespace
