#include "includes/LayoutMetrics.h"

#include <gtest/gtest.h>

namespace {
struct Caso {
    const char *dispositivo;
    double displayW, displayH, screenX, screenY;
    double ancho, alto, factor, tamTxt, margen;
};

// Mobile classes measure the screen turned landscape; desktop classes the window.
const Caso casos[] = {
    {"android", 1024, 768, 960, 640, 960, 640, 0.416667, 21, 30},
    {"android", 1024, 768, 640, 960, 960, 640, 0.416667, 21, 30},
    {"ios", 300, 200, 2048, 1536, 2048, 1536, 1.0, 42, 30},
    {"android", 1024, 768, 800, 480, 800, 480, 0.3125, 15, 20},
    {"android", 1024, 768, 1536, 480, 1536, 480, 0.3125, 15, 20},
    {"windows", 800, 600, 1920, 1080, 800, 600, 0.390625, 21, 30},
    {"", 2048, 1536, 1280, 800, 2048, 1536, 1.0, 42, 30},
};
} // namespace

TEST(LayoutMetrics, TableOfScreens) {
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.dispositivo << " " << c.screenX << "x" << c.screenY << " window "
                                        << c.displayW << "x" << c.displayH);
        const LayoutMetrics m =
            LayoutMetrics::calcular(c.dispositivo, c.displayW, c.displayH, c.screenX, c.screenY);
        EXPECT_DOUBLE_EQ(m.ancho, c.ancho);
        EXPECT_DOUBLE_EQ(m.alto, c.alto);
        EXPECT_NEAR(m.factor, c.factor, 1e-6);
        EXPECT_DOUBLE_EQ(m.tamTxt, c.tamTxt);
        EXPECT_DOUBLE_EQ(m.margen, c.margen);
    }
}

// 7 mm: a phone's 400 dpi, a tablet's 132, a desktop's 96, and the desktop's when unknown.
TEST(LayoutMetrics, AFingersAreaIsSevenMillimetresAtTheScreensDensity) {
    EXPECT_DOUBLE_EQ(LayoutMetrics::ladoToque(400), 110);
    EXPECT_DOUBLE_EQ(LayoutMetrics::ladoToque(132), 36);
    EXPECT_DOUBLE_EQ(LayoutMetrics::ladoToque(96), 26);
    EXPECT_DOUBLE_EQ(LayoutMetrics::ladoToque(0), 26);
}
