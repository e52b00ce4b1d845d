/*
 * Serves one tile address from a local test server with good, oversized, wrongly shaped and
 * non-picture bodies, and checks that the loader stores the good tile and refuses the others with
 * one log line each. Each case is a row giving the body, the expected outcome and a part of the
 * refusal text. The fixture gives each row its own cache directory and catches log lines through a
 * global pointer while the test runs.
 */
#include "platform/anim/Ticker.h"
#include "platform/map/TileLimits.h"
#include "platform/map/TileLoader.h"
#include "platform/store/Paths.h"
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using mercator::TileKey;

namespace {

// An upper bound: the wait ends as soon as its condition holds.
constexpr int ioWaitMs = 10000;
const TileKey key{3, 4, 3};

QByteArray png(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// The debug lines of the loader, one string each.
QStringList *told = nullptr;
// Qt takes a plain function as message handler, which can capture nothing, so the lines go through
// the global pointer.
void keepLine(QtMsgType, const QMessageLogContext &, const QString &text) {
    if (told) *told << text;
}

struct TileCase {
    const char *name;
    TestHttpServer::Route served;
    bool stored;
    const char *said; // what the refusal line says
};

class TileCases : public testing::TestWithParam<TileCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(cache_.isValid());
        // A new directory for each case, so a tile stored by an earlier one cannot answer for the
        // server.
        Paths::setCacheDir(cache_.path());
        told = &lines_;
        previous_ = qInstallMessageHandler(keepLine);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        told = nullptr;
        Paths::setCacheDir({});
    }

    QTemporaryDir cache_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

TEST_P(TileCases, WhatTheServerSendsCostsAtMostATile) {
    TestHttpServer server;
    auto loader = std::make_shared<TileLoader>(server.baseUrl());
    server.setRoute(QStringLiteral("toner/3/4/3.png"), GetParam().served);
    int arrived = 0;
    loader->setOnArrived([&] { ++arrived; });
    // A refused tile must also report its arrival, since the wait below asks for it in each case.
    loader->want({key});
    // Well within the tile deadline: a body that never ends is cut off while it arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->settled() && arrived > 0; }, ioWaitMs));
    EXPECT_EQ(loader->tile(key) != nullptr, GetParam().stored);
    EXPECT_EQ(loader->hasFailed(key), !GetParam().stored);
    if (GetParam().stored) return;
    const QStringList refusals = lines_.filter(QStringLiteral("toner/3/4/3.png"));
    ASSERT_EQ(refusals.size(), 1) << lines_.join('\n').toStdString();
    EXPECT_TRUE(refusals[0].contains(QLatin1String(GetParam().said))) << refusals[0].toStdString();
}

TestHttpServer::Route served(QByteArray body, bool sendContentLength = true, bool endless = false) {
    TestHttpServer::Route r;
    r.body = std::move(body);
    r.contentType = "image/png";
    r.sendContentLength = sendContentLength;
    r.endless = endless;
    return r;
}

// One byte over the limit. The refusal texts below spell the limit out as 1048576, so they must
// change with it.
const QByteArray overLimit(int(tileLimits::maxBytes) + 1, 'x');

// The endless body is 65536 bytes, under the limit by itself, so the refusal must come from what
// keeps arriving.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileCases,
    testing::Values(TileCase{"aTile", served(png({256, 256})), true, ""},
                    // 5000 x 5000 one-bit pixels compress to a few KB and would decode to 100 MB.
                    TileCase{"hugeDeclared", served(png({5000, 5000}, QImage::Format_Mono)), false,
                             "refused before decoding: declares 5000 x 5000 pixels, not 256 x 256"},
                    TileCase{"notSquare", served(png({256, 200})), false, "declares 256 x 200 pixels"},
                    TileCase{"noPicture", served("<html>no tile here</html>"), false,
                             "refused before decoding: no picture"},
                    TileCase{"declaredTooLong", served(overLimit), false, "larger than 1048576 bytes"},
                    TileCase{"longerThanTold", served(overLimit, false), false, "larger than 1048576 bytes"},
                    TileCase{"neverEnding", served(QByteArray(64 * 1024, 'x'), false, true), false,
                             "larger than 1048576 bytes"}),
    [](const testing::TestParamInfo<TileCase> &c) { return std::string(c.param.name); });

} // namespace
