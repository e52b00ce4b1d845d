/*
 * Drives a stage with simulated presses, moves, releases, wheel turns and zooms, and checks which
 * object is hit, which listeners run and in what order. The fixture puts four named sprites on the
 * stage, and table-driven tests call SetUp again for each case so that it starts from new sprites.
 * Listeners attached through record append to one shared log; takeLog reads and empties it, so an
 * expectation covers just the events since the previous read. Hit tests ask the stage directly for
 * the target under a point, while the gesture tests send pointer events and move time forward
 * between them.
 */
#include "support/StageFixture.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <map>

namespace {

// The rectangle is drawn in the sprite's own coordinates and the sprite's position is left alone.
// An icon drawn at (10,10) inside a row placed at (100,100) therefore covers 110 to 150 on the
// stage in both directions.
Ptr<Sprite> block(const QString &name, QRectF r, quint32 rgb = 0x808080, double fillAlpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(rgb, fillAlpha);
    s->graphics().drawRect(r.x(), r.y(), r.width(), r.height());
    s->graphics().endFill();
    return s;
}

// A null target becomes the text "(none)", so a miss shows up as a readable mismatch instead of a
// null dereference.
QString nameOf(const DisplayObject *o) {
    return o ? o->name() : QStringLiteral("(none)");
}

// A full-stage "floor" beneath a "row" (0,0 200x100) that holds an "icon" (10,10 40x40) and a
// "title" (60,10 100x40) of its own.
class Input : public StageFixture {
protected:
    // Must be able to run more than once within a test, because the table-driven cases call it for
    // each row. Whatever a case can change has to be rebuilt here: the four sprites are replaced
    // and the log is emptied. The base set-up goes first since the lines after it use stage().
    void SetUp() override {
        StageFixture::SetUp();
        log.clear();
        stage()->setName(QStringLiteral("stage"));
        floor = block(QStringLiteral("floor"), QRectF(0, 0, 1024, 768));
        row = block(QStringLiteral("row"), QRectF(0, 0, 200, 100));
        icon = block(QStringLiteral("icon"), QRectF(10, 10, 40, 40));
        title = block(QStringLiteral("title"), QRectF(60, 10, 100, 40));
        // In stage coordinates the row now covers x 100 to 300 and y 100 to 200, the icon 110 to
        // 150 in both directions, and the title x 160 to 260 and y 110 to 150. The probe points
        // below depend on these numbers.
        row->setPosition(100, 100);
        row->addChild(icon);
        row->addChild(title);
        // The floor goes in before the row, so the row lies above it and wins where the two
        // overlap.
        stage()->addChild(floor);
        stage()->addChild(row);
    }
    QString targetAt(QPointF p) { return nameOf(stage()->hitTarget(p)); }
    // Records "<type>:<currentTarget>" for the given events on the given objects.
    void record(std::initializer_list<DisplayObject *> objects, std::initializer_list<EventType> types) {
        // Each object gets one listener per type. The type is captured by value because the
        // listener runs long after the loop variable is gone. The name comes from currentTarget
        // and not from target, so one bubbling event leaves a separate entry for each recorded
        // object it visits.
        for (DisplayObject *o : objects)
            for (EventType t : types)
                o->addEventListener(
                    t, [this, t](const Event &e) { log << label(t) + ':' + nameOf(e.currentTarget); });
    }
    // The lookup uses at(), which throws for a type without an entry. A test that records a new
    // event type needs a label here first.
    static QString label(EventType t) {
        static const std::map<EventType, QString> labels = {{EventType::Press, "press"},
                                                            {EventType::Release, "release"},
                                                            {EventType::Click, "click"},
                                                            {EventType::RollOut, "out"},
                                                            {EventType::ReleaseAnywhere, "anywhere"},
                                                            {EventType::DoubleTap, "double"}};
        return labels.at(t);
    }
    // Reading also clears, so consecutive expectations do not see each other's events. With
    // nothing recorded the result is an empty string, which is how tests state that no listener
    // ran.
    QString takeLog() {
        const QString s = log.join(u' ');
        log.clear();
        return s;
    }

    // Stage coordinates. Relative to the row they are (20,20) on the icon, (70,20) on the title
    // and (180,80), which is inside the row's 200x100 but beside both children. The last point,
    // (600,600), lies off the row and has just the floor beneath it.
    static constexpr QPointF onIcon{120, 120};
    static constexpr QPointF onTitle{170, 120};
    static constexpr QPointF onRowOnly{280, 180};
    static constexpr QPointF outside{600, 600};

public: // for the cases' set-up functions
    // Public because the case lambdas reach these through an Input reference, and a class derived
    // from the fixture may not use protected members that way.
    Ptr<Sprite> floor, row, icon, title;
    QStringList log;
};

TEST_F(Input, TargetFollowsVisibilityAndInputFlags) {
    struct Case {
        const char *what;
        std::function<void(Input &)> setup;
        QPointF at;
        const char *target;
    };
    // The two flags work separately. Switching off mouseEnabled on the row takes away the row's
    // own area, so a hit there falls to the floor, while the icon can still be hit. Switching off
    // mouseChildren hands the icon's hit to the row.
    const Case cases[] = {
        {"the topmost object", [](Input &) {}, onIcon, "icon"},
        {"own graphics of a container", [](Input &) {}, onRowOnly, "row"},
        {"an invisible object takes nothing", [](Input &t) { t.icon->setVisible(false); }, onIcon, "row"},
        {"nor anything inside an invisible parent", [](Input &t) { t.row->setVisible(false); }, onIcon,
         "floor"},
        {"alpha 0 still takes input", [](Input &t) { t.icon->setAlpha(0); }, onIcon, "icon"},
        {"mouseEnabled off: children still targets", [](Input &t) { t.row->setMouseEnabled(false); }, onIcon,
         "icon"},
        {"mouseEnabled off: own area falls through", [](Input &t) { t.row->setMouseEnabled(false); },
         onRowOnly, "floor"},
        {"mouseChildren off: the container takes its children's hits",
         [](Input &t) { t.row->setMouseChildren(false); }, onIcon, "row"},
        {"both off: the subtree is transparent",
         [](Input &t) {
             // Both flags are needed to let the point through to the floor: with one of them off,
             // the same point still gives the icon or the row.
             t.row->setMouseEnabled(false);
             t.row->setMouseChildren(false);
         },
         onIcon, "floor"},
        {"a disabled leaf sprite lets its parent take the hit",
         [](Input &t) { t.icon->setMouseEnabled(false); }, onIcon, "row"},
        {"scale 0 leaves nothing to hit", [](Input &t) { t.row->setScaleY(0); }, onIcon, "floor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the case's own change, since it replaces the sprites that the change is
        // applied to. Without it a hidden row would stay hidden in the cases that follow.
        SetUp();
        c.setup(*this);
        EXPECT_EQ(targetAt(c.at), QString::fromLatin1(c.target));
    }
}

TEST_F(Input, TransparentAreasTakeTapsAndTextNever) {
    // Colour 0 with fill alpha 0 draws nothing visible. At (500,500) the area reaches to 550, so
    // the probe at (520,520) is inside it and above the floor.
    auto touchArea = block(QStringLiteral("touchArea"), QRectF(0, 0, 50, 50), 0, 0);
    touchArea->setPosition(500, 500);
    stage()->addChild(touchArea);
    EXPECT_EQ(targetAt({520, 520}), "touchArea") << "a fill of alpha 0 still takes taps";

    auto label = std::make_shared<TextField>();
    label->setName(QStringLiteral("label"));
    label->setText(QStringLiteral("A label over the icon"));
    label->setPosition(110, 110);
    row->addChild(label);
    EXPECT_EQ(targetAt(onIcon), "icon") << "a text field never blocks what lies beneath";
}

TEST_F(Input, ShapesHitByGeometryAndBitmapsByRectangle) {
    // Leaves are part of their container's area: the container is the target.
    auto discHolder = std::make_shared<Sprite>();
    discHolder->setName(QStringLiteral("disc"));
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFF0000);
    disc->graphics().drawCircle(0, 0, 50);
    disc->setPosition(500, 400);
    discHolder->addChild(disc);
    stage()->addChild(discHolder);
    // The circle's centre is at (500,400) with radius 50. This point is 40 away from it and hits.
    // The next one is 45 off on both axes, about 63.6 away, so it misses although it lies within
    // the 100x100 box. The expected name is the holder's, because the Shape itself is not reported
    // as a target.
    EXPECT_EQ(targetAt({500, 440}), "disc");
    EXPECT_EQ(targetAt({545, 445}), "floor") << "the corner of the circle's box is not the circle";

    auto clearHolder = std::make_shared<Sprite>();
    clearHolder->setName(QStringLiteral("clear"));
    // Filled with fully transparent pixels, and covering 700 to 740 by 100 to 140 on the stage.
    // The probe 10 pixels in from its corner still gives the holder, so pixel alpha plays no part
    // in the hit.
    auto clear = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 40, true, 0));
    clear->setPosition(700, 100);
    clearHolder->addChild(clear);
    stage()->addChild(clearHolder);
    EXPECT_EQ(targetAt({710, 110}), "clear") << "transparent pixels of a bitmap take taps";
}

TEST_F(Input, ALeafIsPartOfItsContainersArea) {
    // A press on a button's icon and a release on its background make one click of the button.
    auto button = std::make_shared<Sprite>();
    button->setName(QStringLiteral("button"));
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0x333333);
    background->graphics().drawRect(0, 0, 200, 80);
    auto glyph = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 40, false, 0xFFFFFFFF));
    glyph->setPosition(10, 20);
    button->addChild(background);
    button->addChild(glyph);
    button->setPosition(600, 500);
    stage()->addChild(button);
    int clicks = 0;
    button->addEventListener(EventType::Click, [&clicks](const Event &) { ++clicks; });
    // The press is at (20,30) in the button, on the glyph that spans 10 to 50 by 20 to 60. The
    // release at (150,60) is on the background alone. Both resolve to the button, so press and
    // release share a target and the click counts.
    press({620, 530});
    release({750, 560});
    EXPECT_EQ(clicks, 1);

    // Where the container takes no input itself, its leaves let the press through.
    button->setMouseEnabled(false);
    EXPECT_EQ(targetAt({620, 530}), "floor");
}

TEST_F(Input, MasksAndClipRectanglesExcludePointsOutside) {
    // The clip is in the row's own coordinates, so its right edge at 55 is x 155 on the stage. The
    // icon point at x 120 stays inside and the title point at x 170 is cut off, leaving the floor.
    row->setClipRect(QRectF(0, 0, 55, 100));
    EXPECT_EQ(targetAt(onIcon), "icon");
    EXPECT_EQ(targetAt(onTitle), "floor");
    // Removes the clip so that the results below come from the mask alone.
    row->setClipRect(std::nullopt);

    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    // The mask is a child of the stage, so these are stage coordinates: x 150 to 250 lets the
    // title point at 170 through and excludes the icon point at 120.
    mask->graphics().drawRect(150, 100, 100, 100);
    stage()->addChild(mask);
    row->setMask(mask);
    EXPECT_EQ(targetAt(onIcon), "floor");
    EXPECT_EQ(targetAt(onTitle), "title");
    // The mask was added after the row and lies above it here, yet the title beneath is the
    // target.
    EXPECT_EQ(targetAt({200, 130}), "title") << "the mask itself takes no input";
}

TEST_F(Input, EventsBubbleWithTheCurrentTarget) {
    record({icon.get(), row.get(), stage().get()}, {EventType::Press});
    // A copy taken during the dispatch, so that its fields can be checked after press returns.
    Event seen;
    icon->addEventListener(EventType::Press, [&seen](const Event &e) { seen = e; });
    press(onIcon);
    EXPECT_EQ(takeLog(), "press:icon press:row press:stage");
    EXPECT_EQ(seen.target, icon.get());
    EXPECT_EQ(seen.stagePos, onIcon);
    // Lifts the pointer so that the next press starts a new sequence.
    release(onIcon);

    row->addEventListener(EventType::Press, [](const Event &e) { e.stopPropagation(); });
    press(onIcon);
    EXPECT_EQ(takeLog(), "press:icon press:row") << "stopped at the row, after all of its listeners";
    release(onIcon);
    // Hits the floor, a direct child of the stage, so the event bubbles past the row entirely and
    // the row's stopPropagation has no effect on it.
    press(outside);
    EXPECT_EQ(takeLog(), "press:stage") << "the floor has no listener; the stage sees everything";
}

TEST_F(Input, ClickOnlyWhenPressAndReleaseHitTheSameTarget) {
    struct Case {
        const char *what;
        std::vector<QPointF> moves;
        QPointF releaseAt;
        // An empty text means no click at all. That includes the row: when the press is on the
        // icon and the release on the title, the parent they share gets no click either.
        const char *log;
    };
    const Case cases[] = {
        {"tap", {}, onIcon, "click:icon click:row"},
        {"released on a sibling", {onTitle}, onTitle, ""},
        {"left and came back", {outside, onIcon}, onIcon, "click:icon click:row"},
        {"released outside", {outside}, outside, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        record({icon.get(), title.get(), row.get()}, {EventType::Click});
        // Pressing on the icon fixes what the release is compared with. The moves in between do
        // not matter by themselves: going outside and coming back still clicks, since just the two
        // end points have to agree.
        press(onIcon);
        for (QPointF p : c.moves)
            move(p);
        release(c.releaseAt);
        EXPECT_EQ(takeLog(), QString::fromLatin1(c.log));
    }
}

TEST_F(Input, RollOutBelongsToEachListenerAndDoesNotBubble) {
    // The stage is recorded too, and none of the logs below holds an "out:stage" entry, even when
    // the pointer ends up over the floor.
    record({icon.get(), title.get(), row.get(), stage().get()}, {EventType::RollOut});
    press(onIcon);
    move(onIcon + QPointF(5, 0));
    EXPECT_EQ(takeLog(), "") << "still on the icon";
    move(onTitle);
    EXPECT_EQ(takeLog(), "out:icon") << "moving between a row's children is no roll-out of the row";
    // From the title to the row's bare area at (280,180): the title is left, but the pointer is
    // still inside the row, so the row stays silent until the next move.
    move(onRowOnly);
    EXPECT_EQ(takeLog(), "out:title");
    move(outside);
    EXPECT_EQ(takeLog(), "out:row") << "the row, once the pointer left it and all of its children";
    release(outside);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(Input, ReleaseAnywhereAndMoveGoToTheStageOnly) {
    record({icon.get(), row.get(), stage().get()}, {EventType::ReleaseAnywhere});
    int moves = 0, rowMoves = 0;
    // The row has a Move listener as well, and one of the two moves below is right over it. Its
    // count of 0 shows that moves do not travel through the objects under the pointer.
    stage()->addEventListener(EventType::Move, [&](const Event &e) {
        ++moves;
        EXPECT_EQ(e.currentTarget, stage().get());
    });
    row->addEventListener(EventType::Move, [&](const Event &) { ++rowMoves; });
    // One pass releases over the icon and one far from it. Both must log a single entry, and each
    // makes one move, hence the total of 2.
    for (QPointF at : {onIcon, outside}) {
        press(onIcon);
        move(at);
        release(at);
        EXPECT_EQ(takeLog(), "anywhere:stage");
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(rowMoves, 0);
}

TEST_F(Input, DoubleTapIsASecondPressCloseInTimeAndPlace) {
    struct Case {
        double afterMs;
        QPointF offset;
        bool doubleTap;
    };
    // The cases bracket the limits. A second tap after 290 ms, 20 across and 15 down, still
    // counts, while 320 ms on the same spot or 45 across does not. That last tap lands at
    // (165,120) on the title, and the row, which holds both children, gets nothing either.
    const Case cases[] = {
        {100, {0, 0}, true},
        {290, {20, 15}, true},
        {320, {0, 0}, false},
        {100, {45, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.afterMs << " ms, " << c.offset.x() << " px");
        SetUp();
        record({icon.get(), row.get()}, {EventType::DoubleTap});
        tapAt(onIcon);
        advance(c.afterMs);
        tapAt(onIcon + c.offset);
        EXPECT_EQ(takeLog(), c.doubleTap ? "double:icon double:row" : "");
    }
    SetUp();
    record({row.get()}, {EventType::DoubleTap});
    // The second tap completes a pair with the first. If it also served as the first half of a new
    // pair, the third tap would log another entry.
    for (int i = 0; i < 3; ++i) {
        tapAt(onIcon);
        advance(100);
    }
    EXPECT_EQ(takeLog(), "double:row") << "a third tap starts over";
}

TEST_F(Input, PinchScalesByTheDistanceBetweenTwoTouchPoints) {
    std::vector<Event> pinches;
    row->addEventListener(EventType::Pinch, [&](const Event &e) { pinches.push_back(e); });
    int clicks = 0;
    row->addEventListener(EventType::Click, [&](const Event &) { ++clicks; });
    // The number is the pointer's id, which tells the two fingers apart in later moves and
    // releases. The fingers start 120 apart with their midpoint at (170,130), on the title, and
    // the second press alone begins the pinch.
    press({110, 130}, 1);
    press({230, 130}, 2);
    ASSERT_EQ(pinches.size(), 1u);
    EXPECT_EQ(pinches[0].phase, PinchPhase::Begin);
    EXPECT_EQ(pinches[0].target, title.get()) << "the object under the midpoint";
    EXPECT_EQ(pinches[0].stagePos, QPointF(170, 130));
    // Scale is measured against the starting distance, not the previous event. Here the fingers
    // are 240 apart, giving 240 / 120 = 2. After the other finger moves to x 50 they are 300
    // apart, giving 2.5 and not 300 / 240.
    move({350, 130}, 2);
    move({50, 130}, 1);
    ASSERT_EQ(pinches.size(), 3u);
    EXPECT_DOUBLE_EQ(pinches[1].scale, 2.0);
    EXPECT_DOUBLE_EQ(pinches[2].scale, 2.5);
    // Lifting one finger is enough to end the pinch, and the end event repeats the last scale.
    release({350, 130}, 2);
    ASSERT_EQ(pinches.size(), 4u);
    EXPECT_EQ(pinches[3].phase, PinchPhase::End);
    EXPECT_DOUBLE_EQ(pinches[3].scale, 2.5);
    release({50, 130}, 1);
    EXPECT_EQ(clicks, 0) << "fingers lifted after a pinch do not click";
}

TEST_F(Input, DesktopZoomAccumulatesAndEndsWhenIdle) {
    std::vector<Event> pinches;
    row->addEventListener(EventType::Pinch, [&](const Event &e) { pinches.push_back(e); });
    // No Begin is sent here, so the stage adds one itself: two updates give three events. Each
    // factor is a step on top of the last, 1.25 * 1.25 = 1.5625.
    stage()->zoomGesture(onIcon, 1.25, PinchPhase::Update);
    stage()->zoomGesture(onIcon, 1.25, PinchPhase::Update);
    ASSERT_EQ(pinches.size(), 3u);
    EXPECT_EQ(pinches[0].phase, PinchPhase::Begin);
    EXPECT_EQ(pinches[0].target, icon.get());
    EXPECT_DOUBLE_EQ(pinches[2].scale, 1.5625);
    // Still within the idle time, so nothing is added. The next 400 ms take the pause to 500 ms,
    // by which point the stage has sent the End.
    advance(100);
    EXPECT_EQ(pinches.size(), 3u);
    advance(400);
    ASSERT_EQ(pinches.size(), 4u) << "a wheel zoom has no end of its own";
    EXPECT_EQ(pinches[3].phase, PinchPhase::End);
    EXPECT_DOUBLE_EQ(pinches[3].scale, 1.5625);

    // A gesture with its own Begin and End gives exactly three more events, 4 + 3 = 7. Its total
    // starts again from 1, so the end reports 0.5 and nothing of the earlier 1.5625.
    stage()->zoomGesture(onIcon, 1, PinchPhase::Begin);
    stage()->zoomGesture(onIcon, 0.5, PinchPhase::Update);
    stage()->zoomGesture(onIcon, 1, PinchPhase::End);
    ASSERT_EQ(pinches.size(), 7u);
    EXPECT_DOUBLE_EQ(pinches[6].scale, 0.5);
    advance(1000);
    EXPECT_EQ(pinches.size(), 7u) << "an ended gesture does not end again";
}

TEST_F(Input, WheelGoesToTheObjectUnderThePointer) {
    double steps = 0;
    row->addEventListener(EventType::Wheel, [&](const Event &e) { steps += e.wheelSteps; });
    // Reaches the row's listener from the title by bubbling. The turn at the outside point goes to
    // the floor, so its 5 steps must not be in the sum.
    stage()->wheel(onTitle, -2);
    stage()->wheel(outside, 5);
    EXPECT_EQ(steps, -2);
}

TEST_F(Input, DraggingStaysWithinTheLimits) {
    row->addEventListener(EventType::Press,
                          [this](const Event &) { row->startDrag(false, QRectF(0, 100, 300, 0)); });
    // Listens on the stage and not on the row, so the drag ends wherever the pointer is let go.
    stage()->addEventListener(EventType::ReleaseAnywhere, [this](const Event &) { row->stopDrag(); });
    press(onIcon);
    EXPECT_TRUE(row->dragging());
    // The press was 20 right of and below the row's origin. The pointer is now at (170,200), which
    // asks for (150,180); x is within 0 to 300 and stays, while y is held at 100.
    move(onIcon + QPointF(50, 80));
    EXPECT_EQ(row->x(), 150) << "keeps the offset of the press";
    EXPECT_EQ(row->y(), 100) << "a zero height pins y";
    move(onIcon + QPointF(900, 0));
    EXPECT_EQ(row->x(), 300);
    move(onIcon + QPointF(-900, 0));
    EXPECT_EQ(row->x(), 0);
    release(onIcon);
    EXPECT_FALSE(row->dragging());
    // With the drag stopped, a move no longer changes the row.
    move(onIcon + QPointF(100, 0));
    EXPECT_EQ(row->x(), 0);

    // Started without a press. The icon sits inside the row, so the pointer's stage position has
    // to be converted to the row's coordinates for the check in stage coordinates to hold.
    icon->startDrag(true);
    move({400, 300});
    EXPECT_EQ(icon->localToGlobal({0, 0}), QPointF(400, 300)) << "lockCenter puts the origin on the pointer";
    icon->stopDrag();
}

TEST_F(Input, ListenersMayRemoveObjectsDuringDispatch) {
    int stageClicks = 0, rowClicks = 0;
    stage()->addEventListener(EventType::Click, [&](const Event &) { ++stageClicks; });
    row->addEventListener(EventType::Click, [&](const Event &) { ++rowClicks; });
    // Drops the test's references to the row and both children while the icon's own listener is
    // running. The dispatch has to hold the objects on its path, or the running lambda and the row
    // it still has to visit would be destroyed midway.
    icon->addEventListener(EventType::Click, [this](const Event &) {
        stage()->removeChild(row);
        row.reset();
        icon.reset();
        title.reset();
    });
    tapAt(onIcon);
    EXPECT_EQ(rowClicks, 1) << "the path stays alive until the dispatch ends";
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(stage()->numChildren(), 1);
    // The same point now hits the floor, the one child left, and the click still bubbles to the
    // stage.
    tapAt(onIcon);
    EXPECT_EQ(stageClicks, 2);
}

TEST_F(Input, ACancelledTouchNeitherReleasesNorClicks) {
    record({icon.get(), stage().get()}, {EventType::Release, EventType::Click, EventType::ReleaseAnywhere});
    press(onIcon, 1);
    // Cancelling ends the pointer with this id at once. The release that follows for the same id
    // finds no press to finish, so none of the three recorded types fires.
    stage()->pointerCancel(1);
    EXPECT_FALSE(stage()->pointerIsDown());
    release(onIcon, 1);
    EXPECT_EQ(takeLog(), "");
    tapAt(onIcon);
    // Also fixes the order for one tap: the release bubbles up first, then the stage hears the
    // release anywhere, and the click comes last.
    EXPECT_EQ(takeLog(), "release:icon release:stage anywhere:stage click:icon click:stage");
}

} // namespace
