// The app in a desktop window of another size than the one its layout was measured for: the
// picture scales uniformly and every press lands where it was meant.
#include "Main.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <cstdlib>

namespace {

// Adds up the differences of the three channels, to allow for the smoothing of a scaled picture.
// Grey 100 against grey 120 gives 60 and passes; against 121 it gives 63 and fails.
bool parecidos(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <=
           60;
}

class Ventana : public AppFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void click(Host &host, QPointF p) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt reports the buttons held after the event, so the press carries the left button
            // and the release carries none.
            const Qt::MouseButtons botones = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, p, p, p, Qt::LeftButton, botones, Qt::NoModifier);
            QCoreApplication::sendEvent(&host, &e);
        }
    }
};

TEST_P(Ventana, TheScaledPictureTakesTapsWhereItsControlsShow) {
    ASSERT_TRUE(startToIntro());
    ASSERT_TRUE(waitForPictures());
    // Taken at the stage's own size, as the reference for the scaled pixels below.
    const QImage escenario = stage()->snapshot();
    // The window opens at the stage's size, as the app's does, and keeps that stage from then on.
    Host host(stage());
    host.resize(stage()->stageWidth(), stage()->stageHeight());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Must come after the window has opened at the stage's size and before the resize under test,
    // which would otherwise change the stage instead of scaling its picture.
    host.keepStageSize();
    const QSize ventana = GetParam();
    const QString tam = QString("%1x%2").arg(ventana.width()).arg(ventana.height());
    host.resize(ventana);
    EXPECT_EQ(stage()->stageWidth(), 1024) << "the layout stays as it was measured";
    EXPECT_EQ(Main::ancho, 1024);

    const QTransform aVentana = host.stageToWidget();
    // At 1600x900 the scale is 900/768, so the picture is 1200 wide with a bar of 200 on each
    // side. At 900x900 it is 675 high, with bars above and below.
    const QRectF imagen = aVentana.mapRect(QRectF(0, 0, 1024, 768));
    EXPECT_NEAR(imagen.width() / 1024, imagen.height() / 768, 1e-9) << "scaled uniformly";
    EXPECT_NEAR(imagen.center().x(), ventana.width() / 2.0, 0.5) << "centred";
    EXPECT_NEAR(imagen.center().y(), ventana.height() / 2.0, 0.5);
    // Compares with 4:3 in whole numbers: 800*3 equals 600*4, but 1600*3 is not 900*4.
    const bool mismaForma = ventana.width() * 3 == ventana.height() * 4;
    EXPECT_EQ(mismaForma, imagen.toAlignedRect() == QRect(QPoint(0, 0), ventana))
        << "bars only where the shape differs";

    const QImage visto = host.grab().toImage();
    const QString carpeta = qEnvironmentVariable("DINO_SCREENS_DIR", "screens");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_TRUE(visto.save(carpeta + "/ventana_" + tam + ".png"));
    // The picture shows the stage's own pixels where they are mapped to.
    for (const QPointF p : {QPointF(512, 384), QPointF(40, 700), QPointF(1000, 20), QPointF(300, 600)}) {
        // At 800x600 the stage point 512,384 lands on 400,300.
        const QPoint enVentana = aVentana.map(p).toPoint();
        EXPECT_TRUE(parecidos(visto.pixelColor(enVentana), escenario.pixelColor(p.toPoint())))
            << "stage point " << p.x() << "," << p.y();
    }
    // Only side bars are sampled, and only when wide enough for column 2 to be clear of the
    // picture's edge. Of the sizes below, that is 1600x900.
    if (imagen.left() >= 4) {
        EXPECT_EQ(visto.pixelColor(2, ventana.height() / 2), QColor(QRgb(0xFF000000 | Main::colorNegro)))
            << "a bar in the background colour";
    }

    const auto mitos = find("main/intro/menus/mitos");
    ASSERT_TRUE(mitos);
    // The press is given in window coordinates, so the host has to map it back to the stage to hit
    // the button.
    click(host, aVentana.map(mitos->bounds(stage().get()).center()));
    advance(1100);
    EXPECT_EQ(Main::seccionActual, "mitos") << "the myths button took the tap at its scaled place";
    EXPECT_FALSE(Main::_intro->visible());
}

// Smaller and larger windows of the stage's own shape, then a wider one and a square one.
INSTANTIATE_TEST_SUITE_P(Tamanos, Ventana,
                         ::testing::Values(QSize(800, 600), QSize(1600, 1200), QSize(1600, 900),
                                           QSize(900, 900)));

} // namespace
