// Costs of the tiled map view at 2048 x 1536. Run from the build directory:
//   bench/map_bench              (each benchmark reports the median of 5 repetitions)
// The pan runs beside its peer (bench/peers/map_peer.cpp: a QGraphicsView of the same tiles and
// markers panned the same way), in turns: ratio is the app's median frame over the peer's.
// Goals: BM_MapPanFrame ratio <= 0.25; BM_MapZoomFrame (37 markers) no slower than 2.4 ms a frame
// (its figure before the pan's goal was met). BM_TilesFromServer and BM_TilesFromDiskCache report
// the time from a new view to every tile drawn.
#include "platform/anim/Ticker.h"
#include "platform/map/MapView.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/BitmapData.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/store/Paths.h"
#include "support/BenchApp.h"
#include "support/FixtureTiles.h"
#include "support/FrameTimes.h"
#include "support/Peer.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int stageWidth = 2048;
constexpr int stageHeight = 1536;
constexpr int markerCount = 37;
constexpr int level = 6;
const GeoPosition madrid{40.4168, -3.7038};
constexpr int settleCapMs = 30000;

TestHttpServer &server() {
    static TestHttpServer *s = [] {
        auto *made = new TestHttpServer;
        fixturetiles::serve(*made);
        return made;
    }();
    return *s;
}

bool pumpUntil(const std::function<bool()> &done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < settleCapMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThreadPool::globalInstance()->waitForDone(1);
    }
    return done();
}

// The site finder's map: a full-screen view with 37 markers (a 64 x 63 icon and a count each)
// around the centre, every tile of the view loaded.
struct MapScreen {
    Ptr<Stage> stage = std::make_shared<Stage>(stageWidth, stageHeight);
    Ptr<MapView> view;

    MapScreen() {
        view = MapView::create(stageWidth, stageHeight, server().baseUrl());
        view->setAttribution(QStringLiteral("Map data: test tiles"));
        view->centreOn(madrid, level);
        stage->addChild(view);
        auto icon = std::make_shared<BitmapData>(64, 63, true, 0xC0FF8800);
        for (int i = 0; i < markerCount; ++i) {
            auto marker = std::make_shared<Sprite>();
            auto picture = std::make_shared<Bitmap>(icon);
            picture->setPosition(-32, -31.5);
            marker->addChild(picture);
            auto label = std::make_shared<TextField>();
            label->setText(QString::number(i + 1));
            label->setPosition(-8, -10);
            marker->addChild(label);
            view->addMarker(marker,
                            {madrid.latitude + (i % 7 - 3) * 1.1, madrid.longitude + (i / 7 - 2) * 1.6});
        }
        if (!pumpUntil([this] { return view->tilesSettled(); })) qFatal("the tiles never arrived");
    }
};

void BM_MapPanFrame(benchmark::State &state) {
    MapScreen screen;
    QImage frame(stageWidth, stageHeight, QImage::Format_ARGB32_Premultiplied);
    const auto app = [&] {
        const QPointF start(stageWidth / 2.0, stageHeight / 2.0);
        screen.stage->pointerDown(start);
        double dx = 0;
        int64_t n = 0;
        std::vector<double> times;
        for (auto _ : state) {
            times.push_back(frameTimes::timed([&] {
                // A slow pan back and forth within the loaded tiles, 3.3 px a frame.
                dx = 20 + 60 * std::sin(double(n++) * 0.055);
                screen.stage->pointerMove(start + QPointF(dx, dx / 2));
                screen.stage->renderTo(frame);
                benchmark::DoNotOptimize(frame.constBits());
            }));
        }
        screen.stage->pointerUp(start + QPointF(dx, dx / 2));
        frameTimes::report(state, times);
        return state.counters["median_ms"].value;
    };
    const auto peer = [&] {
        return peer::runProgram(QStringLiteral("map_peer"), {QString::number(state.max_iterations)});
    };
    peer::compare(state, app, peer);
}

void BM_MapZoomFrame(benchmark::State &state) {
    MapScreen screen;
    QImage frame(stageWidth, stageHeight, QImage::Format_ARGB32_Premultiplied);
    Ticker::instance().setVirtual(true);
    bool in = true;
    for (auto _ : state) {
        // Zooms in and out between the loaded level and the one above it, frame by frame.
        if (!screen.view->isZooming()) {
            in ? screen.view->zoomIn() : screen.view->zoomOut();
            in = !in;
        }
        Ticker::instance().advance(Ticker::framePeriod);
        screen.stage->renderTo(frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    Ticker::instance().reset();
    Ticker::instance().setVirtual(false);
}

// From a new view to every tile drawn, each view at a new place so nothing is at hand.
void BM_TilesFromServer(benchmark::State &state) {
    auto stage = std::make_shared<Stage>(stageWidth, stageHeight);
    QImage frame(stageWidth, stageHeight, QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        QTemporaryDir cache;
        Paths::setCacheDir(cache.path());
        auto view = MapView::create(stageWidth, stageHeight, server().baseUrl());
        view->centreOn({madrid.latitude, madrid.longitude + 20 * n++}, level);
        stage->addChild(view);
        if (!pumpUntil([&] { return view->tilesSettled(); })) state.SkipWithError("tiles never arrived");
        stage->renderTo(frame);
        stage->removeChild(view);
    }
    Paths::setCacheDir({});
}

// The same, with every tile in the disk cache and the server stopped.
void BM_TilesFromDiskCache(benchmark::State &state) {
    QTemporaryDir cache;
    Paths::setCacheDir(cache.path());
    auto stage = std::make_shared<Stage>(stageWidth, stageHeight);
    QImage frame(stageWidth, stageHeight, QImage::Format_ARGB32_Premultiplied);
    {
        auto warm = MapView::create(stageWidth, stageHeight, server().baseUrl());
        warm->centreOn(madrid, level);
        stage->addChild(warm);
        pumpUntil([&] { return warm->tilesSettled(); });
        stage->removeChild(warm);
    }
    server().stop();
    for (auto _ : state) {
        auto view = MapView::create(stageWidth, stageHeight, server().baseUrl());
        view->centreOn(madrid, level);
        stage->addChild(view);
        if (!pumpUntil([&] { return view->tilesSettled(); })) state.SkipWithError("tiles never arrived");
        stage->renderTo(frame);
        stage->removeChild(view);
    }
    server().resume();
    Paths::setCacheDir({});
}

} // namespace

DINO_BENCHMARK(BM_MapPanFrame, benchmark::kMillisecond, 300);
BENCHMARK(BM_MapZoomFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TilesFromServer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TilesFromDiskCache)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    BenchApp app(argc, argv);
    if (!app.ok()) return 1;
    Paths::setCacheDir(QDir::tempPath() + QStringLiteral("/map_bench_cache"));
    return app.run();
}
