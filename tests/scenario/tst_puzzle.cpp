// Play mode driven as a user would: the level-choice screen, a puzzle, its countdown, a solve, the
// result's count-up and its row in the score database.
#include "tst_puzzle.h"

namespace {

// marcada() reads the visibility of a chip's second child, so a chip counts as marked only while
// that child shows. The check on ficha_1_2_7 guards against a start that marks other chips as
// well.
TEST_F(Puzzle, FirstStartMarksTheTwoByTwoChip) {
    entro();
    EXPECT_TRUE(marcada(ficha("ficha_0_0_2")));
    EXPECT_FALSE(marcada(ficha("ficha_1_2_7")));
    EXPECT_EQ(Main::_nivelPz->x(), 0);
}

// Time runs only through advance(), so the sums below place each check on the countdown's own
// clock. It starts after the first 1000 ms: 500 gives 0.5 s, 1750 more gives 2.25 s, and 3800 more
// gives 6.05 s, just past the end.
TEST_F(Puzzle, TheCountdownBlocksTheBoardAndTheSubmenuForSixSeconds) {
    entro();
    elijo("ficha_0_0_2");
    advance(1000); // the stage slides in, then the countdown starts
    const Ptr<Sprite> &capa = fn()._contador;
    ASSERT_TRUE(capa->visible());
    EXPECT_TRUE(audio().isPlaying("sonidos/3_2_1_quelvora.mp3"));
    EXPECT_FALSE(tablero()->_playing);
    const auto num3 = capa->getChildByName("num3"), num2 = capa->getChildByName("num2");
    advance(500);
    EXPECT_NEAR(num3->alpha(), 1, 0.05);
    EXPECT_NEAR(num2->alpha(), 0, 0.01);
    // A press on the board lands on the layer; the submenu takes none.
    const QPointF centro = tablero()->bounds(stage().get()).center();
    EXPECT_TRUE(capa->contains(stage()->hitTarget(centro)));
    // The result of this tap is ignored because the layer should keep it from the button. Calling
    // verPuzzle() directly afterwards checks that the handler also refuses during the countdown,
    // whatever route leads to it.
    tap(submenu + "verPuzzle");
    fn().verPuzzle();
    EXPECT_FALSE(tablero()->getshowImageOK()) << "neither the submenu nor its handler act";
    advance(1750); // 2.25 s: "3" gone, "2" half in
    EXPECT_NEAR(num3->alpha(), 0, 0.01);
    EXPECT_NEAR(num2->alpha(), 0.5, 0.1);
    advance(3800);
    EXPECT_FALSE(capa->visible());
    EXPECT_TRUE(tablero()->_playing);
    EXPECT_TRUE(audio().isPlaying("sonidos/JUEGO_PUZZLE.mp3"));
    EXPECT_TRUE(tap(submenu + "verPuzzle"));
    EXPECT_TRUE(tablero()->getshowImageOK());
}

// Follows one solve from the stored row to the last panel. The move count is read from the board,
// not fixed, because both the total and the panel for moves depend on it.
TEST_F(Puzzle, ASolveStoresItsRowAndCountsTheResultUp) {
    entro();
    elijo("ficha_0_0_2");
    // One second of slide and six of countdown, with 100 ms to spare. Play is already running when
    // the twelve seconds below begin, so about 12.1 s elapse and the row must hold the whole
    // number 12.
    advance(7100);
    advance(12000); // twelve seconds of play
    const auto pag = ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle());
    EXPECT_FALSE(pag->visible()) << "under the board the page is not drawn";
    resuelvo();
    EXPECT_TRUE(pag->visible()) << "the solve uncovers it";
    const int movs = tablero()->_numMov;
    EXPECT_EQ(Main::_pantalla, "puzzleDescubierto");
    // filas() queues its SELECT on the connection the game uses, where statements run in order, so
    // the solve's insert has been carried out before the rows are read.
    const QList<QVariantMap> r = filas();
    ASSERT_EQ(r.size(), 1);
    // 100 for the level, 40 for the time, and ten less the moves but never below zero. Four moves
    // would give 146; twelve would give 140, not 138.
    const int total = 100 + 40 + std::max(0, 10 - movs);
    EXPECT_EQ(r[0]["puntos"].toString(), QString::number(total));
    EXPECT_EQ(r[0]["tiempo"].toString(), "12");
    EXPECT_EQ(r[0]["nivel"].toString(), "2");
    EXPECT_TRUE(r[0]["fecha"].isNull());

    advance(2100); // the board has faded, the count-up runs
    const Ptr<Sprite> holder = ParEscenarios::soporte(funcionesPuzzle::escenarioPuzzle());
    EXPECT_FALSE(holder->visible());
    EXPECT_TRUE(audio().isPlaying("sonidos/contador.mp3"));
    EXPECT_TRUE(audio().isPlaying(QString("sonidos/mitos/pregunta_01.mp3")));
    EXPECT_TRUE(Main::_puntosMitoResuelto->visible());
    advance(2000);
    EXPECT_EQ(numero(Main::_puntosMitoResuelto), "100");
    // The seconds noted from here on count from the end of the 2100 ms wait above: 2000 + 1600 is
    // 3.6 s, by which time the level panel has given way to the time panel.
    advance(1600); // 3.6 s
    EXPECT_FALSE(Main::_puntosMitoResuelto->visible());
    EXPECT_TRUE(Main::_puntostiempoPuzzle->visible());
    advance(6000); // 9.6 s
    advance(2000); // 11.6 s
    EXPECT_TRUE(Main::_puntuacionFinal->visible());
    EXPECT_EQ(numero(Main::_puntuacionFinal), QString::number(total));
    EXPECT_EQ(numero(Main::_puntosMOVPuzzle), QString::number(std::max(0, 10 - movs)));
    const auto best = pagina()->getChildByName("best");
    EXPECT_TRUE(best->visible()) << "the first game ever is best";
    EXPECT_NEAR(best->alpha(), 1, 0.01);
    EXPECT_NEAR(pagina()->getChildByName("claim")->alpha(), 1, 0.01);
}

// Interrupts a running count-up and then plays a second game through, since a stopped animation
// could leave behind a half-faded panel, an old number or a pending step.
TEST_F(Puzzle, PlayAgainDuringTheCountUpStopsItAtOnceAndTheNextSolveCountsFromZero) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    advance(2000 + 3250); // the level-points panel is half faded
    EXPECT_LT(Main::_puntosMitoResuelto->alpha(), 0.9);
    fn().volverAJugarPuzzle();
    // The count-up's steps hang on a tween of clipFalso. If it survived the restart, the next
    // panel would still appear over the new game, which the check on _puntostiempoPuzzle a second
    // later would catch.
    EXPECT_FALSE(Tween::isTweening(fn().clipFalso.get()));
    const double alfa = Main::_puntosMitoResuelto->alpha();
    advance(1000);
    // Exact equality is intended: even a small change in alpha would mean the fade is still
    // running.
    EXPECT_EQ(Main::_puntosMitoResuelto->alpha(), alfa) << "stopped at once";
    EXPECT_FALSE(Main::_puntostiempoPuzzle->visible());
    advance(6000);
    ASSERT_TRUE(tablero()->_playing);
    EXPECT_EQ(tablero()->_numMov, 0);
    resuelvo();
    // The first game had already counted this panel up to 100, so a zero straight after the second
    // solve shows that the number is reset before the panel appears again.
    EXPECT_EQ(numero(Main::_puntosMitoResuelto), "0");
    advance(2000 + 100);
    // Shown again, the half-faded panel is whole.
    EXPECT_TRUE(Main::_puntosMitoResuelto->visible());
    EXPECT_DOUBLE_EQ(Main::_puntosMitoResuelto->alpha(), 1);
}

// Leaves one second into the two-second step between the solve and the count-up. The 3000 ms that
// follow run well past the moment when the sounds would have started.
TEST_F(Puzzle, LeavingDuringTheStepAfterASolveStartsNoSound) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    advance(1000);
    fn().volverListaPuzzle();
    // Empties the record of played sounds, so that the checks below see only what starts after
    // leaving.
    audio().clearCalls();
    advance(3000);
    EXPECT_FALSE(audio().played().contains(QString(Main::storageUrl + "/sonidos/mitos/pregunta_01.mp3")));
    // Compares only the end of each path, so a sound is caught whatever base its address is built
    // on.
    for (const QString &p : audio().played())
        EXPECT_FALSE(p.endsWith("contador.mp3") || p.endsWith("pregunta_01.mp3")) << p.toStdString();
}

// The last number in a chip's name is the N it selects: ficha_2_1_9 sets _numPiezas to 9. The
// panel's chip recuts the board already on stage, so the wait is 600 + 5600 ms, the countdown
// alone without a slide.
TEST_F(Puzzle, APanelChipKeepsTheCountdownSoundAndMarksItsNOnTheLevelScreen) {
    entro();
    elijo("ficha_2_0_8");
    advance(7100);
    ASSERT_TRUE(tap(submenu + "nivelPuzzle"));
    ASSERT_TRUE(Main::_nivelPz2->visible());
    EXPECT_TRUE(marcada(ficha("ficha_2_0_8", true)));
    ASSERT_TRUE(tap(ruta(*ficha("ficha_2_1_9", true))));
    EXPECT_FALSE(Main::_nivelPz2->visible());
    EXPECT_EQ(Main::_numPiezas, 9);
    advance(600); // the game music has faded out
    EXPECT_TRUE(audio().isPlaying("sonidos/3_2_1_quelvora.mp3")) << "the chip must not stop the countdown";
    EXPECT_FALSE(audio().isPlaying("sonidos/JUEGO_PUZZLE.mp3"));
    advance(5600);
    EXPECT_TRUE(tablero()->_playing);
    EXPECT_EQ(tablero()->_num, 9);
    EXPECT_EQ(tablero()->_numMov, 0);
    ASSERT_TRUE(tap(submenu + "cerrarPuzzle"));
    advance(2500);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    // The list's own level-choice screen must follow the choice made in the panel, not the chip
    // that first opened the game.
    EXPECT_TRUE(marcada(ficha("ficha_2_1_9")));
    EXPECT_FALSE(marcada(ficha("ficha_0_0_2")));
}

TEST_F(Puzzle, ARecutWhileTheWholePictureShowsDisarmsItsWatcher) {
    entro();
    elijo("ficha_0_1_3");
    advance(7100);
    ASSERT_TRUE(tap(submenu + "verPuzzle"));
    advance(200);
    ASSERT_TRUE(tablero()->getshowImageOK());
    ASSERT_TRUE(tap(submenu + "nivelPuzzle"));
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_0_2", true))));
    EXPECT_FALSE(tablero()->getshowImageOK());
    advance(6100);
    ASSERT_TRUE(tablero()->_playing);
    // With the watcher gone a press on a piece moves it and shows no picture.
    const QPoint g = tablero()->modelo().gap();
    // The board is indexed by column, then row. On a 2 x 2 board 1 - x is the other column, so
    // this is the piece beside the gap: with the gap at (1, 1) it is the one at (0, 1), which can
    // always move.
    const auto p = tablero()->tablero[size_t(1 - g.x())][size_t(g.y())];
    ASSERT_TRUE(tap(ruta(*p)));
    EXPECT_EQ(tablero()->_numMov, 1);
    EXPECT_FALSE(tablero()->getshowImageOK());
    advance(200);
    EXPECT_FALSE(tablero()->imagePuzzle->visible());
}

TEST_F(Puzzle, PreviousAndNextAfterASolveKeepN) {
    entro();
    elijo("ficha_0_1_3");
    advance(7100);
    // Solving 3 x 3 by hand is long; the page reacts to the report as it would to a solve.
    fn().puzzleResuelto();
    advance(2100);
    fn().puzzleSiguiente();
    // Looks for the board inside the second stage itself, because the next puzzle loads there
    // while the first stage still holds the solved one.
    const auto cargadorB = [] {
        const auto h = ParEscenarios::soporte(Main::_puzzle2);
        const auto c = std::dynamic_pointer_cast<CargarImagenPuzzle>(h->getChildByName("imgPuzzle"));
        return c && c->_puzzleDeslizante;
    };
    ASSERT_TRUE(pumpUntil(cargadorB));
    advance(1600);
    EXPECT_EQ(funcionesPuzzle::escenarioPuzzle(), Main::_puzzle2);
    EXPECT_EQ(Main::preguntaActual, 1);
    EXPECT_EQ(Main::_numPiezas, 3);
    ASSERT_TRUE(tablero());
    EXPECT_EQ(tablero()->_num, 3);
}

// The stage size must be set before the app starts, so it goes through entro(). The verdict has to
// begin at or beyond the plate's right edge, with both bottom edges level to within a pixel.
TEST_F(Puzzle, OnAShortScreenTheVerdictStandsBesideTheSmallPlate) {
    entro(QSize(960, 640));
    elijo("ficha_0_0_2");
    advance(1100);
    const auto claim = pagina()->getChildByName("claim");
    const auto peq = pagina()->getChildByName("imgLaminaPeq");
    ASSERT_TRUE(claim && peq);
    EXPECT_GE(claim->x(), peq->x() + peq->width());
    EXPECT_NEAR(claim->y() + claim->height(), peq->y() + peq->height(), 1);
}

TEST_F(Puzzle, AFailedBestScoreQueryShowsNoMarker) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    esperoBD(); // the best-score answer
    advance(14000);
    // The first game must have set the marker, or finding it unset after the failed query would
    // prove nothing.
    ASSERT_TRUE(Main::_isBest);
    fn().volverAJugarPuzzle();
    advance(6600);
    // The table goes: the insert and the query of the next game both fail.
    bool hecho = false;
    Main::_bbdd->conn->exec("DROP TABLE puntuacion", {}, [&](const SqlResult &) { hecho = true; });
    // The drop has to finish before the solve, so that the second game's statements meet a missing
    // table. esperoBD() still works afterwards because its SELECT 1 reads no table.
    ASSERT_TRUE(pumpUntil([&] { return hecho; }));
    resuelvo();
    esperoBD();
    advance(14000);
    EXPECT_FALSE(Main::_isBest);
    EXPECT_FALSE(pagina()->getChildByName("best")->alpha() > 0.01);
}

TEST_F(Puzzle, TheChipPlayedIsTheOneMarkedBackOnTheList) {
    entro();
    elijo("ficha_1_2_7");
    EXPECT_EQ(Main::_numPiezas, 7);
    advance(7100);
    EXPECT_EQ(tablero()->_num, 7);
    // An N x N board has one cell empty: 7 x 7 - 1 = 48 pieces.
    EXPECT_EQ(tablero()->containerPiezas->numChildren(), 48);
    ASSERT_TRUE(tap(submenu + "cerrarPuzzle"));
    advance(2500);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_TRUE(marcada(ficha("ficha_1_2_7")));
    EXPECT_FALSE(marcada(ficha("ficha_0_0_2")));
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
    EXPECT_TRUE(Main::_menuGrl->visible());
    EXPECT_FALSE(Main::_submenuPuzzle->visible());
}

TEST_F(Puzzle, TapsDuringTheLoadAndTheSlideAreIgnored) {
    entro();
    // Taps the chip directly, since elijo() would wait until the load is over and the loading
    // state is what matters here.
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_0_2"))));
    // Still loading: a second chip and the close button do nothing.
    fn().cerrarPuzzle();
    // The tap itself succeeds, as the chip is still there to be hit; it is _numPiezas staying at 2
    // that shows it was ignored.
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_1_3"))));
    EXPECT_EQ(Main::_numPiezas, 2);
    EXPECT_EQ(Main::_pantalla, "puzzle");
    ASSERT_TRUE(pumpUntil([] { return funcionesPuzzle::cargadorActual() != nullptr; }));
    advance(500); // sliding in
    fn().cerrarPuzzle();
    fn().puzzleSiguiente();
    EXPECT_EQ(Main::_pantalla, "puzzle");
    EXPECT_EQ(Main::preguntaActual, 0);
    // 500 + 600 ms passes the one-second slide, so the ignored calls have not kept the countdown
    // from starting.
    advance(600);
    EXPECT_TRUE(fn().enCuentaAtras());
}

TEST_F(Puzzle, AfterAPlateFailsCloseGoesBackAndThePuzzleButtonsDoNothing) {
    // Points the first question's plate at a file that does not exist. The edit is made before the
    // section reads the document, so the load fails through the ordinary path.
    entro(defaultStageSize, [](QDomElement preguntas) {
        QDomElement lamina = preguntas.firstChildElement("pregunta").firstChildElement("lamina");
        lamina.removeChild(lamina.firstChild());
        lamina.appendChild(lamina.ownerDocument().createTextNode("imagenes/mitos/no_existe.jpg"));
    });
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_0_2"))));
    // The large picture of the page fails on the same file: wait for the board's own report.
    ASSERT_TRUE(pumpUntil([this] { return !fn().puzzleOcupado(); }));
    EXPECT_GE(logIndex("ioErrorHandler"), 0);
    advance(1100);
    EXPECT_DOUBLE_EQ(Main::_nivelPz->x(), 0) << "the level-choice screen stays";
    EXPECT_FALSE(funcionesPuzzle::cargadorActual());
    fn().nivelPuzzle();
    fn().verPuzzle();
    EXPECT_FALSE(Main::_nivelPz2->visible());
    ASSERT_TRUE(tap(submenu + "cerrarPuzzle")) << "a failed load releases the guard";
    advance(2500);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_LT(Main::_nivelPz->x(), -Main::anchoSeccion) << "the level-choice screen slid away too";
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
}

TEST_F(Puzzle, TheBestMarkerFollowsItsOwnGamesAnswer) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    resuelvo();
    esperoBD();
    const int partida = fn().partidaActual();
    // Builds the answer by hand, with the best total as text in a single row, so each comparison
    // can be checked without playing a game for it.
    const auto respuesta = [](const char *mejor) {
        return RespuestaBD{{QVariantMap{{"puntos", QString::fromLatin1(mejor)}}}, {}};
    };
    // Stored totals of 900 and 1500: the best row says 1500.
    struct Caso {
        double total;
        bool mejor;
    };
    // A lower total gets no marker, while equalling the best row is enough: 1500 against 1500
    // counts as best.
    for (const Caso c : {Caso{1000, false}, Caso{1500, true}, Caso{1600, true}}) {
        Main::_puntActual = c.total;
        fn().puntuacionMasAlta(respuesta("1500"), partida);
        EXPECT_EQ(Main::_isBest, c.mejor) << c.total;
    }
    Main::_isBest = false;
    // _puntActual is still 1600 from the last case, which would beat 10. Only the number of the
    // earlier game keeps the marker off.
    fn().puntuacionMasAlta(respuesta("10"), partida - 1);
    EXPECT_FALSE(Main::_isBest) << "a late answer never marks a later game";
    fn().puntuacionMasAlta(RespuestaBD{{}, {}}, partida);
    EXPECT_FALSE(Main::_isBest) << "no row, no marker";
}

TEST_F(Puzzle, TheMarkedPanelChipKeepsItsMarkAndRestartsTheGame) {
    entro();
    elijo("ficha_0_0_2");
    advance(7100);
    // Lets the clock run, so that a _tiempo of zero after the restart shows a reset and not a game
    // that had barely begun.
    advance(3000);
    ASSERT_TRUE(tap(submenu + "nivelPuzzle"));
    ASSERT_TRUE(tap(ruta(*ficha("ficha_0_0_2", true))));
    EXPECT_TRUE(marcada(ficha("ficha_0_0_2", true)));
    EXPECT_TRUE(fn().enCuentaAtras()) << "a new countdown";
    advance(6100);
    EXPECT_TRUE(tablero()->_playing);
    EXPECT_EQ(tablero()->_tiempo, 0);
    EXPECT_EQ(tablero()->_numMov, 0);
}

TEST_F(Puzzle, TheWorkedExampleStoresItsRowAndAClosedGameNone) {
    entro();
    elijo("ficha_0_1_3");
    advance(7100);
    ASSERT_TRUE(tap(submenu + "cerrarPuzzle"));
    advance(2500);
    EXPECT_TRUE(filas().isEmpty()) << "a closed game writes nothing";
    // The board's report of a 3 x 3 game of 45 s and 30 moves, as a solve makes it.
    const QString fila =
        throughScroll("main/contenedor/contenido/mitos/preguntas/preguntasListado/?/elcontenido/pregunta0");
    ASSERT_TRUE(tap(fila));
    advance(1100);
    elijo("ficha_0_1_3");
    advance(7100);
    // Seconds first, then moves. They must be in place before puzzleResuelto(), which works out
    // the score from them: 260 in all, 90 of it for time and the other 170 for level and moves.
    Main::_datosPuzzle = {45, 30};
    fn().puzzleResuelto();
    const QList<QVariantMap> r = filas();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0]["puntos"].toString(), "260");
    EXPECT_EQ(r[0]["tiempo"].toString(), "45");
    EXPECT_EQ(r[0]["nivel"].toString(), "3");
    EXPECT_TRUE(r[0]["fecha"].isNull());
    // The 2100 ms step after the solve plus the 11.6 s at which the final panel stands complete.
    advance(2100 + 11600);
    EXPECT_EQ(numero(Main::_puntuacionFinal), "260");
    EXPECT_EQ(numero(Main::_puntostiempoPuzzle), "90");
}

} // namespace
