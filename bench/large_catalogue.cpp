// A publisher's large catalogue: a server copy of the Spanish document with 1000 sites (each with a
// list picture, a logo and a 2048 x 1536 photo) and 2000 news items, made by the test support from
// the shipped document (never shipped). Run from the build directory (stderr carries the app's log):
//   bench/large_catalogue 2>/dev/null
// BM_Update: the start that finds the newer copy, downloads and saves every changed file and
// builds the intro; peak_mb is the peak resident size of the whole start. Goal: peak_mb <= 300.
// BM_FinderList, BM_Map, BM_NewsList: from the stored catalogue, the frames that open the screen
// and then a drag through the list (the map: a pan with every marker); worst_ms is the longest
// frame. Goal: worst_ms <= 100 for each.
#include "Main.h"
#include "includes/dinofinder.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/CatalogoGrande.h"
#include "support/FrameTimes.h"
#include "support/Resident.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr QSize pantalla{2048, 1536};
constexpr int capActualizacionMs = 30 * 60 * 1000;
const QString maestro = QStringLiteral("xml/configuracion_es.xml");
const QString selloNuevo = QStringLiteral("2030/1/1 10:00 AM");

QByteArray catalogo() {
    static const QByteArray hecho = [] {
        QFile shipped(QStringLiteral(DINO_ASSETS_DIR "/") + maestro);
        shipped.open(QIODevice::ReadOnly);
        return catalogoGrande::documento(shipped.readAll(), selloNuevo);
    }();
    return hecho;
}

void BM_Update(benchmark::State &state) {
    for (auto _ : state) {
        TestHttpServer servidor;
        servidor.setRoute(maestro, catalogo());
        servidor.setHandler(catalogoGrande::fotos());
        resident::resetPeak();
        const double antes = resident::statusMb("VmRSS");
        bool intro = false;
        QElapsedTimer reloj;
        reloj.start();
        {
            BenchSession sesion(
                pantalla,
                {.appUrl = servidor.baseUrl().toString(), .capMs = capActualizacionMs, .clockRuns = true});
            intro = sesion.started();
            state.counters["rss_after_mb"] = resident::statusMb("VmRSS");
        }
        state.counters["seconds"] = double(reloj.elapsed()) / 1000;
        state.counters["peak_mb"] = resident::statusMb("VmHWM");
        state.counters["rss_before_mb"] = antes;
        state.counters["document_mb"] = double(catalogo().size()) / (1024 * 1024);
        state.counters["requests"] = servidor.totalRequests();
        if (!intro) state.SkipWithError("the update did not reach the intro");
    }
}

DINO_BENCHMARK(BM_Update, benchmark::kSecond, 1);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
