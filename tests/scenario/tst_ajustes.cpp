#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/ajustes.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

const QString seccion = "main/contenedor/contenido/losajustes/";
const QString menu = seccion + "menuAjustes/";
const QString contenido = seccion + "contenidoAjustes/";

const char *const botones[] = {"btnidi",       "btnsonido",  "btncolaboradores", "btnpatrocinadores",
                               "btncontactar", "btncreditos"};

// The shipped master document with `cambio` applied to its text.
[[maybe_unused]] QByteArray maestroCon(const std::function<QString(QString)> &cambio) {
    QFile f(Paths::installPath("xml/configuracion_es.xml"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return cambio(QString::fromUtf8(f.readAll())).toUtf8();
}

} // namespace

// The app started offline on the shipped content and taken into the settings from the myths.
class Ajustes : public AppFixture {
protected:
    // `documento` (when given) replaces the content in use before the settings are built.
    void entro(QSize tam = defaultStageSize, const QByteArray &documento = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        ASSERT_TRUE(startToIntro());
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        if (!documento.isEmpty()) {
            Main::XmlExterno = Xml::parse(documento);
            ASSERT_TRUE(Main::XmlExterno);
        }
        ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
        advance(600);
        ASSERT_TRUE(Main::isAjustesFirst);
        ASSERT_TRUE(waitForPictures());
    }

    ajustes &a() const { return *Main::_ajustes; }
    ::testing::AssertionResult boton(const QString &nombre) { return tap(menu + nombre); }
    // Taps a menu button and lets the switch end.
    ::testing::AssertionResult abro(const QString &nombre) {
        auto r = boton(nombre);
        advance(1200);
        return r;
    }
    Ptr<Sprite> panel(const QString &nombre) const { return findAs<Sprite>(contenido + nombre); }
    static bool resaltado(const Ptr<DisplayObject> &boton) {
        const auto c = std::static_pointer_cast<Container>(boton);
        return c->getChildByName("b")->visible() && !c->getChildByName("a")->visible();
    }
    static QString textoDe(const Ptr<DisplayObject> &bloque, const QString &hijo = "texto") {
        const auto c = std::dynamic_pointer_cast<Container>(bloque);
        const auto campo = c ? std::dynamic_pointer_cast<TextField>(c->getChildByName(hijo)) : nullptr;
        return campo ? campo->plainText() : QString();
    }
    QRectF enPantalla(const QString &ruta) const {
        const auto o = find(ruta);
        return o ? o->bounds(stage().get()) : QRectF();
    }
};

TEST_F(Ajustes, FirstEntryShowsSixButtonsAndNoPanel) {
    entro();
    EXPECT_EQ(Main::_pantalla, "ajustes");
    ASSERT_EQ(a().botonesMenu().size(), 6u);
    for (const auto &b : a().botonesMenu())
        EXPECT_FALSE(resaltado(b)) << b->name().toStdString();
    ASSERT_EQ(a().paneles().size(), 6u);
    for (const auto &p : a().paneles())
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_EQ(a().panelActivo(), -1);
    shot("ajustes_menu_1024.png");
}

TEST_F(Ajustes, AFirstTapFadesItsPanelInAndALaterSwitchTakesLongerAndLocksTheMenu) {
    entro();
    ASSERT_TRUE(boton("btnsonido"));
    const auto sonido = a().paneles()[1];
    EXPECT_TRUE(resaltado(find(menu + "btnsonido")));
    EXPECT_TRUE(sonido->visible());
    EXPECT_TRUE(a().cambiando());
    advance(250);
    EXPECT_GT(sonido->alpha(), 0.1);
    EXPECT_LT(sonido->alpha(), 0.9);
    advance(300);
    EXPECT_DOUBLE_EQ(sonido->alpha(), 1);
    EXPECT_FALSE(a().cambiando()) << "a first panel takes 0.5 s";
    EXPECT_EQ(a().panelActivo(), 1);

    ASSERT_TRUE(boton("btncontactar"));
    const auto contacto = a().paneles()[4];
    advance(300);
    ASSERT_TRUE(boton("btnidi")) << "taps during the switch are ignored";
    EXPECT_FALSE(resaltado(find(menu + "btnidi")));
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
    advance(250);
    EXPECT_FALSE(sonido->visible()) << "the shown panel has faded out and is hidden";
    EXPECT_DOUBLE_EQ(contacto->alpha(), 0) << "the new one waits 0.6 s";
    advance(500);
    EXPECT_TRUE(a().cambiando());
    EXPECT_GT(contacto->alpha(), 0.5);
    advance(100);
    EXPECT_FALSE(a().cambiando()) << "a later switch takes 1.1 s";
    EXPECT_DOUBLE_EQ(contacto->alpha(), 1);
    EXPECT_EQ(a().panelActivo(), 4);
    EXPECT_FALSE(a().paneles()[0]->visible()) << "the tap during the switch opened nothing";

    // The button of the panel on show does nothing at all.
    ASSERT_TRUE(boton("btncontactar"));
    EXPECT_FALSE(a().cambiando());
    advance(600);
    EXPECT_DOUBLE_EQ(contacto->alpha(), 1);
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
}

TEST_F(Ajustes, TheMenuFollowsItsDesign) {
    entro();
    const double f = Main::factor, m = Main::margen;
    const auto columna = find(seccion + "menuAjustes");
    ASSERT_TRUE(columna);
    EXPECT_DOUBLE_EQ(columna->x(), 3 * m);
    EXPECT_NEAR(columna->y() + columna->height() / 2, Main::alto / 2, 1);
    const QStringList pistas = {"btnAjustesIdi",   "btnAjustesSonido", "btnAjustesPatro",
                                "btnAjustesColab", "btnAjustesCont",   "btnAjustesCreditos"};
    EXPECT_EQ(Main::_funciones->arrayInfo11, pistas);
    double abajo = -1;
    for (int i = 0; i < 6; ++i) {
        const auto &b = a().botonesMenu()[size_t(i)];
        EXPECT_NEAR(b->width(), 400 * f, 1);
        if (i > 0) {
            EXPECT_NEAR(b->y(), abajo + 2 * m + 1, 0.5) << "a line margen below and above";
        }
        abajo = b->y() + b->height();
        const auto pista = Main::_elementosInformacion->getChildByName(pistas[i]);
        ASSERT_TRUE(pista);
        EXPECT_DOUBLE_EQ(pista->x(), Main::posX + columna->x() + b->x() + 400 * f);
        EXPECT_DOUBLE_EQ(pista->y(), columna->y() + b->y());
    }
    const auto area = find(seccion + "contenidoAjustes");
    EXPECT_DOUBLE_EQ(area->x(), 3 * m + 400 * f + 2 * m);

    // The help overlay shows the settings hints here.
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    for (const QString &p : pistas)
        EXPECT_TRUE(Main::_elementosInformacion->getChildByName(p)->visible()) << p.toStdString();
}

TEST_F(Ajustes, LeavingAndComingBackKeepsTheShownPanelAndTheHighlight) {
    entro();
    ASSERT_TRUE(abro("btncontactar"));
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(600);
    EXPECT_FALSE(Main::_losajustes->visible());
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(600);
    EXPECT_EQ(Main::_pantalla, "ajustes");
    EXPECT_TRUE(a().paneles()[4]->visible());
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
    EXPECT_EQ(Main::_losajustes->numChildren(), 3) << "built once: background, menu, content area";
}

class AjustesEnPantalla : public Ajustes, public ::testing::WithParamInterface<QSize> {};

TEST_P(AjustesEnPantalla, EveryPanelLiesInTheContentAreaOnScreen) {
    entro(GetParam());
    const QString tam = QString("%1").arg(GetParam().width());
    const QRectF area(Main::posX + find(seccion + "contenidoAjustes")->x(), 0,
                      Main::ancho - Main::posX - find(seccion + "contenidoAjustes")->x(), Main::alto);
    const QRectF menuEnPantalla = enPantalla(seccion + "menuAjustes");
    EXPECT_LT(menuEnPantalla.right(), area.left());
    shot("ajustes_menu_" + tam + ".png");
    for (int i = 0; i < 6; ++i) {
        const auto &b = a().botonesMenu()[size_t(i)];
        ASSERT_TRUE(abro(b->name()));
        const auto &p = a().paneles()[size_t(i)];
        ASSERT_TRUE(waitForPictures());
        shot("ajustes_" + p->name() + "_" + tam + ".png");
        const QRectF caja = p->bounds(stage().get());
        EXPECT_GE(caja.left(), area.left() - 0.5) << p->name().toStdString();
        EXPECT_LE(caja.right(), area.right() + 0.5) << p->name().toStdString();
        EXPECT_GE(caja.top(), -0.5) << p->name().toStdString();
        EXPECT_LE(caja.bottom(), Main::alto + 0.5) << p->name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanos, AjustesEnPantalla, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

class AjustesIdiomas : public Ajustes {
protected:
    void SetUp() override {
        Ajustes::SetUp();
        entro();
        ASSERT_TRUE(abro("btnidi"));
    }
    ::testing::AssertionResult idioma(int i) {
        return tap(contenido + "panelIdiomas/idi_" + QString::number(i));
    }
    bool esperoCarga() {
        return pumpUntil([this] { return logIndex("Idioma cargado") >= 0 || logged("Error cargando XML"); });
    }
    std::vector<bool> resaltados() const {
        std::vector<bool> r;
        for (const auto &b : a().botonesIdioma())
            r.push_back(resaltado(b));
        return r;
    }
    static QString unete(const Ptr<Sprite> &caja) {
        const auto foto = std::dynamic_pointer_cast<CargarImagenURL>(caja->getChildByName("imagenUnete"));
        return foto ? foto->url : QString();
    }
};

TEST_F(AjustesIdiomas, TheCurrentLanguageIsHighlightedAndLoadsNothing) {
    EXPECT_EQ(resaltados(), (std::vector<bool>{true, false, false, false}));
    const int lineas = int(logLines().size());
    ASSERT_TRUE(idioma(0));
    pump(300);
    EXPECT_EQ(resaltados(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(logIndex("IdiomaMenu"), -1);
    EXPECT_TRUE(logLines().mid(lineas).filter("Cargo XML").isEmpty());
    EXPECT_EQ(Main::_idioma, "_es");
}

TEST_F(AjustesIdiomas, EnglishRefillsEveryTextOfTheSettingsAndBothJoinUsPictures) {
    ASSERT_EQ(unete(Main::_imgPatro), "imgs/unete_es.png");
    ASSERT_TRUE(idioma(1));
    EXPECT_TRUE(logged("IdiomaMenu: 1"));
    EXPECT_EQ(resaltados(), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(esperoCarga());
    EXPECT_EQ(Main::idioma, 1);
    EXPECT_EQ(Main::_idioma, "_en");
    const Xml &en = *Main::XmlExterno;
    ASSERT_EQ(en.text("ajustes/idiomas/nombre"), "Language") << "the English document is in use";
    const char *nombres[] = {"idiomas", "sonido", "patrocinadores", "colaboradores", "contactar", "creditos"};
    for (int i = 0; i < 6; ++i) {
        const QString esperado = en.text(QString("ajustes/%1/nombre").arg(nombres[i]));
        EXPECT_EQ(textoDe(find(menu + a().botonesMenu()[size_t(i)]->name() + "/a")), esperado) << nombres[i];
        EXPECT_EQ(textoDe(find(menu + a().botonesMenu()[size_t(i)]->name() + "/b")), esperado) << nombres[i];
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(textoDe(find(contenido + "panelIdiomas/idi_" + QString::number(i) + "/a")),
                  en.text(QString("ajustes/idiomas/idi[%1]").arg(i)));
    const auto campo = [](const QString &html) {
        TextField t;
        t.setHtmlText(html);
        return t.plainText();
    };
    EXPECT_EQ(textoDe(find(contenido + "panelContacta/textoContacto0")),
              campo(en.text("ajustes/contactar/texto[0]")));
    EXPECT_EQ(textoDe(find(contenido + "panelContacta/textoContacto1")),
              campo(en.text("ajustes/contactar/texto[1]")));
    EXPECT_EQ(textoDe(a().textoCreditos()), campo(en.text("ajustes/creditos/texto[0]")));
    EXPECT_EQ(unete(Main::_imgPatro), "imgs/unete_en.png");
    EXPECT_EQ(unete(Main::_imgColab), "imgs/unete_en.png");
    ASSERT_TRUE(waitForPictures());
    shot("ajustes_idiomas_en_1024.png");
}

struct DocumentoRoto {
    const char *caso;
    bool falta; // the file is missing, or it holds no document
};

class IdiomaFallido : public AjustesIdiomas, public ::testing::WithParamInterface<DocumentoRoto> {};

TEST_P(IdiomaFallido, KeepsThePreviousLanguageAndCanBeTriedAgain) {
    const QString ruta = storageDir() + "/xml/configuracion_en.xml";
    if (GetParam().falta) {
        Main::XmlExterno->at("idiomas/urlIdioma[1]").setText("xml/no_existe.xml");
    } else {
        QFile roto(ruta);
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("<configuracion><sin cerrar>");
    }
    const QString antes = textoDe(find(menu + "btnidi/a"));
    ASSERT_TRUE(idioma(1));
    ASSERT_TRUE(esperoCarga());
    pump(200);
    EXPECT_EQ(Main::idioma, 0);
    EXPECT_EQ(Main::_idioma, "_es");
    EXPECT_EQ(resaltados(), (std::vector<bool>{true, false, false, false})) << "the highlight comes back";
    EXPECT_EQ(textoDe(find(menu + "btnidi/a")), antes);
    EXPECT_TRUE(logged("Idioma no cambiado: sigo en 0"));

    // Once the document is readable the same tap switches.
    if (GetParam().falta)
        Main::XmlExterno->at("idiomas/urlIdioma[1]").setText("xml/configuracion_en.xml");
    else
        ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(idioma(1));
    ASSERT_TRUE(pumpUntil([this] { return Main::_idioma == "_en" && logged("Idioma cargado: 1"); }));
    pump(200);
    EXPECT_EQ(Main::idioma, 1);
    EXPECT_EQ(resaltados(), (std::vector<bool>{false, true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Documentos, IdiomaFallido,
                         ::testing::Values(DocumentoRoto{"falta", true}, DocumentoRoto{"ilegible", false}),
                         [](const auto &caso) { return std::string(caso.param.caso); });

TEST_F(Ajustes, LanguageIndexesAreWholeNumbersAndALabelWithoutDocumentIsInert) {
    // Twelve labels, eleven documents: the last label names no document.
    const QByteArray doc = maestroCon([](QString s) {
        QString etiquetas, documentos;
        for (int i = 4; i < 12; ++i)
            etiquetas += QString("<idi>Idioma %1</idi>").arg(i);
        for (int i = 4; i < 11; ++i)
            documentos += "<urlIdioma fecha=\"2026/12/1 10:00 AM\" peso=\"0\" nombre=\"Otro\" "
                          "ext=\"en\">xml/configuracion_en.xml</urlIdioma>";
        s.replace("<idi>Français</idi>", "<idi>Français</idi>" + etiquetas);
        s.replace(QRegularExpression("(ext=\"fr\">[^<]*</urlIdioma>)"), "\\1" + documentos);
        return s;
    });
    entro(defaultStageSize, doc);
    ASSERT_EQ(Main::XmlExterno->select("idiomas/urlIdioma").size(), 11);
    ASSERT_TRUE(abro("btnidi"));
    ASSERT_EQ(a().botonesIdioma().size(), 12u);

    ASSERT_TRUE(tap(contenido + "panelIdiomas/idi_11"));
    EXPECT_TRUE(logged("Idioma sin documento: idi_11"));
    EXPECT_EQ(logIndex("IdiomaMenu"), -1);
    EXPECT_TRUE(resaltado(a().botonesIdioma()[0])) << "the highlight stays";
    EXPECT_FALSE(resaltado(a().botonesIdioma()[11]));

    ASSERT_TRUE(tap(contenido + "panelIdiomas/idi_10"));
    EXPECT_TRUE(logged("IdiomaMenu: 10")) << "not the last digit, 0";
    EXPECT_EQ(Main::idioma, 10);
    EXPECT_TRUE(resaltado(a().botonesIdioma()[10]));
}
