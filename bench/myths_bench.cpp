// Frame costs of the plate viewer at 2048 x 1536 on the shipped content: a strip following the
// finger, and the code 3 transition (the next question while stage A is current: A slides out to
// the left while B glides in and the old strips slide back). A frame is one clock frame (timers,
// tweens, listeners) and the whole stage rendered into an image, as the window paints it. Run from
// the build directory (stderr carries the app's log):
//   bench/myths_bench 2>/dev/null
// Goal: median_ms <= 8 for both benchmarks.
#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/FrameTimes.h"

#include <QApplication>
#include <QThreadPool>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr QSize screen{2048, 1536};
constexpr double stripSwing = 0.4; // of the screen height: the finger goes up and down this far
constexpr double fingerStep = 7;   // pixels per frame
constexpr double transitionMs = 1600;
constexpr int loadCapMs = 20000;

bool pumpUntil(const std::function<bool()> &done) {
    return BenchSession::pumpUntil(done, loadCapMs);
}

// The app on an offscreen stage, in the myths section's list in Discover mode.
class Viewer {
public:
    Viewer() {
        ok_ = session_.started();
        if (!ok_) return;
        funciones &fn = *Main::_funciones;
        fn.fueraIntro(QStringLiteral("Mitos"));
        Ticker::instance().advance(1100);
        if (!Main::_isMitos) fn.cargoMitos();
        Main::tipoMitos = QStringLiteral("descubre");
        fn.inicioMitosDescubre();
        Ticker::instance().advance(1100);
    }

    bool ok() const { return ok_; }
    // Opens question `i` from the list and lets it slide in, its pictures arrived.
    bool open(int i) {
        Main::_funciones->cargoLamina(i);
        if (!pumpUntil([] { return cutOn(Main::_lamina); })) return false;
        Ticker::instance().advance(1100);
        pumpUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
        return true;
    }
    void frame() { session_.frame(); }
    Stage &stage() { return session_.stage(); }

    // The plate on `stage` has been cut into its strips (its transition has begun).
    static bool cutOn(const Ptr<Sprite> &stage) {
        const auto holder =
            std::static_pointer_cast<Container>(stage->getChildByName(QStringLiteral("lalamina")));
        const auto plate = std::dynamic_pointer_cast<CargarImagenLamina>(holder->getChildByName("imgLamina"));
        return plate && plate->parte3;
    }

private:
    BenchSession session_{screen};
    bool ok_ = false;
};

using frameTimes::report;
using frameTimes::timed;

void BM_StripDrag(benchmark::State &state) {
    Viewer viewer;
    if (!viewer.ok() || !viewer.open(0)) {
        state.SkipWithError("the viewer did not open");
        return;
    }
    const double alto = Main::alto;
    const QPointF start(Main::posX + Main::anchoSeccion / 2, alto / 2);
    viewer.stage().pointerDown(start);
    double dy = 0, step = -fingerStep;
    std::vector<double> times;
    for (auto _ : state) {
        if (std::abs(dy + step) > stripSwing * alto) step = -step;
        dy += step;
        times.push_back(timed([&] {
            viewer.stage().pointerMove(start + QPointF(0, dy));
            viewer.frame();
        }));
    }
    viewer.stage().pointerUp(start + QPointF(0, dy));
    report(state, times);
}

void BM_TransitionCode3(benchmark::State &state) {
    Viewer viewer;
    if (!viewer.ok() || !viewer.open(0)) {
        state.SkipWithError("the viewer did not open");
        return;
    }
    std::vector<double> times;
    int question = 0;
    double left = 0; // ms of the running transition still to play
    for (auto _ : state) {
        if (left <= 0) {
            state.PauseTiming();
            // Back to A as the current stage, then next: code 3 again.
            if (Main::_lamina2->x() == 0) {
                Main::_funciones->volverLista();
                Ticker::instance().advance(2000);
                question = (question + 1) % 10;
                viewer.open(question);
            }
            Main::_funciones->laminaSiguiente();
            if (!pumpUntil([] { return Viewer::cutOn(Main::_lamina2); })) {
                state.SkipWithError("the next plate did not load");
                break;
            }
            left = transitionMs;
            state.ResumeTiming();
        }
        times.push_back(timed([&] { viewer.frame(); }));
        left -= Ticker::framePeriod;
    }
    report(state, times);
}

DINO_BENCHMARK(BM_StripDrag, benchmark::kMillisecond, 600);
DINO_BENCHMARK(BM_TransitionCode3, benchmark::kMillisecond, 480);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
