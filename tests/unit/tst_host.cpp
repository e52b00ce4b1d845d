#include "support/StageFixture.h"

#include "platform/app/Application.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Host.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <memory>

namespace {

class HostTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        host = std::make_unique<Host>(stage());
        host->resize(320, 240);
        stage()->addEventListener(EventType::Press,
                                  [this](const Event &e) { presses.push_back(e.pointerId); });
        stage()->addEventListener(EventType::Pinch, [this](const Event &e) { pinches.push_back(e); });
    }
    void TearDown() override {
        host.reset();
        StageFixture::TearDown();
    }
    void mouse(QEvent::Type type, QPointF pos, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, pos, pos, Qt::LeftButton, buttons, Qt::NoModifier, source);
        QCoreApplication::sendEvent(host.get(), &e);
    }
    void showHost() {
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    std::unique_ptr<Host> host;
    std::vector<int> presses;
    std::vector<Event> pinches;
};

TEST_F(HostTest, SizesTheStageToTheWindowInDevicePixels) {
    showHost();
    const double ratio = host->devicePixelRatioF();
    EXPECT_EQ(stage()->stageWidth(), qRound(320 * ratio));
    EXPECT_EQ(stage()->stageHeight(), qRound(240 * ratio));
}

TEST_F(HostTest, AQuickSecondPressArrivesAsADoubleClickAndStillPresses) {
    int doubleTaps = 0;
    stage()->addEventListener(EventType::DoubleTap, [&](const Event &) { ++doubleTaps; });
    mouse(QEvent::MouseButtonPress, {50, 50});
    mouse(QEvent::MouseButtonRelease, {50, 50});
    mouse(QEvent::MouseButtonDblClick, {50, 50});
    mouse(QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(doubleTaps, 1);
    EXPECT_FALSE(stage()->pointerIsDown());
}

TEST_F(HostTest, MouseEventsSynthesizedFromTouchAreIgnored) {
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::MouseEventSynthesizedBySystem);
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::MouseEventSynthesizedByQt);
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(stage()->pointerIsDown());
    mouse(QEvent::MouseButtonPress, {50, 50});
    EXPECT_EQ(presses, std::vector<int>{0}) << "a real mouse is pointer 0";
}

TEST_F(HostTest, TouchPointsBecomePointersAndTwoMakeAPinch) {
    showHost();
    // Registered with Qt until deleted: one per test, gone with it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *screen = device.get();
    QTest::touchEvent(host.get(), screen).press(0, QPoint(100, 100));
    QTest::touchEvent(host.get(), screen).stationary(0).press(1, QPoint(200, 100));
    QTest::touchEvent(host.get(), screen).stationary(0).move(1, QPoint(300, 100));
    QTest::touchEvent(host.get(), screen).release(0, QPoint(100, 100)).release(1, QPoint(300, 100));
    ASSERT_EQ(presses.size(), 1u) << "the second finger only pinches";
    EXPECT_GT(presses[0], 0) << "touch points are not the mouse";
    ASSERT_EQ(pinches.size(), 3u);
    EXPECT_EQ(pinches[0].phase, PinchPhase::Begin);
    EXPECT_DOUBLE_EQ(pinches[1].scale, 2.0);
    EXPECT_EQ(pinches[2].phase, PinchPhase::End);
    EXPECT_FALSE(stage()->pointerIsDown());
}

TEST_F(HostTest, CtrlWheelZoomsAndAPlainWheelScrolls) {
    double steps = 0;
    stage()->addEventListener(EventType::Wheel, [&](const Event &e) { steps += e.wheelSteps; });
    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent e({60, 60}, {60, 60}, {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.get(), &e);
    };
    wheel(-240, Qt::NoModifier);
    EXPECT_EQ(steps, -2);
    EXPECT_TRUE(pinches.empty());
    wheel(120, Qt::ControlModifier);
    wheel(120, Qt::ControlModifier);
    ASSERT_EQ(pinches.size(), 3u);
    EXPECT_DOUBLE_EQ(pinches[2].scale, 1.25 * 1.25);
    EXPECT_EQ(steps, -2);
}

TEST_F(HostTest, NativeZoomGesturesMakePinchEvents) {
    const auto gesture = [this](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, {60, 60}, {60, 60}, {60, 60},
                              value, {});
        QCoreApplication::sendEvent(host.get(), &e);
    };
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 0.5);
    gesture(Qt::ZoomNativeGesture, 0.2);
    gesture(Qt::EndNativeGesture, 0);
    ASSERT_EQ(pinches.size(), 4u);
    EXPECT_EQ(pinches[0].phase, PinchPhase::Begin);
    EXPECT_DOUBLE_EQ(pinches[2].scale, 1.5 * 1.2);
    EXPECT_EQ(pinches[3].phase, PinchPhase::End);
}

TEST_F(HostTest, PaintsTheStageAndRepaintsADirtyStageOnTheNextFrame) {
    showHost();
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 40, 40);
    stage()->addChild(square);
    const QImage shown = host->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(60, 10), QColor(Qt::black));
    EXPECT_FALSE(stage()->dirty()) << "painting cleans the stage";

    square->setX(100);
    EXPECT_TRUE(stage()->dirty());
    frame();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !stage()->dirty(); }, 2000))
        << "the frame asked for a repaint";
}

TEST_F(HostTest, AfterTheLayoutTheWindowScalesThePictureAndMapsPressesBack) {
    showHost();
    host->keepStageSize();
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(280, 0, 40, 40); // the stage's top right corner
    stage()->addChild(square);
    const struct {
        QSize window;
        QRect picture; // where the 320 x 240 stage shows
    } cases[] = {
        {{640, 480}, {0, 0, 640, 480}},   // same shape: no bars
        {{640, 240}, {160, 0, 320, 240}}, // wider: bars left and right
        {{320, 480}, {0, 120, 320, 240}}, // taller: bars above and below
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        host->resize(c.window);
        EXPECT_EQ(stage()->stageWidth(), 320) << "the stage keeps the size the layout was made for";
        EXPECT_EQ(host->stageToWidget().mapRect(QRectF(0, 0, 320, 240)), QRectF(c.picture));
        const QImage shown = host->grab().toImage();
        const QPoint corner = c.picture.topLeft() + QPoint(c.picture.width() - 4, 4);
        EXPECT_EQ(shown.pixelColor(corner), QColor(Qt::red)) << "the corner square, scaled";
        EXPECT_EQ(shown.pixelColor(c.picture.topLeft() + QPoint(4, 4)), QColor(Qt::black));
        if (c.picture.left() > 0) {
            EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::black)) << "a bar";
        }
        if (c.picture.top() > 0) {
            EXPECT_EQ(shown.pixelColor(c.picture.right() - 2, 2), QColor(Qt::black)) << "a bar";
        }

        QPointF pressedAt;
        const int id =
            stage()->addEventListener(EventType::Press, [&](const Event &e) { pressedAt = e.stagePos; });
        const QPointF widgetPoint =
            c.picture.topLeft() + QPointF(c.picture.width() * 0.75, c.picture.height() * 0.5);
        mouse(QEvent::MouseButtonPress, widgetPoint);
        mouse(QEvent::MouseButtonRelease, widgetPoint);
        stage()->removeEventListener(id);
        EXPECT_NEAR(pressedAt.x(), 240, 1e-6);
        EXPECT_NEAR(pressedAt.y(), 120, 1e-6);
    }
}

TEST_F(HostTest, F11TogglesFullScreenAndEscapeLeavesIt) {
    showHost();
    const auto key = [this](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(host.get(), &e);
    };
    key(Qt::Key_F11);
    EXPECT_TRUE(host->windowState() & Qt::WindowFullScreen);
    key(Qt::Key_F11);
    EXPECT_FALSE(host->windowState() & Qt::WindowFullScreen);
    key(Qt::Key_F11);
    key(Qt::Key_Escape);
    EXPECT_FALSE(host->windowState() & Qt::WindowFullScreen);
}

// What the window's backing store holds, in device pixels.
QImage windowPixels(QWidget &window) {
    QPaintDevice *device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    return *static_cast<QImage *>(device);
}

// Texts that reach out of what holds them: a row narrower than its title, a box narrower than its
// line. Shown, then moved away or hidden: after the next frame no pixel of them is left.
TEST_F(HostTest, WhatATextPaintedOutsideItsBoxGoesWithIt) {
    FontLibrary::load(QStringLiteral(DINO_ASSETS_DIR "/fonts"));
    constexpr quint32 background = 0x0B0C0C;
    stage()->setBackground(background);
    auto fila = std::make_shared<Sprite>();
    fila->graphics().beginFill(0x1E1E1E);
    fila->graphics().drawRect(0, 0, 80, 30);
    fila->graphics().endFill();
    fila->setPosition(10, 20);
    const auto texto = [](AutoSize anchor, double width) {
        auto t = std::make_shared<TextField>();
        TextFormat format;
        format.family = FontLibrary::family(QStringLiteral("fuenteR"));
        format.size = 21;
        format.color = 0xFFFFFF;
        t->setFormat(format);
        t->setAutoSize(anchor);
        t->setFieldWidth(width);
        t->setFieldHeight(30);
        t->setHtmlText(QStringLiteral("¿Vivieron los dinosaurios con los humanos?"));
        return t;
    };
    auto titular = texto(AutoSize::Left, 0);
    fila->addChild(titular);
    stage()->addChild(fila);
    auto caja = texto(AutoSize::None, 60);
    caja->setPosition(10, 120);
    stage()->addChild(caja);
    ASSERT_GT(titular->width(), 2 * fila->graphics().bounds().width()) << "the title reaches out of its row";
    showHost();
    advance(20);
    QCoreApplication::processEvents();
    const QImage shown = windowPixels(*host);
    ASSERT_FALSE(shown.isNull());
    ASSERT_NE(shown.pixel(200, 35) & 0xFFFFFF, background) << "the title is painted past its row";

    fila->setX(-2 * titular->width());
    caja->setVisible(false);
    advance(20);
    QCoreApplication::processEvents();
    const QImage after = windowPixels(*host);
    int left = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            left += (after.pixel(x, y) & 0xFFFFFF) != background;
    EXPECT_EQ(left, 0) << "pixels of the texts remain";
}

struct Opening {
    const char *screen;
    ScreenShape shape;
    OpeningWindow expected;
};

// Millimetres as Qt reports them; a 20:9 phone of 6.6 inches, a 10-inch 16:10 tablet, a 12.9-inch
// 4:3 tablet, a 24-inch monitor with a panel, a 27-inch 21:9 monitor, a touch monitor.
const Opening openings[] = {
    {"20:9 phone", {{2400, 1080}, {2400, 1080}, {153, 69}, false}, {true, {2400, 1080}}},
    {"16:10 tablet", {{1280, 800}, {1280, 800}, {217, 136}, false}, {true, {1280, 800}}},
    {"4:3 large tablet", {{2048, 1536}, {2048, 1536}, {262, 197}, false}, {true, {2048, 1536}}},
    {"16:9 monitor with a panel", {{1920, 1080}, {1920, 1040}, {531, 299}, false}, {false, {1479, 832}}},
    {"21:9 monitor", {{2560, 1080}, {2560, 1080}, {673, 284}, false}, {false, {2048, 864}}},
    {"touch monitor", {{1920, 1080}, {1920, 1080}, {531, 299}, true}, {true, {1920, 1080}}},
    {"size unknown", {{1920, 1080}, {1920, 1080}, {}, false}, {false, {1536, 864}}},
    {"no screen", {}, {false, {1024, 768}}},
};

TEST(OpeningWindow, TabletsAndTouchScreensFullScreenMonitorsAWindowOfTheScreensShape) {
    for (const Opening &o : openings) {
        const OpeningWindow w = Application::openingWindow(o.shape);
        EXPECT_EQ(w.fullScreen, o.expected.fullScreen) << o.screen;
        EXPECT_EQ(w.size, o.expected.size) << o.screen;
    }
}

} // namespace
