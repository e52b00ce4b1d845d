#include "platform/net/Reachability.h"
#include "support/TestHttpServer.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int ioWaitMs = 10000;
// Long enough that only the probes a test asks for run.
constexpr int quietIntervalMs = 600000;

class ReachabilityTest : public testing::Test {
protected:
    void startWatching(const QUrl &url, int intervalMs = quietIntervalMs) {
        monitor = std::make_unique<Reachability>(url);
        monitor->setInterval(intervalMs);
        monitor->start([this](bool reachable) { reports.push_back(reachable); });
    }
    // One more probe, waited for to the end whether it reports or not.
    void probe() {
        monitor->probeNow();
        ASSERT_TRUE(monitor->probing());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor->probing(); }, ioWaitMs));
    }

    TestHttpServer server;
    std::unique_ptr<Reachability> monitor;
    std::vector<bool> reports;
};

TEST_F(ReachabilityTest, FirstResultIsAlwaysReported) {
    const struct {
        const char *name;
        bool served;
        bool serverDown;
        bool reachable;
    } cases[] = {
        {"answers 200", true, false, true},
        {"answers 404", false, false, true},
        {"refuses", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        server.resume();
        server.removeRoute("ping");
        if (c.served) server.setRoute("ping", "pong");
        if (c.serverDown) server.stop();
        startWatching(server.url("ping"));
        EXPECT_TRUE(reports.empty()) << "reported inside start()";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, ioWaitMs));
        EXPECT_EQ(reports, std::vector<bool>{c.reachable});
        EXPECT_EQ(monitor->reachable(), c.reachable);
    }
}

TEST_F(ReachabilityTest, LaterProbesReportOnlyChanges) {
    server.setRoute("ping", "pong");
    startWatching(server.url("ping"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, ioWaitMs));
    probe();
    probe();
    EXPECT_EQ(reports, std::vector<bool>{true});

    server.stop();
    probe();
    probe();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    ASSERT_TRUE(server.resume());
    probe();
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(server.requestCount("ping"), 4);
}

TEST_F(ReachabilityTest, ProbesAgainOnItsOwn) {
    server.setRoute("ping", "pong");
    startWatching(server.url("ping"), 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("ping") >= 3; }, ioWaitMs));
    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }, ioWaitMs));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(ReachabilityTest, SilentServerCountsAsUnreachable) {
    TestHttpServer::Route slow;
    slow.delayMs = 5000;
    server.setRoute("ping", slow);
    monitor = std::make_unique<Reachability>(server.url("ping"));
    monitor->setInterval(quietIntervalMs);
    monitor->setProbeTimeout(100);
    monitor->start([this](bool reachable) { reports.push_back(reachable); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, ioWaitMs));
    EXPECT_EQ(reports, std::vector<bool>{false});
}

} // namespace
