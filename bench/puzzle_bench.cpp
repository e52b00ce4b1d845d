// Frame costs of the sliding puzzle at 2048 x 1536 on the shipped content: a 10 x 10 board's pieces
// gliding to their cells after a shuffle (the frame that runs the shuffle included), the score's
// count-up after a solve, and a press that slides a run of nine pieces (the frame after the press
// must already show them moving). A frame is one clock frame and the whole stage rendered into an
// image, as the window paints it. Run from the build directory (stderr carries the app's log):
//   bench/puzzle_bench 2>/dev/null
// The glide runs beside its peer (bench/peers/puzzle_peer.cpp: a QGraphicsView of the same pictures
// gliding), in turns: ratio is the app's median frame over the peer's.
// Goals: the glide's ratio <= 0.25; the count-up and the press no slower than before
// (median_ms 2.4 and 3.5 ms); frames_to_move = 1 for the press.
#include "Main.h"
#include "com/puzzle/main/PuzzleDeslizante.h"
#include "components/CargarImagenPuzzle.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/random/Random.h"
#include "platform/scene/Stage.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/FrameTimes.h"
#include "support/Peer.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr QSize screen{2048, 1536};
constexpr int glideFrames = 10; // Pieza::TIME at 60 frames a second, and one to settle
constexpr double countUpMs = 11500;

// The app on an offscreen stage with the first question's puzzle of `n` x `n` in play.
class Game {
public:
    explicit Game(int n) {
        ok_ = session_.started();
        if (!ok_) return;
        Random::seed(11);
        funciones &fn = *Main::_funciones;
        fn.fueraIntro(QStringLiteral("Mitos"));
        Ticker::instance().advance(1100);
        if (!Main::_isMitos) fn.cargoMitos();
        fn.inicioMitosJugar();
        Ticker::instance().advance(1100);
        Main::preguntaActual = 0;
        fn.muestroNivelPuzzle();
        Ticker::instance().advance(1100);
        Main::_numPiezas = n;
        fn.inicioMitosJugar2(); // as a chip of the level-choice screen does
        ok_ = BenchSession::pumpUntil([] { return funcionesPuzzle::cargadorActual() != nullptr; });
        Ticker::instance().advance(1100 + 6100);
        BenchSession::pumpUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
        ok_ = ok_ && board() && board()->_playing;
    }
    bool ok() const { return ok_; }
    static Ptr<PuzzleDeslizante> board() {
        const auto c = funcionesPuzzle::cargadorActual();
        return c ? c->_puzzleDeslizante : nullptr;
    }
    void frame() { session_.frame(); }
    Stage &stage() { return session_.stage(); }
    // The stage point at the centre of cell (x, y).
    QPointF cell(int x, int y) const {
        const auto p = board()->pieza(0, 0);
        return board()->localToGlobal(QPointF((x + 0.5) * p->_width, (y + 0.5) * p->_height));
    }

private:
    BenchSession session_{screen};
    bool ok_ = false;
};

using frameTimes::report;
using frameTimes::timed;

void BM_ShuffleGlide10x10(benchmark::State &state) {
    Game game(10);
    if (!game.ok()) {
        state.SkipWithError("the puzzle did not open");
        return;
    }
    const auto app = [&] {
        std::vector<double> times;
        int frame = 0;
        for (auto _ : state) {
            times.push_back(timed([&] {
                if (frame == 0) Game::board()->play();
                game.frame();
            }));
            frame = (frame + 1) % glideFrames;
        }
        report(state, times);
        return state.counters["median_ms"].value;
    };
    const auto peer = [&] {
        return peer::runProgram(QStringLiteral("puzzle_peer"),
                                {QStringLiteral(DINO_ASSETS_DIR), QString::number(state.max_iterations)});
    };
    peer::compare(state, app, peer);
}

void BM_CountUp(benchmark::State &state) {
    Game game(3);
    if (!game.ok()) {
        state.SkipWithError("the puzzle did not open");
        return;
    }
    funciones &fn = *Main::_funciones;
    Main::_datosPuzzle = {45, 30};
    fn.puzzleResuelto();
    Ticker::instance().advance(2100);
    std::vector<double> times;
    double left = countUpMs;
    for (auto _ : state) {
        if (left <= 0) {
            state.PauseTiming();
            fn.animoResultado();
            left = countUpMs;
            state.ResumeTiming();
        }
        times.push_back(timed([&] { game.frame(); }));
        left -= Ticker::framePeriod;
    }
    report(state, times);
}

void BM_PressSlidesNine(benchmark::State &state) {
    Game game(10);
    if (!game.ok()) {
        state.SkipWithError("the puzzle did not open");
        return;
    }
    const auto board = Game::board();
    // The gap to the left end of its row: from there a press at the right end slides nine pieces.
    const int row = board->modelo().gap().y();
    const auto pressAt = [&](int x) {
        game.stage().pointerDown(game.cell(x, row));
        game.stage().pointerUp(game.cell(x, row));
    };
    pressAt(0);
    Ticker::instance().advance(300);
    std::vector<double> times;
    int framesToMove = 0, presses = 0;
    for (auto _ : state) {
        const int far = board->modelo().gap().x() == 0 ? 9 : 0;
        const auto first = board->tablero[size_t(far)][size_t(row)];
        const double before = first->x();
        times.push_back(timed([&] {
            pressAt(far);
            game.frame();
        }));
        int frames = 1;
        while (first->x() == before && frames < 10) {
            game.frame();
            ++frames;
        }
        framesToMove += frames;
        ++presses;
        state.PauseTiming();
        Ticker::instance().advance(300);
        state.ResumeTiming();
    }
    report(state, times);
    state.counters["frames_to_move"] = presses ? double(framesToMove) / presses : 0;
}

DINO_BENCHMARK(BM_ShuffleGlide10x10, benchmark::kMillisecond, 300);
DINO_BENCHMARK(BM_CountUp, benchmark::kMillisecond, 600);
DINO_BENCHMARK(BM_PressSlidesNine, benchmark::kMillisecond, 60);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
