#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class TimerTest : public testing::Test {
protected:
    void SetUp() override {
        ticker.setVirtual(true);
        ticker.reset();
    }
    void TearDown() override { ticker.reset(); }

    // A timer whose ticks record the virtual time they fire at.
    std::shared_ptr<Timer> recording(double delayMs, int repeatCount) {
        return Timer::create(delayMs, repeatCount, [this] { fired.push_back(ticker.now()); });
    }

    Ticker &ticker = Ticker::instance();
    std::vector<double> fired;
};

TEST_F(TimerTest, RepeatingSecondFiresSixTimesInSixSeconds) {
    auto timer = recording(1000, 0);
    timer->start();
    ticker.advance(6000);
    EXPECT_EQ(fired, (std::vector<double>{1000, 2000, 3000, 4000, 5000, 6000}));
    EXPECT_EQ(timer->currentCount(), 6);
    EXPECT_TRUE(timer->running());
}

TEST_F(TimerTest, FiresOnTheFirstFrameAtOrAfterItsDueTime) {
    const struct {
        double delayMs;
        double firesAt;
    } cases[] = {
        {0, Ticker::framePeriod},                   // no frame at the moment of the start
        {Ticker::framePeriod, Ticker::framePeriod}, // due exactly on a frame
        {40, 50},                                   // frames at 33.3 and 50
        {50, 50},
        {1000, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.delayMs);
        ticker.reset();
        fired.clear();
        auto timer = recording(c.delayMs, 1);
        timer->start();
        ticker.advance(c.firesAt - 1);
        EXPECT_TRUE(fired.empty());
        ticker.advance(1000);
        EXPECT_EQ(fired, (std::vector<double>{c.firesAt}));
        EXPECT_FALSE(timer->running());
    }
}

TEST_F(TimerTest, RepeatCountStopsTheTimer) {
    auto timer = recording(100, 3);
    timer->start();
    ticker.advance(1000);
    EXPECT_EQ(fired, (std::vector<double>{100, 200, 300}));
    EXPECT_FALSE(timer->running());
    EXPECT_FALSE(ticker.hasWork());
}

TEST_F(TimerTest, FiresAtMostOnceAFrame) {
    auto timer = recording(5, 0);
    timer->start();
    ticker.advance(100);
    EXPECT_EQ(timer->currentCount(), 6);
}

TEST_F(TimerTest, OnceFiresOneTime) {
    int ticks = 0;
    Timer::once(40, [&] { ++ticks; });
    ticker.advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, RunningTimerIsKeptByTheTickerAndReleasedWhenDone) {
    std::weak_ptr<Timer> weak;
    {
        auto timer = recording(100, 1);
        timer->start();
        weak = timer;
    }
    EXPECT_FALSE(weak.expired());
    ticker.advance(100);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, StartAgainRestartsThePeriod) {
    auto timer = recording(1000, 1);
    timer->start();
    ticker.advance(600);
    timer->start();
    ticker.advance(2000);
    EXPECT_EQ(fired, (std::vector<double>{1600}));
}

TEST_F(TimerTest, StopKeepsTheCountAndResetClearsIt) {
    auto timer = recording(100, 0);
    timer->start();
    ticker.advance(250);
    timer->stop();
    ticker.advance(1000);
    EXPECT_EQ(timer->currentCount(), 2);
    EXPECT_FALSE(timer->running());
    EXPECT_FALSE(ticker.hasWork());
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
}

TEST_F(TimerTest, CallbackMayStopItsOwnTimer) {
    std::shared_ptr<Timer> timer;
    timer = Timer::create(100, 0, [&] {
        if (timer->currentCount() == 2) timer->stop();
    });
    timer->start();
    ticker.advance(1000);
    EXPECT_EQ(timer->currentCount(), 2);
    EXPECT_FALSE(timer->running());
}

TEST_F(TimerTest, CallbackMayRestartItsOwnTimer) {
    std::shared_ptr<Timer> timer;
    timer = Timer::create(100, 1, [&] {
        fired.push_back(ticker.now());
        if (fired.size() < 3) timer->start();
    });
    timer->start();
    ticker.advance(1000);
    EXPECT_EQ(fired, (std::vector<double>{100, 200, 300}));
    EXPECT_FALSE(timer->running());
}

TEST_F(TimerTest, TickerResetDropsRunningTimers) {
    auto timer = recording(100, 0);
    timer->start();
    ticker.reset();
    EXPECT_FALSE(timer->running());
    ticker.advance(1000);
    EXPECT_TRUE(fired.empty());
}

} // namespace
