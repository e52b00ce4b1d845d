/*
 * Tests the app's help overlay: which hints a screen key shows, how a tap opens their texts, and
 * where hands and texts are placed. A hint made by creoBtnInfo is a container in
 * Main::_elementosInformacion with its hand at child 0, its text at 1 and an optional subtext at
 * 2; the helpers rely on that order. The HelpOverlay tests make hints, set Main::_pantalla and
 * call fInfo, which opens the overlay and closes it on the next call. This state sits in static
 * members of Main, so the app must be started first. HelpOverlayOnScreen reaches the overlay
 * through the real menus instead.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/store/FileStore.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QSet>

namespace {

// Gives null when the file cannot be read, so callers assert on the result before they dereference
// it.
std::shared_ptr<Xml> documento(const QString &idioma) {
    const FileRead leido = FileStore::read(Paths::installPath("xml/configuracion_" + idioma + ".xml"));
    return leido.ok() ? Xml::parse(leido.data) : nullptr;
}

// The position is the same number that creoBtnInfo takes for a text or subtext: a hint made with
// text 7 is compared with the node hand[7].
QString textoMano(const Xml &doc, int posicion) {
    return doc.text(QStringLiteral("otrosTextos/informacion/hand[%1]").arg(posicion));
}

// The cast gives null for a child that is not a Sprite. Callers dereference the result unchecked,
// so the hint must have been made before it is looked up.
Ptr<Sprite> pista(const QString &nombre) {
    return std::dynamic_pointer_cast<Sprite>(Main::_elementosInformacion->getChildByName(nombre));
}

// The overlay over a started app, without the intro: the hints are made as the screens make them.
class HelpOverlay : public AppFixture {
protected:
    // A fatal assertion in arranco only returns from arranco, but it still marks the test as
    // failed, and GoogleTest then skips the test body.
    void SetUp() override {
        AppFixture::SetUp();
        arranco();
    }

    // The order matters: startApp comes before Main's members are used, and the document and
    // section width are in place before the overlay and its hints are made.
    void arranco() {
        startApp();
        Main::XmlExterno = documento("es");
        ASSERT_TRUE(Main::XmlExterno);
        // The width left beside a bar of 163 units: with a factor of 1 and a screen 1024 wide it
        // is 861. The fixed-width test takes a quarter of this value.
        Main::anchoSeccion = Main::ancho - 163 * Main::factor;
        info().creoInformacion();
    }

    static funciones &info() { return *Main::_funciones; }

    // Child 1 is the main text and child 2 the subtext, which is there only when the hint was made
    // with one.
    static Ptr<Sprite> texto(const QString &nombre, int hijo = 1) {
        return std::dynamic_pointer_cast<Sprite>(pista(nombre)->getChildAt(hijo));
    }
    // The field is found by its name inside the block and cast without a check, so the block must
    // be one of a hint's texts and not its hand.
    static QString contenido(const Ptr<Sprite> &bloque) {
        return std::static_pointer_cast<TextField>(bloque->getChildByName("texto"))->plainText();
    }
    // Reads the size kept in the loader's own fields rather than its drawn bounds, so it can be
    // compared right after creation, with no wait for the picture.
    static QSizeF manoReservada(const QString &nombre) {
        const auto mano = std::static_pointer_cast<CargarImagenURL>(pista(nombre)->getChildAt(0));
        return {mano->ancho, mano->alto};
    }

    // Taps the middle of a hint's hand, as a finger would on the open overlay.
    void tocoMano(const QString &nombre) {
        // Bounds are asked for in stage coordinates because tapAt works on the stage, while the
        // hand's own position is relative to its hint.
        const Ptr<DisplayObject> mano = pista(nombre)->getChildAt(0);
        tapAt(mano->bounds(stage().get()).center());
    }

    // The hints the screen key shows on the open overlay.
    static QSet<QString> visibles() {
        // Looks at each hint's own flag and not at the overlay's, so a closed overlay can still
        // report names. Tests that care about the overlay check Main::_informacion separately.
        QSet<QString> nombres;
        for (const auto &hijo : Main::_elementosInformacion->children())
            if (hijo->visible()) nombres.insert(hijo->name());
        return nombres;
    }
    // Counts from child 1 to leave out the hand; a hint with text and subtext open adds 2. The
    // texts of hidden hints count as well, so a result of 0 means that no text was left switched
    // on anywhere.
    static int textosVisibles() {
        int n = 0;
        for (const auto &hijo : Main::_elementosInformacion->children()) {
            const auto &c = static_cast<Container &>(*hijo);
            for (int i = 1; i < c.numChildren(); ++i)
                n += c.getChildAt(i)->visible();
        }
        return n;
    }

    // Every hint of the app, put in its groups as the screens do.
    void creoTodas() {
        // One row per hint: its name, hand picture, text number, subtext number (-1 for none) and
        // groups. An empty group list is valid: such a hint is shown by screens that name it
        // directly, as urlExt does with btnCerrarURL.
        struct Pista {
            const char *nombre, *mano;
            int texto, subtexto;
            QList<GrupoInfo> grupos;
        };
        using enum GrupoInfo;
        funciones &f = info();
        const Pista todas[] = {
            {"logo", "hand1", 0, -1, {Barra, BarraPuzzle}},
            {"btnMitos", "hand1", 1, -1, {Barra}},
            {"btnDF", "hand1", 2, -1, {Barra}},
            {"btnNot", "hand1", 3, -1, {Barra}},
            {"btnInfoPNiv", "hand1", 21, -1, {BarraPuzzle}},
            {"btnInfoPV", "hand1", 22, -1, {BarraPuzzle}},
            {"btnInfoX", "hand1", 23, -1, {BarraPuzzle}},
            {"btnAjustes", "hand1", 5, -1, {Barra, BarraPuzzle}},
            {"btnInfo", "hand1", 4, -1, {Barra, BarraPuzzle}},
            {"btnCerrarURL", "hand1", 12, -1, {}},
            {"btnDescubre1", "hand2", 6, 10, {MitosMenu}},
            {"btnJuega1", "hand2", 7, 11, {MitosMenu}},
            {"btnDescubre2", "hand1", 6, 8, {Preguntas}},
            {"btnJuega2", "hand1", 7, 9, {Preguntas}},
            {"btnLamina1", "hand3", 13, -1, {Lamina}},
            {"btnLamina2", "hand3", 13, -1, {Lamina}},
            {"btnLamina3", "hand3", 13, -1, {Lamina}},
            {"btnInfoImgA", "hand1", 18, -1, {Revelada}},
            {"btnInfoVLista", "hand1", 14, -1, {Revelada}},
            {"btnInfoVJugar", "hand1", 15, -1, {Revelada}},
            {"btnInfoAnterior", "hand1", 16, -1, {Revelada}},
            {"btnInfoSiguiente", "hand1", 17, -1, {Revelada}},
            {"expPuzzle", "hand5", 19, 20, {}},
            {"btnInfoCerrarExpl", "hand1", 12, -1, {}},
            {"btnInfoSelectorDF", "hand1", 24, -1, {}},
            {"btnInfoCerrarDF", "hand1", 12, -1, {}},
            {"btnInfoImgDF", "hand4", 27, -1, {}},
            {"btnInfoVer", "hand1", 25, -1, {}},
            {"expNot", "hand1", 26, -1, {}},
            {"btnInfoFamiliasDF", "hand1", 36, -1, {}},
            {"btnInfoBuscarDF", "hand1", 37, -1, {}},
            {"btnAjustesIdi", "hand1", 28, -1, {Ajustes}},
            {"btnAjustesSonido", "hand1", 29, -1, {Ajustes}},
            {"btnAjustesPatro", "hand1", 30, -1, {Ajustes}},
            {"btnAjustesColab", "hand1", 31, -1, {Ajustes}},
            {"btnAjustesCont", "hand1", 32, -1, {Ajustes}},
            {"btnAjustesCreditos", "hand1", 33, -1, {Ajustes}},
        };
        // Hints go down in steps of 10, the third one at y 20. They may overlap, since the test
        // that uses them compares names and flags and taps nothing.
        double y = 0;
        for (const Pista &p : todas) {
            // The -1 after the subtext means no fixed text width, so the group list can be passed
            // as the last argument.
            f.creoBtnInfo(p.nombre, p.mano, p.texto, {200, y}, "lado", p.subtexto, -1, p.grupos);
            y += 10;
        }
        // This hint is a plain sprite that does not come from creoBtnInfo. Its text is child 0,
        // where other hints have their hand, so textosVisibles does not count it even while it
        // shows.
        auto expMapa = std::make_shared<Sprite>();
        expMapa->setName("expMapa");
        expMapa->addChild(f.creoTextoNormal("Mapa", Main::tamTxt, Main::colorTexto, -1, 0, false, "left"));
        Main::_elementosInformacion->addChild(expMapa);
    }
};

// These lists repeat the group membership given in creoTodas: barra for Barra, barraPuzzle for
// BarraPuzzle, aciertos for Revelada and menuAjustes for Ajustes. A hint that joins or leaves a
// group there must change here too.
const QStringList barra{"logo", "btnMitos", "btnDF", "btnNot", "btnAjustes", "btnInfo"};
const QStringList barraPuzzle{"logo", "btnInfoPNiv", "btnInfoPV", "btnInfoX", "btnAjustes", "btnInfo"};
const QStringList aciertos{"btnInfoImgA", "btnInfoVLista", "btnInfoVJugar", "btnInfoAnterior",
                           "btnInfoSiguiente"};
const QStringList menuAjustes{"btnAjustesIdi",   "btnAjustesSonido", "btnAjustesPatro",
                              "btnAjustesColab", "btnAjustesCont",   "btnAjustesCreditos"};

} // namespace

TEST_F(HelpOverlay, EachScreenKeyShowsItsHints) {
    creoTodas();
    // A screen's set is its groups plus single hints. For example, lamina shows btnInfoVLista,
    // which belongs to Revelada, without the rest of that group. The last two rows hold that an
    // empty or unknown key opens the overlay with no hints, unlike defecto, which shows the bar.
    const struct {
        const char *pantalla;
        QStringList pistas;
    } casos[] = {
        {"menu", barra + QStringList{"btnInfoCerrarExpl"}},
        {"mitosMenu", barra + QStringList{"btnDescubre1", "btnJuega1"}},
        {"preguntas", barra + QStringList{"btnDescubre2", "btnJuega2"}},
        {"lamina", barra + QStringList{"btnLamina1", "btnLamina2", "btnLamina3", "btnInfoVLista"}},
        {"laminaDescubierta", barra + aciertos},
        {"puzzle", barraPuzzle + QStringList{"expPuzzle"}},
        {"puzzleDescubierto", barraPuzzle + aciertos},
        {"inicioDF", barra},
        {"dfHomeEx", barra + QStringList{"expMapa", "btnInfoSelectorDF"}},
        {"filtrosDF", barra + QStringList{"btnInfoCerrarExpl", "btnInfoFamiliasDF", "btnInfoBuscarDF"}},
        {"museoDF", barra + QStringList{"btnInfoCerrarDF", "btnInfoImgDF"}},
        {"museoDF2", barra + QStringList{"btnInfoCerrarDF", "btnInfoVer", "btnInfoImgDF"}},
        {"inicioDis", barra + QStringList{"btnInfoSelectorDF", "expNot"}},
        {"urlExt", barra + QStringList{"btnCerrarURL"}},
        {"defecto", barra},
        {"ajustes", barra + menuAjustes},
        {"", {}},
        {"otraPantalla", {}},
    };
    for (const auto &caso : casos) {
        Main::_pantalla = caso.pantalla;
        // The first call opens the overlay and the second closes it. Without the closing call the
        // next row would start with an open overlay, and its first fInfo would close it.
        info().fInfo();
        EXPECT_TRUE(Main::_informacion->visible()) << caso.pantalla;
        EXPECT_EQ(visibles(), QSet<QString>(caso.pistas.begin(), caso.pistas.end())) << caso.pantalla;
        EXPECT_EQ(textosVisibles(), 0) << caso.pantalla;
        info().fInfo();
        EXPECT_FALSE(Main::_informacion->visible()) << caso.pantalla;
    }
}

// The key inicioDis asks for eight hints, the six of the bar plus btnInfoSelectorDF and expNot,
// but only two exist here. The other six names must be passed over without an error.
TEST_F(HelpOverlay, HintsNotMadeYetAreSkipped) {
    funciones &f = info();
    f.creoBtnInfo("btnMitos", "hand1", 1, {50, 300}, "lado", -1, -1, {GrupoInfo::Barra});
    f.creoBtnInfo("expNot", "hand1", 27, {500, 300}, "abajo");
    Main::_pantalla = "inicioDis";
    f.fInfo();
    EXPECT_EQ(visibles(), (QSet<QString>{"btnMitos", "expNot"}));
}

TEST_F(HelpOverlay, AHintIsMadeOnceAndJoinsEachGroupOnce) {
    funciones &f = info();
    const auto primera = f.creoBtnInfo("btnInfoCerrarExpl", "hand1", 12, {900, 20}, "izquierda");
    const auto segunda = f.creoBtnInfo("btnInfoCerrarExpl", "hand1", 12, {900, 400}, "izquierda");
    EXPECT_EQ(segunda, primera) << "the second screen to ask gets the first one's hint";
    // The position of the second call, y 400, is ignored: the hint stays at y 20 where it was
    // first made.
    EXPECT_EQ(QPointF(segunda->x(), segunda->y()), QPointF(900, 20));
    EXPECT_EQ(Main::_elementosInformacion->numChildren(), 1);

    f.creoBtnInfo("logo", "hand1", 0, {10, 10}, "lado", -1, -1, {GrupoInfo::Barra, GrupoInfo::BarraPuzzle});
    // The repeated call names only Barra. It must neither add logo to that group twice nor take it
    // out of BarraPuzzle.
    f.creoBtnInfo("logo", "hand1", 0, {10, 10}, "lado", -1, -1, {GrupoInfo::Barra});
    EXPECT_EQ(f.grupoInfo(GrupoInfo::Barra), QStringList{"logo"});
    EXPECT_EQ(f.grupoInfo(GrupoInfo::BarraPuzzle), QStringList{"logo"});
    EXPECT_TRUE(f.grupoInfo(GrupoInfo::Ajustes).isEmpty());
}

TEST_F(HelpOverlay, ATiedHintFollowsItsTargetAndGoesBackWhenTheTargetHasGone) {
    funciones &f = info();
    // This local hides the pista helper for the rest of the test; the hint is held directly so
    // that its position can be read after each opening.
    const auto pista =
        f.creoBtnInfo("btnInfoImgA", "hand1", 18, {300, 200}, "abajo", -1, -1, {GrupoInfo::Revelada});
    auto objetivo = std::make_shared<Sprite>();
    // The drawn square gives the target a size of 40 by 40, so the offset {20, 20} used for the
    // tie is its centre. With the target at (500, 100) the hint belongs at (520, 120).
    objetivo->graphics().beginFill(0xFFFFFF);
    objetivo->graphics().drawRect(0, 0, 40, 40);
    objetivo->setPosition(500, 100);
    stage()->addChild(objetivo);
    f.anclaPista("btnInfoImgA", objetivo, {20, 20});
    Main::_pantalla = "laminaDescubierta";

    f.fInfo();
    EXPECT_TRUE(pista->visible());
    EXPECT_EQ(QPointF(pista->x(), pista->y()), QPointF(520, 120)) << "on its target";
    f.fInfo();

    // The target moves while the overlay is closed, so the next opening has to work out the hint's
    // place again. The square now spans y -100 to -60, wholly above the screen.
    objetivo->setY(-100);
    f.fInfo();
    EXPECT_FALSE(pista->visible()) << "its target is off the screen";
    f.fInfo();

    stage()->removeChild(objetivo);
    // The stage's reference went with removeChild and this drops the test's own, so neither holds
    // the target any longer. The hint must then show again at (300, 200) instead of staying
    // hidden.
    objetivo.reset();
    f.fInfo();
    EXPECT_TRUE(pista->visible());
    EXPECT_EQ(QPointF(pista->x(), pista->y()), QPointF(300, 200)) << "back where it was made";
}

TEST_F(HelpOverlay, ATapShowsOneTextAtATime) {
    funciones &f = info();
    // The first element spells out std::tuple so that the list's type can be deduced; the second
    // is converted to it. The hands are 150 apart in y, which gives the two taps different points.
    for (const auto &[nombre, texto, y] : {std::tuple{"btnMitos", 1, 200.0}, {"btnDF", 2, 350.0}}) {
        f.creoBtnInfo(nombre, "hand1", texto, {40, y}, "lado", -1, -1, {GrupoInfo::Barra});
    }
    Main::_pantalla = "defecto";
    f.fInfo();
    ASSERT_EQ(textosVisibles(), 0);

    tocoMano("btnMitos");
    EXPECT_TRUE(texto("btnMitos")->visible());
    EXPECT_EQ(contenido(texto("btnMitos")), textoMano(*Main::XmlExterno, 1));
    tocoMano("btnDF");
    EXPECT_TRUE(texto("btnDF")->visible());
    EXPECT_FALSE(texto("btnMitos")->visible());
    // The tap is not a toggle: only another hand's tap or closing the overlay takes the text away.
    tocoMano("btnDF");
    EXPECT_TRUE(texto("btnDF")->visible()) << "a second tap keeps the text";
    EXPECT_EQ(textosVisibles(), 1);
    EXPECT_TRUE(Main::_informacion->visible()) << "a tap on a hand does not close the overlay";
}

TEST_F(HelpOverlay, ClosingAndReopeningShowsHandsWithoutTexts) {
    funciones &f = info();
    f.creoBtnInfo("btnDescubre2", "hand1", 6, {300, 200}, "abajo", 8, -1, {GrupoInfo::Preguntas});
    Main::_pantalla = "preguntas";
    f.fInfo();
    tocoMano("btnDescubre2");
    // Both the text and the subtext must be open here, or the count of 0 after reopening would
    // prove nothing.
    ASSERT_EQ(textosVisibles(), 2);

    // A tap on the dim layer, away from every hint (over the left bar too), closes the overlay.
    tapAt({5, Main::alto - 5});
    EXPECT_FALSE(Main::_informacion->visible());
    f.fInfo();
    EXPECT_TRUE(Main::_informacion->visible());
    EXPECT_TRUE(pista("btnDescubre2")->visible());
    EXPECT_EQ(textosVisibles(), 0);
}

TEST_F(HelpOverlay, SubtextsShowWithTheirTexts) {
    funciones &f = info();
    f.creoBtnInfo("btnDescubre1", "hand2", 6, {300, 200}, "abajo", 10, -1, {GrupoInfo::MitosMenu});
    f.creoBtnInfo("btnJuega1", "hand2", 7, {600, 200}, "abajo", 11, -1, {GrupoInfo::MitosMenu});
    Main::_pantalla = "mitosMenu";
    f.fInfo();
    // Hand, text and subtext, in that order; the lookups of child 2 below depend on it.
    ASSERT_EQ(pista("btnDescubre1")->numChildren(), 3);
    EXPECT_FALSE(texto("btnDescubre1", 2)->visible());

    tocoMano("btnDescubre1");
    const auto principal = texto("btnDescubre1"), sub = texto("btnDescubre1", 2);
    EXPECT_TRUE(principal->visible());
    EXPECT_TRUE(sub->visible());
    EXPECT_EQ(contenido(sub), textoMano(*Main::XmlExterno, 10));
    EXPECT_DOUBLE_EQ(sub->x(), principal->x());
    // The subtext hangs from the bottom of the main text, so a taller main text pushes it down:
    // with the text at y 100 and 40 high and a margin of 10, it starts at 145.
    EXPECT_DOUBLE_EQ(sub->y(), principal->y() + principal->height() + Main::margen / 2);
    EXPECT_DOUBLE_EQ(sub->width(), 200);
    // Sizes are fractions of the base text size: with tamTxt at 20 the text is 18 and the subtext
    // 14. Family and colour are the same for both.
    for (const auto &[bloque, escala] : {std::pair{principal, 0.9}, {sub, 0.7}}) {
        const TextFormat &formato =
            std::static_pointer_cast<TextField>(bloque->getChildByName("texto"))->format();
        EXPECT_EQ(formato.family, Main::_fuenteHand);
        EXPECT_DOUBLE_EQ(formato.size, escala * Main::tamTxt);
        EXPECT_EQ(formato.color, Main::colorTexto);
    }

    // Opening another hint must close the first one's subtext along with its main text.
    tocoMano("btnJuega1");
    EXPECT_FALSE(sub->visible());
    EXPECT_TRUE(texto("btnJuega1", 2)->visible());
}

TEST_F(HelpOverlay, TextsSitByTheirSideWord) {
    // The size of hand1 before scaling is 114 by 82. The formulas below are relative to the hint's
    // origin, which is the hand's top left corner.
    const double hw = 114 * Main::factor, hh = 82 * Main::factor, m = Main::margen;
    using Pos = std::function<double(double tw, double th)>;
    // Positions are functions because the text's size is known only once the hint is made. For
    // abajo with a factor of 1 and a text 60 wide, x is (114 - 60) / 2 = 27. The arriba words lift
    // the text by the hand's height plus half a margin, whatever the text's height. An unknown
    // word such as otraPalabra is placed like lado.
    const struct {
        const char *lado;
        Pos x, y;
    } casos[] = {
        {"lado", [&](double, double) { return hw + 5; },
         [&](double, double th) { return (hh - th) / 2 + 5; }},
        {"otraPalabra", [&](double, double) { return hw + 5; },
         [&](double, double th) { return (hh - th) / 2 + 5; }},
        {"abajo", [&](double tw, double) { return (hw - tw) / 2; },
         [&](double, double) { return hh + m / 2; }},
        {"arriba", [&](double tw, double) { return (hw - tw) / 2; },
         [&](double, double) { return -(hh + m / 2); }},
        {"arribaderecha", [&](double, double) { return 0.0; }, [&](double, double) { return -(hh + m / 2); }},
        {"arribaizquierda", [&](double tw, double) { return -tw; },
         [&](double, double) { return -(hh + m / 2); }},
        {"abajoderecha", [&](double, double) { return hw + 5; }, [&](double, double) { return hh + m / 2; }},
        {"abajoizquierda", [&](double tw, double) { return -(tw + 5); },
         [&](double, double) { return hh + m / 2; }},
        {"izquierda", [&](double tw, double) { return -(tw + 5); },
         [&](double, double th) { return (hh - th) / 2 + 5; }},
    };
    for (const auto &caso : casos) {
        // Each row needs a name of its own, since creoBtnInfo returns the existing hint for a name
        // already used and the new side would not be tried.
        const QString nombre = QStringLiteral("pista_") + caso.lado;
        info().creoBtnInfo(nombre, "hand1", 3, {400, 300}, caso.lado);
        EXPECT_EQ(manoReservada(nombre), QSizeF(hw, hh));
        const auto t = texto(nombre);
        // Guards the checks below against an empty text: at width 0, arribaderecha and
        // arribaizquierda would both give x 0 and could not be told apart.
        ASSERT_GT(t->width(), hw / 2) << caso.lado;
        EXPECT_NEAR(t->x(), caso.x(t->width(), t->height()), 1e-9) << caso.lado;
        EXPECT_NEAR(t->y(), caso.y(t->width(), t->height()), 1e-9) << caso.lado;
        // The side word moves only the text; the hint itself stays at the point it was given.
        EXPECT_EQ(QPointF(pista(nombre)->x(), pista(nombre)->y()), QPointF(400, 300));
    }
}

// With a width given, the side word decides only y and x is always centred on the hand. With a
// factor of 1 and a section of 861, the text is 215.25 wide and x is (182 - 215.25) / 2 = -16.625,
// so it sticks out equally on both sides.
TEST_F(HelpOverlay, AFixedWidthCentresTheTextWhateverTheSide) {
    const double hw = 182 * Main::factor, hh = 286 * Main::factor, m = Main::margen;
    const double ancho = Main::anchoSeccion / 4;
    const struct {
        const char *lado;
        std::function<double(double th)> y;
    } casos[] = {
        {"abajo", [&](double) { return hh + m / 2; }},
        {"izquierda", [&](double th) { return (hh - th) / 2 + 5; }},
        {"arribaizquierda", [&](double) { return -(hh + m / 2); }},
        {"lado", [&](double th) { return (hh - th) / 2 + 5; }},
    };
    for (const auto &caso : casos) {
        const QString nombre = QStringLiteral("lamina_") + caso.lado;
        info().creoBtnInfo(nombre, "hand3", 13, {500, 100}, caso.lado, -1, ancho);
        const auto t = texto(nombre);
        const auto campo = std::static_pointer_cast<TextField>(t->getChildByName("texto"));
        EXPECT_DOUBLE_EQ(t->width(), ancho) << caso.lado;
        EXPECT_GT(campo->numLines(), 1) << caso.lado << ": a long text wraps at the given width";
        EXPECT_NEAR(t->x(), (hw - ancho) / 2, 1e-9) << caso.lado;
        EXPECT_NEAR(t->y(), caso.y(t->height()), 1e-9) << caso.lado;
    }
}

TEST_F(HelpOverlay, ALanguageSwitchRefillsHintTexts) {
    funciones &f = info();
    f.creoBtnInfo("btnJuega2", "hand1", 7, {300, 200}, "abajo", 9);
    const auto ingles = documento("en");
    ASSERT_TRUE(ingles);
    // If both languages had the same subtext, the final comparison would pass even with nothing
    // refilled.
    ASSERT_NE(textoMano(*ingles, 9), textoMano(*Main::XmlExterno, 9));
    // The language index is set by hand before the call, and cambioIdioma receives the document's
    // content rather than its path.
    Main::idioma = 1;
    funcionesIdioma::cambioIdioma(
        QString::fromUtf8(FileStore::read(Paths::installPath("xml/configuracion_en.xml")).data));
    // The hint is not made again: it is looked up by name after the switch, so its text and
    // subtext must have been replaced in the existing overlay.
    EXPECT_EQ(contenido(texto("btnJuega2")), textoMano(*ingles, 7));
    EXPECT_EQ(contenido(texto("btnJuega2", 2)), textoMano(*ingles, 9));
}

// The overlay open over the myths menu, as the help button opens it: the hints are the ones the left
// bar and the menu make, each hand over its control, one of them opened.
class HelpOverlayOnScreen : public AppFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(HelpOverlayOnScreen, ScreenshotsOfTheOpenOverlay) {
    const QSize tam = GetParam();
    const QString submenu = "main/contenedor/contenido/mitos/submenuMitos/";
    const QString barra = "main/contenedor/menu/";
    // Pairs each hint of the bar with the control it points at, as a path under the bar. The two
    // menu hints, btnDescubre1 and btnJuega1, are checked for visibility and drawing but not
    // against a control.
    const struct {
        const char *pista, *control;
    } pistas[] = {
        {"logo", "siglas"},
        {"btnMitos", "menuGrl/losmitos"},
        {"btnDF", "menuGrl/losfinder"},
        {"btnNot", "menuGrl/lasnoticias"},
        {"btnInfo", "info"},
        {"btnAjustes", "ajustes"},
    };
    // Has to come before startToIntro, so that the app starts on a stage of the tested size.
    if (tam != defaultStageSize) resetStage(tam);
    ASSERT_TRUE(startToIntro());
    ASSERT_TRUE(tap("main/intro/menus/mitos"));
    advance(1100);
    ASSERT_TRUE(waitForPictures());
    // The explanation's close button sits one level deeper when the explanation is inside a
    // scroller, so the path is chosen by whether elscroll exists.
    const QString cierre = find(submenu + "expMitos/elscroll")
                               ? submenu + "expMitos/elscroll/contenidoExplicacion/cerrarExplicacionMitos"
                               : submenu + "expMitos/contenidoExplicacion/cerrarExplicacionMitos";
    ASSERT_TRUE(tap(cierre));
    advance(600);
    // fInfo picks the hints by this key, so the explanation must be closed and the menu current
    // before the help button is tapped.
    ASSERT_EQ(Main::_pantalla, "mitosMenu");
    ASSERT_TRUE(tap(barra + "info"));
    ASSERT_TRUE(waitForPictures());
    tapAt(pista("btnDescubre1")->getChildAt(0)->bounds(stage().get()).center());
    advance(100);
    // The size in the name keeps the two runs apart: help_1024x768.png for the first.
    EXPECT_FALSE(shot(QStringLiteral("help_%1x%2.png").arg(tam.width()).arg(tam.height())).isEmpty());

    QSet<QString> visibles;
    for (const auto &hijo : Main::_elementosInformacion->children()) {
        if (!hijo->visible()) continue;
        visibles.insert(hijo->name());
        // Measures the hand alone, not the whole hint, so an open text that reaches past the hand
        // does not affect the check.
        const QRectF dibujo = std::static_pointer_cast<Container>(hijo)->getChildAt(0)->bounds(stage().get());
        EXPECT_TRUE(QRectF(0, 0, Main::ancho, Main::alto).contains(dibujo))
            << hijo->name().toStdString() << " is whole on the screen";
        // The bounds say nothing about what was painted, so the same area must also hold more than
        // four colours.
        EXPECT_GT(coloursIn(dibujo), 4) << hijo->name().toStdString() << " is drawn";
    }
    EXPECT_EQ(visibles, (QSet<QString>{"logo", "btnMitos", "btnDF", "btnNot", "btnInfo", "btnAjustes",
                                       "btnDescubre1", "btnJuega1"}));
    for (const auto &p : pistas) {
        const QRectF mano = pista(p.pista)->getChildAt(0)->bounds(stage().get());
        const QRectF control = find(barra + p.control)->bounds(stage().get());
        // Beside its control: the fingertip (the hand's top left corner) on the control's right
        // edge, the hand clear of the control's centre.
        EXPECT_NEAR(mano.left(), control.right(), 1) << p.pista << ": the hand starts at its control";
        // The hand's top must fall within the control's height, which together with the left edge
        // check keeps its corner on the control's right side.
        EXPECT_GE(mano.top(), control.top()) << p.pista;
        EXPECT_LE(mano.top(), control.bottom()) << p.pista;
        EXPECT_FALSE(mano.contains(control.center())) << p.pista;
    }
    const auto texto = std::static_pointer_cast<Container>(pista("btnDescubre1"))->getChildAt(1);
    EXPECT_TRUE(texto->visible()) << "the tapped hand shows its text";
    EXPECT_GT(coloursIn(texto->bounds(stage().get())), 1) << "and the text is drawn";
    // btnJuega1 is visible as a hint, but its text must stay closed because only btnDescubre1 was
    // tapped.
    EXPECT_FALSE(std::static_pointer_cast<Container>(pista("btnJuega1"))->getChildAt(1)->visible());
}

// The second size doubles the first in both directions, so the same placement rules are checked at
// two scales.
INSTANTIATE_TEST_SUITE_P(Sizes, HelpOverlayOnScreen, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)),
                         [](const auto &caso) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix and needs it to be unique, so the size is joined with an x,
                             // as in 1024x768.
                             return std::to_string(caso.param.width()) + "x" +
                                    std::to_string(caso.param.height());
                         });
