#include "support/TileServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int capMs = 60000;

// tools/tile-server on a free loopback port with its own tile cache.
class TileServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cache_.isValid());
        server_ = std::make_unique<TileServerProcess>(cache_.path());
        ASSERT_FALSE(server_->baseUrl().isEmpty()) << server_->error().toStdString();
        base_ = server_->baseUrl();
    }
    struct Answer {
        int status = 0;
        QImage image;
        QByteArray cacheMark;
    };
    Answer get(const QString &path) {
        QNetworkReply *reply = manager_.get(QNetworkRequest(base_.resolved(QUrl(path))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(capMs)) << path.toStdString();
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.image = QImage::fromData(reply->readAll());
        answer.cacheMark = reply->rawHeader("X-Tile-Cache");
        reply->deleteLater();
        return answer;
    }
    // How alike two edge lines of pixels are (black and white agree), and whether they show both.
    static double agreement(const QImage &a, QPoint aStart, const QImage &b, QPoint bStart, QPoint step,
                            bool *mixed) {
        int same = 0, dark = 0;
        for (int i = 0; i < 256; ++i) {
            const bool da = qGray(a.pixel(aStart + step * i)) < 128;
            const bool db = qGray(b.pixel(bStart + step * i)) < 128;
            same += da == db;
            dark += da;
        }
        *mixed = dark > 5 && dark < 251;
        return same / 256.0;
    }

    QTemporaryDir cache_;
    std::unique_ptr<TileServerProcess> server_;
    QUrl base_;
    QNetworkAccessManager manager_;
};

} // namespace

TEST_F(TileServerTest, TilesAreExactSquaresWhoseEdgesMeetTheirNeighbours) {
    // Around lon 0, lat 32..41: Spain, the Mediterranean and Algeria cross both edges.
    const Answer west = get("toner/5/15/12.png");
    const Answer east = get("toner/5/16/12.png");
    const Answer north = get("toner/5/16/11.png");
    for (const Answer *a : {&west, &east, &north}) {
        ASSERT_EQ(a->status, 200);
        EXPECT_EQ(a->image.size(), QSize(256, 256));
    }
    bool mixed = false;
    EXPECT_GE(agreement(west.image, {255, 0}, east.image, {0, 0}, {0, 1}, &mixed), 0.9);
    EXPECT_TRUE(mixed) << "the shared edge crosses land and water";
    EXPECT_GE(agreement(north.image, {0, 255}, east.image, {0, 0}, {1, 0}, &mixed), 0.9);
    // Toner look: black water, white land, nothing grey.
    EXPECT_LT(qGray(east.image.pixel(128, 60)), 64) << "the sea between the Balearics and Sardinia";
    EXPECT_GT(qGray(west.image.pixel(150, 60)), 192) << "central Spain";
}

TEST_F(TileServerTest, ASecondRequestComesFromTheCacheAndRowsOutsideTheWorldHaveNoTile) {
    EXPECT_EQ(get("toner/3/4/2.png").cacheMark, "miss");
    const Answer again = get("toner/3/4/2.png");
    EXPECT_EQ(again.cacheMark, "hit");
    EXPECT_EQ(again.image.size(), QSize(256, 256));
    EXPECT_TRUE(QFile::exists(cache_.filePath("3/4/2.png")));
    EXPECT_EQ(get("toner/3/4/8.png").status, 404);
    EXPECT_EQ(get("toner/16/0/0.png").status, 404);
    EXPECT_EQ(get("toner/3/x/1.png").status, 404);
}
