/*
 * Drives the widget factory behind Main::_funciones on a test stage: it builds texts, buttons,
 * menu buttons, rules and scroll windows, then checks geometry, fonts, pixels, log lines and
 * reactions to touch. The factory reads and writes static state in Main, such as the text
 * registry, the drag flag and the screen key, so the fixture resets that state before each test. A
 * text block is a Sprite holding a TextField named "texto", which the tests fetch to see format
 * and content. Input goes through press, glide and release in stage coordinates, while fades,
 * image loads and the end of a drag need time or frames to pass before they show.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QImage>

namespace {

// Long enough to run past 300 px on one line at size 21, which the one-line, wrapping and
// anchoring tests all depend on. Shortening it could leave them with nothing to wrap or grow.
const QString frase = QStringLiteral("Los dinosaurios vivieron durante el Mesozoico y dejaron huellas");
const QString dibujo = QStringLiteral("imgs/p150x152.png");

class Fabrica : public AppFixture {
protected:
    // The base set-up runs first because stage() is used below. Main::reset() comes before the
    // assignments so that the stage, size and factor written here are what the test body sees.
    void SetUp() override {
        AppFixture::SetUp();
        Main::reset();
        Paths::setInstallDir(qEnvironmentVariable("DINO_FIXTURES_DIR") + QStringLiteral("/factory"));
        Main::_stage = stage().get();
        Main::ancho = stage()->stageWidth();
        Main::alto = stage()->stageHeight();
        // Menu button sizes are multiplied by this factor: a picture given as 150 x 152 is laid
        // out as 75 x 76. The expected numbers in the menu button test follow from it.
        Main::factor = 0.5;
    }
    funciones &f() { return *Main::_funciones; }

    // An ancho of -1 asks for no wrapping, so the block is as wide as its text. Texts built here
    // are not registered for language changes.
    Ptr<Sprite> texto(const QString &t, double ancho = -1, const QString &alinear = "left",
                      const QString &fuente = "texto", bool bold = false) {
        return f().creoTextoNormal(t, 21, Main::colorTexto, ancho, 0, bold, alinear, fuente);
    }
    // Gives null when the child named "texto" is absent or is not a TextField, since the cast is
    // checked at run time.
    static Ptr<TextField> campo(const Ptr<Sprite> &bloque) {
        return std::dynamic_pointer_cast<TextField>(bloque->getChildByName("texto"));
    }
    // Measures in the stage's coordinate space, so the point can go straight to press, tapAt or
    // pixelAt however deeply the object is nested.
    QPointF centro(const Ptr<DisplayObject> &o) const { return o->bounds(stage().get()).center(); }
};

TEST_F(Fabrica, WithoutWidthATextIsOneLineAsWideAsItself) {
    const auto bloque = texto(frase);
    const auto c = campo(bloque);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->numLines(), 1);
    EXPECT_GT(bloque->width(), 300);
    // One pixel of tolerance absorbs the difference between the block's size and the measured text
    // width.
    EXPECT_NEAR(bloque->width(), c->textWidth(), 1);
}

TEST_F(Fabrica, AWidthWrapsTheTextAndGrowsDownwards) {
    // The height of the same phrase on one line is the yardstick for the wrapped block.
    const double unaLinea = texto(frase)->height();
    const auto bloque = texto(frase, 300);
    EXPECT_DOUBLE_EQ(bloque->width(), 300);
    EXPECT_GT(campo(bloque)->numLines(), 1);
    // Two lines come to about twice the height of one, so 1.5 tells them apart without depending
    // on the exact line spacing.
    EXPECT_GT(bloque->height(), 1.5 * unaLinea);
}

// One row of the anchoring table: the word given to the factory, the point of the box that must
// not move, and the alignment the field's format must report.
struct Anclaje {
    const char *alinear;
    double quieto; // which point of the box stays when the text grows: 0 left, 0.5 centre, 1 right
    TextAlign alineacion;
};

class AnclajeTexto : public Fabrica, public ::testing::WithParamInterface<Anclaje> {};

// Builds a short text, replaces it with a long one in the same field, and checks that the box grew
// away from its fixed point.
TEST_P(AnclajeTexto, TheBoxKeepsTheEdgeItsAlignmentNames) {
    const auto c = campo(texto("Corto", -1, GetParam().alinear));
    EXPECT_EQ(c->format().align, GetParam().alineacion);
    // Turns quieto into an x coordinate and reads the bounds afresh on each call. A centred box
    // with left 10 and width 40 gives 10 + 0.5 * 40 = 30; grown to width 200 it must start at -70
    // to give 30 again.
    const auto punto = [&] {
        const QRectF b = c->bounds();
        return b.left() + GetParam().quieto * b.width();
    };
    // Both measurements have to be taken before the text is replaced, because the field is changed
    // in place.
    const double antes = punto();
    const double anchoAntes = c->width();
    c->setHtmlText(frase);
    // Proves the box really grew. Without real growth the next check would pass for any alignment.
    EXPECT_GT(c->width(), anchoAntes + 100);
    EXPECT_NEAR(punto(), antes, 0.5);
}

// Justified text shares the fixed point 0 with left-aligned text. The alignment word becomes the
// test name suffix, so each row needs a distinct word made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tabla, AnclajeTexto,
                         ::testing::Values(Anclaje{"left", 0, TextAlign::Left},
                                           Anclaje{"justify", 0, TextAlign::Justify},
                                           Anclaje{"center", 0.5, TextAlign::Center},
                                           Anclaje{"right", 1, TextAlign::Right}),
                         [](const auto &caso) { return std::string(caso.param.alinear); });

TEST_F(Fabrica, StylesTakeTheirFonts) {
    // Pairs the style word and bold flag given to the factory with the family, weight and slant
    // expected in the field's format.
    struct Caso {
        const char *fuente;
        bool bold;
        QString familia;
        bool negrita, cursiva;
    };
    // The bold flag changes the font for "texto" and "titular", while "textoCursiva" and
    // "especial" keep a non-bold format even when it is set. A word that names no style, like the
    // last one, falls back to Arial.
    const Caso casos[] = {
        {"texto", false, Main::_fuenteR, false, false},
        {"texto", true, Main::_fuenteB, true, false},
        {"textoCursiva", true, Main::_fuenteitalicFont, false, true},
        {"titular", false, Main::_fuenteSR, false, false},
        {"titular", true, Main::_fuenteSB, true, false},
        {"especial", true, Main::_fuenteD, false, false},
        {"hand", false, Main::_fuenteHand, false, false},
        {"otraPalabra", true, "Arial", false, false},
    };
    for (const Caso &caso : casos) {
        const TextFormat formato = campo(texto("Texto", -1, "left", caso.fuente, caso.bold))->format();
        EXPECT_EQ(formato.family, caso.familia) << caso.fuente;
        EXPECT_EQ(formato.bold, caso.negrita) << caso.fuente;
        EXPECT_EQ(formato.italic, caso.cursiva) << caso.fuente;
    }
    // The table compares against Main's own font names, so it would also pass if the body font had
    // fallen back to the device family. This check rules that out.
    EXPECT_NE(Main::_fuenteR, FontLibrary::deviceFamily()) << "the body font is embedded";
}

// The choice looks at the characters as well as the style: bold "titular" gives Main::_fuenteSB
// for Latin text but Arial for Japanese.
TEST_F(Fabrica, JapaneseTextsUseTheDeviceFontButTheComingSoonLabel) {
    EXPECT_EQ(campo(texto("恐竜とあそぶ", -1, "left", "titular", true))->format().family, "Arial");
    // The path in the last argument picks Main::_fuenteJ for this label, even though the flag
    // before it is false and the text is not registered.
    const auto pronto = f().creoTextoNormal("もうすぐ", 21, Main::colorTexto, -1, 0, false, "left", "texto",
                                            false, false, "otrosTextos.proximanente");
    EXPECT_EQ(campo(pronto)->format().family, Main::_fuenteJ);
    EXPECT_TRUE(logged("Es Proximamente"));
}

TEST_F(Fabrica, TextsShowTheirEscapesReplacedAndAMalformedOneAsWritten) {
    // The doubled backslash puts the escape itself into the string, so the factory receives a
    // backslash followed by u00e9 and has to decode it.
    EXPECT_EQ(campo(texto("caf\\u00e9\\nsolo"))->plainText(), QStringLiteral("café\nsolo"));
    // Well-formed escapes must log nothing; otherwise the message expected below would prove
    // little.
    EXPECT_TRUE(logLines().isEmpty());
    // The third digit, G, is not hexadecimal. That sequence stays as written, and the valid escape
    // after it is still decoded.
    EXPECT_EQ(campo(texto("mal \\u12G4 y caf\\u00e9"))->plainText(), QStringLiteral("mal \\u12G4 y café"));
    EXPECT_TRUE(logged("Excepted a hex digit, but found: G"));
}

// The tenth argument asks for registration. The field and its path go into two parallel arrays, so
// index i must mean the same text in both; a language change relies on that pairing to refill
// fields.
TEST_F(Fabrica, RegisteredTextsJoinTheRegistryInOrder) {
    // Built first on purpose: if unregistered texts were recorded, the size and both indexes below
    // would be off by one.
    texto("sin registrar");
    const auto uno =
        f().creoTextoNormal("Uno", 21, 0, -1, 0, false, "left", "texto", false, true, "menu.uno");
    const auto dos =
        f().creoTextoNormal("Dos", 21, 0, -1, 0, false, "left", "texto", false, true, "menu.dos");
    // Fatal on failure, because the lines below index the array.
    ASSERT_EQ(Main::_arrayTextField.size(), 2u);
    EXPECT_EQ(Main::_arrayTextField[0], campo(uno));
    EXPECT_EQ(Main::_arrayTextField[1], campo(dos));
    EXPECT_EQ(Main::_arrayRutaXml, QStringList({"menu.uno", "menu.dos"}));
}

TEST_F(Fabrica, ATextNeverBlocksTheControlBeneath) {
    int toques = 0;
    const auto boton = f().creoBoton("Debajo", "debajo", 21, 0, 400, 0, false, "center",
                                     [&](const Event &) { ++toques; }, {});
    stage()->addChild(boton);
    // Added after the button, so it lies above it and would receive the tap if texts took part in
    // hit testing.
    const auto encima = texto("Encima del botón");
    stage()->addChild(encima);
    tapAt(centro(encima));
    EXPECT_EQ(toques, 1);
}

TEST_F(Fabrica, ButtonIsItsWidthByTheLabelPlusSix) {
    // Kept for an address comparison and not dereferenced.
    const DisplayObject *objetivo = nullptr;
    int toques = 0;
    const auto boton = f().creoBoton(
        "Español", "idioma_0", 42, Main::colorTexto, 400, 0, false, "center",
        [&](const Event &e) {
            objetivo = e.currentTarget;
            ++toques;
        },
        "idiomas.urlIdioma[0].@nombre");
    // The label is the button's first child.
    const Ptr<DisplayObject> etiqueta = boton->getChildAt(0);
    EXPECT_EQ(boton->name(), "idioma_0");
    EXPECT_DOUBLE_EQ(boton->width(), 400);
    // The extra 6 px are split evenly, 3 above the label and 3 below, which is why its y is 3.
    EXPECT_DOUBLE_EQ(boton->height(), etiqueta->height() + 6);
    EXPECT_DOUBLE_EQ(etiqueta->y(), 3);
    EXPECT_DOUBLE_EQ(etiqueta->x() + etiqueta->width() / 2, 200) << "centred across the button";
    // Giving a path to the button registers its label for language changes.
    EXPECT_EQ(Main::_arrayRutaXml, QStringList{"idiomas.urlIdioma[0].@nombre"});

    boton->setPosition(100, 100);
    stage()->addChild(boton);
    // The button's top is at y 100 and its label starts at 103, so y 102 is in the margin above
    // the label and no glyph can cover the sampled pixel.
    const QPoint fondo(105, 102); // inside the frame, left of the label
    // The mask drops the alpha byte, because the colours in Main are compared as plain RGB values.
    EXPECT_EQ(QColor(stage()->snapshot().pixel(fondo)).rgb() & 0xFFFFFF, Main::colorRelleno);
    press(centro(boton));
    // The second fill colour shows only while the button is held; the release below must restore
    // the first.
    EXPECT_EQ(QColor(stage()->snapshot().pixel(fondo)).rgb() & 0xFFFFFF, Main::colorRelleno2);
    release(centro(boton));
    EXPECT_EQ(QColor(stage()->snapshot().pixel(fondo)).rgb() & 0xFFFFFF, Main::colorRelleno);
    EXPECT_EQ(toques, 1);
    // The press lands over the label, yet currentTarget has to be the button, since callbacks read
    // the name from it.
    EXPECT_EQ(objetivo, boton.get());
}

// Follows one touch from press to a release far outside the button, then checks that a later touch
// elsewhere is ignored.
TEST_F(Fabrica, MenuButtonRunsOnceWhenReleasedAnywhere) {
    std::vector<QString> acciones;
    const auto boton = f().creoBotonMenu(
        dibujo, dibujo, "mitos", "Mitos",
        [&](const Event &e) { acciones.push_back(e.currentTarget->name()); }, "menu.btnMitos.nombre",
        QPointF(100, 50), QPointF(150, 152));
    stage()->addChild(boton);
    const auto normal = boton->getChildByName("normal");
    const auto activo = boton->getChildByName("activo");
    // The label comes after the two pictures, "normal" and "activo".
    const auto etiqueta = boton->getChildAt(2);
    // The label sits right below the scaled picture: 152 * 0.5 = 76.
    EXPECT_DOUBLE_EQ(etiqueta->y(), 76);
    // The label is 1.8 times the scaled picture width: 150 * 0.5 * 1.8 = 135.
    EXPECT_DOUBLE_EQ(etiqueta->width(), 150 * 0.5 * 1.8);
    // The picture is centred over the wider label: (135 - 75) / 2 = 30. The button's own x stays
    // at the 100 it was given, without scaling.
    EXPECT_DOUBLE_EQ(normal->x(), (etiqueta->width() - 75) / 2);
    EXPECT_DOUBLE_EQ(boton->x(), 100);

    press(centro(boton));
    EXPECT_TRUE(activo->visible());
    EXPECT_FALSE(normal->visible());
    // Moves the finger off the button while it is still down, so the release that follows happens
    // outside its bounds.
    glide(centro(boton), QPointF(900, 700));
    EXPECT_TRUE(acciones.empty()) << "nothing runs before the finger is lifted";
    release(QPointF(900, 700));
    EXPECT_EQ(acciones, std::vector<QString>{"mitos"});
    EXPECT_TRUE(normal->visible());
    EXPECT_FALSE(activo->visible());
    // A release handler left behind by the first touch would run the action again here.
    press(QPointF(900, 700));
    release(QPointF(900, 700));
    EXPECT_EQ(acciones.size(), 1u) << "a later release elsewhere runs nothing";
    EXPECT_TRUE(tap("mitos"));
    EXPECT_EQ(acciones.size(), 2u) << "a plain tap runs it once";
}

// Emptying must accept null, an empty container and a drawn line, which keeps its size because it
// has no children to remove.
TEST_F(Fabrica, EmptyingLeavesNonContainersAlone) {
    f().vaciar(nullptr);
    const auto vacio = std::make_shared<Sprite>();
    f().vaciar(vacio);
    EXPECT_EQ(vacio->numChildren(), 0);
    const auto linea = f().nuevaLinea(300, 1, Main::colorLinea, 1);
    f().vaciar(linea);
    EXPECT_DOUBLE_EQ(linea->width(), 300);
    EXPECT_DOUBLE_EQ(linea->height(), 1);
    // This message accompanies the disposal of a picture, and none was given here.
    EXPECT_FALSE(logged("disposooo"));
}

TEST_F(Fabrica, EmptyingReleasesEveryPictureBelow) {
    const auto pantalla = std::make_shared<Sprite>();
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(150, 152));
    const auto grupo = std::make_shared<Sprite>();
    grupo->addChild(imagen);
    grupo->addChild(texto("Título"));
    pantalla->addChild(grupo);
    pantalla->addChild(f().nuevaLinea(100, 1, Main::colorLinea, 1));
    // Pictures load asynchronously. The pixels exist only once the bitmap is set, so the test
    // waits before taking them.
    ASSERT_TRUE(pumpUntil([&] { return imagen->_bitmap != nullptr; }));
    // Holding a shared pointer keeps the object alive after the tree is emptied, so its disposed
    // state can still be asked for.
    const Ptr<BitmapData> pixeles = imagen->_bitmapdata;

    f().vaciar(pantalla);
    // Emptying goes down through the nested group as well, so the picture two levels below also
    // loses its children.
    EXPECT_EQ(pantalla->numChildren(), 0);
    EXPECT_EQ(grupo->numChildren(), 0);
    EXPECT_EQ(imagen->numChildren(), 0);
    EXPECT_TRUE(pixeles->disposed());
    // One picture gives one message; the text and the line beside it add none.
    EXPECT_EQ(logLines().count("disposooo"), 1);
}

// Adds a tall column of buttons whose callback records whether a touch arrived as a tap or during
// a drag.
class Scroll : public Fabrica {
protected:
    // A column of rows taller than the window; the first row is a button.
    Ptr<Sprite> columna(int filas = 20) {
        auto contenido = std::make_shared<Sprite>();
        for (int i = 0; i < filas; ++i) {
            auto fila = f().creoBoton(
                QStringLiteral("Fila %1").arg(i), QStringLiteral("fila%1").arg(i), 21, Main::colorTexto, 400,
                0, false, "left", [this](const Event &) { filaTocada = Main::_isMouseMoved ? -1 : 1; }, {});
            // Rows are 50 px apart, so the twentieth starts at 950, far below the 300 px window
            // used in these tests.
            fila->setY(i * 50);
            contenido->addChild(fila);
        }
        return contenido;
    }
    // 0 means no row was activated, 1 a plain tap, and -1 an activation while the drag flag was
    // up.
    int filaTocada = 0;
};

TEST_F(Scroll, VerticalWindowGoesOnTopAndStartsAtTheTop) {
    const auto contenedor = std::make_shared<Sprite>();
    contenedor->addChild(std::make_shared<Sprite>());
    const auto contenido = columna();
    // For a vertical window the third argument is the height; the width is taken from the content.
    const auto scroll = f().creoScroll(contenedor, contenido, 300, QPointF(10, 20));
    EXPECT_TRUE(logged("creo scroll"));
    EXPECT_EQ(scroll->name(), "elscroll");
    // The existing child stays beneath, as the window is added last.
    EXPECT_EQ(contenedor->getChildAt(contenedor->numChildren() - 1), scroll);
    EXPECT_EQ(scroll->x(), 10);
    EXPECT_EQ(scroll->y(), 20);
    EXPECT_DOUBLE_EQ(scroll->windowWidth(), contenido->width());
    EXPECT_DOUBLE_EQ(scroll->windowHeight(), 300);
    EXPECT_DOUBLE_EQ(scroll->position(), 0);
}

TEST_F(Scroll, ADragRaisesTheDragFlagUntilItsReleaseWasDelivered) {
    const auto contenedor = std::make_shared<Sprite>();
    stage()->addChild(contenedor);
    const auto scroll = f().creoScroll(contenedor, columna(), 300, QPointF(0, 0));
    // 20 px into the row placed at y 200, so the touch starts on a button and not in a gap.
    const QPointF sobreFila(100, 220);

    press(sobreFila);
    glide(sobreFila, sobreFila - QPointF(0, 6));
    EXPECT_FALSE(Main::_isMouseMoved) << "under 10 px a touch is still a tap";
    // Continues the same touch from 6 to 80 px of travel, past the distance that turns a tap into
    // a drag.
    glide(sobreFila - QPointF(0, 6), sobreFila - QPointF(0, 80));
    EXPECT_TRUE(Main::_isMouseMoved);
    // The finger travelled 80 px; the bound of -60 leaves room for movement used up before the
    // drag began.
    EXPECT_LT(scroll->content()->y(), -60) << "the content follows the finger";
    release(sobreFila - QPointF(0, 80));
    EXPECT_TRUE(Main::_isMouseMoved) << "the release that ended the drag still sees the flag";
    // The flag falls on the next frame, not in the release itself, so that handlers run by that
    // release can still tell a drag from a tap.
    frame();
    EXPECT_FALSE(Main::_isMouseMoved);

    // Back to the top, so the same point lies over the same row as at the start.
    scroll->scrollTo(0);
    tapAt(sobreFila);
    EXPECT_EQ(filaTocada, 1) << "a plain tap reaches the row with the flag down";
}

TEST_F(Scroll, TheWheelMovesTwoSteps) {
    const auto contenedor = std::make_shared<Sprite>();
    stage()->addChild(contenedor);
    const auto scroll = f().creoScroll(contenedor, columna(), 300, QPointF(0, 0));
    // A negative wheel delta moves down the content, so the position grows.
    stage()->wheel(QPointF(100, 100), -1);
    EXPECT_DOUBLE_EQ(scroll->position(), 2 * TouchScroller::wheelStepPixels);
}

TEST_F(Scroll, HorizontalWindowReachesTheLayoutBottomBeneathTheOtherChildren) {
    const auto panel = std::make_shared<Sprite>();
    panel->setY(500);
    stage()->addChild(panel);
    const auto fila = std::make_shared<Sprite>();
    // The drawn area gives the row a width of 2000, well beyond the 900 px window.
    fila->graphics().beginFill(Main::colorAzul);
    fila->graphics().drawRect(0, 0, 2000, 100);
    fila->setY(20);
    const auto barra = std::make_shared<Sprite>();
    panel->addChild(fila);
    panel->addChild(barra);

    // The last argument selects a horizontal window, where 900 is the width and the height is
    // worked out from the layout.
    const auto scroll = f().creoScroll(panel, fila, 900, QPointF(30, 0), true);
    // The space from the panel's top to the stage's bottom, plus the content's own y. On a stage
    // 768 high this would be 768 - 500 + 20 = 288.
    const double esperado = Main::alto - 500 + 20;
    EXPECT_TRUE(logged("Alto MAsk: " + QString::number(esperado)));
    EXPECT_DOUBLE_EQ(scroll->windowHeight(), esperado);
    EXPECT_DOUBLE_EQ(scroll->windowWidth(), 900);
    // Unlike the vertical window, this one goes to the bottom of the panel, so the bar stays above
    // it.
    EXPECT_EQ(panel->getChildAt(0), scroll);
    EXPECT_EQ(panel->getChildAt(1), barra);
    // The row was a child of the panel and has been moved into the window.
    EXPECT_EQ(fila->parent(), scroll.get());
}

// Lays out one of each widget on a single screen, saves a picture of it, and checks visibility and
// the dimming of a pressed button.
TEST_F(Fabrica, SampleScreen) {
    stage()->setBackground(Main::colorFondo);
    const auto pantalla = std::make_shared<Sprite>();
    stage()->addChild(pantalla);
    // The position in this table matters: the loop below makes rows 1 and 4 bold and colours row
    // 8.
    const char *estilos[][2] = {{"texto", "Texto normal"},
                                {"texto", "Texto en negrita"},
                                {"textoCursiva", "Texto en cursiva"},
                                {"titular", "Titular"},
                                {"titular", "Titular en negrita"},
                                {"especial", "Especial"},
                                {"hand", "A mano: mira aquí"},
                                {"otra", "Fuente del dispositivo"},
                                {"titular", "恐竜と真実 (japonés)"}};
    double y = 20;
    for (int i = 0; i < int(std::size(estilos)); ++i) {
        const auto t = f().creoTextoNormal(estilos[i][1], 28, i == 8 ? Main::colorAmarillo : Main::colorTexto,
                                           -1, 0, i == 1 || i == 4, "left", estilos[i][0]);
        t->setPosition(20, y);
        pantalla->addChild(t);
        // Advances by the real height of each text, so different fonts do not overlap and the
        // paragraph can follow at y + 10.
        y += t->height() + 8;
    }
    const auto parrafo =
        f().creoTextoNormal(frase + ", <b>fósiles</b> y preguntas.\\u00A0Justificado a 300 px.", 18,
                            Main::colorTextoGris, 300, 4, false, "justify");
    parrafo->setPosition(20, y + 10);
    pantalla->addChild(parrafo);
    const auto linea = f().nuevaLinea(980, 1, Main::colorLinea, 1);
    linea->setPosition(20, 745);
    pantalla->addChild(linea);

    const auto boton = f().creoBoton("Español", "b1", 28, Main::colorTexto, 300, 0, false, "center", {}, {});
    boton->setPosition(400, 20);
    const auto redondo =
        f().creoBoton("English", "b2", 28, Main::colorAmarillo, 300, 0, true, "center", {}, {}, "titular",
                      Main::colorAzul, Main::colorAzulC, Main::colorAmarillo, 20);
    redondo->setPosition(400, 90);
    const auto pulsado =
        f().creoBoton("Pulsado", "b3", 28, Main::colorTexto, 300, 0, false, "center", {}, {});
    pulsado->setPosition(400, 160);
    const auto menu = f().creoBotonMenu(dibujo, dibujo, "mitos", "Mitos y verdades", {}, {},
                                        QPointF(420, 240), QPointF(150, 152));
    for (const auto &b : {boton, redondo, pulsado, menu})
        pantalla->addChild(b);

    const auto filas = std::make_shared<Sprite>();
    for (int i = 0; i < 12; ++i) {
        const auto fila = f().creoTextoNormal(QStringLiteral("Fila desplazable %1").arg(i + 1), 24,
                                              Main::colorTexto, 260, 0, false, "left");
        fila->setY(i * 40);
        filas->addChild(fila);
        // addChild hands back the added child, which lets the rule be placed 36 px below the top
        // of its row.
        filas->addChild(f().nuevaLinea(260, 1, Main::colorLinea, 1))->setY(i * 40 + 36);
    }
    const auto caja = std::make_shared<Sprite>();
    caja->graphics().lineStyle(1, Main::colorAmarillo);
    // Drawn one pixel outside the 260 x 300 window on each side, so the window does not cover the
    // frame.
    caja->graphics().drawRect(-1, -1, 262, 302);
    caja->setPosition(740, 20);
    pantalla->addChild(caja);
    // At 60 the first 40 px row is out of view and the second is cut 20 px down, which shows the
    // clipping in the picture.
    f().creoScroll(caja, filas, 300, QPointF(0, 0))->scrollTo(60);

    // The menu picture arrives asynchronously and would be absent from a picture taken earlier.
    ASSERT_TRUE(pumpUntil([&] {
        const auto img = std::dynamic_pointer_cast<CargarImagenURL>(menu->getChildByName("normal"));
        return img && img->_bitmap;
    }));
    // Sampled before the press, as the reference for the dimming check.
    const quint32 antes = pixelAt(centro(pulsado));
    press(centro(pulsado));
    // Taken while the button is held, so the saved picture shows the pressed state beside the
    // normal ones.
    const QString ruta = shot("factory_sample.png");
    EXPECT_NE(pixelAt(centro(pulsado)), antes) << "a pressed button dims";
    release(centro(pulsado));
    EXPECT_FALSE(ruta.isEmpty());
    for (const auto &b : {boton, redondo, pulsado, menu})
        EXPECT_TRUE(onScreen(b, b->name()));
    // The background and the frame alone would account for two colours, so a third has to come
    // from the rows.
    EXPECT_GT(coloursIn(caja->bounds(stage().get())), 2) << "the scroll window shows its rows";
}

// Holds the address of Main's layer pointer instead of the layer itself. The table is built before
// any set-up runs, so the layer is looked up only inside the test body.
struct Cierre {
    const char *nombre;
    Ptr<Sprite> *capa;
    const char *pantalla;
};

class CierreExplicacion : public Fabrica, public ::testing::WithParamInterface<Cierre> {};

TEST_P(CierreExplicacion, FadesTheOverlayAndSetsTheScreenKey) {
    Main::_pantalla = "antes";
    const Ptr<Sprite> capa = *GetParam().capa;
    auto control = std::make_shared<Sprite>();
    control->setName(GetParam().nombre);
    // The event is made by hand because fCerrar tells the overlays apart by the name of the
    // control. The event keeps a raw pointer, so the control has to outlive the call.
    Event e;
    e.type = EventType::Click;
    e.target = e.currentTarget = control.get();
    f().fCerrar(e);
    // The screen key changes within the call, before any time has passed for the fade.
    EXPECT_EQ(Main::_pantalla, GetParam().pantalla);
    // After 250 ms the fade must still be under way; after 550 ms in all it must be over, with the
    // layer hidden as well as transparent.
    advance(250);
    EXPECT_TRUE(capa->visible());
    EXPECT_GT(capa->alpha(), 0);
    advance(300);
    EXPECT_FALSE(capa->visible());
    EXPECT_DOUBLE_EQ(capa->alpha(), 0);
}

// The first two rows set a new key. The news row expects "antes", the value written at the start,
// because closing that overlay leaves the key alone.
INSTANTIATE_TEST_SUITE_P(Tabla, CierreExplicacion,
                         ::testing::Values(Cierre{"cerrarExplicacionMitos", &Main::_expMitos, "mitosMenu"},
                                           Cierre{"cerrarExplicacionDF", &Main::_expDF, "dfHomeEx"},
                                           Cierre{"cerrarExplicacionNots", &Main::_expNoticias, "antes"}),
                         [](const auto &caso) { return std::string(caso.param.nombre); });

} // namespace
