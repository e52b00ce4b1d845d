// Costs of the site finder at 2048 x 1536 on the shipped content (37 sites): applying a filter,
// which re-attaches the passing entries and lays the row out again, with the frame that shows it;
// and a frame while the row is
// dragged along (the clock's frame and the whole stage rendered into an image, as the window
// paints it). Run from the build directory (stderr carries the app's log):
//   bench/finder_bench 2>/dev/null
// Goals: BM_ApplyFilter median_ms <= 16; BM_ListScrollFrame median_ms <= 8.
#include "Main.h"
#include "includes/dinofinder.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/FrameTimes.h"

#include <QThreadPool>
#include <vector>

namespace {

constexpr QSize pantalla{2048, 1536};
constexpr double pasoDedo = 9; // pixels per frame along the row

// The app on an offscreen stage in the site finder, built as with a connection, its explanation
// closed and its list pictures drawn.
class Buscador {
public:
    Buscador() {
        if (!sesion_.started()) return;
        Main::netInf = true;
        Main::_funciones->fueraIntro(QStringLiteral("dinofinder"));
        Ticker::instance().advance(1100);
        Main::_expDF->setVisible(false);
        BenchSession::pumpUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
        for (int i = 0; i < 10; ++i)
            cuadro();
        ok_ = Main::_isFinder && Main::_df->lugares().orden().size() == 37;
    }
    bool ok() const { return ok_; }
    void cuadro() { sesion_.frame(); }
    Stage &escena() { return sesion_.stage(); }

private:
    BenchSession sesion_{pantalla};
    bool ok_ = false;
};

// Alternates Europe only and everything: 16 and 37 entries re-attached and laid out in turn, and
// the frame that shows the result.
void BM_ApplyFilter(benchmark::State &state) {
    Buscador buscador;
    if (!buscador.ok()) {
        state.SkipWithError("the finder did not open");
        return;
    }
    dinofinder &df = *Main::_df;
    std::vector<double> tiempos;
    bool soloEuropa = true;
    for (auto _ : state) {
        for (const Ptr<BotonFiltro> &b : df.losFiltrosCon)
            if (b->codigo != u"0" && b->activo() != (!soloEuropa || b->codigo == u"1")) df.pulsoFiltro(*b);
        tiempos.push_back(frameTimes::timed([&] {
            df.aplicarFiltro();
            buscador.cuadro();
        }));
        soloEuropa = !soloEuropa;
    }
    frameTimes::report(state, tiempos);
}

void BM_ListScrollFrame(benchmark::State &state) {
    Buscador buscador;
    if (!buscador.ok()) {
        state.SkipWithError("the finder did not open");
        return;
    }
    const QRectF fila = Main::_listadoSitios->bounds(&buscador.escena());
    const QPointF inicio(Main::posX + Main::anchoSeccion * 0.8, fila.center().y());
    buscador.escena().pointerDown(inicio);
    double dx = 0, paso = -pasoDedo;
    std::vector<double> tiempos;
    for (auto _ : state) {
        if (std::abs(dx + paso) > Main::anchoSeccion * 0.6) paso = -paso;
        dx += paso;
        tiempos.push_back(frameTimes::timed([&] {
            buscador.escena().pointerMove(inicio + QPointF(dx, 0));
            buscador.cuadro();
        }));
    }
    buscador.escena().pointerUp(inicio + QPointF(dx, 0));
    frameTimes::report(state, tiempos);
}

DINO_BENCHMARK(BM_ApplyFilter, benchmark::kMillisecond, 200);
DINO_BENCHMARK(BM_ListScrollFrame, benchmark::kMillisecond, 600);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
