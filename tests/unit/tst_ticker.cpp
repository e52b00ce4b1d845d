#include "anim/Ticker.h"
#include "anim/Timer.h"
#include "anim/Tween.h"
#include "scene/Stage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class TickerTest : public testing::Test {
protected:
    void SetUp() override {
        ticker.setVirtual(true);
        ticker.reset();
    }
    void TearDown() override { ticker.reset(); }

    // Frames seen by a listener, as the virtual time each ran at.
    void recordFrames() {
        ticker.addFrameListener([this] { frames.push_back(ticker.now()); });
    }

    Ticker &ticker = Ticker::instance();
    std::vector<double> frames;
};

TEST_F(TickerTest, AdvanceRunsFramesOnTheGridAndEndsExactlyLater) {
    const struct {
        std::vector<double> steps;
        size_t frames;
        double now;
    } cases[] = {
        {{40}, 2, 40},     // 16.7 and 33.3; the rest is time only
        {{40, 10}, 3, 50}, // crossing 50 runs that frame
        {{10}, 0, 10},     // no grid point crossed
        {{10, 10}, 1, 20}, // grid points do not move with the steps
        {{0}, 0, 0},
        {{1000}, 60, 1000},
        {std::vector<double>(60, Ticker::framePeriod), 60, 1000}, // sums of framePeriod stay on the grid
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.steps));
        ticker.reset();
        frames.clear();
        recordFrames();
        for (double ms : c.steps)
            ticker.advance(ms);
        EXPECT_EQ(frames.size(), c.frames);
        EXPECT_EQ(ticker.now(), c.now);
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i], (i + 1) * 1000.0 / 60.0);
    }
}

TEST_F(TickerTest, RunFrameGoesToTheNextGridPoint) {
    recordFrames();
    ticker.advance(40);
    ticker.runFrame();
    EXPECT_EQ(frames, (std::vector<double>{1000.0 / 60.0, 2000.0 / 60.0, 50}));
    EXPECT_EQ(ticker.now(), 50);
}

TEST_F(TickerTest, FrameRunsTimersThenTweensThenListenersThenRepaint) {
    Stage stage(10, 10);
    std::vector<QString> order;
    ticker.addStage(&stage, [&] { order.push_back("repaint"); });
    ticker.runFrame(); // a new stage starts dirty
    order.clear();

    auto target = std::make_shared<int>();
    ticker.addFrameListener([&] { order.push_back("listener"); });
    Tween::to(target, 1, {.onUpdate = [&] { order.push_back("tween"); }});
    auto timer = Timer::once(0, [&] {
        order.push_back("timer");
        stage.markDirty();
    });
    ticker.runFrame();
    ticker.removeStage(&stage);
    EXPECT_EQ(order, (std::vector<QString>{"timer", "tween", "listener", "repaint"}));
}

TEST_F(TickerTest, RepaintsADirtyStageOncePerFrame) {
    Stage stage(10, 10);
    int repaints = 0;
    ticker.addStage(&stage, [&] { ++repaints; });
    ticker.runFrame();
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(stage.dirty());
    ticker.advance(100);
    EXPECT_EQ(repaints, 1);
    stage.markDirty();
    stage.markDirty();
    EXPECT_TRUE(ticker.hasWork());
    ticker.runFrame();
    EXPECT_EQ(repaints, 2);
    ticker.removeStage(&stage);
    stage.markDirty();
    EXPECT_FALSE(ticker.hasWork());
}

TEST_F(TickerTest, WorkChangedDuringAFrameTakesEffectSafely) {
    int removedRuns = 0, addedRuns = 0;
    int removed = 0;
    ticker.addFrameListener([&] {
        ticker.removeFrameListener(removed);
        if (addedRuns == 0) ticker.addFrameListener([&] { ++addedRuns; });
    });
    removed = ticker.addFrameListener([&] { ++removedRuns; });
    ticker.runFrame();
    EXPECT_EQ(removedRuns, 0); // removed before its turn in the same frame
    EXPECT_EQ(addedRuns, 0);   // added during the frame: runs from the next one
    ticker.runFrame();
    EXPECT_EQ(addedRuns, 1);
}

TEST_F(TickerTest, TaskThatIsDoneLeavesNoWork) {
    int runs = 0;
    ticker.addFrameTask(Ticker::Phase::Timers, [&](double) { return ++runs < 3; });
    EXPECT_TRUE(ticker.hasWork());
    ticker.advance(1000);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(ticker.hasWork());
}

TEST_F(TickerTest, ResetDropsWorkAndTimeButKeepsStages) {
    Stage stage(10, 10);
    int repaints = 0, listenerRuns = 0, taskRuns = 0, dropped = 0;
    ticker.addStage(&stage, [&] { ++repaints; });
    ticker.addFrameListener([&] { ++listenerRuns; });
    ticker.addFrameTask(
        Ticker::Phase::Tweens, [&](double) { return ++taskRuns > 0; }, [&] { ++dropped; });
    ticker.advance(100);
    ticker.reset();
    EXPECT_EQ(ticker.now(), 0);
    EXPECT_EQ(dropped, 1);
    stage.markDirty();
    ticker.advance(100);
    EXPECT_EQ(listenerRuns, 6);
    EXPECT_EQ(taskRuns, 6);
    EXPECT_EQ(repaints, 2);
    ticker.removeStage(&stage);
}

TEST(TickerRealMode, IdleTickerRunsNoFrames) {
    auto &ticker = Ticker::instance();
    ticker.setVirtual(false);
    ticker.reset();
    EXPECT_FALSE(ticker.hasWork());
    EXPECT_FALSE(ticker.isRunning());

    const int listener = ticker.addFrameListener([] {});
    EXPECT_TRUE(ticker.isRunning());
    ticker.removeFrameListener(listener);
    ticker.runFrame();
    EXPECT_FALSE(ticker.hasWork());
    EXPECT_FALSE(ticker.isRunning());
    ticker.setVirtual(true);
}

} // namespace
