/*
 * Checks how a language change rewrites texts that are already built. Each registered text pairs a
 * field with a path into the XML document; cambioIdioma parses the new document, looks every path
 * up again and refills the fields in place. Main::idioma has to hold the new position before that
 * call, since the call receives only the document's text. The tests also cover path parsing, font
 * changes, the fading language panel, the language-dependent pictures and a document that cannot
 * be parsed.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/store/FileStore.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

namespace {

QString fixtures() {
    return qEnvironmentVariable("DINO_FIXTURES_DIR") + QStringLiteral("/factory");
}

QString documento(const QString &nombre) {
    return QString::fromUtf8(FileStore::read(fixtures() + "/xml/" + nombre).data);
}

class CambioIdioma : public AppFixture {
protected:
    // Starts each test from the Spanish document with an empty registry. A failed assertion here
    // makes GoogleTest skip the test body, so bodies can dereference the document.
    void SetUp() override {
        AppFixture::SetUp();
        Main::reset();
        Paths::setInstallDir(fixtures());
        Main::_stage = stage().get();
        Main::ancho = stage()->stageWidth();
        Main::alto = stage()->stageHeight();
        Main::factor = 0.5;
        Main::XmlExterno = Xml::parse(documento("idioma_es.xml").toUtf8());
        ASSERT_TRUE(Main::XmlExterno);
    }
    funciones &f() { return *Main::_funciones; }

    // A registered text showing the element at `ruta` of the document in use.
    Ptr<Sprite> registrado(const QString &ruta, double ancho = -1, const QString &alinear = "left") {
        // The path used to read the text is also the one registered with it, so a later change
        // looks up the same element in the new document.
        return f().creoTextoNormal(Main::XmlExterno->text(ruta), 21, Main::colorTexto, ancho, 0, false,
                                   alinear, "texto", false, true, ruta);
    }
    static Ptr<TextField> campo(const Ptr<Sprite> &bloque) {
        return std::dynamic_pointer_cast<TextField>(bloque->getChildByName("texto"));
    }
    // The position follows the order of the language list, where 0 is Spanish and 1 English. It
    // must be set before the call, which logs it.
    void cambioA(int posicion, const QString &nombre) {
        Main::idioma = posicion;
        funcionesIdioma::cambioIdioma(documento(nombre));
    }
};

TEST_F(CambioIdioma, ComponentsSplitIntoNameAndPosition) {
    // A number in brackets becomes the position, so "texto[1]" gives "texto" and 1. With no
    // brackets the position is -1, and "mal[x]" is kept whole because x is not a number.
    const auto c =
        funcionesIdioma::checkXMLListadoIdioma({"creditos", "texto[1]", "*[12]", "@nombre", "mal[x]"});
    ASSERT_EQ(c.size(), 5);
    const std::pair<QString, int> esperado[] = {
        {"creditos", -1}, {"texto", 1}, {"*", 12}, {"@nombre", -1}, {"mal[x]", -1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c[i].nombre, esperado[i].first);
        EXPECT_EQ(c[i].posicion, esperado[i].second);
    }
}

TEST_F(CambioIdioma, TextPathsNameElementsAttributesAndPositions) {
    const Xml &doc = *Main::XmlExterno;
    // Positions count from 0, so "*[1]" is the second child whatever its name. A position past the
    // end, an unknown element and an empty path all give empty text instead of failing.
    const std::pair<const char *, QString> casos[] = {
        {"menu.btnMitos.nombre", "Mitos y verdades"},
        {"creditos.texto[0]", "Créditos"},
        {"dinofinder.textos.filtros.continentes.@nombre", "Continentes"},
        {"dinofinder.textos.filtros.continentes.*[1]", "Asia"},
        {"idiomas.urlIdioma[1].@ext", "en"},
        {"creditos.texto[5]", ""},
        {"menu.noHay.nombre", ""},
        {"", ""},
    };
    for (const auto &[ruta, texto] : casos)
        EXPECT_EQ(funcionesIdioma::textoDeRuta(doc, ruta), texto) << ruta;
}

TEST_F(CambioIdioma, RefillsEveryRegisteredTextInPlace) {
    // One screen on show, one built earlier and hidden.
    const auto visible = std::make_shared<Sprite>();
    // The registry does not depend on visibility, so a hidden screen must be translated along with
    // the one on show.
    const auto oculta = std::make_shared<Sprite>();
    oculta->setVisible(false);
    stage()->addChild(visible);
    stage()->addChild(oculta);
    const auto titulo = registrado("menu.btnMitos.nombre", -1, "center");
    titulo->setPosition(300, 40);
    visible->addChild(titulo);
    const auto cuerpo = registrado("creditos.texto[1]", 300);
    cuerpo->setPosition(20, 200);
    oculta->addChild(cuerpo);
    const auto filtro = registrado("dinofinder.textos.filtros.continentes.@nombre");
    oculta->addChild(filtro);
    // This element exists only in the Spanish document, which tests the path with no match after
    // the change.
    const auto soloEs = registrado("soloEspanol");
    visible->addChild(soloEs);
    // Taken before the change, because the refill resizes the centred field.
    const double centroAntes = campo(titulo)->bounds(stage().get()).center().x();
    EXPECT_EQ(campo(cuerpo)->htmlText(), QStringLiteral("<b>Dinosaurios</b>\u00A0de España"));

    cambioA(1, "idioma_en.xml");
    EXPECT_TRUE(logged("Idioma cargado: 1"));
    EXPECT_EQ(Main::_idioma, "_en");
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Myths and truths");
    EXPECT_EQ(campo(titulo)->plainText(), "Myths and truths");
    EXPECT_EQ(campo(cuerpo)->htmlText(), QStringLiteral("<b>Dinosaurs</b>\u00A0of Spain"));
    EXPECT_EQ(campo(filtro)->plainText(), "Continents");
    EXPECT_EQ(campo(soloEs)->plainText(), "") << "a path missing from the new document gives empty text";
    EXPECT_EQ(titulo->x(), 300);
    EXPECT_EQ(cuerpo->y(), 200);
    EXPECT_DOUBLE_EQ(campo(cuerpo)->width(), 300) << "the field keeps its format and width";
    EXPECT_NEAR(campo(titulo)->bounds(stage().get()).center().x(), centroAntes, 0.5)
        << "a centred field takes the new text's size about its centre";

    // The field left empty by the English document is filled again, so a failed lookup does not
    // drop it from the registry.
    cambioA(0, "idioma_es.xml");
    EXPECT_EQ(Main::_idioma, "_es");
    EXPECT_EQ(campo(titulo)->plainText(), "Mitos y verdades");
    EXPECT_EQ(campo(soloEs)->plainText(), QStringLiteral("Sólo en español"));
}

TEST_F(CambioIdioma, JapaneseTextsSwitchToTheDeviceFontAndBack) {
    // With the Spanish document even this entry uses the body font: the characters of the text
    // decide, not the path.
    const auto japones = registrado("otrosTextos.japones");
    const auto pronto = registrado("otrosTextos.proximanente");
    EXPECT_EQ(campo(japones)->format().family, Main::_fuenteR);

    cambioA(1, "idioma_en.xml");
    EXPECT_EQ(campo(japones)->format().family, "Arial");
    // The same exception as when a text is built: this path takes Main::_fuenteJ where other
    // Japanese texts take Arial.
    EXPECT_EQ(campo(pronto)->format().family, Main::_fuenteJ);
    EXPECT_EQ(campo(japones)->format().size, 21) << "only the font changes";

    // Going back must also restore the embedded font, not just the words.
    cambioA(0, "idioma_es.xml");
    EXPECT_EQ(campo(japones)->format().family, Main::_fuenteR);
    EXPECT_EQ(campo(pronto)->format().family, Main::_fuenteR);
}

TEST_F(CambioIdioma, TheFirstSwitchHidesTheLanguagePanel) {
    stage()->addChild(Main::_menuIdiomas);
    cambioA(1, "idioma_en.xml");
    EXPECT_FALSE(Main::primeraVezIdi);
    EXPECT_TRUE(logged("idioma visible 0"));
    // The change only starts the fade, so the panel is still visible until time advances.
    EXPECT_TRUE(Main::_menuIdiomas->visible());
    advance(550);
    EXPECT_FALSE(Main::_menuIdiomas->visible());
    EXPECT_DOUBLE_EQ(Main::_menuIdiomas->alpha(), 0);

    cambioA(0, "idioma_es.xml");
    // The count stays at 1: with primeraVezIdi down, the second change does not hide the panel
    // again.
    EXPECT_EQ(logLines().count("idioma visible 0"), 1);
}

TEST_F(CambioIdioma, AnUnreadableDocumentLeavesEveryTextAsItWas) {
    const auto titulo = registrado("menu.btnMitos.nombre");
    // Keeps the same document object, so the comparison below shows it was not replaced.
    const auto antes = Main::XmlExterno;
    Main::idioma = 1;
    // The elements are never closed, so parsing fails before any text is touched.
    funcionesIdioma::cambioIdioma("<configuracion><menu>");
    EXPECT_GE(logIndex("Error leyendo XML de idioma: "), 0);
    EXPECT_EQ(campo(titulo)->plainText(), "Mitos y verdades");
    EXPECT_EQ(Main::XmlExterno, antes);
    EXPECT_EQ(Main::_idioma, "_es");
    // The first-change flag survives the failure, so the panel still gets hidden by the first
    // change that succeeds.
    EXPECT_TRUE(Main::primeraVezIdi);
}

TEST_F(CambioIdioma, JoinUsPicturesFollowTheLanguage) {
    for (const Ptr<Sprite> &panel : {Main::_imgColab, Main::_imgPatro}) {
        // The drawn rectangle gives the panel its 400 x 300 size, which the centring below is
        // computed from.
        panel->graphics().beginFill(Main::colorTexto, 0.1);
        panel->graphics().drawRect(0, 0, 400, 300);
        panel->graphics().endFill();
        // A plain child beside the picture. A count of 2 afterwards means it was kept and the old
        // picture was replaced, not joined by a second one.
        panel->addChild(std::make_shared<Sprite>());
        auto vieja = CargarImagenURL::create("imgs/unete_es.png", QPointF(300, 200));
        vieja->setName("imagenUnete");
        panel->addChild(vieja);
    }
    cambioA(1, "idioma_en.xml");
    for (const Ptr<Sprite> &panel : {Main::_imgColab, Main::_imgPatro}) {
        ASSERT_EQ(panel->numChildren(), 2);
        const auto nueva = std::dynamic_pointer_cast<CargarImagenURL>(panel->getChildAt(1));
        ASSERT_TRUE(nueva);
        EXPECT_EQ(nueva->name(), "imagenUnete");
        EXPECT_EQ(nueva->url, "imgs/unete_en.png");
        // 300 * 0.5 = 150 wide and 200 * 0.5 = 100 high, which centred in 400 x 300 gives x 125
        // and y 100.
        EXPECT_DOUBLE_EQ(nueva->ancho, 150);
        EXPECT_DOUBLE_EQ(nueva->x(), (400 - 150) / 2.0);
        EXPECT_DOUBLE_EQ(nueva->y(), (300 - 100) / 2.0);
    }
}

TEST_F(CambioIdioma, ALanguageNeverDownloadedIsReadFromTheShippedCopy) {
    const auto titulo = registrado("menu.btnMitos.nombre");
    // Storage is switched on but its folder holds no English document, so the loader has to fall
    // back to the install folder.
    Main::storage = true;
    Main::storageUrl = storageDir();
    Main::idioma = 1;
    f().cargoXML("xml/idioma_en.xml", [](const QString &texto) { funcionesIdioma::cambioIdioma(texto); });
    // The callback must not run inside cargoXML itself, so the test pumps events until the change
    // is logged.
    EXPECT_FALSE(logged("Idioma cargado: 1")) << "loads complete on a later turn";
    ASSERT_TRUE(pumpUntil([&] { return logged("Idioma cargado: 1"); }));
    EXPECT_EQ(campo(titulo)->plainText(), "Myths and truths");
}

} // namespace
