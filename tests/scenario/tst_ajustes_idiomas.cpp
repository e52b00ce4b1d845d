/*
 * Taps through the language panel of the settings and checks the highlight, the log, the language
 * globals and the texts on screen. SetUp enters the section and opens the panel, so the
 * AjustesIdiomas tests begin with Spanish in use and need just a tap. IdiomaFallido reuses that
 * start with two kinds of unusable English document. The last test builds on Ajustes directly,
 * because it must hand in its own document before the section is entered.
 */
#include "scenario/tst_ajustes.h"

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
        // Ends on success or on failure, so a true result says that the load is over, not how it
        // went. Lines stay in the log, so a second wait in the same test would return at once.
        return pumpUntil([this] { return logIndex("Idioma cargado") >= 0 || logged("Error cargando XML"); });
    }
    std::vector<bool> resaltados() const {
        std::vector<bool> r;
        for (const auto &b : a().botonesIdioma())
            r.push_back(resaltado(b));
        return r;
    }
    static QString unete(const Ptr<Sprite> &caja) {
        // A missing child or one of another type gives an empty string, so the comparison fails
        // instead of the test crashing. The box itself must exist.
        const auto foto = std::dynamic_pointer_cast<CargarImagenURL>(caja->getChildByName("imagenUnete"));
        return foto ? foto->url : QString();
    }
};

TEST_F(AjustesIdiomas, TheCurrentLanguageIsHighlightedAndLoadsNothing) {
    EXPECT_EQ(resaltados(), (std::vector<bool>{true, false, false, false}));
    // Marks the end of the log before the tap, so that document loads logged during start-up do
    // not count.
    const int lineas = int(logLines().size());
    ASSERT_TRUE(idioma(0));
    // Gives an unwanted load time to reach the log before its absence is checked.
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
    // Checked before the wait: the highlight moves with the tap and does not depend on the
    // document having loaded.
    EXPECT_EQ(resaltados(), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(esperoCarga());
    EXPECT_EQ(Main::idioma, 1);
    EXPECT_EQ(Main::_idioma, "_en");
    // Taken after the wait, since the expected texts must come from the new document. With the
    // Spanish one still in use, both sides of the comparisons below could agree without any
    // switch.
    const Xml &en = *Main::XmlExterno;
    ASSERT_EQ(en.text("ajustes/idiomas/nombre"), "Language") << "the English document is in use";
    // The order must match botonesMenu(), because the loop pairs node and button by index.
    const char *nombres[] = {"idiomas", "sonido", "patrocinadores", "colaboradores", "contactar", "creditos"};
    for (int i = 0; i < 6; ++i) {
        const QString esperado = en.text(QString("ajustes/%1/nombre").arg(nombres[i]));
        EXPECT_EQ(textoDe(find(menu + a().botonesMenu()[size_t(i)]->name() + "/a")), esperado) << nombres[i];
        EXPECT_EQ(textoDe(find(menu + a().botonesMenu()[size_t(i)]->name() + "/b")), esperado) << nombres[i];
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(textoDe(find(contenido + "panelIdiomas/idi_" + QString::number(i) + "/a")),
                  en.text(QString("ajustes/idiomas/idi[%1]").arg(i)));
    // The document's texts hold HTML. Passing them through a TextField strips the markup as it is
    // stripped on screen, so plain text is compared with plain text.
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
        // The tags are left open, so the file exists but cannot be parsed. Deleting it later is
        // enough for the second tap to find a good document.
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
    // Waits for the success line itself: the first attempt has already left a line that satisfies
    // esperoCarga().
    ASSERT_TRUE(pumpUntil([this] { return Main::_idioma == "_en" && logged("Idioma cargado: 1"); }));
    pump(200);
    EXPECT_EQ(Main::idioma, 1);
    EXPECT_EQ(resaltados(), (std::vector<bool>{false, true, false, false}));
}

// The case name becomes the test's suffix, so it may hold only characters that GoogleTest accepts
// in names.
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
    // A replace that finds nothing changes nothing, so this proves the edit took effect: 4 shipped
    // documents plus 7 added (4 to 10) make 11, while 4 labels plus 8 (4 to 11) make 12.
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
