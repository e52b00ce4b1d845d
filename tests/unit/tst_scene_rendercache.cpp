/*
 * Checks that snapshots which reuse a picture of a subtree look the same as drawing every object
 * anew, and that the reuse happens in the expected cases and no others. Paint counters tell
 * whether a snapshot ran an object's own paint or took it from a picture, while comparing images
 * with a freshly built scene tells whether the reuse shows. Before measuring, most tests take two
 * snapshots of an unchanged scene to let the picture come into use, then move or change something
 * and draw again.
 */
#include "platform/scene/Bitmap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "support/CountingShape.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A bitmap that counts how often it is painted.
class CountingBitmap : public Bitmap {
public:
    using Bitmap::Bitmap;
    void paint(QPainter &painter, double alpha) const override {
        ++paints;
        Bitmap::paint(painter, alpha);
    }
    // Mutable because paint() is const and still has to count.
    mutable int paints = 0;
};

// One section with a shape, a bitmap, a text and a clipped sprite that holds its own mask. The
// members are the objects the tests change later. Two scenes built at the same place are meant to
// give equal images, so each one owns its pixels and shares nothing with another.
struct Scene {
    Ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    Ptr<Sprite> section = std::make_shared<Sprite>();
    Ptr<CountingShape> disc = std::make_shared<CountingShape>();
    Ptr<BitmapData> pixels = std::make_shared<BitmapData>(60, 40, false, 0xFF3366CC);
    Ptr<TextField> label = std::make_shared<TextField>();
    Ptr<Sprite> clipped = std::make_shared<Sprite>();

    explicit Scene(QPointF at) {
        section->graphics().beginFill(0x224422);
        section->graphics().drawRoundRect(0, 0, 250, 180, 30);
        disc->graphics().lineStyle(2, 0xFFFFFF);
        disc->graphics().beginFill(0xCC3333, 0.7);
        disc->graphics().drawCircle(60, 60, 40);
        section->addChild(disc);
        auto picture = std::make_shared<Bitmap>(pixels);
        // Fractions of a pixel here and in the section's place make a difference in rounding or
        // smoothing show up in the exact image comparisons.
        picture->setPosition(120.4, 20.2);
        section->addChild(picture);
        TextFormat f;
        f.family = QStringLiteral("DejaVu Sans");
        f.size = 18;
        f.color = 0xFFFFFF;
        label->setFormat(f);
        label->setAutoSize(AutoSize::Left);
        label->setText(QStringLiteral("Velociraptor"));
        label->setPosition(20, 120);
        section->addChild(label);
        clipped->graphics().beginFill(0xEEEE00);
        clipped->graphics().drawRect(0, 0, 100, 100);
        // Only 40 by 30 of the 100 by 100 square shows, so a wider clip later uncovers more of it.
        // In the section the clip spans x 150 to 190 and y 30 to 60, while the picture reaches x
        // 180.4 and y 60.2, so the two overlap.
        clipped->setClipRect(QRectF(0, 0, 40, 30));
        clipped->setPosition(150, 30); // over the picture, so that the order shows
        auto innerMask = std::make_shared<Shape>();
        innerMask->graphics().beginFill(0);
        innerMask->graphics().drawCircle(20, 20, 18);
        // The mask is inside the section and moves with it, unlike the window in maskByAWindow().
        clipped->addChild(innerMask);
        auto masked = std::make_shared<Shape>();
        masked->graphics().beginFill(0x00FFFF);
        masked->graphics().drawRect(0, 0, 40, 40);
        masked->setMask(innerMask);
        clipped->addChild(masked);
        section->addChild(clipped);
        section->setPosition(at.x(), at.y());
        stage->addChild(section);
    }
    QImage draw() const { return stage->snapshot(); }
};

TEST(RenderCache, AStillSubtreeIsPaintedOnceWhereverItMoves) {
    Scene scene({10.3, 20.6});
    scene.draw();
    scene.draw();
    // The count so far is only a baseline: how many paints the first two snapshots need is not
    // checked.
    const int paints = scene.disc->paints;
    for (int i = 1; i <= 5; ++i) {
        // Whole steps of 7 keep the fraction: x goes 17.3, 24.3 and so on to 45.3, so the section
        // falls on the pixel grid as it did before.
        scene.section->setX(10.3 + 7 * i);
        scene.draw();
    }
    EXPECT_EQ(scene.disc->paints, paints) << "drawn from the picture";
    // The change is made on a child, so it has to reach the picture of the section around it.
    // Exactly one more paint is expected.
    scene.disc->graphics().drawCircle(10, 10, 5);
    scene.draw();
    EXPECT_EQ(scene.disc->paints, paints + 1) << "a change inside is drawn again";
}

TEST(RenderCache, PicturesLookLikeADirectDrawing) {
    Scene cached({10.3, 20.6});
    cached.draw();
    cached.draw();
    // Moves by 100 and 20 whole pixels, which leaves the fractions .3 and .6 as they were.
    cached.section->setPosition(110.3, 40.6);
    const QImage moved = cached.draw();
    // The reference scene is drawn once at the final place, with no earlier snapshot to reuse. The
    // images must be equal to the last pixel.
    EXPECT_EQ(moved, Scene({110.3, 40.6}).draw());

    struct Case {
        const char *what;
        std::function<void(Scene &)> change;
    };
    // Each case alters something that a kept picture would go on showing in its old state if the
    // change went unnoticed.
    const Case cases[] = {
        {"graphics",
         [](Scene &s) { s.disc->graphics().beginFill(0x00FF00), s.disc->graphics().drawRect(0, 0, 9, 9); }},
        {"text", [](Scene &s) { s.label->setText(QStringLiteral("Triceratops")); }},
        {"a child's place", [](Scene &s) { s.clipped->setPosition(20, 20); }},
        {"a child's alpha", [](Scene &s) { s.disc->setAlpha(0.3); }},
        {"a child's visibility", [](Scene &s) { s.label->setVisible(false); }},
        {"a child's clip", [](Scene &s) { s.clipped->setClipRect(QRectF(0, 0, 90, 90)); }},
        {"the order", [](Scene &s) { s.section->setChildIndex(s.clipped, 0); }},
        {"a new child", [](Scene &s) { s.section->addChild(std::make_shared<Bitmap>(s.pixels)); }},
        {"bitmap pixels", [](Scene &s) { s.pixels->fillRect(QRect(0, 0, 30, 20), 0xFFFF8800); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene({30, 40});
        scene.draw();
        scene.draw();
        // Both scenes get the same change, but this one after two snapshots and the fresh one
        // before its first, so only a stale picture can make them differ.
        c.change(scene);
        Scene fresh({30, 40});
        c.change(fresh);
        EXPECT_EQ(scene.draw(), fresh.draw());
    }
}

// The disc masked by a window on the stage, outside the section.
void maskByAWindow(Scene &scene) {
    auto window = std::make_shared<Shape>();
    window->graphics().beginFill(0);
    window->graphics().drawRect(50, 50, 120, 100);
    scene.stage->addChild(window);
    scene.disc->setMask(window);
}

TEST(RenderCache, AMaskOutsideTheSubtreeKeepsItLive) {
    Scene scene({30, 40});
    maskByAWindow(scene);
    scene.draw();
    scene.draw();
    // At x 30 the disc spans stage x 50 to 130, within the window's 50 to 170. At 80 it spans 100
    // to 180 and is cut at 170, which a picture moved along with the section would not show.
    scene.section->setX(80);
    Scene fresh({80, 40});
    maskByAWindow(fresh);
    EXPECT_EQ(scene.draw(), fresh.draw()) << "the disc stays cut by the window that did not move";
}

TEST(RenderCache, TranslucentSubtreesKeepPerObjectAlpha) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    // The squares span x 0 to 50 and 20 to 70, so the pixel read at x 30 lies in both.
    for (int i = 0; i < 2; ++i) {
        auto square = std::make_shared<Shape>();
        square->graphics().beginFill(0xFFFFFF);
        square->graphics().drawRect(i * 20, 0, 50, 50);
        group->addChild(square);
    }
    group->setAlpha(0.5);
    stage->addChild(group);
    // Half white over black gives 127.5, and the second square at half over that gives 191.25.
    // Fading the group as one picture would give about 128. Repeating the snapshot covers the
    // draws where a picture could have come in.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(qRed(stage->snapshot().pixel(30, 25)), 191, 2)
            << "each square at half, one over the other";
}

TEST(RenderCache, BitmapsAloneOrAnOpaqueBackgroundAreDrawnFromTheirOwnPixels) {
    const struct {
        const char *what;
        int bitmaps;
        QSize size;
        // The last flag is the expected outcome: true when moving the holder must not paint the
        // bitmap again.
        bool opaque, scaled, touchArea, label, labelFirst, pictured;
    } cases[] = {
        {"one bitmap", 1, {30, 20}, true, false, false, false, false, false},
        {"one bitmap over a transparent touch area", 1, {30, 20}, true, false, true, false, false, false},
        {"one bitmap drawn scaled (resampled)", 1, {30, 20}, true, true, false, false, false, true},
        {"four translucent bitmaps", 4, {30, 20}, false, false, false, false, false, false},
        {"five translucent bitmaps", 5, {30, 20}, false, false, false, false, false, true},
        {"a small opaque bitmap and a text", 1, {30, 20}, true, false, false, true, false, true},
        {"a text over a large opaque background", 1, {300, 200}, true, false, false, true, false, false},
        {"a text under a large opaque bitmap", 1, {300, 200}, true, false, false, true, true, true},
        {"a text over a large translucent background", 1, {300, 200}, false, false, false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(400, 300);
        auto holder = std::make_shared<Sprite>();
        auto inner = std::make_shared<Sprite>(); // the rule looks through nested containers
        if (c.touchArea) {
            // A fill with alpha 0 leaves no visible mark, so it must not change the outcome for
            // the bitmap above it.
            holder->graphics().beginFill(0, 0);
            holder->graphics().drawRect(0, 0, 200, 100);
        }
        std::vector<Ptr<CountingBitmap>> bitmaps;
        for (int i = 0; i < c.bitmaps; ++i) {
            bitmaps.push_back(std::make_shared<CountingBitmap>(std::make_shared<BitmapData>(
                c.size.width(), c.size.height(), !c.opaque, c.opaque ? 0xFF3366CC : 0x80336699)));
            // Steps of 35 keep the 30 pixel wide bitmaps from touching.
            bitmaps.back()->setX(35 * i);
            if (c.scaled) bitmaps.back()->setScale(1.5);
            inner->addChild(bitmaps.back());
        }
        holder->addChild(inner);
        if (c.label) {
            auto label = std::make_shared<TextField>();
            label->setText(QStringLiteral("Iguanodon"));
            // The inner sprite is already in the holder, so index 0 puts the label beneath it and
            // 1 on top.
            holder->addChildAt(label, c.labelFirst ? 0 : 1);
        }
        stage->addChild(holder);
        stage->snapshot();
        stage->snapshot();
        const int paints = bitmaps.front()->paints;
        for (int i = 1; i <= 3; ++i) {
            holder->setX(10 * i);
            stage->snapshot();
        }
        // The holder moved three times: drawn directly, the first bitmap is painted once for each
        // move; drawn from a picture, not at all.
        EXPECT_EQ(bitmaps.front()->paints - paints, c.pictured ? 0 : 3);
    }
}

} // namespace
