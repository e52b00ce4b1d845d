#include "Main.h"
#include "com/puzzle/main/PuzzleDeslizante.h"
#include "platform/anim/Timer.h"
#include "platform/random/Random.h"
#include "platform/scene/Stage.h"
#include "support/StageFixture.h"

namespace {

// The board on a bare stage: no app, only the layout sizes it reads.
class TableroTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Main::reset();
        Main::anchoSeccion = 400;
        Main::alto = 300;
        Random::seed(7);
    }
    void TearDown() override {
        tablero.reset();
        StageFixture::TearDown();
    }

    void corto(int n, int nivel) {
        tablero = std::make_shared<PuzzleDeslizante>(nivel);
        tablero->setName("puzzleDeslizante");
        stage()->addChild(tablero);
        tablero->alResolver = [this] { ++resueltos; };
        tablero->updateImage(n, std::make_shared<BitmapData>(400, 300, false, 0xFF336699));
    }
    // Presses the centre of the cell (x, y) on the stage, once the pieces have come to rest.
    void pulsoCelda(int x, int y) {
        advance(200);
        const double pw = 400 / tablero->_num, ph = 300 / tablero->_num;
        press(QPointF((x + 0.5) * pw, (y + 0.5) * ph));
        release(QPointF((x + 0.5) * pw, (y + 0.5) * ph));
    }

    Ptr<PuzzleDeslizante> tablero;
    int resueltos = 0;
};

TEST_F(TableroTest, CuttingGivesOneHomedPiecePerCellWithTheFinalPieceApart) {
    corto(4, 4);
    EXPECT_EQ(tablero->containerPiezas->numChildren(), 15);
    ASSERT_TRUE(tablero->piezaFinal);
    EXPECT_EQ(tablero->piezaFinal->initX(), 3);
    EXPECT_EQ(tablero->piezaFinal->initY(), 3);
    EXPECT_TRUE(tablero->piezaFinal->visible()) << "until play the whole picture shows in pieces";
    EXPECT_FALSE(tablero->_playing);
    EXPECT_EQ(tablero->_nivel, 30);
    const auto p = tablero->pieza(2, 1);
    EXPECT_DOUBLE_EQ(p->x(), 200);
    EXPECT_DOUBLE_EQ(p->y(), 75);
    EXPECT_EQ(tablero->tablero[2][1], p);
    EXPECT_FALSE(tablero->tablero[3][3]);
}

TEST_F(TableroTest, PressesMoveRunsCountEveryPressAndTheClockTicks) {
    corto(4, 4);
    tablero->play();
    advance(500);
    const QPoint hueco = tablero->modelo().gap();
    // A piece in the gap's row, three cells away when the gap is at an end, else one away.
    const int lejos = hueco.x() == 0 ? 3 : 0;
    const int antes = tablero->_numMov;
    pulsoCelda(lejos, hueco.y());
    EXPECT_EQ(tablero->_numMov, antes + 1);
    EXPECT_EQ(tablero->modelo().gap(), QPoint(lejos, hueco.y()));
    // Off the gap's row and column: nothing moves, the move counts.
    const QPoint h2 = tablero->modelo().gap();
    const auto otra = QPoint((h2.x() + 1) % 4, (h2.y() + 1) % 4);
    pulsoCelda(otra.x(), otra.y());
    EXPECT_EQ(tablero->_numMov, antes + 2);
    EXPECT_EQ(tablero->modelo().gap(), h2);
    advance(3000);
    EXPECT_EQ(tablero->_tiempo, 3);
}

TEST_F(TableroTest, AMovedPieceGlidesToItsCellInAFractionOfASecond) {
    corto(3, 3);
    tablero->play();
    advance(400);
    const QPoint hueco = tablero->modelo().gap();
    const QPoint vecino = hueco.x() > 0 ? hueco - QPoint(1, 0) : hueco + QPoint(1, 0);
    const Ptr<DisplayObject> p = tablero->tablero[size_t(vecino.x())][size_t(vecino.y())];
    pulsoCelda(vecino.x(), vecino.y());
    frame();
    EXPECT_NE(p->x(), hueco.x() * 400.0 / 3) << "it glides, it does not jump";
    advance(160);
    EXPECT_NEAR(p->x(), hueco.x() * int(400 / 3), 0.01);
}

TEST_F(TableroTest, TheFirstPressThatLeavesEveryPieceHomeEndsTheGame) {
    corto(2, 2);
    tablero->play();
    // Walking the gap round the square, always the same way, turns the three pieces one cell at
    // a time: within twelve presses they are home.
    while (!tablero->modelo().solved()) {
        const QPoint g = tablero->modelo().gap();
        pulsoCelda(g.x() == 0 ? 1 : 0, g.y());
        if (tablero->modelo().solved()) break;
        const QPoint g2 = tablero->modelo().gap();
        pulsoCelda(g2.x(), g2.y() == 0 ? 1 : 0);
        ASSERT_LT(tablero->_numMov, 40);
    }
    EXPECT_EQ(resueltos, 1);
    EXPECT_FALSE(tablero->_playing);
    EXPECT_FALSE(tablero->_temporizador->running());
    EXPECT_EQ(Main::_datosPuzzle, QVariantList({tablero->_tiempo, tablero->_numMov}));
    EXPECT_TRUE(tablero->piezaFinal->visible());
    advance(600);
    EXPECT_DOUBLE_EQ(tablero->piezaFinal->alpha(), 1);
    const int movs = tablero->_numMov;
    pulsoCelda(0, 0);
    EXPECT_EQ(tablero->_numMov, movs) << "a solved board takes no presses";
}

TEST_F(TableroTest, AShuffleThatLeavesTheBoardSolvedEndsAtTheFirstPress) {
    // A seed whose 60 probe steps happen to bring a 2 x 2 board back home (about one in twelve).
    std::uint64_t semilla = 1;
    for (;; ++semilla) {
        Random::seed(semilla);
        PuzzleBoard prueba(2);
        prueba.shuffle(60, Random::next);
        if (prueba.solved()) break;
        ASSERT_LT(semilla, 1000u);
    }
    corto(2, 2);
    Random::seed(semilla);
    tablero->play();
    ASSERT_TRUE(tablero->modelo().solved());
    EXPECT_TRUE(tablero->_playing) << "not reshuffled, not ended either";
    EXPECT_EQ(resueltos, 0);
    // The piece diagonal to the gap moves nothing; the press still ends the game.
    pulsoCelda(0, 0);
    EXPECT_EQ(resueltos, 1);
    EXPECT_EQ(tablero->_numMov, 1);
    EXPECT_FALSE(tablero->_playing);
}

TEST_F(TableroTest, PlayAgainStartsFromZero) {
    corto(2, 2);
    tablero->play();
    advance(2500);
    pulsoCelda(0, 0);
    EXPECT_GT(tablero->_tiempo + tablero->_numMov, 0);
    tablero->play();
    EXPECT_EQ(tablero->_tiempo, 0);
    EXPECT_EQ(tablero->_numMov, 0);
    EXPECT_TRUE(tablero->_playing);
    EXPECT_FALSE(tablero->piezaFinal->visible());
    advance(1000);
    EXPECT_EQ(tablero->_tiempo, 1);
}

TEST_F(TableroTest, WhileTheWholePictureShowsPressesDoNothingAndTheClockRuns) {
    corto(3, 3);
    tablero->play();
    advance(300);
    tablero->showImageOK(true);
    advance(200);
    EXPECT_TRUE(tablero->getshowImageOK());
    EXPECT_DOUBLE_EQ(tablero->imagePuzzle->alpha(), 1);
    EXPECT_FALSE(tablero->containerPiezas->visible());
    const QPoint hueco = tablero->modelo().gap();
    const int movs = tablero->_numMov;
    pulsoCelda(hueco.x() > 0 ? hueco.x() - 1 : 1, hueco.y());
    EXPECT_EQ(tablero->_numMov, movs);
    EXPECT_EQ(tablero->modelo().gap(), hueco);
    advance(2000);
    EXPECT_EQ(tablero->_tiempo, 2);
    tablero->showImageOK(false);
    advance(200);
    EXPECT_FALSE(tablero->imagePuzzle->visible());
    pulsoCelda(hueco.x() > 0 ? hueco.x() - 1 : 1, hueco.y());
    EXPECT_EQ(tablero->_numMov, movs + 1);
}

TEST_F(TableroTest, ARecutWhileThePictureShowsBringsThePiecesBack) {
    corto(3, 3);
    tablero->play();
    tablero->showImageOK(true);
    advance(200);
    tablero->updateImage(5, std::make_shared<BitmapData>(400, 300, false, 0xFF993366));
    advance(200);
    EXPECT_FALSE(tablero->getshowImageOK());
    EXPECT_TRUE(tablero->containerPiezas->visible());
    EXPECT_DOUBLE_EQ(tablero->containerPiezas->alpha(), 1);
    EXPECT_FALSE(tablero->imagePuzzle->visible());
    EXPECT_EQ(tablero->containerPiezas->numChildren(), 24);
    EXPECT_FALSE(tablero->_playing);
}

} // namespace
