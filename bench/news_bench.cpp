// Costs of the discoveries at 2048 x 1536 on the shipped content: applying a filter and rebuilding
// the 16 rows (with the frame that shows them), a frame while the list scrolls under the finger, and the time
// from a tap on a row to the page's loaded report, on the Qt web engine with a page served from loopback. Run
// from the build directory (stderr carries the app's log):
//   bench/news_bench 2>/dev/null
// Goals: BM_ApplyFilter median_ms <= 16; BM_ListScrollFrame median_ms <= 8; BM_TapToLoaded is
// quoted, not bounded.
#include "Main.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "platform/ui/TouchScroller.h"
#include "platform/web/WebEngine.h"
#include "platform/xml/Xml.h"
#include "support/BenchApp.h"
#include "support/BenchSession.h"
#include "support/FrameTimes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr QSize screen{2048, 1536};
constexpr double fingerStep = 9;    // pixels per frame
constexpr double fingerSwing = 500; // pixels up and down
constexpr int loadCapMs = 20000;

// The app on an offscreen stage, in the discoveries with a connection, the explanation closed.
class Discoveries {
public:
    Discoveries() {
        ok_ = session_.started();
        if (!ok_) return;
        Main::netInf = true;
        Main::_funciones->fueraIntro(QStringLiteral("discovery"));
        Ticker::instance().advance(1100);
        ok_ = Main::_isNots;
        Main::_expNoticias->setVisible(false);
        BenchSession::pumpUntil([] { return false; }, 300); // the rows' pictures
    }
    bool ok() const { return ok_; }
    void frame() { session_.frame(); }
    Stage &stage() { return session_.stage(); }
    discovery &dis() { return *Main::_discovery; }

private:
    BenchSession session_{screen};
    bool ok_ = false;
};

using frameTimes::report;
using frameTimes::timed;

void BM_ApplyFilter(benchmark::State &state) {
    Discoveries app;
    if (!app.ok()) {
        state.SkipWithError("the discoveries did not open");
        return;
    }
    // Every other apply lets one theme through, so each rebuild changes the rows and the scroller.
    const Ptr<Sprite> tema = app.dis().losFiltrosTemas[2];
    std::vector<double> times;
    bool uno = false;
    for (auto _ : state) {
        for (size_t i = 1; i < app.dis().losFiltrosTemas.size(); ++i)
            app.dis()
                .losFiltrosTemas[i]
                ->getChildByName(QStringLiteral("activo"))
                ->setVisible(!uno || i == 2);
        // The apply and the frame that draws its result.
        times.push_back(timed([&] {
            app.dis().aplicarFiltro();
            app.frame();
        }));
        uno = !uno;
        state.PauseTiming();
        Ticker::instance().advance(600);
        state.ResumeTiming();
    }
    report(state, times);
}

void BM_ListScrollFrame(benchmark::State &state) {
    Discoveries app;
    if (!app.ok() || !app.dis().scrollListado()) {
        state.SkipWithError("the list does not scroll");
        return;
    }
    const QPointF start(Main::posX + Main::anchoSeccion / 2, Main::alto * 0.7);
    app.stage().pointerDown(start);
    double dy = 0, step = -fingerStep;
    std::vector<double> times;
    for (auto _ : state) {
        if (std::abs(dy + step) > fingerSwing) step = -step;
        dy += step;
        times.push_back(timed([&] {
            app.stage().pointerMove(start + QPointF(0, dy));
            app.frame();
        }));
    }
    app.stage().pointerUp(start + QPointF(0, dy));
    report(state, times);
}

// One page on 127.0.0.1 for every request.
class PageServer {
public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    const QByteArray body = "<!doctype html><h1>Descubrimiento</h1>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/noticia.html").arg(server_.serverPort());
    }

private:
    QTcpServer server_;
};

void BM_TapToLoaded(benchmark::State &state) {
    Discoveries app;
    if (!app.ok()) {
        state.SkipWithError("the discoveries did not open");
        return;
    }
    WebEngine::setInstance(nullptr); // the Qt web engine, not the session's recording one
    PageServer server;
    Main::XmlExterno->at(QStringLiteral("discovery/noticias/noticia[0]/url")).setText(server.url());
    const Ptr<DisplayObject> row = app.dis().filaDe(0);
    const QPointF point = row->bounds(&app.stage()).center();
    bool loaded = false;
    Main::logObserver = [&loaded](const QString &line) { loaded = loaded || line == u"URL cargada"; };
    std::vector<double> times;
    for (auto _ : state) {
        loaded = false;
        times.push_back(timed([&] {
            app.stage().pointerDown(point);
            app.stage().pointerUp(point);
            app.frame();
            BenchSession::pumpUntil([&] { return loaded; }, loadCapMs);
        }));
        if (!loaded) {
            state.SkipWithError("the page did not report loaded");
            break;
        }
        state.PauseTiming();
        Main::_funciones->checkUrlExtActiva();
        app.frame();
        state.ResumeTiming();
    }
    Main::logObserver = nullptr;
    report(state, times);
}

DINO_BENCHMARK(BM_ApplyFilter, benchmark::kMillisecond, 200);
DINO_BENCHMARK(BM_ListScrollFrame, benchmark::kMillisecond, 400);
DINO_BENCHMARK(BM_TapToLoaded, benchmark::kMillisecond, 10);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
