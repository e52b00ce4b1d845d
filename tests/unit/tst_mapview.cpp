#include "platform/anim/Ticker.h"
#include "platform/map/MapView.h"
#include "platform/map/TileLoader.h"
#include "platform/net/Http.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/store/Paths.h"
#include "support/FixtureTiles.h"
#include "support/StageFixture.h"
#include "support/TestHttpServer.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mercator::TileKey;

namespace {

const GeoPosition madrid{40.4168, -3.7038};

// A map view filling the stage, on a loopback server of fixture tiles, with its own disk cache.
class MapViewTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        ASSERT_TRUE(cache_.isValid());
        Paths::setCacheDir(cache_.path());
        fixturetiles::serve(server_);
    }
    void TearDown() override {
        if (view) stage()->removeChild(view);
        view.reset();
        Paths::setCacheDir({});
        StageFixture::TearDown();
    }
    void makeView(GeoPosition at = madrid, int level = 3) {
        if (view) stage()->removeChild(view);
        view = MapView::create(stage()->stageWidth(), stage()->stageHeight(), server_.baseUrl());
        view->setOnZoomChanged([this](int reported) { reports << reported; });
        view->setOnDragChanged([this](bool raised) { dragFlag = raised; });
        view->centreOn(at, level);
        stage()->addChild(view);
        reports.clear();
    }
    bool waitForTiles() {
        return pumpUntil([this] { return view->tilesSettled(); });
    }
    // From the rendered stage itself: the cases of this program run in parallel, and a picture
    // file of one shared name would be another case's.
    QRgb pixelAt(QPointF p) { return stage()->snapshot().pixel(p.toPoint()) & 0xFFFFFF; }
    // The tile of `level` under a view point.
    TileKey tileAt(QPointF p, int level) {
        const QPointF w = mercator::toWorld(view->positionAt(p));
        const int n = 1 << level;
        return {level, int(w.x() * n), int(w.y() * n)};
    }
    QPointF middle() const { return {stage()->stageWidth() / 2.0, stage()->stageHeight() / 2.0}; }

    QTemporaryDir cache_;
    TestHttpServer server_;
    Ptr<MapView> view;
    QList<int> reports;
    bool dragFlag = false;
};

} // namespace

TEST_F(MapViewTest, FirstViewAsksForLevelThreeTilesInsideTheWorldNearestFirst) {
    makeView({70, 179}, 3); // near the top edge and the antimeridian
    ASSERT_TRUE(waitForTiles());
    const QStringList asked = server_.requestLog();
    ASSERT_FALSE(asked.isEmpty());
    // The centre's tile is asked for first. Up to maxInFlight requests leave at once, on as many
    // connections, so the server may see them in any order among themselves.
    const QString centre = QStringLiteral("toner/%1/%2/%3.png")
                               .arg(3)
                               .arg(tileAt(middle(), 3).column)
                               .arg(tileAt(middle(), 3).row);
    EXPECT_LT(asked.indexOf(centre), qsizetype(TileLoader::maxInFlight)) << asked.join(' ').toStdString();
    EXPECT_GE(asked.indexOf(centre), 0);
    bool wrapped = false;
    for (const QString &path : asked) {
        const QStringList parts = path.split('/');
        ASSERT_EQ(parts.size(), 4) << path.toStdString();
        EXPECT_EQ(parts[1], "3") << path.toStdString();
        const int column = parts[2].toInt(), row = QString(parts[3]).remove(".png").toInt();
        EXPECT_TRUE(column >= 0 && column < 8 && row >= 0 && row < 8) << path.toStdString();
        wrapped = wrapped || column == 0;
        EXPECT_EQ(server_.requestCount(path), 1) << path.toStdString();
    }
    EXPECT_TRUE(wrapped) << "the view east of the antimeridian shows column 0";
    // The drawn view shows each tile's own picture.
    EXPECT_EQ(pixelAt(middle()), fixturetiles::colorOf(tileAt(middle(), 3)) & 0xFFFFFF);
    EXPECT_TRUE(server_.lastRequestHeader("User-Agent").startsWith("Dinosaurios/"))
        << server_.lastRequestHeader("User-Agent").toStdString();
}

TEST_F(MapViewTest, AMissingTileShowsItsParentScaledUp) {
    makeView(madrid, 4);
    const TileKey centre = tileAt(middle(), 4);
    const TileKey parent{3, centre.column / 2, centre.row / 2};
    // Level 3 is at hand; the centre's level-4 tile does not exist.
    makeView(madrid, 3);
    ASSERT_TRUE(waitForTiles());
    server_.setRoute(QStringLiteral("toner/4/%1/%2.png").arg(centre.column).arg(centre.row), "gone", 404);
    view->centreOn(madrid, 4);
    ASSERT_TRUE(waitForTiles());
    EXPECT_EQ(pixelAt(middle()), fixturetiles::colorOf(parent) & 0xFFFFFF);
    // Its neighbours arrived and show themselves.
    const QPointF beside = middle() + QPointF(300, 0);
    EXPECT_EQ(pixelAt(beside), fixturetiles::colorOf(tileAt(beside, 4)) & 0xFFFFFF);
}

TEST_F(MapViewTest, ATileMissingAtTheLowestLevelLeavesTheEmptyColourOnItsSquareAlone) {
    makeView(madrid, 3);
    const TileKey centre = tileAt(middle(), 3);
    server_.setRoute(QStringLiteral("toner/3/%1/%2.png").arg(centre.column).arg(centre.row), "gone", 404);
    makeView(madrid, 3);
    ASSERT_TRUE(waitForTiles());
    // Nothing of a lower level stands in: the empty colour, never the stage behind the map.
    EXPECT_EQ(pixelAt(middle()), MapView::emptyTileColor);
    for (const QPointF &beside : {middle() + QPointF(300, 0), middle() + QPointF(0, -300)})
        EXPECT_EQ(pixelAt(beside), fixturetiles::colorOf(tileAt(beside, 3)) & 0xFFFFFF);
}

TEST_F(MapViewTest, TilesLeavingTheViewAreCancelledSoTheNewViewIsNotKeptWaiting) {
    server_.setDefaultDelay(1500);
    makeView(madrid, 9);
    ASSERT_TRUE(pumpUntil([this] { return server_.totalRequests() >= TileLoader::maxInFlight; }));
    const int before = server_.totalRequests();
    view->centreOn({-33.86, 151.2}, 9); // Sydney
    // The new view's tiles are asked for at once, not after the old ones' slow answers.
    ASSERT_TRUE(pumpUntil([&] { return server_.totalRequests() >= before + TileLoader::maxInFlight; }, 1000));
    const TileKey sydney = tileAt(middle(), 9);
    EXPECT_TRUE(server_.requestLog().mid(before).contains(
        QStringLiteral("toner/9/%1/%2.png").arg(sydney.column).arg(sydney.row)));
}

TEST_F(MapViewTest, PanningStaysSmoothWhileASlowServerHoldsEveryTile) {
    server_.setDefaultDelay(3000);
    makeView(madrid, 6);
    const GeoPosition before = view->centre();
    drag(middle(), middle() + QPointF(-200, 0), 160, 10);
    // The pan is done and no tile has come yet: the UI thread never waited for one.
    EXPECT_FALSE(view->tilesSettled());
    EXPECT_GT(view->centre().longitude, before.longitude + 1);
    EXPECT_EQ(pixelAt(middle()), MapView::emptyTileColor);
}

TEST_F(MapViewTest, ASecondVisitDrawsFromTheDiskCacheEvenWithTheServerStopped) {
    makeView(madrid, 5);
    ASSERT_TRUE(waitForTiles());
    const int firstRequests = server_.totalRequests();
    // Fresh by the server's cache headers: no request at all.
    makeView(madrid, 5);
    ASSERT_TRUE(waitForTiles());
    EXPECT_EQ(server_.totalRequests(), firstRequests) << server_.requestLog().join(" ").toStdString();
    EXPECT_EQ(pixelAt(middle()), fixturetiles::colorOf(tileAt(middle(), 5)) & 0xFFFFFF);

    // Stale copies, and no server: the stored tiles still draw.
    fixturetiles::serve(server_, "Cache-Control: no-cache\r\n");
    const QString path =
        QStringLiteral("toner/5/%1/%2.png").arg(tileAt(middle(), 5).column).arg(tileAt(middle(), 5).row);
    Http::getCached(server_.url(path), [](const HttpResponse &) {});
    pump();
    server_.stop();
    makeView(madrid, 5);
    ASSERT_TRUE(waitForTiles());
    EXPECT_EQ(pixelAt(middle()), fixturetiles::colorOf(tileAt(middle(), 5)) & 0xFFFFFF);
}

TEST_F(MapViewTest, LevelsAreClampedAndEveryCompletedZoomIsReported) {
    makeView(madrid, 3);
    view->centreOn(madrid, 20);
    EXPECT_EQ(view->zoomLevel(), 15);
    view->centreOn(madrid, 1);
    EXPECT_EQ(view->zoomLevel(), 3);
    EXPECT_EQ(reports, (QList<int>{15, 3}));
    reports.clear();

    view->zoomOut(); // at the bottom: nothing moves
    EXPECT_FALSE(view->isZooming());
    EXPECT_EQ(view->zoomLevel(), 3);

    view->zoomIn();
    EXPECT_TRUE(view->isZooming());
    advance(150);
    EXPECT_TRUE(reports.isEmpty()) << "reported only at the end";
    advance(200);
    EXPECT_FALSE(view->isZooming());
    EXPECT_EQ(view->zoomLevel(), 4);
    EXPECT_DOUBLE_EQ(view->zoom(), 4.0);
    EXPECT_EQ(reports, QList<int>{4});
    EXPECT_NEAR(view->centre().longitude, madrid.longitude, 1e-6) << "about the centre";
}

TEST_F(MapViewTest, FlyToBringsThePositionToTheCentreAtTheRoundedLevel) {
    struct Case {
        int from;
        double factor;
        int to;
    };
    const GeoPosition paris{48.8566, 2.3522};
    for (const Case &c : {Case{5, 4, 7}, Case{6, 3, 8}, Case{7, 2, 8}, Case{14, 8, 15}}) {
        makeView(madrid, c.from);
        view->flyTo(paris, c.factor, 1.0);
        advance(500);
        EXPECT_TRUE(view->isZooming());
        advance(520);
        EXPECT_FALSE(view->isZooming());
        EXPECT_EQ(view->zoomLevel(), c.to) << c.from;
        EXPECT_EQ(reports, QList<int>{c.to});
        const QPointF at = view->viewPoint(paris);
        EXPECT_NEAR(at.x(), middle().x(), 0.5);
        EXPECT_NEAR(at.y(), middle().y(), 0.5);
    }
}

TEST_F(MapViewTest, DoubleTapZoomsAboutThePointAndAtTheTopLevelCentresIt) {
    makeView(madrid, 6);
    const QPointF point = middle() + QPointF(200, -100);
    const GeoPosition under = view->positionAt(point);
    tapAt(point);
    advance(100);
    tapAt(point);
    EXPECT_TRUE(view->isZooming());
    // A double tap during the zoom is ignored.
    advance(100);
    tapAt(point);
    advance(50);
    tapAt(point);
    advance(400);
    EXPECT_EQ(view->zoomLevel(), 7);
    EXPECT_EQ(reports, QList<int>{7});
    const QPointF after = view->viewPoint(under);
    EXPECT_NEAR(after.x(), point.x(), 0.5);
    EXPECT_NEAR(after.y(), point.y(), 0.5);

    view->centreOn(madrid, 15);
    const GeoPosition target = view->positionAt(point);
    advance(500);
    tapAt(point);
    advance(100);
    tapAt(point);
    advance(400);
    EXPECT_EQ(view->zoomLevel(), 15);
    EXPECT_NEAR(view->viewPoint(target).x(), middle().x(), 0.5);
    EXPECT_NEAR(view->viewPoint(target).y(), middle().y(), 0.5);
}

TEST_F(MapViewTest, StoppingAZoomSettlesOnAWholeLevel) {
    makeView(madrid, 5);
    view->zoomIn();
    advance(200); // most of the way, eased
    view->stopAnimations();
    EXPECT_FALSE(view->isZooming());
    EXPECT_EQ(view->zoom(), double(view->zoomLevel()));
    EXPECT_EQ(reports, QList<int>{view->zoomLevel()});
}

TEST_F(MapViewTest, PanFollowsTheFingerWrapsColumnsAndRaisesTheDragFlag) {
    makeView({0, 179}, 3);
    auto marker = std::make_shared<Sprite>();
    marker->graphics().beginFill(0xFF0000);
    marker->graphics().drawRect(-10, -10, 20, 20);
    marker->graphics().endFill();
    view->addMarker(marker, {0, -179}); // just across the antimeridian, east of the centre
    EXPECT_GT(marker->x(), middle().x());
    const QPointF start(marker->x(), marker->y());

    press(middle());
    move(middle() + QPointF(4, 0));
    EXPECT_FALSE(dragFlag) << "below the threshold a press stays a tap";
    glide(middle() + QPointF(4, 0), middle() + QPointF(-150, 40));
    EXPECT_TRUE(dragFlag);
    release(middle() + QPointF(-150, 40));
    EXPECT_TRUE(dragFlag) << "still raised while the release is delivered";
    advance(20);
    EXPECT_FALSE(dragFlag);
    // The marker moved with the finger, less the threshold the pan began after.
    EXPECT_NEAR(marker->x() - start.x(), -150, MapView::dragThreshold + 1);
    EXPECT_NEAR(marker->y() - start.y(), 40, MapView::dragThreshold + 1);
    EXPECT_NEAR(view->viewPoint({0, -179}).x(), marker->x(), 1e-6);
    EXPECT_LT(view->centre().longitude, 0) << "the centre crossed the antimeridian";
}

TEST_F(MapViewTest, MarkersKeepTheirPlaceAndSizeThroughZoomsAndTakeTaps) {
    makeView(madrid, 5);
    auto marker = std::make_shared<Sprite>();
    marker->graphics().beginFill(0x00FF00);
    marker->graphics().drawRect(-20, -20, 40, 40);
    marker->graphics().endFill();
    auto other = std::make_shared<Sprite>();
    other->graphics().beginFill(0x0000FF);
    other->graphics().drawRect(-20, -20, 40, 40);
    other->graphics().endFill();
    const GeoPosition spot{41.0, -2.0};
    view->addMarker(marker, spot);
    view->addMarker(other, spot);
    int clicks = 0;
    marker->addEventListener(EventType::Click, [&](const Event &) { ++clicks; });
    view->zoomIn();
    advance(350);
    EXPECT_NEAR(marker->x(), view->viewPoint(spot).x(), 1e-6);
    EXPECT_NEAR(marker->y(), view->viewPoint(spot).y(), 1e-6);
    EXPECT_DOUBLE_EQ(marker->width(), 40);
    // The later marker is on top until the first is brought to the front.
    tapAt(QPointF(marker->x(), marker->y()));
    EXPECT_EQ(clicks, 0);
    view->bringMarkerToFront(marker);
    advance(400); // past the double-tap window
    tapAt(QPointF(marker->x(), marker->y()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pixelAt(QPointF(marker->x(), marker->y())), 0x00FF00u);
    view->removeMarker(marker);
    EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(MapViewTest, PinchStepsAreRelativeToThePreviousEvent) {
    makeView(madrid, 5);
    QList<double> steps;
    view->setOnPinch([&](const MapView::PinchStep &s) { steps << s.step; });
    press(middle() + QPointF(-50, 0), 1);
    press(middle() + QPointF(50, 0), 2);
    EXPECT_TRUE(dragFlag) << "a pinch raises the drag flag";
    move(middle() + QPointF(100, 0), 2); // spread: 150 / 100
    move(middle() + QPointF(50, 0), 2);  // back: 100 / 150
    release(middle() + QPointF(50, 0), 2);
    release(middle() + QPointF(-50, 0), 1);
    ASSERT_GE(steps.size(), 3);
    EXPECT_DOUBLE_EQ(steps[0], 1.0);
    EXPECT_NEAR(steps[1], 1.5, 1e-9);
    EXPECT_NEAR(steps[2], 1.0 / 1.5, 1e-9);
    advance(20);
    EXPECT_FALSE(dragFlag);
}

TEST_F(MapViewTest, AttributionStandsAtTheBottomRight) {
    makeView(madrid, 3);
    view->setAttribution("Map data: test tiles");
    const QRectF box = view->attribution()->bounds(view.get());
    EXPECT_TRUE(QRectF(0, 0, view->viewWidth(), view->viewHeight()).contains(box));
    EXPECT_GT(box.left(), view->viewWidth() / 2);
    EXPECT_GT(box.top(), view->viewHeight() - 40);
}
