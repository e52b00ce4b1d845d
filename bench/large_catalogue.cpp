// A publisher's large catalogue: a server copy of the Spanish document with 1000 sites (each with a
// list picture, a logo and a 2048 x 1536 photo) and 2000 news items, made by the test support from
// the shipped document (never shipped). Run from the build directory (stderr carries the app's log):
//   bench/large_catalogue 2>/dev/null
// BM_Update: the start that finds the newer copy, downloads and saves every changed file and
// builds the intro; peak_mb is the peak resident size of the whole start. Goal: peak_mb <= 300.
// BM_FinderList, BM_Map, BM_NewsList: from the stored catalogue, the frames that open the screen
// and then a drag through the list (the map: a pan with every marker); worst_ms is the longest
// frame. Goal: worst_ms <= 100 for each. end_worst_ms: the list taken from its start to its end
// and back (the finder: its knob dragged along the whole bar; the news: a fast fling, a third of the
// window a frame); rss_mb: the resident size after it; switch_worst_ms (news): a language switch
// to the same catalogue in English and the frames after it.
#include "Main.h"
#include "components/CargarImagenCola.h"
#include "includes/dinofinder.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/CatalogoGrande.h"
#include "support/FrameTimes.h"
#include "support/Resident.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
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

// The large catalogue made from a shipped document.
QByteArray catalogoDe(const QString &documento) {
    QFile shipped(QStringLiteral(DINO_ASSETS_DIR "/") + documento);
    shipped.open(QIODevice::ReadOnly);
    return catalogoGrande::documento(shipped.readAll(), selloNuevo);
}

QByteArray catalogo() {
    static const QByteArray hecho = catalogoDe(maestro);
    return hecho;
}

// The same catalogue made from the English master document.
QByteArray catalogoEn() {
    static const QByteArray hecho = catalogoDe(QStringLiteral("xml/configuracion_en.xml"));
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
            state.counters["not_saved"] =
                Main::colaArchivos ? double(Main::colaArchivos->noGuardados().size()) : -1;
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

// The catalogue stored by an earlier update; the app started offline from it, then given a
// connection, so the finder builds its map and the discoveries their list.
class Catalogo {
public:
    Catalogo()
        : sesion_(pantalla, {.prepare = [](const QString &storage) {
                      QDir().mkpath(storage + "/xml");
                      QFile f(storage + "/" + maestro);
                      f.open(QIODevice::WriteOnly);
                      f.write(catalogo());
                  }}) {
        Main::netInf = true;
    }
    bool ok() const { return sesion_.started(); }
    Stage &escena() { return sesion_.stage(); }
    // One turn of the app: what the workers finished, then a frame. Gives its length in ms.
    double turno() {
        return frameTimes::timed([this] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            sesion_.frame();
        });
    }
    // Turns for `ms` of the clock; the longest.
    double turnos(double ms) {
        double peor = 0;
        for (double t = 0; t < ms; t += Ticker::framePeriod)
            peor = std::max(peor, turno());
        return peor;
    }
    // A finger dragged from `desde` by `recorrido`, there and back, a frame each step; the longest.
    double arrastro(QPointF desde, QPointF recorrido, int pasos) {
        escena().pointerDown(desde);
        double peor = 0;
        for (int i = 1; i <= 2 * pasos; ++i) {
            const double k = i <= pasos ? double(i) / pasos : double(2 * pasos - i) / pasos;
            escena().pointerMove(desde + recorrido * k);
            peor = std::max(peor, turno());
        }
        escena().pointerUp(desde);
        return std::max(peor, turnos(1500));
    }

    // The scroller taken from its start to its end and back, a third of its window a frame; the
    // longest frame.
    double recorro(TouchScroller &scroll) {
        double peor = 0;
        const double paso = scroll.windowHeight() / 3;
        for (double p = 0; p <= scroll.maxPosition(); p += paso) {
            scroll.scrollTo(p);
            peor = std::max(peor, turno());
        }
        for (double p = scroll.maxPosition(); p >= 0; p -= paso) {
            scroll.scrollTo(p);
            peor = std::max(peor, turno());
        }
        return std::max(peor, turnos(1500));
    }

private:
    BenchSession sesion_;
};

// Opening a section: the tap's work and the frames after it until its pictures are in, as
// open_worst_ms; then `despues` measures on the open section.
template <class F> void abro(benchmark::State &state, const QString &seccion, F despues) {
    for (auto _ : state) {
        Catalogo app;
        if (!app.ok()) {
            state.SkipWithError("the start failed");
            return;
        }
        const double tap = frameTimes::timed([&] { Main::_funciones->fueraIntro(seccion); });
        state.counters["open_worst_ms"] = std::max(tap, app.turnos(3000));
        despues(app);
    }
}

void BM_FinderList(benchmark::State &state) {
    abro(state, QStringLiteral("dinofinder"), [&](Catalogo &app) {
        Main::_expDF->setVisible(false);
        const QRectF fila = Main::_listadoSitios->bounds(&app.escena());
        state.counters["scroll_worst_ms"] =
            app.arrastro(QPointF(Main::posX + Main::anchoSeccion * 0.9, fila.center().y()),
                         QPointF(-Main::anchoSeccion * 0.8, 0), 120);
        const QRectF barra = Main::_barraDF->bounds(&app.escena());
        const QRectF perilla = Main::_df->btnBarra->bounds(&app.escena());
        state.counters["end_worst_ms"] =
            app.arrastro(perilla.center(), QPointF(barra.width() - perilla.width(), 0), 120);
        state.counters["rss_mb"] = resident::statusMb("VmRSS");
        state.counters["sites"] = double(Main::_df->losLugaresObjetos.size());
    });
}

// The finder's map with a marker for every site: a pan across it.
void BM_Map(benchmark::State &state) {
    abro(state, QStringLiteral("dinofinder"), [&](Catalogo &app) {
        Main::_expDF->setVisible(false);
        state.counters["pan_worst_ms"] =
            app.arrastro(QPointF(Main::posX + Main::anchoSeccion / 2, Main::alto * 0.3),
                         QPointF(Main::anchoSeccion * 0.3, Main::alto * 0.2), 120);
    });
}

void BM_NewsList(benchmark::State &state) {
    abro(state, QStringLiteral("discovery"), [&](Catalogo &app) {
        Main::_expNoticias->setVisible(false);
        state.counters["scroll_worst_ms"] =
            app.arrastro(QPointF(Main::posX + Main::anchoSeccion / 2, Main::alto * 0.8),
                         QPointF(0, -Main::alto * 0.6), 120);
        state.counters["end_worst_ms"] = app.recorro(*Main::_discovery->scrollListado());
        state.counters["rss_mb"] = resident::statusMb("VmRSS");
        state.counters["news"] = double(Main::_discovery->numNoticias());
        // A switch to the same catalogue in English: the switch itself and the frames after it.
        const QString ingles = QString::fromUtf8(catalogoEn());
        Main::idioma = 1;
        const double cambio = frameTimes::timed([&] { funcionesIdioma::cambioIdioma(ingles); });
        state.counters["switch_worst_ms"] = std::max(cambio, app.turnos(3000));
    });
}

DINO_BENCHMARK(BM_Update, benchmark::kSecond, 1);
DINO_BENCHMARK(BM_FinderList, benchmark::kMillisecond, 1);
DINO_BENCHMARK(BM_Map, benchmark::kMillisecond, 1);
DINO_BENCHMARK(BM_NewsList, benchmark::kMillisecond, 1);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
