#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A stage registered with the ticker for the life of the test; counts its repaints.
struct RegisteredStage {
    explicit RegisteredStage(std::function<void()> repaintNotice = {}) : onRepaint(std::move(repaintNotice)) {
        Ticker::instance().addStage(stage, [this] {
            ++repaints;
            if (this->onRepaint) this->onRepaint();
        });
    }
    ~RegisteredStage() { Ticker::instance().removeStage(stage.get()); }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(10, 10);
    int repaints = 0;
    std::function<void()> onRepaint;
};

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
    std::vector<QString> order;
    RegisteredStage registered([&] { order.push_back("repaint"); });
    ticker.runFrame(); // a new stage starts dirty
    order.clear();

    auto target = std::make_shared<int>();
    ticker.addFrameListener([&] { order.push_back("listener"); });
    Tween::to(target, 1, {.onUpdate = [&] { order.push_back("tween"); }});
    Timer::once(0, [&] {
        order.push_back("timer");
        registered.stage->markDirty();
    });
    ticker.runFrame();
    EXPECT_EQ(order, (std::vector<QString>{"timer", "tween", "listener", "repaint"}));
}

TEST_F(TickerTest, RepaintsADirtyStageOncePerFrame) {
    std::optional<RegisteredStage> registered(std::in_place);
    Stage &stage = *registered->stage;
    ticker.runFrame();
    EXPECT_EQ(registered->repaints, 1);
    EXPECT_FALSE(stage.dirty());
    ticker.advance(100);
    EXPECT_EQ(registered->repaints, 1);
    stage.markDirty();
    stage.markDirty();
    EXPECT_TRUE(ticker.hasWork());
    ticker.runFrame();
    EXPECT_EQ(registered->repaints, 2);
    registered.reset();
    Stage unregistered(10, 10);
    EXPECT_FALSE(ticker.hasWork());
}

TEST_F(TickerTest, AStageGoneWithoutUnregisteringIsNeverPainted) {
    int repaints = 0;
    auto stage = std::make_shared<Stage>(10, 10);
    ticker.addStage(stage, [&] { ++repaints; });
    stage.reset();
    EXPECT_FALSE(ticker.hasWork());
    ticker.runFrame();
    EXPECT_EQ(repaints, 0);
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
    ticker.addFrameTask([&](double) { return ++runs < 3; });
    EXPECT_TRUE(ticker.hasWork());
    ticker.advance(1000);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(ticker.hasWork());
}

TEST_F(TickerTest, ResetDropsWorkAndTimeButKeepsStages) {
    RegisteredStage registered;
    int listenerRuns = 0, taskRuns = 0, dropped = 0;
    ticker.addFrameListener([&] { ++listenerRuns; });
    ticker.addFrameTask([&](double) { return ++taskRuns > 0; }, Ticker::Phase::Tweens, [&] { ++dropped; });
    ticker.advance(100);
    ticker.reset();
    EXPECT_EQ(ticker.now(), 0);
    EXPECT_EQ(dropped, 1);
    registered.stage->markDirty();
    ticker.advance(100);
    EXPECT_EQ(listenerRuns, 6);
    EXPECT_EQ(taskRuns, 6);
    EXPECT_EQ(registered.repaints, 2);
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

TEST(TickerRealMode, ARepaintAskedSoonComesAtTheNextTurnOnce) {
    auto &ticker = Ticker::instance();
    ticker.setVirtual(false);
    ticker.reset();
    RegisteredStage registered;
    ASSERT_TRUE(registered.stage->dirty());
    ticker.repaintSoon();
    ticker.repaintSoon();
    EXPECT_EQ(registered.repaints, 0) << "never inside the call";
    QCoreApplication::processEvents();
    EXPECT_EQ(registered.repaints, 1) << "one repaint, before the frame due in 16 ms";
    EXPECT_FALSE(registered.stage->dirty());
    ticker.repaintSoon();
    QCoreApplication::processEvents();
    EXPECT_EQ(registered.repaints, 1) << "a clean stage is not repainted";
    ticker.setVirtual(true);
}

TEST_F(TickerTest, ARepaintAskedSoonWaitsForTheFrameInVirtualTime) {
    RegisteredStage registered;
    ticker.repaintSoon();
    QCoreApplication::processEvents();
    EXPECT_EQ(registered.repaints, 0);
    ticker.runFrame();
    EXPECT_EQ(registered.repaints, 1);
}

} // namespace
