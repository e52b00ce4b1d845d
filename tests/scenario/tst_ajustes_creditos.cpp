#include "scenario/tst_ajustes.h"

#include <cmath>

class Rodillo : public Ajustes {
protected:
    void SetUp() override {
        Ajustes::SetUp();
        entro();
        ASSERT_TRUE(boton("btncreditos"));
        texto = a().textoCreditos();
        arriba = Main::alto - 6 * Main::margen;
    }
    // Where the text stands after `ms` of rolling, 1 s still and 130 s eased out.
    double esperado(double ms) const {
        const double t = std::clamp((ms - 1000) / 130000, 0.0, 1.0);
        return arriba + (-alto() - arriba) * applyEase(Ease::QuadOut, t);
    }
    // The text's whole height (its bounds are cut by the window).
    double alto() const { return texto->localBounds().bottom(); }
    Ptr<Sprite> texto;
    double arriba = 0;
};

TEST_F(Rodillo, StartsAtTheWindowsBottomWaitsOneSecondRollsAndStartsAgain) {
    EXPECT_DOUBLE_EQ(texto->y(), arriba);
    advance(990);
    EXPECT_DOUBLE_EQ(texto->y(), arriba) << "still for 1 s";
    advance(1010);
    EXPECT_LT(texto->y(), arriba - 1);
    EXPECT_NEAR(texto->y(), esperado(2000), 1);
    advance(64000);
    EXPECT_NEAR(texto->y(), esperado(66000), 1);
    ASSERT_TRUE(waitForPictures());
    const QString ruta = shot("ajustes_creditos_66s_1024.png");
    const QRectF ventana = enPantalla(contenido + "panelCreditos/ventanaCreditos");
    const QRectF visible = texto->bounds(stage().get()).intersected(ventana);
    EXPECT_GT(visible.height(), ventana.height() / 2) << "halfway the text fills the window";
    const QImage imagen(ruta);
    ASSERT_FALSE(imagen.isNull());
    // Nothing of the text shows above the window.
    const int y = int(ventana.top()) - 2;
    for (int x = int(ventana.left()); x < int(ventana.right()); x += 2)
        EXPECT_LT(qRed(imagen.pixel(x, y)), 200) << x;

    advance(131000 - 66000 - 20);
    EXPECT_NEAR(texto->y(), -alto(), 0.5) << "the text has left the window at the top";
    advance(40);
    EXPECT_DOUBLE_EQ(texto->y(), arriba) << "and comes in from the bottom again";
    advance(900);
    EXPECT_DOUBLE_EQ(texto->y(), arriba);
    advance(1000);
    EXPECT_NEAR(texto->y(), esperado(1940), 1);
}

// WCAG's relative luminance of an sRGB colour.
double luminancia(QRgb c) {
    const auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(c)) + 0.7152 * canal(qGreen(c)) + 0.0722 * canal(qBlue(c));
}

TEST_F(Rodillo, WhiteTextReadsOverWhatLiesBehindItAlongTheWholeRoll) {
    ASSERT_TRUE(waitForPictures());
    const QRectF ventana = enPantalla(contenido + "panelCreditos/ventanaCreditos");
    const double blanco = luminancia(Main::colorTexto);
    // The pass takes 131 s: frames from the start to its end, the text hidden to see behind it.
    for (int s = 2; s <= 130; s += 16) {
        advance(s == 2 ? 2000 : 16000);
        const QRectF visible = texto->bounds(stage().get()).intersected(ventana);
        if (visible.isEmpty()) continue;
        texto->setVisible(false);
        const QImage detras(shot(QString("ajustes_creditos_detras_%1s.png").arg(s)));
        texto->setVisible(true);
        ASSERT_FALSE(detras.isNull());
        double peor = 0;
        const QRect r = visible.toAlignedRect().intersected(detras.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                peor = std::max(peor, luminancia(detras.pixel(x, y)));
        EXPECT_GE((blanco + 0.05) / (peor + 0.05), 4.5) << "at " << s << " s";
    }
}

TEST_F(Rodillo, AnotherButtonFreezesItAndTheCreditsButtonRestartsIt) {
    advance(20000);
    ASSERT_TRUE(boton("btnsonido"));
    const double quieto = texto->y();
    EXPECT_LT(quieto, arriba - 10);
    advance(5000);
    EXPECT_DOUBLE_EQ(texto->y(), quieto);
    EXPECT_FALSE(Tween::isTweening(texto.get()));
    ASSERT_TRUE(boton("btncreditos"));
    EXPECT_DOUBLE_EQ(texto->y(), arriba) << "again from the bottom";
    advance(3000);
    EXPECT_NEAR(texto->y(), esperado(3000), 1);
}

TEST_F(Rodillo, HiddenSettingsPauseItAndItGoesOnWhenTheyShow) {
    advance(10000);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(500); // the section fades out, the roll with it
    ASSERT_FALSE(Main::_losajustes->visible());
    const double parado = texto->y();
    EXPECT_NEAR(parado, esperado(10500), 1);
    advance(30000);
    EXPECT_DOUBLE_EQ(texto->y(), parado);
    EXPECT_FALSE(Tween::isTweening(texto.get())) << "an invisible roll keeps no tween";
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(500);
    ASSERT_TRUE(Main::_losajustes->visible());
    EXPECT_NEAR(texto->y(), parado, 0.5);
    advance(5000);
    EXPECT_NEAR(texto->y(), esperado(15500), 1) << "it goes on where it stopped";
    EXPECT_TRUE(resaltado(find(menu + "btncreditos")));
}

TEST_F(Rodillo, APauseDuringTheStillSecondKeepsWhatIsLeftOfIt) {
    advance(300);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(500);
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(500);
    EXPECT_DOUBLE_EQ(texto->y(), arriba) << "0.8 s of stillness have run";
    advance(300);
    EXPECT_LT(texto->y(), arriba);
}
