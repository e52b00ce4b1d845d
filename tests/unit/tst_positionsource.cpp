#include "platform/device/PositionSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Fix {
    double latitude;
    double longitude;
};

// A source whose positions the test hands over one by one.
class ScriptedSource : public QGeoPositionInfoSource {
public:
    ScriptedSource() : QGeoPositionInfoSource(nullptr) {}
    void give(const QGeoPositionInfo &info) { emit positionUpdated(info); }
    static QGeoPositionInfo at(double latitude, double longitude) {
        return QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
    }

    int starts = 0;
    int stops = 0;

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
    void requestUpdate(int) override {}
};

TEST(PositionSource, TakesTheFirstFixOfAnNmeaReplay) {
    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    auto *file = new QFile(qEnvironmentVariable("DINO_FIXTURES_DIR") + "/nmea/zaragoza.nmea", nmea);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly)) << file->fileName().toStdString();
    nmea->setDevice(file);
    PositionSource source(nmea);
    ASSERT_TRUE(source.available());

    std::vector<Fix> fixes;
    source.start([&](double latitude, double longitude) { fixes.push_back({latitude, longitude}); });
    EXPECT_TRUE(source.listening());
    // The replay plays the file in real time, like the device it stands for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixes.empty(); }, 10000));
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_NEAR(fixes[0].latitude, 41.65, 1e-6);
    EXPECT_NEAR(fixes[0].longitude, -0.89, 1e-6);
    EXPECT_FALSE(source.listening());
}

TEST(PositionSource, WaitsThroughInvalidUpdatesAndKeepsOnlyTheFirstFix) {
    auto *scripted = new ScriptedSource;
    PositionSource source(scripted);
    std::vector<Fix> fixes;
    source.start([&](double latitude, double longitude) { fixes.push_back({latitude, longitude}); });
    EXPECT_EQ(scripted->starts, 1);

    scripted->give(QGeoPositionInfo());
    scripted->give(QGeoPositionInfo(QGeoCoordinate(), QDateTime::currentDateTimeUtc()));
    EXPECT_TRUE(fixes.empty());
    EXPECT_TRUE(source.listening());

    scripted->give(ScriptedSource::at(39.5, 2.75));
    scripted->give(ScriptedSource::at(10, 20));
    source.start([&](double latitude, double longitude) { fixes.push_back({latitude, longitude}); });
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].latitude, 39.5);
    EXPECT_EQ(fixes[0].longitude, 2.75);
    EXPECT_EQ(scripted->stops, 1);
    EXPECT_EQ(scripted->starts, 1);
}

TEST(PositionSource, WithoutASourceNothingIsReported) {
    PositionSource source(nullptr);
    EXPECT_FALSE(source.available());
    bool reported = false;
    source.start([&](double, double) { reported = true; });
    EXPECT_FALSE(source.listening());
    QCoreApplication::processEvents();
    EXPECT_FALSE(reported);
}

} // namespace
