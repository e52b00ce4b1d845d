#include "support/StageFixture.h"

#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/ui/TouchScroller.h"

#include <vector>

// Names the parameter in test names and failure messages.
void PrintTo(TouchScroller::Direction d, std::ostream *out) {
    *out << (d == TouchScroller::Direction::Vertical ? "Vertical" : "Horizontal");
}

namespace {

using Direction = TouchScroller::Direction;

constexpr double rowExtent = 100; // along the axis
constexpr double rowAcross = 400;
constexpr double windowLength = 300;
constexpr QPointF windowOrigin{100, 50};
// The settle eases over exactly one second; its last value lands on the frame that reaches it.
constexpr double settleMs = TouchScroller::settleSeconds * 1000 + Ticker::framePeriod;

// A list of rows in a scroll window, as the screens build it: each row is a control that counts
// its clicks, and a click only counts as a tap while the app's drag flag is down.
class TouchScrollerTest : public StageFixture, public ::testing::WithParamInterface<Direction> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        build(10);
    }

    void build(int rowCount, double crossExtent = -1) {
        stage()->removeChildren();
        clicks.assign(rowCount, 0);
        taps = 0;
        flagChanges.clear();
        dragFlag = false;
        auto content = std::make_shared<Sprite>();
        for (int i = 0; i < rowCount; ++i) {
            auto row = std::make_shared<Sprite>();
            row->setName(QStringLiteral("row%1").arg(i));
            row->graphics().beginFill(0x808080 + i);
            row->graphics().drawRect(0, 0, vertical() ? rowAcross : rowExtent,
                                     vertical() ? rowExtent : rowAcross);
            row->graphics().endFill();
            if (vertical())
                row->setY(i * rowExtent);
            else
                row->setX(i * rowExtent);
            row->addEventListener(EventType::Click, [this, i](const Event &) {
                ++clicks[i];
                if (!dragFlag) ++taps;
            });
            content->addChild(row);
        }
        scroller = TouchScroller::create(content, windowLength, GetParam(), crossExtent);
        scroller->setName(QStringLiteral("elscroll"));
        scroller->setPosition(windowOrigin.x(), windowOrigin.y());
        scroller->setOnDragChanged([this](bool on) {
            dragFlag = on;
            flagChanges.push_back(on);
        });
        scroller->setOnScroll([this](double p) { reported = p; });
        stage()->addChild(scroller);
    }

    bool vertical() const { return GetParam() == Direction::Vertical; }
    // A stage point at `along` on the scroll axis and `across` it, from the window's origin.
    // The scroller goes first: a scroller destroyed with its flag up still reports to the test.
    void TearDown() override {
        scroller.reset();
        StageFixture::TearDown();
    }
    QPointF at(double along, double across = 200) const {
        return windowOrigin + (vertical() ? QPointF(across, along) : QPointF(along, across));
    }
    bool settling() const { return Tween::isTweening(static_cast<DisplayObject *>(scroller.get())); }

    Ptr<TouchScroller> scroller;
    std::vector<int> clicks;
    int taps = 0;
    std::vector<bool> flagChanges;
    bool dragFlag = false;
    double reported = -1;
};

TEST_P(TouchScrollerTest, StartsAtTheStartOfItsContent) {
    EXPECT_EQ(scroller->position(), 0);
    EXPECT_EQ(vertical() ? scroller->content()->y() : scroller->content()->x(), 0);
    EXPECT_EQ(scroller->maxPosition(), 10 * rowExtent - windowLength);
    EXPECT_EQ(vertical() ? scroller->windowHeight() : scroller->windowWidth(), windowLength);
    EXPECT_EQ(vertical() ? scroller->windowWidth() : scroller->windowHeight(), rowAcross);
}

TEST_P(TouchScrollerTest, MoveShorterThanThresholdStaysTapOnControl) {
    press(at(150));
    move(at(141));
    release(at(141));
    advance(settleMs);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(flagChanges.empty());
    EXPECT_EQ(scroller->position(), 0);
}

// The drag starts where the pointer crosses the threshold, so a 30 px move scrolls by 20.
TEST_P(TouchScrollerTest, DragFollowsFingerPastThresholdAndHoldsFlagThroughRelease) {
    press(at(150));
    glide(at(150), at(120), 48, 3);
    EXPECT_TRUE(scroller->isDragging());
    EXPECT_DOUBLE_EQ(scroller->position(), 20);
    EXPECT_DOUBLE_EQ(reported, 20);
    EXPECT_EQ(flagChanges, std::vector<bool>{true});

    advance(200); // hold still: no fling
    release(at(120));
    EXPECT_EQ(clicks[1], 1) << "the row under the finger still gets its click";
    EXPECT_EQ(taps, 0) << "but the app sees the drag flag raised while the release is delivered";
    EXPECT_EQ(flagChanges, std::vector<bool>{true});
    frame();
    EXPECT_EQ(flagChanges, (std::vector<bool>{true, false}));
}

TEST_P(TouchScrollerTest, ReleaseComesToRestWithinBoundsInOneSecond) {
    enum class Rest { AtStart, AtEnd, FlungOn, WhereReleased };
    struct Case {
        const char *name;
        double from, to, ms, holdMs;
        Rest rest;
    };
    const Case cases[] = {
        {"pulled past the start", 100, 200, 160, 0, Rest::AtStart},
        {"flung past the end", 280, 20, 50, 0, Rest::AtEnd},
        {"gentle fling", 250, 190, 160, 0, Rest::FlungOn},
        {"held still before release", 250, 190, 160, 200, Rest::WhereReleased},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build(10);
        press(at(c.from));
        glide(at(c.from), at(c.to), c.ms, 5);
        advance(c.holdMs);
        const double released = scroller->position();
        release(at(c.to));
        advance(settleMs);
        EXPECT_FALSE(settling());
        const double rest = scroller->position();
        EXPECT_GE(rest, 0);
        EXPECT_LE(rest, scroller->maxPosition());
        EXPECT_DOUBLE_EQ(reported, rest);
        advance(500);
        EXPECT_EQ(scroller->position(), rest) << "nothing moves after the settle";
        switch (c.rest) {
        case Rest::AtStart:
            EXPECT_LT(released, 0);
            EXPECT_EQ(rest, 0);
            break;
        case Rest::AtEnd:
            EXPECT_EQ(rest, scroller->maxPosition());
            break;
        case Rest::FlungOn:
            EXPECT_GT(rest, released + 50);
            EXPECT_LT(rest, scroller->maxPosition());
            break;
        case Rest::WhereReleased:
            EXPECT_EQ(rest, released);
            break;
        }
    }
}

// Past an end the content moves at half the finger's pace: 90 px beyond the threshold pull 45.
TEST_P(TouchScrollerTest, PullPastStartResists) {
    press(at(100));
    glide(at(100), at(200), 160, 10);
    EXPECT_DOUBLE_EQ(scroller->position(), -45);
    release(at(200));
}

TEST_P(TouchScrollerTest, PressCatchesSettlingContent) {
    drag(at(280), at(20), 50, 5);
    advance(100);
    ASSERT_TRUE(settling());
    press(at(150));
    const double caught = scroller->position();
    advance(500);
    EXPECT_FALSE(settling());
    EXPECT_EQ(scroller->position(), caught);
    release(at(150));
}

TEST_P(TouchScrollerTest, ScrollsBackToStart) {
    scroller->scrollTo(500);
    EXPECT_DOUBLE_EQ(reported, 500);
    scroller->scrollToStart();
    advance(settleMs / 2);
    EXPECT_GT(scroller->position(), 0);
    EXPECT_LT(scroller->position(), 500);
    advance(settleMs / 2);
    EXPECT_EQ(scroller->position(), 0);
    EXPECT_DOUBLE_EQ(reported, 0);

    scroller->scrollTo(300);
    scroller->scrollToStart(false);
    EXPECT_EQ(scroller->position(), 0);
}

// A scroller taken away or reset mid-drag lowers the flag it raised, or every tap stays ignored.
TEST_P(TouchScrollerTest, ADragEndedByResetOrDestructionLowersTheFlag) {
    press(at(280));
    glide(at(280), at(200), 80, 4);
    ASSERT_TRUE(dragFlag);
    scroller->scrollToStart(true, 0.5, Ease::CircOut);
    glide(at(200), at(100), 80, 4);
    release(at(100));
    advance(500);
    EXPECT_EQ(scroller->position(), 0) << "the reset is not undone by the finger or a fling";
    EXPECT_FALSE(dragFlag);
    EXPECT_EQ(flagChanges, (std::vector<bool>{true, false}));

    press(at(280));
    glide(at(280), at(200), 80, 4);
    ASSERT_TRUE(dragFlag);
    stage()->removeChild(scroller);
    scroller.reset();
    EXPECT_FALSE(dragFlag);
    release(at(200));
    advance(100);
    EXPECT_EQ(flagChanges, (std::vector<bool>{true, false, true, false}));
}

TEST_P(TouchScrollerTest, WheelMovesByStepsWithinBounds) {
    const double notch = 2 * TouchScroller::wheelStepPixels;
    stage()->wheel(at(150), -1); // towards the user: on through the content
    EXPECT_DOUBLE_EQ(scroller->position(), notch);
    stage()->wheel(at(150), 1);
    EXPECT_DOUBLE_EQ(scroller->position(), 0);
    stage()->wheel(at(150), 1);
    EXPECT_DOUBLE_EQ(scroller->position(), 0);
    stage()->wheel(at(150), -100);
    EXPECT_DOUBLE_EQ(scroller->position(), scroller->maxPosition());
    EXPECT_TRUE(flagChanges.empty());
}

TEST_P(TouchScrollerTest, ContentShorterThanWindowDoesNotScroll) {
    build(2);
    EXPECT_EQ(scroller->maxPosition(), 0);
    drag(at(150), at(120), 48, 3);
    stage()->wheel(at(150), -1);
    advance(settleMs);
    EXPECT_EQ(scroller->position(), 0);
    EXPECT_TRUE(flagChanges.empty());
    EXPECT_EQ(taps, 1);
}

TEST_P(TouchScrollerTest, WholeWindowTakesTheDrag) {
    build(10, 600);
    press(at(150, 500)); // inside the window, beside the rows
    glide(at(150, 500), at(100, 500), 48, 3);
    EXPECT_DOUBLE_EQ(scroller->position(), 40);
    release(at(100, 500));
}

TEST_P(TouchScrollerTest, ContentOutsideWindowIsClipped) {
    tapAt(at(350)); // row 3 lies there, below (or right of) the window
    EXPECT_EQ(clicks[3], 0);
    tapAt(at(250));
    EXPECT_EQ(clicks[2], 1);
}

TEST_P(TouchScrollerTest, ListensToStageOnlyDuringPress) {
    EXPECT_FALSE(stage()->hasEventListener(EventType::Move));
    press(at(150));
    EXPECT_TRUE(stage()->hasEventListener(EventType::Move));
    release(at(150));
    EXPECT_FALSE(stage()->hasEventListener(EventType::Move));

    press(at(150));
    stage()->removeChildren();
    scroller.reset();
    EXPECT_FALSE(stage()->hasEventListener(EventType::Move));
    EXPECT_FALSE(stage()->hasEventListener(EventType::ReleaseAnywhere));
    move(at(100));
    release(at(100));
}

TEST_P(TouchScrollerTest, TheIndicatorShowsWhileTheContentMovesAndFadesAtRest) {
    constexpr double thickness = 5;
    scroller->showIndicator(0xC6C6C6, thickness);
    const Ptr<Shape> &bar = scroller->indicator();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->alpha(), 0) << "hidden until the content moves";

    const double max = scroller->maxPosition();
    scroller->scrollTo(max);
    EXPECT_EQ(bar->alpha(), 1);
    // The bar is to the window what the window is to the content, at the far end of its track.
    const QRectF r = bar->bounds();
    const double length = windowLength * windowLength / (windowLength + max);
    EXPECT_NEAR(vertical() ? r.height() : r.width(), length, 0.5);
    EXPECT_NEAR(vertical() ? r.bottom() : r.right(), windowLength, 0.5);
    EXPECT_NEAR(vertical() ? r.right() : r.bottom(), rowAcross - thickness, 0.5) << "along the far edge";

    press(at(150));
    glide(at(150), at(250), 1000 * TouchScroller::indicatorRestSeconds * 2, 10);
    EXPECT_EQ(bar->alpha(), 1) << "still moving, long after the first move";
    release(at(250));
    const double p = scroller->position();
    ASSERT_LT(p, max);
    EXPECT_NEAR(vertical() ? bar->bounds().top() : bar->bounds().left(), p / max * (windowLength - length),
                0.5)
        << "the bar follows the content";
    advance(1000 * TouchScroller::indicatorRestSeconds - 50);
    EXPECT_EQ(bar->alpha(), 1) << "it rests before fading";
    advance(1000 * TouchScroller::indicatorFadeSeconds + 100);
    EXPECT_EQ(bar->alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, TouchScrollerTest,
                         ::testing::Values(Direction::Vertical, Direction::Horizontal),
                         [](const auto &caso) { return ::testing::PrintToString(caso.param); });

} // namespace
