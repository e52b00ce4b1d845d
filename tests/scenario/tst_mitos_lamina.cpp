#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDomDocument>
#include <QFile>

namespace {

const QString grupo = "main/contenedor/contenido/mitos/preguntas/contenidoMitos/contenidoMitosDescubre/";
const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
constexpr int ultimaActual = 13; // the shipped list ends with two coming-soon questions

QString escenario(int cual) {
    return grupo + (cual == 2 ? "lamina2/" : "lamina/");
}
QString pagina(int cual) {
    return escenario(cual) + "contenidoMito/";
}
QString sonidoDe(int pregunta) {
    return QString("sonidos/mitos/pregunta_%1.mp3").arg(pregunta + 1, 2, 10, QChar('0'));
}

// Pictures still on their way (a missing file never arrives, so it is not waited for).
int fotosPendientes(const DisplayObject &o) {
    int pendientes = 0;
    if (const auto *foto = dynamic_cast<const CargarImagenURL *>(&o))
        pendientes += !foto->_bitmap && QFile::exists(foto->origen());
    if (o.isContainer())
        for (const auto &hijo : static_cast<const Container &>(o).children())
            pendientes += fotosPendientes(*hijo);
    return pendientes;
}

QString textoDe(const DisplayObject &caja) {
    const auto campo =
        std::static_pointer_cast<TextField>(static_cast<const Container &>(caja).getChildByName("texto"));
    return campo ? campo->plainText() : QString();
}

// The first object named `nombre` under `o`, depth first.
Ptr<DisplayObject> buscoEn(const DisplayObject &o, const QString &nombre) {
    if (!o.isContainer()) return nullptr;
    for (const auto &hijo : static_cast<const Container &>(o).children()) {
        if (hijo->name() == nombre) return hijo;
        if (auto dentro = buscoEn(*hijo, nombre)) return dentro;
    }
    return nullptr;
}

// The name path of an object from the stage, as tap() takes it.
QString rutaDe(const DisplayObject &o) {
    QStringList nombres;
    for (const DisplayObject *d = &o; d && d->parent(); d = d->parent())
        nombres.prepend(d->name());
    return nombres.join('/');
}

void ponTexto(QDomElement e, const QString &texto) {
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(texto));
}

// The app started offline on the shipped content, in the myths section's list in Discover mode.
class MitosLamina : public AppFixture {
protected:
    funciones &fn() const { return *Main::_funciones; }

    // `edito` changes the document in use before the section reads it.
    void entro(QSize tam = defaultStageSize, const std::function<void(QDomElement)> &edito = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        startApp();
        app->setName("main");
        ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000))
            << "the start never ended";
        if (edito) {
            QDomDocument doc;
            ASSERT_TRUE(doc.setContent(Main::XmlExterno->toBytes()));
            edito(doc.documentElement().firstChildElement("mitos").firstChildElement("preguntas"));
            Main::XmlExterno = Xml::parse(doc.toByteArray());
        }
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        if (!Main::_isMitos) fn().cargoMitos();
        Main::tipoMitos = "descubre";
        fn().inicioMitosDescubre();
        advance(1100);
        esperoFotos();
    }

    void esperoFotos() {
        ASSERT_TRUE(pumpUntil([this] { return fotosPendientes(*stage()) == 0; }));
    }

    Ptr<CargarImagenLamina> cargador(int cual) const {
        return findAs<CargarImagenLamina>(escenario(cual) + "lalamina/imgLamina");
    }
    // Real I/O until the plate on stage `cual` has been cut into its strips.
    bool cortada(int cual) {
        return pumpUntil([&] { return cargador(cual) && cargador(cual)->parte3; });
    }
    Ptr<Sprite> tercio(int cual, int k) const {
        return findAs<Sprite>(escenario(cual) + QString("lalamina/imgLamina/parte%1").arg(k + 1));
    }

    // Opens question `i` as a row of the list does and lets its stage slide in.
    void abro(int i) {
        Main::preguntaActual = i;
        fn().cargoLamina(i);
        ASSERT_TRUE(cortada(1));
        advance(1100);
        esperoFotos();
    }
    // Steps with previous (-1) or next (1) and waits for the new plate on stage `cual` to come in.
    void paso(int sentido, int cual) {
        sentido > 0 ? fn().laminaSiguiente() : fn().laminaAnterior();
        ASSERT_TRUE(cortada(cual));
        advance(1600);
    }

    // Drags strip `k` of stage `cual` by `dy`, from low on the screen when going up and from high
    // when going down, so the finger stays on the screen.
    void deslizo(int cual, int k, double dy) {
        const double x = tercio(cual, k)->bounds(stage().get()).center().x();
        const double y0 = dy < 0 ? 0.9 * Main::alto : 0.1 * Main::alto;
        drag({x, y0}, {x, y0 + dy});
    }
    void revelo(int cual) {
        for (int k = 0; k < 3; ++k)
            deslizo(cual, k, -0.8 * Main::alto);
        advance(1200);
    }

    // A control of stage `cual`'s page, inside its scroll window or not.
    Ptr<DisplayObject> control(int cual, const QString &nombre) const {
        const auto pag = find(pagina(cual));
        return pag ? buscoEn(*pag, nombre) : nullptr;
    }
    Ptr<TouchScroller> scrollDe(int cual) const { return findAs<TouchScroller>(pagina(cual) + "elscroll"); }
    // Taps a control of the page, scrolling a page taller than the screen to show it first.
    ::testing::AssertionResult toco(int cual, const QString &nombre) {
        const auto c = control(cual, nombre);
        if (!c) return ::testing::AssertionFailure() << "no control " << nombre.toStdString();
        if (const auto scroll = scrollDe(cual))
            scroll->scrollTo(c->y() + c->height() + Main::margen - Main::alto);
        return tap(rutaDe(*c));
    }
    Ptr<DisplayObject> veredicto(int cual) const { return control(cual, "resultado"); }
    QString titular(int cual) const {
        const auto contenido = std::dynamic_pointer_cast<Container>(control(cual, "elcontenido"));
        return contenido && contenido->numChildren() > 1 ? textoDe(*contenido->getChildAt(1)) : QString();
    }
    static QString titularDe(int pregunta) {
        return Main::XmlExterno->text(QString("mitos/preguntas/pregunta[%1]/titular").arg(pregunta));
    }
    static bool bEncima() {
        const Container *g = Main::_lamina->parent();
        return g->getChildIndex(Main::_lamina2.get()) > g->getChildIndex(Main::_lamina.get());
    }
    static bool vacio(int cual) {
        const Ptr<Sprite> &e = cual == 2 ? Main::_lamina2 : Main::_lamina;
        return std::static_pointer_cast<Container>(e->getChildByName("contenidoMito"))->numChildren() == 0 &&
               std::static_pointer_cast<Container>(e->getChildByName("lalamina"))->numChildren() == 0;
    }
};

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
        int vaciado; // the stage emptied at the end (0: none)
    };
    // The list parks the stages a third of the screen to the right, B above A; a plate opened
    // from the list lies above the other stage, which would otherwise cover two thirds of it.
    const double parque = Main::ancho / 3;
    ASSERT_TRUE(bEncima());
    const Paso pasos[] = {
        {0, 1, parque, 0, parque, false, 0},  // code 1
        {1, 2, W / 3, -W, 0, false, 1},       // code 3: B stays below, A leaves to the left
        {1, 1, W / 3, 0, -(W + 5), true, 2},  // code 4: B raised, B leaves to the left
        {-1, 2, -(W + 5), W / 3, 0, true, 1}, // code 2: B comes from where it waited
        {-1, 1, -W, 0, W / 3, false, 2},      // code 5: A placed left and raised
        {-1, 2, -W, W / 3, 0, true, 1},       // code 2: B placed left and raised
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
        if (p.vaciado) {
            EXPECT_TRUE(vacio(p.vaciado));
        }
        EXPECT_FALSE(vacio(p.llena));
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

TEST_F(MitosLamina, TheLargePictureOpensOnlyOnceThePlateIsRevealed) {
    entro();
    abro(4);
    const auto grande = findAs<CargarImagenURL>(pagina(1) + "imgLaminaGrande");
    ASSERT_TRUE(grande);
    const double s = std::max(Main::anchoSeccion / 2048, Main::alto / 1536);
    EXPECT_DOUBLE_EQ(grande->ancho, 2048 * s);
    EXPECT_EQ(grande->x(), 0);
    EXPECT_EQ(grande->y(), 0);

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

TEST_F(MitosLamina, NavigationTapsWaitForTheLoadAndTheTransitionToEnd) {
    entro();
    abro(0);
    revelo(1);
    ASSERT_TRUE(toco(1, "btnSiguiente"));
    // No time passes: the plate is still on its way and the strips have not moved.
    ASSERT_TRUE(toco(1, "btnSiguiente"));
    ASSERT_TRUE(toco(1, "btnVolverLista"));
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

TEST_F(MitosLamina, ThePlatesHintsAreMadeOnceAtTheirControls) {
    entro();
    abro(0);
    const double w = Main::anchoSeccion / 3;
    for (int k = 0; k < 3; ++k) {
        const auto pista = Main::_elementosInformacion->getChildByName(QString("btnLamina%1").arg(k + 1));
        ASSERT_TRUE(pista);
        EXPECT_NEAR(pista->x(), Main::posX + w / 2 + k * w - 45, 1e-9);
        EXPECT_NEAR(pista->y(), Main::alto / 2, 1e-9);
    }
    EXPECT_EQ(fn().arrayInfo4, QStringList({"btnLamina1", "btnLamina2", "btnLamina3"}));
    EXPECT_EQ(fn().arrayInfo5, QStringList({"btnInfoImgA", "btnInfoVLista", "btnInfoVJugar",
                                            "btnInfoAnterior", "btnInfoSiguiente"}));
    // The buttons' hints point where the buttons stand on a page as high as the screen.
    const double f = Main::factor, m = Main::margen;
    const auto pista = Main::_elementosInformacion->getChildByName("btnInfoVLista");
    EXPECT_NEAR(pista->x(), Main::posX + 2 * m + 75 * f / 2, 1e-9);
    EXPECT_NEAR(pista->y(), Main::alto - m - 73 * f, 1e-9);
    const auto imagen = Main::_elementosInformacion->getChildByName("btnInfoImgA");
    EXPECT_NEAR(imagen->x(), Main::posX + Main::anchoSeccion / 2, 1e-9);
    EXPECT_NEAR(imagen->y(), m + 300 * f / 2, 1e-9);
    const int hints = Main::_elementosInformacion->numChildren();
    paso(1, 2);
    EXPECT_EQ(Main::_elementosInformacion->numChildren(), hints);
    EXPECT_EQ(fn().arrayInfo5.size(), 5);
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

TEST_F(MitosLamina, APageTallerThanTheScreenScrollsToItsButtons) {
    entro({960, 640});
    abro(7);
    const double m = Main::margen, f = Main::factor;
    const auto scroll = scrollDe(1);
    ASSERT_TRUE(scroll) << "the shipped texts do not fit 640 pixels";
    EXPECT_DOUBLE_EQ(scroll->windowHeight(), Main::alto);
    const auto jugar = control(1, "btnVolverJugar");
    EXPECT_GE(jugar->y(), veredicto(1)->y() + veredicto(1)->height() + m)
        << "the buttons stand below the verdict";
    EXPECT_NEAR(scroll->maxPosition(), jugar->y() + 77 * f + m - Main::alto, 1e-6)
        << "scrolled to its end, the page shows the buttons a margen above the bottom";
    revelo(1);
    advance(500);
    EXPECT_GT(scroll->position(), 0);
    EXPECT_LE(veredicto(1)->bounds(stage().get()).bottom(), Main::alto - m + 1e-6)
        << "the page scrolls to show the verdict whole as it fades in";
    const double alRevelar = scroll->position();
    const double x = scroll->bounds(stage().get()).center().x();
    drag({x, 0.2 * Main::alto}, {x, 0.6 * Main::alto});
    advance(1100);
    EXPECT_EQ(Main::_pantalla, "laminaDescubierta") << "the release that ends a scroll taps nothing";
    EXPECT_LT(scroll->position(), alRevelar);
    ASSERT_TRUE(toco(1, "btnVolverJugar"));
    EXPECT_EQ(Main::_pantalla, "lamina");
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
    const double x = tercio(1, 1)->bounds(stage().get()).center().x();
    press({x, 0.9 * Main::alto});
    glide({x, 0.9 * Main::alto}, {x, 0.4 * Main::alto});
    EXPECT_FALSE(shot("mitos_lamina_media_" + tam + ".png").isEmpty());
    release({x, 0.4 * Main::alto});
    advance(600);
    revelo(1);
    advance(500);
    esperoFotos();
    EXPECT_FALSE(shot("mitos_lamina_descubierta_" + tam + ".png").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tamanos, MitosLaminaPantallas,
                         ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

} // namespace
