#include "platform/net/DownloadQueue.h"
#include "support/TestHttpServer.h"

#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int ioWaitMs = 15000;

TestHttpServer::Route delayed(const QByteArray &body, int delayMs, bool sendContentLength = true) {
    TestHttpServer::Route r;
    r.body = body;
    r.delayMs = delayMs;
    r.sendContentLength = sendContentLength;
    return r;
}

QString pathOf(int i) {
    return QStringLiteral("imagenes/f%1.jpg").arg(i);
}

TEST(DownloadQueue, ReportsEachAsItFinishesAndHandsResultsBackInQueueOrder) {
    TestHttpServer server;
    // Later entries answer sooner, and one entry is missing on the server.
    const int count = 5;
    for (int i = 0; i < count; ++i)
        if (i != 2) server.setRoute(pathOf(i), delayed("body" + QByteArray::number(i), 400 - 80 * i));
    DownloadQueue queue(count);
    for (int i = 0; i < count; ++i)
        queue.add({"key" + QString::number(i), server.url(pathOf(i))});

    std::vector<int> finishOrder;
    std::vector<DownloadResult> final;
    int finishedCalls = 0;
    queue.onEntryDone = [&](int index, const DownloadResult &r) {
        EXPECT_EQ(r.key, "key" + QString::number(index));
        finishOrder.push_back(index);
    };
    queue.onFinished = [&](const std::vector<DownloadResult> &results) {
        final = results;
        ++finishedCalls;
    };
    queue.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finishedCalls > 0; }, ioWaitMs));

    EXPECT_EQ(finishOrder.size(), size_t(count));
    EXPECT_NE(finishOrder.front(), 0) << "entries were reported in queue order, not as they finished";
    ASSERT_EQ(final.size(), size_t(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(final[i].key, "key" + QString::number(i));
        if (i == 2) {
            EXPECT_FALSE(final[i].response.ok());
            EXPECT_EQ(final[i].response.status, 404);
        } else {
            EXPECT_TRUE(final[i].response.ok()) << final[i].response.error.toStdString();
            EXPECT_EQ(final[i].response.body, "body" + QByteArray::number(i));
        }
    }
    EXPECT_TRUE(queue.finished());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(queue.results().size(), size_t(count));
}

TEST(DownloadQueue, WithoutKeptBodiesEachBodyGoesOnlyToItsReport) {
    TestHttpServer server;
    DownloadQueue queue;
    queue.keepBodies = false;
    for (int i = 0; i < 3; ++i) {
        server.setRoute(pathOf(i), "body" + QByteArray::number(i));
        queue.add({"key" + QString::number(i), server.url(pathOf(i))});
    }
    QList<QByteArray> reported;
    bool done = false;
    queue.onEntryDone = [&](int, const DownloadResult &r) { reported << r.response.body; };
    queue.onFinished = [&](const std::vector<DownloadResult> &results) {
        for (const DownloadResult &r : results) {
            EXPECT_TRUE(r.response.ok());
            EXPECT_TRUE(r.response.body.isEmpty()) << r.key.toStdString();
        }
        done = true;
    };
    queue.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, ioWaitMs));
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, QList<QByteArray>({"body0", "body1", "body2"}));
}

class Concurrency : public testing::TestWithParam<int> {};

TEST_P(Concurrency, NeverRunsMoreThanTheBoundAndUsesIt) {
    const int bound = GetParam();
    TestHttpServer server;
    DownloadQueue queue(bound);
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        server.setRoute(pathOf(i), delayed("x", 150));
        queue.add({pathOf(i), server.url(pathOf(i))});
    }
    bool done = false;
    queue.onFinished = [&](const std::vector<DownloadResult> &) { done = true; };
    queue.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, ioWaitMs));
    EXPECT_EQ(server.peakInFlight(), bound);
    EXPECT_EQ(server.totalRequests(), count);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Concurrency, testing::Values(1, 2, 4));

TEST(DownloadQueue, ProgressNeverFallsBackAndEndsWhole) {
    TestHttpServer server;
    DownloadQueue queue;
    const qint64 hint = 1000000;
    const int count = 3;
    const QByteArray body(400 * 1024, 'y');
    for (int i = 0; i < count; ++i) {
        // No Content-Length: the hint stands in for the size until each entry ends.
        server.setRoute(pathOf(i), delayed(body, 50 * i, false));
        queue.add({pathOf(i), server.url(pathOf(i)), hint});
    }
    std::vector<std::pair<qint64, qint64>> reports;
    bool done = false;
    queue.onProgress = [&](qint64 bytes, qint64 total) { reports.emplace_back(bytes, total); };
    queue.onFinished = [&](const std::vector<DownloadResult> &) { done = true; };
    queue.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, ioWaitMs));

    ASSERT_FALSE(reports.empty());
    // The delayed entries have not answered at the first report: they weigh their hint.
    EXPECT_GE(reports.front().second, (count - 1) * hint);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_LE(reports[i].first, reports[i].second);
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first);
        }
    }
    EXPECT_EQ(reports.back(), std::make_pair(count * body.size(), count * body.size()));
}

TEST(DownloadQueue, EmptyQueueCompletesOnALaterTurn) {
    DownloadQueue queue;
    bool done = false;
    queue.onFinished = [&](const std::vector<DownloadResult> &results) {
        EXPECT_TRUE(results.empty());
        done = true;
    };
    queue.start();
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, ioWaitMs));
}

TEST(DownloadQueue, CancelledQueueReportsNothing) {
    TestHttpServer server;
    server.setRoute(pathOf(0), "a");
    server.setRoute(pathOf(1), "b");
    DownloadQueue queue;
    queue.add({"a", server.url(pathOf(0))});
    bool reported = false;
    queue.onEntryDone = [&](int, const DownloadResult &) { reported = true; };
    queue.onFinished = [&](const std::vector<DownloadResult> &) { reported = true; };
    queue.start();
    queue.cancel();

    DownloadQueue witness;
    witness.add({"b", server.url(pathOf(1))});
    bool witnessDone = false;
    witness.onFinished = [&](const std::vector<DownloadResult> &) { witnessDone = true; };
    witness.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessDone; }, ioWaitMs));
    EXPECT_FALSE(reported);
}

} // namespace
