/*
 * Checks the display tree without any input: the order of children, who a child's parent is, the
 * events for joining and leaving a stage, bounds, sizes and conversion between coordinate spaces.
 * Small helpers build named sprites and grey boxes, and write the child order as a comma-separated
 * text so that a whole arrangement is compared at once. Expected rectangles and points are worked
 * out by hand and compared with a small tolerance, because transforms bring rounding.
 */
#include "platform/scene/Bitmap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

namespace {

// Has no graphics of its own, so in the bounds tests whatever size it reports comes from its
// children.
Ptr<Sprite> named(const QString &name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

// The offset is part of the drawing; the shape's own position stays at (0,0) until a test sets it.
Ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Lists the children from bottom to top, as a newly added child comes last.
QString order(const Container &c) {
    QStringList names;
    for (const auto &child : c.children())
        names << child->name();
    return names.join(u',');
}

::testing::AssertionResult sameRect(const QRectF &actual, const QRectF &expected) {
    // Each of the four values may be off by less than a millionth. Exact comparison would fail on
    // rotated rectangles.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    if (near(actual.x(), expected.x()) && near(actual.y(), expected.y()) &&
        near(actual.width(), expected.width()) && near(actual.height(), expected.height()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x() << ", " << actual.y() << ", "
                                         << actual.width() << " x " << actual.height() << ")";
}

// A parent with the children a, b, c.
struct Family {
    Family() {
        for (const char *n : {"a", "b", "c"})
            parent->addChild(named(QString::fromLatin1(n)));
    }
    // Looks the child up by name at the time of the call, so it gives null once that child has
    // been removed.
    Ptr<DisplayObject> child(const char *n) const { return parent->getChildByName(QString::fromLatin1(n)); }
    // Initialised before the constructor's body runs, although it is declared after it, so the
    // loop above can already add to it.
    Ptr<Sprite> parent = named(QStringLiteral("parent"));
};

// Gives each fixture test its own family with the members in direct reach. The table test below is
// a plain TEST because it needs a new family for each row instead.
class ChildOrder : public ::testing::Test, protected Family {};

TEST(ChildOps, OperationsKeepTheOrderTheyDescribe) {
    struct Case {
        const char *what;
        std::function<void(Family &)> op;
        const char *expected;
    };
    // Indexes count from the bottom and mean the place after the move. Setting "a" to index 2 in
    // a,b,c gives b,c,a: it is taken out first and then ends up third. Adding an object that is
    // already a child moves it and never lists it twice.
    const Case cases[] = {
        {"addChild puts on top", [](Family &f) { f.parent->addChild(named("d")); }, "a,b,c,d"},
        {"addChild of a child moves it on top", [](Family &f) { f.parent->addChild(f.child("a")); }, "b,c,a"},
        {"addChildAt inserts", [](Family &f) { f.parent->addChildAt(named("d"), 1); }, "a,d,b,c"},
        {"addChildAt of a child moves it", [](Family &f) { f.parent->addChildAt(f.child("c"), 0); }, "c,a,b"},
        {"removeChild", [](Family &f) { f.parent->removeChild(f.child("b")); }, "a,c"},
        {"removeChildAt", [](Family &f) { f.parent->removeChildAt(0); }, "b,c"},
        {"removeChildren", [](Family &f) { f.parent->removeChildren(); }, ""},
        {"setChildIndex down", [](Family &f) { f.parent->setChildIndex(f.child("c"), 0); }, "c,a,b"},
        {"setChildIndex up", [](Family &f) { f.parent->setChildIndex(f.child("a"), 2); }, "b,c,a"},
        {"swapChildren", [](Family &f) { f.parent->swapChildren(f.child("a"), f.child("c")); }, "c,b,a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Family family;
        c.op(family);
        EXPECT_EQ(order(*family.parent), QString::fromLatin1(c.expected));
    }
}

TEST_F(ChildOrder, LookupByIndexNameAndIdentity) {
    EXPECT_EQ(parent->numChildren(), 3);
    EXPECT_EQ(parent->getChildAt(1)->name(), "b");
    // One past the last child gives null rather than an error.
    EXPECT_EQ(parent->getChildAt(3), nullptr);
    EXPECT_EQ(parent->getChildIndex(child("c").get()), 2);
    EXPECT_EQ(parent->getChildByName(QStringLiteral("zz")), nullptr);
    // A second "b", appended last, must not hide the one at index 1.
    auto twin = named(QStringLiteral("b"));
    parent->addChild(twin);
    EXPECT_NE(parent->getChildByName(QStringLiteral("b")), twin) << "the first child of a name";

    auto grandchild = named(QStringLiteral("g"));
    // The lookup returns the base type, so a cast is needed before a child can be added. Here it
    // holds because Family creates its children as sprites.
    std::static_pointer_cast<Sprite>(child("a"))->addChild(grandchild);
    EXPECT_TRUE(parent->contains(grandchild.get()));
    EXPECT_TRUE(parent->contains(parent.get()));
    EXPECT_FALSE(std::static_pointer_cast<Sprite>(child("b"))->contains(grandchild.get()));
    // contains looks through the whole subtree and counts the object itself, while getChildIndex
    // knows direct children only: the same grandchild gives true for one and -1 for the other.
    EXPECT_EQ(parent->getChildIndex(grandchild.get()), -1);
}

TEST_F(ChildOrder, AddingElsewhereReparentsAndRemovalClearsTheParent) {
    auto other = named(QStringLiteral("other"));
    // This reference keeps the object alive after it has been removed from both parents.
    const auto a = child("a");
    // No removal from the old parent is needed first; adding takes the child out there, so an
    // object has one parent at a time.
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_EQ(order(*parent), "b,c");
    other->removeChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(other->removeChild(a), nullptr) << "not a child any more";
}

TEST_F(ChildOrder, ChildrenOutlivingTheirParentAreDetached) {
    const auto a = child("a");
    // Destroys the container while a child is still held here. The child refers to its parent by
    // plain pointer, so that has to be cleared or it would point to freed memory.
    parent.reset();
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(StageMembership, AddingAndRemovingReachesTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto outer = named(QStringLiteral("outer"));
    auto inner = named(QStringLiteral("inner"));
    auto leaf = std::make_shared<Shape>();
    leaf->setName(QStringLiteral("leaf"));
    outer->addChild(inner);
    inner->addChild(leaf);
    QStringList log;
    // The element type is spelled out because the list mixes sprites and a shape.
    for (const Ptr<DisplayObject> &o : std::vector<Ptr<DisplayObject>>{outer, inner, leaf}) {
        // Captures a plain pointer. The object stores this listener, so a shared pointer to itself
        // in it would form a cycle and the object would never be freed.
        o->addEventListener(EventType::AddedToStage, [&log, o = o.get()](const Event &e) {
            EXPECT_EQ(e.target, o);
            // The stage must already be known to the object when the event arrives, so listeners
            // can use it.
            EXPECT_NE(o->stage(), nullptr);
            log << "+" + o->name();
        });
        o->addEventListener(EventType::RemovedFromStage,
                            [&log, o = o.get()](const Event &) { log << "-" + o->name(); });
    }
    stage->addChild(outer);
    EXPECT_EQ(leaf->stage(), stage.get());
    // Parents are told before their children, and removal below follows the same order. Building
    // the subtree beforehand logged nothing.
    EXPECT_EQ(log.join(u' '), "+outer +inner +leaf");

    log.clear();
    auto late = named(QStringLiteral("late"));
    late->addEventListener(EventType::AddedToStage, [&log](const Event &) { log << "+late"; });
    inner->addChild(late);
    EXPECT_EQ(log.join(u' '), "+late") << "only the newly added subtree";

    log.clear();
    stage->removeChild(outer);
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(log.join(u' '), "-outer -inner -leaf");
}

TEST(StageMembership, ObjectsOffStageGetNoEvents) {
    auto parent = named(QStringLiteral("p"));
    auto child = named(QStringLiteral("c"));
    int events = 0;
    child->addEventListener(EventType::AddedToStage, [&](const Event &) { ++events; });
    // The parent is not on a stage itself, so gaining or losing a child is no stage event.
    parent->addChild(child);
    parent->removeChild(child);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(Bounds, IncludeChildrenThroughTheirTransforms) {
    auto parent = named(QStringLiteral("p"));
    parent->addChild(box(0, 0, 10, 10));
    auto far = box(0, 0, 20, 10);
    far->setPosition(50, 30);
    // The box becomes 20x20 at (50,30), so it reaches to (70,50), which is the size expected next.
    far->setScaleY(2);
    parent->addChild(far);
    EXPECT_TRUE(sameRect(parent->localBounds(), QRectF(0, 0, 70, 50)));
    parent->setPosition(5, 5);
    // Leaves localBounds alone but changes bounds: half of 70x50 is 35x25, shifted by (5,5).
    parent->setScale(0.5);
    EXPECT_TRUE(sameRect(parent->bounds(), QRectF(5, 5, 35, 25)));
    EXPECT_DOUBLE_EQ(parent->width(), 35);

    // The bounds were read before this move, so a stored value would now be out of date. The box
    // now reaches 100 + 20 = 120 across and 20 down.
    far->setPosition(100, 0);
    EXPECT_TRUE(sameRect(parent->localBounds(), QRectF(0, 0, 120, 20)))
        << "moving a child refreshes the cache";
}

TEST(Bounds, RotationTakesTheEnclosingBox) {
    auto square = box(0, 0, 10, 20);
    // A quarter turn sends (x, y) to (-y, x), so the 10x20 box ends up from -20 to 0 across and 0
    // to 10 down.
    square->setRotation(90);
    EXPECT_TRUE(sameRect(square->bounds(), QRectF(-20, 0, 20, 10)));
    square->setRotation(45);
    // At 45 degrees both sides contribute to the width by their length over the square root of 2,
    // about 21.2 in all.
    EXPECT_NEAR(square->width(), (10 + 20) / std::sqrt(2.0), 1e-9);
}

TEST(Bounds, ClipAndMaskCutWhatTheParentSees) {
    auto parent = named(QStringLiteral("p"));
    auto content = box(0, 0, 100, 100);
    parent->addChild(content);
    // The clip spans 10 to 40 by 10 to 50. It limits what the parent counts, not what the object
    // reports as its own size.
    content->setClipRect(QRectF(10, 10, 30, 40));
    EXPECT_TRUE(sameRect(content->localBounds(), QRectF(0, 0, 100, 100))) << "own bounds ignore the clip";
    EXPECT_TRUE(sameRect(parent->localBounds(), QRectF(10, 10, 30, 40)));
    content->setClipRect(std::nullopt);
    auto mask = box(0, 0, 20, 20);
    // In the parent's space the mask covers 50 to 70 both ways, entirely inside the content, so
    // the overlap is the mask's own rectangle.
    mask->setPosition(50, 50);
    parent->addChild(mask);
    content->setMask(mask);
    EXPECT_TRUE(mask->isMask());
    EXPECT_TRUE(sameRect(content->bounds(), QRectF(50, 50, 20, 20)));
}

TEST(Bounds, EmptyObjectsAddNothing) {
    auto parent = named(QStringLiteral("p"));
    auto empty = named(QStringLiteral("e"));
    // If an empty object counted even as a single point, the parent's bounds would stretch to 500.
    empty->setPosition(500, 500);
    parent->addChild(empty);
    parent->addChild(box(0, 0, 10, 10));
    EXPECT_TRUE(sameRect(parent->localBounds(), QRectF(0, 0, 10, 10)));
    EXPECT_TRUE(sameRect(empty->localBounds(), QRectF()));
}

TEST(Size, WidthAndHeightSettersChangeTheScale) {
    auto shape = box(0, 0, 40, 20);
    // The setters work out a scale from the unscaled size: 80 / 40 = 2, and below 5 / 20 = 0.25.
    shape->setWidth(80);
    shape->setHeight(5);
    EXPECT_DOUBLE_EQ(shape->scaleX(), 2);
    EXPECT_DOUBLE_EQ(shape->scaleY(), 0.25);
    EXPECT_DOUBLE_EQ(shape->width(), 80);
    // At scale 0 the current height is 0 and cannot be used to find a factor. The drawn height of
    // 20 gives 10 / 20 = 0.5.
    shape->setScaleY(0);
    shape->setHeight(10);
    EXPECT_DOUBLE_EQ(shape->scaleY(), 0.5) << "from scale 0 the own bounds give the scale";
}

TEST(Coordinates, LocalAndGlobalRoundTrip) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto outer = named(QStringLiteral("o"));
    auto inner = named(QStringLiteral("i"));
    stage->addChild(outer);
    outer->addChild(inner);
    struct Case {
        QPointF outerPos, innerPos;
        double outerScale, innerRotation;
        QPointF local, global;
    };
    // A point goes through the inner rotation and position first, then the outer scale and
    // position. In the third case (1,2) becomes (11,2), then (22,4), then (122,54). In the last,
    // half a turn gives (-10,-20), halved to (-5,-10), which ends at (95,90).
    const Case cases[] = {
        {{0, 0}, {0, 0}, 1, 0, {5, 5}, {5, 5}},
        {{100, 50}, {10, 0}, 1, 0, {1, 2}, {111, 52}},
        {{100, 50}, {10, 0}, 2, 0, {1, 2}, {122, 54}},
        {{0, 0}, {0, 0}, 1, 90, {10, 0}, {0, 10}},
        {{100, 100}, {0, 0}, 0.5, 180, {10, 20}, {95, 90}},
    };
    for (const Case &c : cases) {
        outer->setPosition(c.outerPos.x(), c.outerPos.y());
        outer->setScale(c.outerScale);
        inner->setPosition(c.innerPos.x(), c.innerPos.y());
        inner->setRotation(c.innerRotation);
        const QPointF g = inner->localToGlobal(c.local);
        EXPECT_NEAR(g.x(), c.global.x(), 1e-9);
        EXPECT_NEAR(g.y(), c.global.y(), 1e-9);
        // Feeds the computed point back in and not the expected one, so this checks that the two
        // conversions undo each other.
        const QPointF back = inner->globalToLocal(g);
        EXPECT_NEAR(back.x(), c.local.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.local.y(), 1e-9);
    }
}

TEST(Coordinates, BoundsInAnotherSpace) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto a = named(QStringLiteral("a"));
    auto b = named(QStringLiteral("b"));
    a->setPosition(100, 0);
    b->setPosition(0, 50);
    b->setScale(2);
    stage->addChild(a);
    stage->addChild(b);
    auto shape = box(0, 0, 10, 10);
    a->addChild(shape);
    EXPECT_TRUE(sameRect(shape->bounds(stage.get()), QRectF(100, 0, 10, 10)));
    // On the stage the shape starts at (100,0). Seen from b, which stands at (0,50) with scale 2,
    // that is (100 / 2, -50 / 2) = (50,-25), and its side of 10 shrinks to 5.
    EXPECT_TRUE(sameRect(shape->bounds(b.get()), QRectF(50, -25, 5, 5)));
    EXPECT_TRUE(sameRect(shape->bounds(shape.get()), QRectF(0, 0, 10, 10)));
}

} // namespace
