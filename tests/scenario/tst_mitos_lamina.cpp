// The strips, the reveal, the page, the large picture, the sound and the hints of the plate viewer.
#include "tst_mitos_lamina.h"

namespace {

TEST_F(MitosLamina, AStripReleasedAtSixtyPercentReturnsAndOneBeyondLeaves) {
    entro();
    abro(2);
    const double alto = Main::alto;
    struct Caso {
        double dy;
        double destino; // in screen heights
    };
    const Caso casos[] = {{-0.6 * alto, 0}, {0.6 * alto, 0}, {-0.6 * alto - 1, -1}, {0.6 * alto + 1, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dy);
        deslizo(1, 1, c.dy);
        EXPECT_NEAR(tercio(1, 1)->y(), c.dy, 1e-9) << "the strip follows the finger, vertically only";
        EXPECT_DOUBLE_EQ(tercio(1, 1)->x(), cargador(1)->parte2->x());
        EXPECT_FALSE(tercio(1, 1)->mouseEnabled()) << "no new press while it slides";
        advance(600);
        EXPECT_DOUBLE_EQ(tercio(1, 1)->y(), c.destino * alto);
        EXPECT_TRUE(tercio(1, 1)->mouseEnabled());
        EXPECT_EQ(fn().lamDes, c.destino != 0 ? 1 : 0);
        fn().volverAJugarLamina();
        advance(600);
    }
}

TEST_F(MitosLamina, TheVerdictFadesInAfterTheThirdStripWhateverTheOrderAndDirection) {
    entro();
    abro(0);
    const double a = Main::alto;
    struct Barrido {
        int orden[3];
        double dy[3];
    };
    const Barrido barridos[] = {
        {{0, 1, 2}, {-0.8 * a, -0.8 * a, -0.8 * a}},
        {{2, 0, 1}, {0.7 * a, -0.7 * a, 0.7 * a}},
        {{1, 2, 0}, {0.65 * a, 0.65 * a, 0.65 * a}},
    };
    for (const Barrido &b : barridos) {
        SCOPED_TRACE(b.orden[0]);
        for (int i = 0; i < 3; ++i) {
            deslizo(1, b.orden[i], b.dy[i]);
            advance(600);
            if (i < 2) {
                EXPECT_EQ(veredicto(1)->alpha(), 0) << "hidden after " << i + 1 << " strips";
                EXPECT_EQ(Main::_pantalla, "lamina");
            }
        }
        EXPECT_TRUE(fn()._laminaDescubierta);
        EXPECT_EQ(Main::_pantalla, "laminaDescubierta");
        EXPECT_EQ(fn().lamDes, 0);
        advance(1100);
        EXPECT_DOUBLE_EQ(veredicto(1)->alpha(), 1);

        // Play again covers the plate and hides the verdict; the flag stays until a new plate.
        ASSERT_TRUE(toco(1, "btnVolverJugar"));
        EXPECT_EQ(Main::_pantalla, "lamina");
        advance(600);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(tercio(1, k)->y(), 0);
        EXPECT_EQ(veredicto(1)->alpha(), 0);
        EXPECT_TRUE(fn()._laminaDescubierta);
    }
}

TEST_F(MitosLamina, TheVerdictWaitsForItsDelayAndFadesOverASecond) {
    entro();
    abro(0);
    for (int k = 0; k < 3; ++k)
        deslizo(1, k, -0.8 * Main::alto);
    advance(550);
    EXPECT_TRUE(fn()._laminaDescubierta);
    const double alInicio = veredicto(1)->alpha();
    advance(300);
    EXPECT_LT(alInicio, 0.1);
    EXPECT_GT(veredicto(1)->alpha(), 0.3) << "circular ease-out: most of the fade is early";
    EXPECT_LT(veredicto(1)->alpha(), 1);
}

TEST_F(MitosLamina, TheLargePictureOpensOnlyOnceThePlateIsRevealed) {
    entro();
    abro(4);
    const auto grande = findAs<CargarImagenURL>(pagina(1) + "imgLaminaGrande");
    ASSERT_TRUE(grande);
    const double s = std::max(Main::anchoSeccion / 2048, Main::alto / 1536);
    EXPECT_DOUBLE_EQ(grande->ancho, 2048 * s);
    EXPECT_EQ(grande->x(), 0);
    EXPECT_EQ(grande->y(), 0);
    EXPECT_FALSE(grande->_bitmapdata || grande->cargando()) << "decoded only when first opened";

    // The middle strip covers the small plate; with it gone the plate takes the tap, to no effect.
    deslizo(1, 1, -0.8 * Main::alto);
    advance(600);
    ASSERT_TRUE(toco(1, "imgLaminaPeq"));
    advance(1100);
    EXPECT_FALSE(grande->visible());

    deslizo(1, 0, 0.8 * Main::alto);
    deslizo(1, 2, -0.8 * Main::alto);
    advance(600);
    ASSERT_TRUE(fn()._laminaDescubierta);
    ASSERT_TRUE(toco(1, "imgLaminaPeq"));
    EXPECT_TRUE(grande->visible());
    ASSERT_TRUE(pumpUntil([&] { return grande->_bitmap != nullptr; }));
    advance(500);
    EXPECT_GT(grande->alpha(), 0);
    EXPECT_LT(grande->alpha(), 1);
    EXPECT_FALSE(grande->mouseEnabled()) << "it takes taps once it has faded in";
    advance(600);
    EXPECT_EQ(grande->alpha(), 1);
    ASSERT_TRUE(toco(1, "imgLaminaGrande"));
    advance(1100);
    EXPECT_FALSE(grande->visible());
    EXPECT_FALSE(grande->mouseEnabled());
    EXPECT_TRUE(toco(1, "imgLaminaPeq")) << "the small plate is on top again";
}

TEST_F(MitosLamina, TheQuestionsSoundLoopsStopsOnAStepAndFadesBeforeTheTheme) {
    entro();
    abro(3);
    const RecordingAudioEngine &a = audio();
    const auto canal = a.channelOf(sonidoDe(3));
    ASSERT_NE(canal, 0u);
    EXPECT_TRUE(a.played().last().startsWith(Main::storageUrl + "/")) << "from private storage";
    ASSERT_TRUE(audio().finish(canal));
    EXPECT_TRUE(a.isPlaying(sonidoDe(3))) << "looped";

    fn().laminaSiguiente();
    EXPECT_FALSE(a.isPlaying(sonidoDe(3))) << "stopped at once";
    EXPECT_TRUE(a.isPlaying(sonidoDe(4)));
    ASSERT_TRUE(cortada(2));
    advance(1600);

    audio().clearCalls();
    fn().volverLista();
    advance(250);
    const double aMitad = a.volume(a.channelOf(sonidoDe(4)));
    EXPECT_GT(aMitad, 0);
    EXPECT_LT(aMitad, 0.5);
    advance(300);
    EXPECT_TRUE(a.playing().empty()) << "the fade ends with every sound stopped";
    EXPECT_FALSE(a.isPlaying(tema));
    advance(1400);
    EXPECT_TRUE(a.isPlaying(tema)) << "the theme follows the return";
    ASSERT_TRUE(audio().finish(a.channelOf(tema)));
    EXPECT_TRUE(a.isPlaying(tema));
}

TEST_F(MitosLamina, ThePlatesHintsAreMadeOnceAtTheirControls) {
    entro();
    abro(0);
    const double w = Main::anchoSeccion / 3;
    for (int k = 0; k < 3; ++k) {
        const auto pista = Main::_elementosInformacion->getChildByName(QString("btnLamina%1").arg(k + 1));
        ASSERT_TRUE(pista);
        EXPECT_NEAR(pista->x(), Main::posX + w / 2 + k * w - 45, 1e-9);
        EXPECT_NEAR(pista->y(), Main::alto / 2 + Main::margen, 1e-9) << "below the strip's middle";
    }
    EXPECT_EQ(fn().grupoInfo(GrupoInfo::Lamina), QStringList({"btnLamina1", "btnLamina2", "btnLamina3"}));
    EXPECT_EQ(fn().grupoInfo(GrupoInfo::Revelada),
              QStringList(
                  {"btnInfoImgA", "btnInfoVLista", "btnInfoVJugar", "btnInfoAnterior", "btnInfoSiguiente"}));
    // The buttons' hints stand above the buttons, centred on them; the small plate's at its lower
    // right corner.
    const double f = Main::factor, m = Main::margen;
    const auto pista = Main::_elementosInformacion->getChildByName("btnInfoVLista");
    EXPECT_NEAR(pista->x(), Main::posX + 2 * m + 75 * f / 2 - 114 * f / 2, 1e-9);
    EXPECT_NEAR(pista->y(), Main::alto - m - 73 * f - 82 * f - 4, 1e-9);
    const auto peq = control(1, "imgLaminaPeq");
    const auto imagen = Main::_elementosInformacion->getChildByName("btnInfoImgA");
    EXPECT_NEAR(imagen->x(), peq->bounds(stage().get()).right(), 1e-6);
    EXPECT_NEAR(imagen->y(), peq->bounds(stage().get()).bottom(), 1e-6);
    const int hints = Main::_elementosInformacion->numChildren();
    paso(1, 2);
    EXPECT_EQ(Main::_elementosInformacion->numChildren(), hints);
    EXPECT_EQ(fn().grupoInfo(GrupoInfo::Revelada).size(), 5);
}

TEST_F(MitosLamina, ThePageStacksItsTextsAndButtonsByTheMargins) {
    entro({2048, 1536});
    abro(6);
    const double m = Main::margen, f = Main::factor, W = Main::anchoSeccion;
    EXPECT_FALSE(scrollDe(1)) << "a page that fits does not scroll";
    const auto peq = std::static_pointer_cast<CargarImagenURL>(control(1, "imgLaminaPeq"));
    EXPECT_NEAR(peq->x(), (W - 400 * f) / 2, 1e-9);
    EXPECT_EQ(peq->y(), m);
    const auto contenido = std::static_pointer_cast<Container>(control(1, "elcontenido"));
    const auto tit = contenido->getChildAt(1), texto = contenido->getChildAt(2),
               pie = contenido->getChildAt(3);
    EXPECT_NEAR(tit->y(), m + 300 * f + m, 1e-9);
    EXPECT_NEAR(texto->y(), tit->y() + tit->height() + m, 1e-9);
    EXPECT_NEAR(texto->x(), 4 * m, 1e-6);
    EXPECT_NEAR(pie->x(), texto->x(), 1e-9);
    EXPECT_LE(pie->x() + pie->width(), W - 4 * m + 1e-6) << "the caption stays inside the screen";
    EXPECT_NEAR(veredicto(1)->y(), pie->y() + pie->height() + 2 * m, 1e-9);
    EXPECT_EQ(textoDe(*veredicto(1)), Main::XmlExterno->text("mitos/preguntas/pregunta[6]/resultado"));
    const auto siguiente = control(1, "btnSiguiente"), anterior = control(1, "btnAnterior");
    EXPECT_NEAR(siguiente->x() + 85 * f, W - 2 * m, 1e-9);
    EXPECT_NEAR(anterior->x() + 85 * f, siguiente->x() - m, 1e-9);
    EXPECT_NEAR(siguiente->y() + 73 * f, Main::alto - m, 1e-9);
    const auto jugar = control(1, "btnVolverJugar"), lista = control(1, "btnVolverLista");
    EXPECT_NEAR(lista->x(), 2 * m, 1e-9);
    EXPECT_NEAR(jugar->x(), 2 * m + 75 * f + m, 1e-9);
    EXPECT_NEAR(jugar->y() + 77 * f, Main::alto - m, 1e-9);
}

TEST_F(MitosLamina, AnEmptiedPageLeavesTheLanguageRegistry) {
    entro();
    const qsizetype antes = Main::_arrayRutaXml.count("mitos.preguntas.pregunta[6].texto");
    abro(6);
    EXPECT_EQ(Main::_arrayRutaXml.count("mitos.preguntas.pregunta[6].texto"), antes + 1);
    EXPECT_EQ(Main::_arrayTextField.size(), size_t(Main::_arrayRutaXml.size()));
    fn().volverLista();
    advance(2000);
    EXPECT_EQ(Main::_arrayRutaXml.count("mitos.preguntas.pregunta[6].texto"), antes);
    EXPECT_EQ(Main::_arrayTextField.size(), size_t(Main::_arrayRutaXml.size()));
}

class MitosLaminaPantallas : public MitosLamina, public ::testing::WithParamInterface<QSize> {};

TEST_P(MitosLaminaPantallas, CoveredHalfDraggedAndRevealed) {
    entro(GetParam());
    abro(0);
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    const double w = Main::anchoSeccion / 3;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(tercio(1, k)->x(), k * w, 0.5);
        EXPECT_NEAR(tercio(1, k)->width(), w, 1);
        EXPECT_NEAR(tercio(1, k)->height(), Main::alto, 1);
    }
    EXPECT_FALSE(shot("mitos_lamina_cubierta_" + tam + ".png").isEmpty());
    // Each strip shows its part of the plate, not a flat fill.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(coloursIn(tercio(1, k)->bounds(stage().get()).adjusted(4, 4, -4, -4)), 16) << "strip " << k;
    const double x = tercio(1, 1)->bounds(stage().get()).center().x();
    press({x, 0.9 * Main::alto});
    glide({x, 0.9 * Main::alto}, {x, 0.4 * Main::alto});
    EXPECT_FALSE(shot("mitos_lamina_media_" + tam + ".png").isEmpty());
    EXPECT_LT(tercio(1, 1)->y(), -0.3 * Main::alto) << "the middle strip follows the finger";
    EXPECT_NEAR(tercio(1, 0)->y(), 0, 0.5);
    release({x, 0.4 * Main::alto});
    advance(600);
    revelo(1);
    advance(500);
    esperoFotos();
    EXPECT_FALSE(shot("mitos_lamina_descubierta_" + tam + ".png").isEmpty());
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(tercio(1, k)->bounds(stage().get()).intersects(QRectF(0, 0, Main::ancho, Main::alto)))
            << "strip " << k << " has left the screen";
    const auto resultado = veredicto(1);
    ASSERT_TRUE(resultado);
    EXPECT_GT(resultado->alpha(), 0.99);
    EXPECT_GT(coloursIn(resultado->bounds(stage().get()).intersected(QRectF(0, 0, Main::ancho, Main::alto))),
              2)
        << "the verdict is drawn";
}

INSTANTIATE_TEST_SUITE_P(Tamanos, MitosLaminaPantallas,
                         ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

} // namespace
