// Previous and next, the five transitions between the two stages, the return to the list, and
// the guard of the navigation buttons.
#include "tst_mitos_lamina.h"

namespace {

TEST_F(MitosLamina, ARowOfTheListOpensItsPlateOnStageA) {
    entro();
    const auto fila = buscoEn(*Main::_preguntasListado, "pregunta1");
    ASSERT_TRUE(fila);
    ASSERT_TRUE(tap(rutaDe(*fila)));
    EXPECT_EQ(Main::preguntaActual, 1);
    ASSERT_TRUE(cortada(1));
    advance(1100);
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), -(Main::anchoSeccion + 5));
    EXPECT_EQ(titular(1), titularDe(1));
    EXPECT_EQ(Main::_pantalla, "lamina");
}
TEST_F(MitosLamina, NextAndPreviousWrapAroundAndPassOverComingSoonQuestions) {
    entro();
    abro(ultimaActual);
    const double W = Main::anchoSeccion;
    paso(1, 2);
    EXPECT_EQ(Main::preguntaActual, 0) << "past the two coming-soon questions to the first";
    EXPECT_EQ(titular(2), titularDe(0));
    paso(-1, 1);
    EXPECT_EQ(Main::preguntaActual, ultimaActual);
    EXPECT_EQ(titular(1), titularDe(ultimaActual));
    paso(-1, 2);
    EXPECT_EQ(Main::preguntaActual, ultimaActual - 1);
    EXPECT_DOUBLE_EQ(Main::_lamina2->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), W / 3);
}

TEST_F(MitosLamina, WithEveryOtherQuestionComingSoonTheStepsReopenItOnTheOtherStage) {
    entro(defaultStageSize, [](QDomElement preguntas) {
        const QStringList tipos{"proximamente", "actual", "proximamente"};
        QDomElement p = preguntas.firstChildElement("pregunta");
        for (int i = 0; !p.isNull(); ++i) {
            const QDomElement siguiente = p.nextSiblingElement("pregunta");
            if (i < tipos.size())
                ponTexto(p.firstChildElement("tipo"), tipos[i]);
            else
                preguntas.removeChild(p);
            p = siguiente;
        }
    });
    ASSERT_EQ(Main::totalPreguntas, 3);
    abro(1);
    paso(1, 2);
    EXPECT_EQ(Main::preguntaActual, 1);
    EXPECT_EQ(titular(2), titularDe(1));
    EXPECT_TRUE(vacio(1));
    paso(-1, 1);
    EXPECT_EQ(Main::preguntaActual, 1);
    EXPECT_EQ(titular(1), titularDe(1));
    EXPECT_TRUE(vacio(2));
}

TEST_F(MitosLamina, EachTransitionCodeMovesAndStacksTheStagesAsDesigned) {
    entro();
    const double W = Main::anchoSeccion;
    struct Paso {
        int sentido; // 0: opened from the list
        int llena;   // the stage filled
        double entraDesde;
        double a, b;
        bool bEncima;
    };
    // The list parks the stages a third of the screen to the right, B above A; a plate opened
    // from the list lies above the other stage, which would otherwise cover two thirds of it.
    const double parque = Main::ancho / 3;
    ASSERT_TRUE(bEncima());
    const Paso pasos[] = {
        {0, 1, parque, 0, parque, false},  // code 1
        {1, 2, W / 3, -W, 0, false},       // code 3: B stays below, A leaves to the left
        {1, 1, W / 3, 0, -(W + 5), true},  // code 4: B raised, B leaves to the left
        {-1, 2, -(W + 5), W / 3, 0, true}, // code 2: B comes from where it waited
        {-1, 1, -W, 0, W / 3, false},      // code 5: A placed left and raised
        {-1, 2, -W, W / 3, 0, true},       // code 2: B placed left and raised
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(&p - pasos);
        if (p.sentido == 0) {
            fn().cargoLamina(0);
        } else {
            p.sentido > 0 ? fn().laminaSiguiente() : fn().laminaAnterior();
        }
        ASSERT_TRUE(cortada(p.llena));
        const Ptr<Sprite> &entra = p.llena == 2 ? Main::_lamina2 : Main::_lamina;
        EXPECT_DOUBLE_EQ(entra->x(), p.entraDesde);
        EXPECT_EQ(bEncima(), p.bEncima);
        EXPECT_TRUE(Main::_contenidoMitosDescubre->visible());
        EXPECT_FALSE(Main::_contenidoMitosJuega->visible());
        advance(p.sentido == 0 ? 1100 : 1600);
        EXPECT_DOUBLE_EQ(Main::_lamina->x(), p.a);
        EXPECT_DOUBLE_EQ(Main::_lamina2->x(), p.b);
        EXPECT_EQ(bEncima(), p.bEncima);
        EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), -(W + 5));
        const Ptr<Sprite> &otro = p.llena == 2 ? Main::_lamina : Main::_lamina2;
        EXPECT_TRUE(vacio(3 - p.llena));
        EXPECT_FALSE(otro->visible()) << "a stage without a plate is not drawn";
        EXPECT_FALSE(vacio(p.llena));
        EXPECT_TRUE(entra->visible());
        EXPECT_EQ(Main::_pantalla, "lamina");
    }
}

TEST_F(MitosLamina, StepsWaitHalfASecondThenSlideForOne) {
    entro();
    abro(0);
    const double W = Main::anchoSeccion;
    fn().laminaSiguiente();
    ASSERT_TRUE(cortada(2));
    advance(450);
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_lamina2->x(), W / 3);
    advance(600);
    EXPECT_LT(Main::_lamina->x(), 0);
    EXPECT_GT(Main::_lamina->x(), -W);
    EXPECT_LT(Main::_lamina2->x(), W / 3);
    EXPECT_FALSE(vacio(1)) << "the outgoing stage empties only once it is out";
    advance(500);
    EXPECT_TRUE(vacio(1));
}

TEST_F(MitosLamina, BackToTheListEmptiesBothStagesAndTheNextPlateComesInOnA) {
    entro();
    abro(2);
    paso(-1, 2);
    ASSERT_TRUE(bEncima());
    revelo(2);
    const double W = Main::anchoSeccion;
    ASSERT_TRUE(toco(2, "btnVolverLista"));
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_FALSE(Main::_preguntasListado->mouseChildren()) << "the list takes no touch while it returns";
    advance(400);
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), -(W + 5)) << "the return waits half a second";
    advance(1400);
    EXPECT_FALSE(vacio(2)) << "the stage empties when its slide has ended";
    advance(200);
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
    EXPECT_TRUE(Main::_preguntasListado->mouseChildren());
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), W / 3);
    EXPECT_DOUBLE_EQ(Main::_lamina2->x(), W / 3);
    EXPECT_TRUE(vacio(1));
    EXPECT_TRUE(vacio(2));
    EXPECT_FALSE(bEncima()) << "A lies above B again";
    EXPECT_EQ(Main::_pantalla, "preguntas");

    abro(5);
    EXPECT_FALSE(vacio(1));
    EXPECT_TRUE(vacio(2));
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), 0);
    EXPECT_EQ(titular(1), titularDe(5));
}

TEST_F(MitosLamina, NavigationTapsWaitForTheLoadAndTheTransitionToEnd) {
    entro();
    abro(0);
    revelo(1);
    ASSERT_TRUE(toco(1, "btnSiguiente"));
    // No time passes: the plate is still on its way and the strips have not moved.
    ASSERT_TRUE(toco(1, "btnSiguiente"));
    // The strips are coming back: the back button over them takes the tap.
    ASSERT_TRUE(tap(escenario(1) + "volverSobreTiras"));
    EXPECT_EQ(Main::preguntaActual, 1);
    ASSERT_TRUE(cortada(2));
    advance(1600);
    EXPECT_EQ(Main::_pantalla, "lamina");
    EXPECT_DOUBLE_EQ(Main::_lamina2->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), -(Main::anchoSeccion + 5));
    EXPECT_TRUE(vacio(1));

    revelo(2);
    ASSERT_TRUE(toco(2, "btnSiguiente")) << "taken again once the slide has ended";
    EXPECT_EQ(Main::preguntaActual, 2);
}

TEST_F(MitosLamina, APlateThatFailsToLoadLeavesTheScreenOnShowWorking) {
    const int rota = 2;
    entro(defaultStageSize, [](QDomElement preguntas) {
        QDomElement p = preguntas.firstChildElement("pregunta");
        for (int i = 0; i < rota; ++i)
            p = p.nextSiblingElement("pregunta");
        ponTexto(p.firstChildElement("lamina"), "imagenes/mitos/laminas/no_existe.jpg");
    });

    // From the list: the list stays.
    fn().cargoLamina(rota);
    ASSERT_TRUE(pumpUntil([this] { return !fn().laminaOcupada(); }));
    EXPECT_GE(logIndex("ioErrorHandler: "), 0);
    advance(1100);
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), Main::ancho / 3) << "where the list parked it";
    EXPECT_FALSE(fn().laminaOcupada());

    // By a step: the current plate stays, its strips back, the new question's sound playing.
    abro(rota - 1);
    revelo(1);
    ASSERT_TRUE(toco(1, "btnSiguiente"));
    ASSERT_TRUE(pumpUntil([this] { return !fn().laminaOcupada(); }));
    advance(1600);
    EXPECT_EQ(Main::preguntaActual, rota);
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tercio(1, k)->y(), 0);
    EXPECT_EQ(Main::_pantalla, "lamina");
    EXPECT_TRUE(audio().isPlaying(sonidoDe(rota)));

    revelo(1);
    ASSERT_TRUE(toco(1, "btnSiguiente")) << "the buttons work again";
    ASSERT_TRUE(cortada(2));
    advance(1600);
    EXPECT_EQ(Main::preguntaActual, rota + 1);
    EXPECT_DOUBLE_EQ(Main::_lamina2->x(), 0);
}

} // namespace
