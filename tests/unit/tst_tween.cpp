/*
 * Plays tweens on a virtual clock and checks the values, callbacks and lifetimes that result. A
 * test fills a TweenVars, hands it to Tween::to with a shared_ptr target, steps the shared ticker
 * with advance (milliseconds) or runFrame, then reads the target back. Durations and delays are in
 * seconds, so a tween of 1 is halfway after advance(500). The ticker is a process-wide singleton,
 * which is why the fixture resets it around each test and the table tests reset it again for each
 * row.
 */
#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Shape.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A tween target that is not a display object, with one named value.
struct Knob {
    double value = 0;
};

// The closures hold a raw pointer, so the property does not keep the knob alive; the caller's
// shared_ptr has to outlast the calls to them. The name identifies the property when a newer tween
// on the same target takes over.
TweenProperty knobValue(const std::shared_ptr<Knob> &knob, double to, const QString &name = "value") {
    Knob *raw = knob.get();
    return {name, to, [raw] { return raw->value; }, [raw](double v) { raw->value = v; }};
}

// A sound channel: volume only through its getter and setter.
class Channel {
public:
    double volume() const { return volume_; }
    void setVolume(double v) { volume_ = v; }

private:
    double volume_ = 1;
};

class TweenTest : public testing::Test {
protected:
    // Virtual time makes each test step the clock itself, so results don't depend on how fast the
    // machine runs.
    void SetUp() override {
        ticker.setVirtual(true);
        ticker.reset();
    }
    // Some tests end with a tween still in progress, and its callbacks may refer to locals of the
    // test body that are gone by now. Resetting drops those tweens before another test advances
    // the clock.
    void TearDown() override { ticker.reset(); }

    // A linear tween of a knob's value to `to`.
    std::shared_ptr<Tween> tweenKnob(const std::shared_ptr<Knob> &target, double seconds, double to,
                                     TweenVars vars = {}) {
        // Overrides whatever ease the caller passed, so expected values are plain proportions: 0
        // to 100 over one second is 50 at 500 ms.
        vars.ease = Ease::Linear;
        vars.custom.push_back(knobValue(target, to));
        return Tween::to(target, seconds, std::move(vars));
    }

    Ticker &ticker = Ticker::instance();
    std::shared_ptr<Knob> knob = std::make_shared<Knob>();
};

// QuadOut is 1 - (1 - t)², so t = 0.25 gives 1 - 0.5625 = 0.4375, or 43.75 of 100. QuadInOut
// starts as 2t², giving 12.5 at the same moment. CircOut is sqrt(1 - (1 - t)²), giving
// sqrt(0.4375), about 0.6614. The row without an ease expects 75 at 500 ms, the QuadOut value,
// which pins QuadOut as the default.
TEST_F(TweenTest, EasesGiveTheirValuesAlongASecond) {
    const struct {
        std::optional<Ease> ease; // none: the default
        double atMs;
        double expected;
    } cases[] = {
        {Ease::Linear, 250, 25},
        {Ease::Linear, 500, 50},
        {Ease::QuadOut, 250, 43.75},
        {Ease::QuadOut, 500, 75},
        {std::nullopt, 500, 75},
        {Ease::QuadInOut, 250, 12.5},
        {Ease::QuadInOut, 500, 50},
        {Ease::QuadInOut, 750, 87.5},
        {Ease::CircOut, 250, 66.143782776614765},
        {Ease::CircOut, 500, 86.602540378443862},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << (c.ease ? int(*c.ease) : -1) << " at " << c.atMs);
        ticker.reset();
        // The tween takes its start value from the getter, and the previous row left the knob at
        // 100.
        knob->value = 0;
        TweenVars vars;
        if (c.ease) vars.ease = *c.ease;
        vars.custom.push_back(knobValue(knob, 100));
        auto tween = Tween::to(knob, 1, std::move(vars));
        ticker.advance(c.atMs);
        EXPECT_NEAR(knob->value, c.expected, 1e-9);
        // Goes on to exactly 1000 ms in total. The end value is compared exactly, so a result
        // merely close to 100 fails.
        ticker.advance(1000 - c.atMs);
        EXPECT_EQ(knob->value, 100);
        EXPECT_TRUE(tween->finished());
    }
}

TEST_F(TweenTest, DisplayPropertiesMoveHalfwayInHalfTheTime) {
    // Each row pairs the TweenVars member to set with the getter to read, both as member pointers.
    // Halfway is the mean of the resting value and the goal: scaleX rests at 1, so a goal of 3
    // passes through 2, and alpha from 1 to 0 passes through 0.5.
    const struct {
        std::optional<double> TweenVars::*property;
        double to;
        double (DisplayObject::*get)() const;
        double halfway;
    } cases[] = {
        {&TweenVars::x, 100, &DisplayObject::x, 50},
        {&TweenVars::y, -40, &DisplayObject::y, -20},
        {&TweenVars::alpha, 0, &DisplayObject::alpha, 0.5},
        {&TweenVars::scaleX, 3, &DisplayObject::scaleX, 2},
        {&TweenVars::scaleY, 0, &DisplayObject::scaleY, 0.5},
        {&TweenVars::width, 150, &DisplayObject::width, 100}, // 50 wide at rest
        {&TweenVars::height, 60, &DisplayObject::height, 40}, // 20 high at rest
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(&c - cases);
        ticker.reset();
        auto shape = std::make_shared<Shape>();
        // The drawn rectangle gives the shape the 50 by 20 size from which the width and height
        // rows start.
        shape->graphics().beginFill(0x336699);
        shape->graphics().drawRect(0, 0, 50, 20);
        shape->graphics().endFill();
        TweenVars vars{.ease = Ease::Linear};
        vars.*c.property = c.to;
        Tween::to(shape, 1, std::move(vars));
        EXPECT_TRUE(Tween::isTweening(shape.get()));
        ticker.advance(500);
        EXPECT_NEAR((*shape.*c.get)(), c.halfway, 1e-9);
        ticker.advance(500);
        EXPECT_NEAR((*shape.*c.get)(), c.to, 1e-9);
        EXPECT_FALSE(Tween::isTweening(shape.get()));
    }
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::QuadOut, Ease::QuadInOut, Ease::CircOut}) {
        // Both ends are compared without a tolerance: an ease that missed 1 by a rounding error
        // would leave a tween short of its goal.
        EXPECT_EQ(applyEase(ease, 0), 0);
        EXPECT_EQ(applyEase(ease, 1), 1);
    }
}

// The knob changes to 20 while the tween still waits. The delay ends at 500 ms, so at 1000 ms the
// tween is halfway from 20 to 100, which is 60; a start value read at creation would give 50. No
// update may be reported during the delay.
TEST_F(TweenTest, DelayReadsStartValuesWhenItEnds) {
    int updates = 0;
    tweenKnob(knob, 1, 100, {.delay = 0.5, .onUpdate = [&] { ++updates; }});
    ticker.advance(250);
    knob->value = 20;
    ticker.advance(240);
    EXPECT_EQ(knob->value, 20);
    EXPECT_EQ(updates, 0);
    ticker.advance(510);
    EXPECT_DOUBLE_EQ(knob->value, 60);
}

// The first tween ends at 500 ms and its callback starts another of 500 ms, which therefore ends
// at 1000 ms together with the parallel one. In that shared frame the parallel completion comes
// first, because its tween was made earlier.
TEST_F(TweenTest, CompletionsRunInTheOrderTweensComplete) {
    std::vector<std::pair<QString, double>> completions;
    // The time is read inside the callback. A single advance(3000) must therefore step through the
    // moments on the way, or the entries would not say 500 and 1000.
    auto note = [&](const QString &name) { completions.push_back({name, ticker.now()}); };
    auto second = std::make_shared<Knob>();
    auto third = std::make_shared<Knob>();
    tweenKnob(knob, 0.5, 100, {.onComplete = [&] {
                  note("first");
                  tweenKnob(second, 0.5, 100, {.onComplete = [&] { note("chained"); }});
              }});
    tweenKnob(third, 1, 100, {.onComplete = [&] { note("parallel"); }});
    ticker.advance(3000);
    const std::vector<std::pair<QString, double>> expected{
        {"first", 500}, {"parallel", 1000}, {"chained", 1000}};
    EXPECT_EQ(completions, expected);
    EXPECT_EQ(second->value, 100);
}

// The tween with the callback was made first, so running its completion as soon as it moved would
// show the other knob short of 100. Completions have to wait until the frame has moved every
// tween. The initial -1 would remain if the callback never ran.
TEST_F(TweenTest, CompletionSeesTheFrameValuesOfEveryTween) {
    auto other = std::make_shared<Knob>();
    double seen = -1;
    tweenKnob(knob, 0.5, 100, {.onComplete = [&] { seen = other->value; }});
    tweenKnob(other, 0.5, 100);
    ticker.advance(500);
    EXPECT_EQ(seen, 100);
}

// Killing through the target's address and through the tween's own handle must have the same
// effect: the value stays at 50, no callback follows and the ticker has no work left. A killed
// tween also reports finished(), so that flag means it no longer runs, not that it reached its
// goal.
TEST_F(TweenTest, KillStopsWithoutCompleting) {
    const struct {
        const char *how;
        std::function<void(const std::shared_ptr<Tween> &)> kill;
    } cases[] = {
        {"killTweensOf", [this](const auto &) { Tween::killTweensOf(knob.get()); }},
        {"kill", [](const auto &tween) { tween->kill(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        ticker.reset();
        knob->value = 0;
        int updates = 0, completions = 0;
        auto tween =
            tweenKnob(knob, 1, 100, {.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completions; }});
        ticker.advance(500);
        EXPECT_TRUE(Tween::isTweening(knob.get()));
        c.kill(tween);
        EXPECT_FALSE(Tween::isTweening(knob.get()));
        // How many updates the first half produces does not matter here, so the count is saved and
        // only growth after the kill fails.
        const int updatesAtKill = updates;
        ticker.advance(1000);
        EXPECT_EQ(knob->value, 50);
        EXPECT_EQ(updates, updatesAtKill);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween->finished());
        EXPECT_FALSE(ticker.hasWork());
    }
}

TEST_F(TweenTest, KillDuringAFrameIsSafe) {
    auto later = std::make_shared<Knob>();
    int laterCompletions = 0;
    // Declared before the tween so that the callback can capture it by reference; it is assigned
    // before the first frame, when the callback first uses it.
    std::shared_ptr<Tween> self;
    // The first kills itself and the one made after it, which then does not move in that frame.
    self = tweenKnob(knob, 1, 100, {.onUpdate = [&] {
                         self->kill();
                         Tween::killTweensOf(later.get());
                     }});
    tweenKnob(later, 1, 100, {.onComplete = [&] { ++laterCompletions; }});
    ticker.advance(2000);
    // The value is written before onUpdate runs, so the first knob has moved once by the time its
    // tween kills itself.
    EXPECT_GT(knob->value, 0);
    EXPECT_EQ(later->value, 0);
    EXPECT_EQ(laterCompletions, 0);
}

// Both tweens reach their end in the same frame, and the first completion kills the second tween
// while its own completion is still due. Liveness must therefore be checked again just before each
// completion runs.
TEST_F(TweenTest, KilledBeforeItsCompletionRanDoesNotComplete) {
    auto other = std::make_shared<Knob>();
    int otherCompletions = 0;
    tweenKnob(knob, 0.5, 100, {.onComplete = [&] { Tween::killTweensOf(other.get()); }});
    tweenKnob(other, 0.5, 100, {.onComplete = [&] { ++otherCompletions; }});
    ticker.advance(1000);
    EXPECT_EQ(otherCompletions, 0);
}

// Takeover goes by target and property name. At 500 ms both values are 50; the new tween then
// takes "x" to 0 by 750 ms while the old one carries "alpha" on to 75 and later to 100. The old
// tween still owns one property, so it runs to its end and completes.
TEST_F(TweenTest, NewTweenTakesOverOnlyTheSameProperty) {
    auto knob2 = std::make_shared<Knob>();
    int oldCompletions = 0, newCompletions = 0;
    TweenVars both{.ease = Ease::Linear, .onComplete = [&] { ++oldCompletions; }};
    both.custom = {knobValue(knob, 100, "x"), knobValue(knob2, 100, "alpha")};
    auto old = Tween::to(knob, 1, std::move(both));
    ticker.advance(500);
    TweenVars x{.ease = Ease::Linear, .onComplete = [&] { ++newCompletions; }};
    x.custom = {knobValue(knob, 0, "x")};
    Tween::to(knob, 0.25, std::move(x));
    ticker.advance(250);
    EXPECT_EQ(knob->value, 0);
    EXPECT_DOUBLE_EQ(knob2->value, 75);
    ticker.advance(250);
    EXPECT_EQ(knob->value, 0); // the old tween no longer writes x
    EXPECT_EQ(knob2->value, 100);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_EQ(newCompletions, 1);
}

// The new tween takes the old one's only property, which ends the old one as a kill would:
// finished, but with no completion.
TEST_F(TweenTest, TweenLeftWithNoPropertyStopsWithoutCompleting) {
    int oldCompletions = 0;
    auto old = tweenKnob(knob, 1, 100, {.onComplete = [&] { ++oldCompletions; }});
    ticker.advance(500);
    tweenKnob(knob, 0.5, 0);
    ticker.advance(1000);
    EXPECT_TRUE(old->finished());
    EXPECT_EQ(oldCompletions, 0);
    EXPECT_EQ(knob->value, 0);
}

// Both tweens drive the same property. Had the second taken over when it was made, the first would
// have stopped with the knob at 1 and only one completion would arrive. Instead the first reaches
// 0 at 500 ms and the second then goes from 0 to 1.
TEST_F(TweenTest, DelayedTweenTakesOverOnlyWhenItStarts) {
    int completions = 0;
    knob->value = 1;
    tweenKnob(knob, 0.5, 0, {.onComplete = [&] { ++completions; }});
    tweenKnob(knob, 0.5, 1, {.delay = 0.5, .onComplete = [&] { ++completions; }});
    ticker.advance(500);
    EXPECT_EQ(knob->value, 0);
    ticker.advance(500);
    EXPECT_EQ(knob->value, 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AnySetterIsAProperty) {
    auto channel = std::make_shared<Channel>();
    Channel *raw = channel.get();
    TweenVars fade{.ease = Ease::Linear};
    // The start value comes from the getter, here the channel's initial 1, so a fade to 0 stands
    // at 0.5 after half its time.
    fade.custom = {{"volume", 0, [raw] { return raw->volume(); }, [raw](double v) { raw->setVolume(v); }}};
    Tween::to(channel, 0.5, std::move(fade));
    ticker.advance(250);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    ticker.advance(250);
    EXPECT_EQ(channel->volume(), 0);
}

// The tween must not keep its target alive: resetting the only shared_ptr destroys the knob, and
// the next frames have to notice that and drop the tween without calling the setter or either
// callback.
TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
    int sets = 0, updates = 0, completions = 0;
    auto target = std::make_shared<Knob>();
    // The address is saved while the target exists; afterwards it serves only as a lookup key and
    // is not dereferenced.
    const void *key = target.get();
    TweenVars vars{.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completions; }};
    // The getter and setter don't touch the knob, so a call after its destruction would show up as
    // a count instead of an access to freed memory.
    vars.custom = {{"value", 100, [] { return 0.0; }, [&](double) { ++sets; }}};
    auto tween = Tween::to(target, 1, std::move(vars));
    ticker.advance(500);
    target.reset();
    const int setsBefore = sets, updatesBefore = updates;
    ticker.advance(1000);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween->finished());
    EXPECT_FALSE(Tween::isTweening(key));
    EXPECT_FALSE(ticker.hasWork());
}

// Even with no duration nothing is written at creation. The first frame sets the goal and
// completes the tween once, and later frames don't repeat the completion.
TEST_F(TweenTest, ZeroDurationSetsFinalValuesOnTheNextFrame) {
    int completions = 0;
    tweenKnob(knob, 0, 100, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(knob->value, 0);
    ticker.runFrame();
    EXPECT_EQ(knob->value, 100);
    EXPECT_EQ(completions, 1);
    ticker.advance(1000);
    EXPECT_EQ(completions, 1);
}

// The first frame fires the timer, which creates a tween of no duration. It could finish at once,
// but the knob stays at 0 until the second frame.
TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesOnTheNext) {
    // Timers run before tweens in a frame: the tween made by this one must still wait a frame.
    Timer::once(0, [&] { tweenKnob(knob, 0, 100); });
    ticker.runFrame();
    EXPECT_EQ(knob->value, 0);
    ticker.runFrame();
    EXPECT_EQ(knob->value, 100);
}

TEST_F(TweenTest, TickerResetDropsTweens) {
    auto tween = tweenKnob(knob, 1, 100);
    ticker.advance(500);
    ticker.reset();
    EXPECT_TRUE(tween->finished());
    EXPECT_FALSE(Tween::isTweening(knob.get()));
    // The ticker stays usable after a reset. The dropped tween left the knob at 50, so the new one
    // to 0 reads 25 at half its time.
    tweenKnob(knob, 1, 0);
    ticker.advance(500);
    EXPECT_EQ(knob->value, 25);
}

} // namespace
