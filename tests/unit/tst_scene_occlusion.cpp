/*
 * Checks that the stage skips painting what opaque content above it hides, without changing the
 * resulting image. The first test exercises the bookkeeping of covered rectangles alone; the
 * others build small stages, take snapshots and read the paint counters of `CountingShape`
 * objects. Counters prove that work was skipped, while pixel and whole-image comparisons prove
 * that nothing visible was lost. The later tests move subtrees already drawn from a stored picture
 * and compare them with a newly built stage.
 */
#include "platform/scene/Bitmap.h"
#include "platform/scene/OpaqueCover.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "support/CountingShape.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

Ptr<CountingShape> square(QRectF rect, quint32 rgb, double fillAlpha = 1) {
    auto shape = std::make_shared<CountingShape>();
    shape->graphics().beginFill(rgb, fillAlpha);
    shape->graphics().drawRect(rect.x(), rect.y(), rect.width(), rect.height());
    return shape;
}

// The bitmap data is created without transparency. Tests that need translucent pixels pass true
// for that argument instead.
Ptr<Bitmap> opaqueBitmap(QRect rect, quint32 argb = 0xFF2050A0) {
    auto bitmap =
        std::make_shared<Bitmap>(std::make_shared<BitmapData>(rect.width(), rect.height(), false, argb));
    bitmap->setPosition(rect.x(), rect.y());
    return bitmap;
}

// Positions are opened in painting order, and a query counts only rectangles added at position
// `from` or later. The area from x = 40 to 59 needs both rectangles, which meet at x = 50. Asked
// from `third`, only the right one counts, so columns 40 to 49 still show.
TEST(OpaqueCover, HidesWhatLaterRectanglesFillTogether) {
    OpaqueCover cover;
    const int first = cover.open(), second = cover.open(), third = cover.open();
    cover.close(third);
    cover.close(second);
    cover.close(first);
    cover.add(second, QRect(0, 0, 50, 100));
    cover.add(third, QRect(50, 0, 50, 100));
    const struct {
        const char *what;
        QRect area;
        int from;
        bool hidden;
    } cases[] = {
        {"under one", QRect(10, 10, 20, 20), first, true},
        {"under the two together", QRect(40, 10, 20, 20), first, true},
        {"reaching out of both", QRect(90, 90, 20, 20), first, false},
        {"only the later one counts", QRect(40, 10, 20, 20), third, false},
        {"under the later one", QRect(60, 10, 20, 20), third, true},
        {"nothing after the last", QRect(60, 10, 20, 20), third + 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cover.hides(c.area, c.from), c.hidden);
        EXPECT_EQ(cover.showing(c.area, c.from).isEmpty(), c.hidden);
    }
    // Columns 90 to 99 lie under the third rectangle, so just the 10 pixels beyond x = 100 remain.
    EXPECT_EQ(cover.showing(QRect(90, 0, 20, 10), first), QRegion(QRect(100, 0, 10, 10)));
}

TEST(Occlusion, WhatAnOpaqueBitmapHidesIsNotPaintedAndTheRestShows) {
    auto stage = std::make_shared<Stage>(200, 100);
    stage->setBackground(0x102030);
    // Its own translucency is irrelevant: it lies wholly inside the bitmap's area, x 10 to 139 and
    // y 10 to 69, so it need not be painted.
    const auto hidden = square(QRectF(20, 20, 40, 40), 0xFF0000, 0.5);
    const auto peeking = square(QRectF(100, 20, 60, 40), 0x00FF00, 0.5); // 20 px past the bitmap
    stage->addChild(hidden);
    stage->addChild(peeking);
    stage->addChild(opaqueBitmap(QRect(10, 10, 130, 60)));
    const QImage shot = stage->snapshot();
    EXPECT_EQ(hidden->paints, 0);
    EXPECT_EQ(peeking->paints, 1);
    EXPECT_EQ(shot.pixel(50, 40), 0xFF2050A0) << "the bitmap over everything";
    EXPECT_NE(shot.pixel(150, 40), 0xFF102030) << "the part past the bitmap shows";
    EXPECT_EQ(shot.pixel(190, 90), 0xFF102030) << "the background where nothing is";
}

// Each case alters a bitmap that starts as a full cover of the square. Hiding too little merely
// costs a paint, whereas hiding too much would lose visible content, so doubtful cases must count
// as not covering.
TEST(Occlusion, OnlyWhatCertainlyCoversHides) {
    const struct {
        const char *what;
        std::function<void(Stage &, Ptr<Bitmap> &)> setUp;
        bool hides;
    } cases[] = {
        {"opaque, at full opacity", [](Stage &, Ptr<Bitmap> &) {}, true},
        {"at half opacity", [](Stage &, Ptr<Bitmap> &b) { b->setAlpha(0.5); }, false},
        {"under a parent at half opacity",
         [](Stage &stage, Ptr<Bitmap> &b) {
             auto parent = std::make_shared<Sprite>();
             // The caller's shared pointer keeps the bitmap alive while it has no parent. The new
             // parent is added last, so the bitmap still lies above the square.
             stage.removeChild(b);
             parent->addChild(b);
             parent->setAlpha(0.5);
             stage.addChild(parent);
         },
         false},
        {"masked",
         [](Stage &stage, Ptr<Bitmap> &b) {
             auto mask = std::make_shared<Shape>();
             mask->graphics().beginFill(0);
             // The circle contains the whole square, whose corners are about 28.3 from the centre
             // against a radius of 30. A masked bitmap must still not count as a cover, whatever
             // the mask's shape.
             mask->graphics().drawCircle(40, 40, 30);
             stage.addChild(mask);
             b->setMask(mask);
         },
         false},
        {"clipped away from it",
         [](Stage &stage, Ptr<Bitmap> &b) {
             auto parent = std::make_shared<Sprite>();
             stage.removeChild(b);
             parent->addChild(b);
             // The clip leaves only x and y from 10 to 14 of the bitmap, while the square begins
             // at 20.
             parent->setClipRect(QRectF(0, 0, 15, 15));
             stage.addChild(parent);
         },
         false},
        {"scaled up", [](Stage &, Ptr<Bitmap> &b) { b->setScale(1.5); }, true},
        {"turned", [](Stage &, Ptr<Bitmap> &b) { b->setRotation(10); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(120, 120);
        const auto under = square(QRectF(20, 20, 40, 40), 0xFF0000);
        stage->addChild(under);
        Ptr<Bitmap> over = opaqueBitmap(QRect(10, 10, 60, 60));
        stage->addChild(over);
        c.setUp(*stage, over);
        stage->snapshot();
        EXPECT_EQ(under->paints, c.hides ? 0 : 1);
    }
}

// A band consists of full-height columns or full-width rows. In the first case the pixel at (20,
// 50) leaves 39 columns on its right, 3900 pixels, against 3000 for the 50 rows above it. Alpha
// 0xFE already disqualifies a pixel. In the second case the clear row breaks every column, so only
// rows can form a band.
TEST(Occlusion, TheOpaqueBandIsTheWidestRunOfWhollyOpaqueColumnsOrRows) {
    struct Case {
        const char *what;
        QRect translucent; // of a 60 x 100 opaque picture
        quint32 argb;
        QRect band;
    };
    const Case cases[] = {
        {"one nearly opaque pixel splits the columns", QRect(20, 50, 1, 1), 0xFEFFFFFF,
         QRect(21, 0, 39, 100)},
        {"a clear top row leaves the rows below", QRect(0, 0, 60, 1), 0x00000000, QRect(0, 1, 60, 99)},
        {"nothing opaque", QRect(0, 0, 60, 100), 0x80FFFFFF, QRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BitmapData picture(60, 100, true, 0xFF336699);
        // The fill replaces pixels instead of blending over them; otherwise a fully transparent
        // colour would leave the picture opaque.
        picture.fillRect(c.translucent, c.argb);
        const QRect band = picture.opaqueArea();
        // Empty rectangles can differ in their coordinates, so emptiness is tested rather than
        // equality.
        if (c.band.isEmpty())
            EXPECT_TRUE(band.isEmpty()) << band.width() << " x " << band.height();
        else
            EXPECT_EQ(band, c.band);
    }
}

TEST(Occlusion, AnOpaqueBandOfATranslucentBitmapHidesWhatIsUnderIt) {
    // A bar with a translucent shadow on its right, like the menu's background.
    auto bar = std::make_shared<BitmapData>(60, 100, true, 0xFF202020);
    bar->fillRect(QRect(40, 0, 20, 100), 0x80000000);
    EXPECT_EQ(bar->opaqueArea(), QRect(0, 0, 40, 100));
    auto stage = std::make_shared<Stage>(120, 100);
    const auto underBand = square(QRectF(5, 5, 30, 90), 0xFF0000);
    const auto underShadow = square(QRectF(45, 5, 10, 90), 0x00FF00);
    stage->addChild(underBand);
    stage->addChild(underShadow);
    stage->addChild(std::make_shared<Bitmap>(bar));
    const QImage shot = stage->snapshot();
    EXPECT_EQ(underBand->paints, 0);
    EXPECT_EQ(underShadow->paints, 1);
    // Black at about half alpha over full green leaves roughly 127, well above the limit, whereas
    // an unpainted square would leave no green here.
    EXPECT_GT(qGreen(shot.pixel(50, 50)), 100) << "seen through the shadow";
}

// A backdrop drawn scaled with a translucent caption on it, at (x, 20).
Ptr<Sprite> page(double x) {
    auto made = std::make_shared<Sprite>();
    auto backdrop = opaqueBitmap(QRect(0, 0, 100, 75));
    // Scaling makes the backdrop 200 x 150, so the page covers x to x + 199 and rows 20 to 169.
    backdrop->setScale(2);
    made->addChild(backdrop);
    made->addChild(square(QRectF(30, 30, 50, 20), 0xFFFFFF, 0.6));
    made->setPosition(x, 20);
    return made;
}

TEST(Occlusion, AStillOpaqueSubtreeHidesFromItsPictureAndLooksTheSame) {
    auto stage = std::make_shared<Stage>(300, 200);
    const auto under = square(QRectF(40, 40, 100, 100), 0xFF0000);
    stage->addChild(under);
    const auto moving = page(20);
    stage->addChild(moving);
    stage->snapshot();
    stage->snapshot(); // from now on from its picture
    // The count is taken after the two warm-up snapshots, so the loop checks only that moving the
    // page causes no further paints of the square.
    const int paints = under->paints;
    for (int x = 21; x < 26; ++x) {
        moving->setX(x);
        const QImage shot = stage->snapshot();
        EXPECT_EQ(under->paints, paints) << "hidden by the picture";
        // The square starts at x = 40, so the pixel just left of the page must be plain
        // background. Together with the next check this fixes the page's edge to the exact pixel
        // at each step.
        EXPECT_EQ(shot.pixel(x - 1, 100), 0xFF000000) << "left of the page, the background";
        EXPECT_EQ(shot.pixel(x, 100), 0xFF2050A0) << "the page's picture where the page is";
    }
    moving->setX(30);
    const QImage moved = stage->snapshot();
    // The reference stage has no earlier snapshot, so its first image comes from the tree itself
    // and not from a stored picture.
    auto fresh = std::make_shared<Stage>(300, 200);
    fresh->addChild(square(QRectF(40, 40, 100, 100), 0xFF0000));
    fresh->addChild(page(30));
    EXPECT_EQ(moved, fresh->snapshot()) << "as the same tree drawn directly";
}

} // namespace

namespace {

// A bar with a translucent shadow on its right, drawn from shapes (so it gets a picture), at x.
Ptr<Sprite> shadedBar(double x) {
    // The first 300 columns are opaque and the last 40 translucent, so only the band may hide what
    // lies below; the shadow has to blend with it.
    auto bar = std::make_shared<Sprite>();
    bar->addChild(square(QRectF(0, 0, 300, 300), 0x203040));
    bar->addChild(square(QRectF(300, 0, 40, 300), 0x000000, 0.5));
    bar->addChild(square(QRectF(20, 20, 60, 60), 0xFFCC00));
    bar->setPosition(x, 10);
    return bar;
}

TEST(Occlusion, ATranslucentPictureWithAnOpaqueBandLooksAsDrawnDirectly) {
    auto stage = std::make_shared<Stage>(600, 400);
    stage->addChild(square(QRectF(0, 0, 600, 400), 0xC0C0C0));
    const auto bar = shadedBar(10);
    stage->addChild(bar);
    stage->snapshot();
    stage->snapshot(); // from now on from its picture
    // At x = 57 the band covers columns 57 to 356 and the shadow 357 to 396, which puts the
    // sampled pixels 100 and 370 in one each.
    bar->setX(57);
    auto fresh = std::make_shared<Stage>(600, 400);
    fresh->addChild(square(QRectF(0, 0, 600, 400), 0xC0C0C0));
    fresh->addChild(shadedBar(57));
    const QImage shot = stage->snapshot();
    EXPECT_EQ(shot, fresh->snapshot());
    EXPECT_EQ(shot.pixel(100, 200), 0xFF203040) << "the band";
    EXPECT_EQ(shot.pixel(370, 200), fresh->snapshot().pixel(370, 200)) << "the shadow, blended";
}

} // namespace
