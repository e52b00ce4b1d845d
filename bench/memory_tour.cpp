// Resident memory over a long walk through the myths section, in-process on an offscreen stage
// with the real decoders and the shipped content: Discover, question 1, then for every plate the
// strips swiped away (the reveal), the page scrolled and the next question. Each frame is one clock
// frame and the whole stage rendered into an image, as the window paints it. Run from the build
// directory (stderr carries the app's log):
//   bench/memory_tour 2>/dev/null
// Reports the peak resident size of the tour, the resident size after every plate (stdout, first
// repetition) and the growth per plate over the last 20 of 30 plates, when the caches are warm.
// Goals at 2048 x 1536: peak_mb <= 200, growth_mb_per_plate <= 0.5.
#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/Resident.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int plateCount = 30;
constexpr int warmPlates = 10; // the growth is measured over the plates after these
constexpr int loadCapMs = 20000;

using resident::resetPeak;
using resident::statusMb;

bool idle() {
    return QThreadPool::globalInstance()->activeThreadCount() == 0;
}

bool cutOn(const Ptr<Sprite> &stage) {
    const auto holder =
        std::static_pointer_cast<Container>(stage->getChildByName(QStringLiteral("lalamina")));
    const auto plate = std::dynamic_pointer_cast<CargarImagenLamina>(holder->getChildByName("imgLamina"));
    return plate && plate->parte3;
}

class Tour {
public:
    explicit Tour(QSize screen) : session_(screen) {}

    bool start() {
        if (!session_.started()) return false;
        funciones &fn = *Main::_funciones;
        fn.fueraIntro(QStringLiteral("Mitos"));
        play(1100);
        if (!Main::_isMitos) fn.cargoMitos();
        Main::tipoMitos = QStringLiteral("descubre");
        fn.inicioMitosDescubre();
        play(1100);
        fn.cargoLamina(0);
        return settle([] { return cutOn(Main::_lamina); });
    }

    // The three strips dragged up off the screen, then the page dragged up by half a screen.
    void revealAndScroll() {
        const double alto = Main::alto;
        for (int i = 0; i < 3; ++i) {
            const double x = Main::posX + Main::anchoSeccion * (i + 0.5) / 3;
            drag(QPointF(x, alto / 2), QPointF(x, alto * 0.02));
            play(600);
        }
        const double x = Main::posX + Main::anchoSeccion / 2;
        drag(QPointF(x, alto * 0.8), QPointF(x, alto * 0.3));
        play(1000);
    }

    bool next() {
        const bool fromA = Main::_lamina->x() == 0;
        Main::_funciones->laminaSiguiente();
        return settle([fromA] { return cutOn(fromA ? Main::_lamina2 : Main::_lamina); });
    }

private:
    void play(double ms) {
        for (double t = 0; t < ms; t += Ticker::framePeriod)
            session_.frame();
    }
    void drag(QPointF from, QPointF to) {
        Stage &stage = session_.stage();
        stage.pointerDown(from);
        constexpr int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            stage.pointerMove(from + (to - from) * (double(i) / steps));
            session_.frame();
        }
        stage.pointerUp(to);
    }
    // The plate loaded and cut, its stage slid in, the workers done.
    bool settle(const std::function<bool()> &cut) {
        if (!BenchSession::pumpUntil(cut, loadCapMs)) return false;
        play(1600);
        BenchSession::pumpUntil(idle, loadCapMs);
        session_.frame();
        return true;
    }

    BenchSession session_;
};

void BM_MemoryTour(benchmark::State &state) {
    const QSize screen(int(state.range(0)), int(state.range(0)) * 3 / 4);
    static int runs = 0;
    const bool print = runs++ < 2; // the first repetition of each size
    for (auto _ : state) {
        resetPeak();
        Tour tour(screen);
        if (!tour.start()) {
            state.SkipWithError("the first plate did not open");
            return;
        }
        std::vector<double> rss;
        for (int plate = 1; plate <= plateCount; ++plate) {
            tour.revealAndScroll();
            if (!tour.next()) {
                state.SkipWithError("the next plate did not load");
                return;
            }
            rss.push_back(statusMb("VmRSS"));
            if (print)
                std::printf("%dx%d plate %2d: RSS %.1f MB (anonymous %.1f, files %.1f)\n", screen.width(),
                            screen.height(), plate, rss.back(), statusMb("RssAnon"), statusMb("RssFile"));
        }
        state.counters["peak_mb"] = statusMb("VmHWM");
        state.counters["rss_first_mb"] = rss.front();
        state.counters["rss_last_mb"] = rss.back();
        state.counters["growth_mb_per_plate"] =
            (rss.back() - rss[warmPlates - 1]) / (plateCount - warmPlates);
    }
}

DINO_BENCHMARK(BM_MemoryTour, benchmark::kSecond, 1)->Arg(2048)->Arg(1024);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
