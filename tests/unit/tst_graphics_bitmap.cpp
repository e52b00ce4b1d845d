#include "platform/scene/Bitmap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

Ptr<Shape> filled(QRectF r, quint32 rgb = 0xFFFFFF, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(r.x(), r.y(), r.width(), r.height());
    s->graphics().endFill();
    return s;
}

// Channels of a rendered pixel, compared with a small tolerance for blending rounding.
::testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance = 2) {
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "pixel 0x" << (actual & 0xFFFFFF) << ", expected 0x" << (expected & 0xFFFFFF);
}

constexpr QRgb black = 0xFF000000, white = 0xFFFFFFFF;

class Rendering : public ::testing::Test {
protected:
    QRgb at(int x, int y) { return stage->snapshot().pixel(x, y); }
    Ptr<Stage> stage = std::make_shared<Stage>(200, 200);
};

TEST_F(Rendering, AlphaMultipliesDownTheTree) {
    auto parent = std::make_shared<Sprite>();
    auto child = filled(QRectF(0, 0, 100, 100));
    parent->addChild(child);
    stage->addChild(parent);
    parent->setAlpha(0.5);
    child->setAlpha(0.5);
    EXPECT_TRUE(near(at(50, 50), qRgb(64, 64, 64)));
    auto translucent = filled(QRectF(100, 100, 50, 50), 0xFF0000, 0.5);
    stage->addChild(translucent);
    EXPECT_TRUE(near(at(120, 120), qRgb(128, 0, 0))) << "the fill's own alpha";
}

TEST_F(Rendering, InvisibleAndTransparentSubtreesAreNotDrawn) {
    auto parent = std::make_shared<Sprite>();
    parent->addChild(filled(QRectF(0, 0, 100, 100)));
    stage->addChild(parent);
    EXPECT_TRUE(near(at(50, 50), white));
    parent->setVisible(false);
    EXPECT_TRUE(near(at(50, 50), black));
    parent->setVisible(true);
    parent->setAlpha(0);
    EXPECT_TRUE(near(at(50, 50), black));
}

TEST_F(Rendering, ClipRectanglesAndMasksCutTheDrawing) {
    auto content = std::make_shared<Sprite>();
    content->addChild(filled(QRectF(0, 0, 200, 200)));
    stage->addChild(content);
    content->setPosition(10, 0);
    content->setClipRect(QRectF(0, 0, 50, 50));
    EXPECT_TRUE(near(at(30, 30), white));
    EXPECT_TRUE(near(at(70, 30), black));
    EXPECT_TRUE(near(at(5, 30), black)) << "the clip moves with the object";
    content->setClipRect(std::nullopt);

    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0xFF0000);
    mask->graphics().drawCircle(100, 100, 40);
    stage->addChild(mask);
    content->setMask(mask);
    EXPECT_TRUE(near(at(100, 100), white)) << "the mask itself is not drawn";
    EXPECT_TRUE(near(at(100, 130), white));
    EXPECT_TRUE(near(at(135, 135), black)) << "outside the circle";
    EXPECT_TRUE(near(at(30, 30), black));
    content->setMask(nullptr);
    EXPECT_FALSE(mask->isMask());
    EXPECT_TRUE(near(at(30, 30), white));
    EXPECT_TRUE(near(at(100, 100), qRgb(255, 0, 0))) << "a former mask is drawn again";
}

TEST_F(Rendering, RepaintsOnlyAfterAChange) {
    auto shape = filled(QRectF(0, 0, 10, 10));
    stage->addChild(shape);
    struct Case {
        const char *what;
        std::function<void()> change;
        bool dirties;
    };
    auto bitmap = std::make_shared<BitmapData>(4, 4);
    auto detached = filled(QRectF(0, 0, 5, 5));
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same position again", [&] { shape->setX(0); }, false},
        {"a move", [&] { shape->setX(5); }, true},
        {"alpha", [&] { shape->setAlpha(0.3); }, true},
        {"visibility", [&] { shape->setVisible(false); }, true},
        {"graphics", [&] { shape->graphics().drawCircle(5, 5, 5); }, true},
        {"a new child", [&] { stage->addChild(std::make_shared<Shape>()); }, true},
        {"an object off the stage", [&] { detached->setX(40); }, false},
        {"pixels of any bitmap", [&] { bitmap->fillRect(QRect(0, 0, 2, 2), 0xFF00FF00); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        stage->clearDirty();
        c.change();
        EXPECT_EQ(stage->dirty(), c.dirties);
    }
}

TEST_F(Rendering, DirtyCallsBackOncePerRepaint) {
    int calls = 0;
    stage->setOnDirty([&] { ++calls; });
    stage->clearDirty();
    auto shape = filled(QRectF(0, 0, 10, 10));
    stage->addChild(shape);
    shape->setX(3);
    EXPECT_EQ(calls, 1);
    stage->clearDirty();
    shape->setX(4);
    EXPECT_EQ(calls, 2);
}

TEST(GraphicsGeometry, BoundsAndHitsFollowTheFigures) {
    Graphics g([] {});
    g.lineStyle(1, 0xFFFFFF);
    g.beginFill(0x000000);
    g.drawRect(0, 0, 10, 10);
    EXPECT_EQ(g.bounds(), QRectF(0, 0, 11, 11)) << "a 1-pixel frame covers one more pixel column and row";

    g.clear();
    EXPECT_TRUE(g.isEmpty());
    g.beginFill(0xFF0000, 0);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(0, 100);
    g.endFill();
    EXPECT_TRUE(g.contains({10, 10})) << "a transparent polygon takes hits";
    EXPECT_FALSE(g.contains({80, 80}));
    EXPECT_EQ(g.bounds(), QRectF(0, 0, 100, 100));

    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(0, 0, 100, 50, 40);
    EXPECT_TRUE(g.contains({50, 2}));
    EXPECT_FALSE(g.contains({2, 2})) << "outside the rounded corner";
    g.endFill();
    g.drawRect(200, 200, 10, 10);
    EXPECT_FALSE(g.contains({205, 205})) << "no fill and no line: nothing to hit";
}

TEST_F(Rendering, OnePixelLinesCoverWholePixels) {
    auto line = std::make_shared<Shape>();
    line->graphics().lineStyle(1, 0xFFFFFF);
    line->graphics().moveTo(20, 10);
    line->graphics().lineTo(120, 10);
    stage->addChild(line);
    const QImage image = stage->snapshot();
    EXPECT_TRUE(near(image.pixel(60, 10), white));
    EXPECT_TRUE(near(image.pixel(60, 9), black));
    EXPECT_TRUE(near(image.pixel(60, 11), black));
}

QImage checker() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, white);
    image.setPixel(1, 1, white);
    image.setPixel(1, 0, black);
    image.setPixel(0, 1, black);
    return image;
}

TEST(BitmapDataPixels, KeepsOpaquePicturesInAnOpaqueFormat) {
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 255));
    EXPECT_EQ(BitmapData(argb).image().format(), QImage::Format_RGB32);
    argb.setPixel(0, 0, qRgba(0, 0, 0, 0));
    EXPECT_EQ(BitmapData(argb).image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(BitmapData(argb).transparent());
    EXPECT_FALSE(BitmapData(4, 4, false, 0xFF112233).transparent());
}

TEST(BitmapDataPixels, DrawsThroughATransformWithOrWithoutSmoothing) {
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "sharp");
        BitmapData target(20, 20, false, 0xFF000000);
        target.draw(checker(), QTransform::fromScale(10, 10), smoothing);
        EXPECT_TRUE(near(target.image().pixel(2, 2), white));
        EXPECT_TRUE(near(target.image().pixel(17, 2), black));
        const QRgb edge = target.image().pixel(9, 2);
        if (smoothing)
            EXPECT_FALSE(near(edge, white, 10)) << "blended at the edge";
        else
            EXPECT_TRUE(near(edge, white, 0)) << "nearest pixel";
    }
}

TEST(BitmapDataPixels, CopiesARectangleUnscaled) {
    BitmapData source(10, 10, false, 0xFF0000FF);
    source.fillRect(QRect(5, 5, 5, 5), 0xFFFF0000);
    BitmapData target(10, 10, true, 0);
    target.copyPixels(source, QRect(4, 4, 3, 3), QPoint(0, 0));
    EXPECT_EQ(target.image().pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(target.image().pixel(2, 2), 0xFFFF0000);
    EXPECT_EQ(qAlpha(target.image().pixel(3, 3)), 0) << "outside the copied rectangle";

    source.copyPixels(source, QRect(5, 5, 5, 5), QPoint(0, 0));
    EXPECT_EQ(source.image().pixel(0, 0), 0xFFFF0000) << "a copy within the same pixels";
    EXPECT_EQ(source.image().pixel(7, 7), 0xFFFF0000);
}

TEST(BitmapDataPixels, AShareShowsItsRectangleWithoutCopyingAndOutlivesTheWhole) {
    auto whole = std::make_shared<BitmapData>(10, 8, false, 0xFF0000FF);
    whole->fillRect(QRect(6, 2, 4, 6), 0xFFFF0000);
    const uchar *first = whole->image().constBits();
    const uchar *end = first + whole->image().sizeInBytes();
    const Ptr<BitmapData> share = whole->shareRect(QRect(5, 1, 20, 3));
    ASSERT_EQ(share->image().size(), QSize(5, 3)) << "clipped to the picture";
    EXPECT_GE(share->image().constBits(), first);
    EXPECT_LT(share->image().constBits(), end) << "the same pixels, not a copy";
    EXPECT_EQ(share->image().pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(share->image().pixel(1, 1), 0xFFFF0000);
    EXPECT_FALSE(share->transparent());
    EXPECT_TRUE(whole->shareRect(QRect(20, 20, 5, 5))->image().isNull()) << "outside: nothing";

    whole->dispose();
    whole.reset();
    EXPECT_EQ(share->image().pixel(4, 2), 0xFFFF0000) << "the pixels live with the share";

    auto other = std::make_shared<BitmapData>(4, 4, false, 0xFF000000);
    const Ptr<BitmapData> left = other->shareRect(QRect(0, 0, 2, 4));
    left->fillRect(QRect(0, 0, 2, 4), 0xFFFFFFFF);
    EXPECT_EQ(left->image().pixel(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(other->image().pixel(0, 0), 0xFF000000) << "a share drawn into gets its own pixels";
}

TEST_F(Rendering, DisposedPixelsDrawNothingAndHaveNoSize) {
    auto data = std::make_shared<BitmapData>(50, 50, false, 0xFFFFFFFF);
    auto bitmap = std::make_shared<Bitmap>(data);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(bitmap);
    stage->addChild(holder);
    EXPECT_EQ(holder->width(), 50);
    EXPECT_TRUE(near(at(10, 10), white));
    stage->clearDirty();
    data->dispose();
    EXPECT_TRUE(stage->dirty());
    EXPECT_TRUE(data->disposed());
    EXPECT_EQ(data->width(), 0);
    EXPECT_EQ(holder->width(), 0) << "cached bounds follow the disposal";
    EXPECT_TRUE(near(at(10, 10), black));
}

TEST_F(Rendering, FractionalPositionsBlitOnWholePixels) {
    QImage picture(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgb(x * 12, y * 12, 100));
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(picture));
    stage->addChild(bitmap);
    bitmap->setPosition(30, 40);
    const QImage whole = stage->snapshot();
    bitmap->setPosition(30.3, 39.8);
    EXPECT_EQ(stage->snapshot(), whole) << "no resampling for a pure translation";
    EXPECT_EQ(whole.pixel(35, 45), picture.pixel(5, 5));
}

TEST_F(Rendering, ScaledBitmapsSmoothOnlyWhenAsked) {
    auto data = std::make_shared<BitmapData>(checker());
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "sharp");
        auto bitmap = std::make_shared<Bitmap>(data, smoothing);
        bitmap->setScale(40);
        stage->removeChildren();
        stage->addChild(bitmap);
        const QRgb edge = at(41, 20);
        if (smoothing)
            EXPECT_FALSE(near(edge, black, 10));
        else
            EXPECT_TRUE(near(edge, black, 0));
    }
}

} // namespace
