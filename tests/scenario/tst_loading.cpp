// The start's loading chain on a small content tree: the first-start copy, the update check, and
// the ways a document can be missing or broken.
#include "fixtures/content/ContentFixture.h"
#include "includes/files.h"
#include "includes/funciones.h"
#include "platform/net/Http.h"

#include <QImage>

namespace {

class Loading : public ContentFixture {
protected:
    // The "Cargo XML: " lines: where each document load read from.
    QStringList loads() const {
        QStringList fuentes;
        for (const QString &line : logLines())
            if (line.startsWith("Cargo XML: ")) fuentes << line.mid(QString("Cargo XML: ").size());
        return fuentes;
    }

    // Every file the fixture's master document names for the first-start copy.
    static QStringList listedFiles() {
        QStringList rutas;
        const std::shared_ptr<Xml> doc = Xml::parse(shipped(maestro));
        for (const char *lista : {"mitos/preguntas/pregunta/icono", "mitos/preguntas/pregunta/lamina",
                                  "mitos/preguntas/pregunta/laminaPeq", "mitos/preguntas/pregunta/sonido",
                                  "creditos/imagen", "dinofinder/sitio/logotipo", "dinofinder/sitio/imglista",
                                  "dinofinder/sitio/contenido/imagenes/imagen/img1",
                                  "dinofinder/sitio/contenido/imagenes/imagen/img2",
                                  "ajustes/patrocinadores/patrocinador/imagen"})
            for (const XmlNode &n : doc->select(lista))
                if (!n.text().endsWith('/')) rutas << n.text();
        return rutas;
    }

    void firstStartOffline() {
        startContent();
        ASSERT_TRUE(waitForIntro());
    }

    // Rewrites one stamp of the stored master document, as an earlier update would have left it.
    void restampStored(const QString &path, const QString &sello) {
        const std::shared_ptr<Xml> doc = storedMaster();
        doc->at(path).setAttribute("fecha", sello);
        QFile file(stored(maestro));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(doc->toBytes());
    }
};

} // namespace

TEST_F(Loading, FirstStartOfflineCopiesEverythingAndReadsTheStoredCopy) {
    firstStartOffline();
    EXPECT_EQ(loads(), QStringList({contentDir() + "/" + maestro, stored(maestro), stored(maestro)}))
        << "the shipped master, then the stored one twice";
    const int copia = logIndex("Cargo XML: " + stored(maestro));
    EXPECT_LT(logIndex("No hay red para check: cargo local"), logIndex("Contenido Final"));
    EXPECT_LT(copia, logIndex("Contenido Final"));
    EXPECT_GT(Main::_intro->numChildren(), 0) << "the intro follows";
    EXPECT_TRUE(Main::storage);
    EXPECT_EQ(Main::storageUrl, storageDir());
    EXPECT_EQ(Main::idioma, 0);
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos y verdades");

    const QStringList rutas = listedFiles();
    ASSERT_EQ(rutas.size(), 14);
    for (const QString &ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        EXPECT_EQ(storedBytes(ruta), shipped(ruta)) << "pictures and sounds are copied as they are";
    }
    // The document is copied as a document: the same content, written back as UTF-8.
    const std::shared_ptr<Xml> copia2 = storedMaster();
    ASSERT_TRUE(copia2);
    EXPECT_TRUE(storedBytes(maestro).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(copia2->text("mitos/preguntas/pregunta[1]/titular"), "¿Eran de sangre fría?");
    EXPECT_FALSE(QFileInfo::exists(stored("xml/configuracion_en.xml")))
        << "only the master document is copied";
    QStringList guardados;
    for (const QFileInfo &info : allFiles(storageDir()))
        guardados << QDir(storageDir()).relativeFilePath(info.filePath());
    guardados.removeAll("bbdd.db");
    EXPECT_EQ(guardados.size(), rutas.size() + 1)
        << "nothing else, no leftovers of the copy: " << guardados.join(", ").toStdString();
}

TEST_F(Loading, LaterStartsWriteNothingAndKeepPrivateCopies) {
    firstStartOffline();
    // An update gave this file other content: the shipped copy must never come back over it.
    const QString cambiada = "imagenes/mitos/laminas/lamina1.jpg";
    const QByteArray otra = picture(30, 20, "jpg");
    {
        QFile file(stored(cambiada));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(otra);
    }
    const auto antes = storedTimes();
    const qsizetype escritos = logLines().filter("archivo reemplazado: ").size();

    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(storedTimes(), antes);
    EXPECT_EQ(storedBytes(cambiada), otra);
    EXPECT_EQ(logLines().filter("archivo reemplazado: ").size(), escritos);
    EXPECT_EQ(loads().mid(3).first(), contentDir() + "/" + maestro)
        << "every start reads the shipped master first";
}

// Runs `alLeer` when the start has parsed the stored document the first time (offline).
void alPrimerDocumento(const std::function<void()> &alLeer) {
    const auto registro = Main::logObserver;
    Main::logObserver = [registro, alLeer](const QString &line) {
        registro(line);
        if (line == "No hay red para check: cargo local") alLeer();
    };
}

TEST_F(Loading, AStoredDocumentReadAgainUnchangedIsNotParsedAgain) {
    firstStartOffline();
    std::shared_ptr<Xml> primero;
    alPrimerDocumento([&] { primero = Main::XmlExterno; });
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(loads().mid(3), QStringList({contentDir() + "/" + maestro, stored(maestro), stored(maestro)}));
    ASSERT_TRUE(primero);
    EXPECT_EQ(Main::XmlExterno, primero) << "the first read's tree is handed on";
}

TEST_F(Loading, AStoredDocumentChangedBetweenItsTwoReadsIsParsedAgain) {
    firstStartOffline();
    std::shared_ptr<Xml> primero;
    alPrimerDocumento([&] {
        primero = Main::XmlExterno;
        const std::shared_ptr<Xml> doc = storedMaster();
        doc->at("menu/btnMitos/nombre").setText("Mitos cambiados");
        QFile file(stored(maestro));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(doc->toBytes());
    });
    startContent();
    ASSERT_TRUE(waitForIntro());
    ASSERT_TRUE(primero);
    EXPECT_NE(Main::XmlExterno, primero);
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos cambiados");
}

// The trees in use when the stored master is asked for (the shipped one's) and when it has been
// read (offline).
struct ArbolesDelArranque {
    std::shared_ptr<Xml> instalado, guardado;
};

void recojoArboles(ArbolesDelArranque &arboles, const QString &lecturaGuardada) {
    const auto registro = Main::logObserver;
    Main::logObserver = [registro, &arboles, lecturaGuardada](const QString &line) {
        registro(line);
        if (line == lecturaGuardada && !arboles.instalado) arboles.instalado = Main::XmlExterno;
        if (line == "No hay red para check: cargo local") arboles.guardado = Main::XmlExterno;
    };
}

TEST_F(Loading, AnUntouchedStoredCopyTakesTheShippedTreeAndAChangedOneIsParsed) {
    firstStartOffline();
    ArbolesDelArranque intacta;
    recojoArboles(intacta, "Cargo XML: " + stored(maestro));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(loads().mid(3), QStringList({contentDir() + "/" + maestro, stored(maestro), stored(maestro)}))
        << "every document is still read";
    ASSERT_TRUE(intacta.instalado);
    EXPECT_EQ(intacta.guardado, intacta.instalado) << "the copy as the app wrote it is the shipped tree";
    EXPECT_EQ(Main::XmlExterno, intacta.instalado);

    const std::shared_ptr<Xml> doc = storedMaster();
    doc->at("menu/btnMitos/nombre").setText("Mitos guardados");
    {
        QFile file(stored(maestro));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(doc->toBytes());
    }
    ArbolesDelArranque cambiada;
    recojoArboles(cambiada, "Cargo XML: " + stored(maestro));
    startContent();
    ASSERT_TRUE(waitForIntro());
    ASSERT_TRUE(cambiada.instalado);
    EXPECT_NE(cambiada.guardado, cambiada.instalado);
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos guardados");
}

TEST_F(Loading, OnlineWithAnUnchangedServerDocumentLoadsFourDocuments) {
    serveContent(shipped(maestro));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(loads(), QStringList({contentDir() + "/" + maestro, stored(maestro),
                                    server().url(maestro).toString(), stored(maestro)}));
    EXPECT_TRUE(logged("El contenido NO ha cambiado"));
    EXPECT_FALSE(logged("Inicio cola de archivos carga"));
    for (const QString &ruta : listedFiles())
        EXPECT_EQ(server().requestCount(ruta), 0) << ruta.toStdString();
}

TEST_F(Loading, AChangedPlateIsDownloadedAndAnUnchangedOneIsNot) {
    const QString cambiada = "imagenes/mitos/laminas/lamina1.jpg";
    const QString igual = "imagenes/mitos/laminas/lamina2.jpg";
    serveContent(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}));
    server().setRoute(cambiada, picture(120, 90, "jpg"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("El CONTENIDO GENERAL ha cambiado"));
    EXPECT_EQ(server().requestCount(cambiada), 1);
    EXPECT_EQ(server().requestCount(igual), 0);
    EXPECT_EQ(QImage::fromData(storedBytes(cambiada)).size(), QSize(120, 90));
    EXPECT_EQ(storedBytes(igual), shipped(igual));
    EXPECT_EQ(storedMaster()->text("mitos/preguntas/pregunta[0]/lamina/@fecha"), selloNuevo);
    EXPECT_EQ(storedMaster()->text("idiomas/urlIdioma[0]/@fecha"), selloNuevo);
    EXPECT_TRUE(Main::actuCompleta);
    EXPECT_LT(logIndex("POST SAVE "), logIndex("Contenido Final"));
}

TEST_F(Loading, ANewQuestionIsComparedWithTheBaseStampAndDownloaded) {
    const QStringList nuevos = {"imagenes/mitos/iconos/icono3.png", "imagenes/mitos/laminas/lamina3.jpg",
                                "imagenes/mitos/laminas/peques/lamina3.jpg", "sonidos/mitos/sonido3.mp3"};
    QString texto = QString::fromUtf8(shipped(maestro));
    const qsizetype inicio = texto.lastIndexOf("<pregunta>");
    const qsizetype fin = texto.indexOf("</pregunta>", inicio) + QString("</pregunta>").size();
    texto.insert(fin, texto.mid(inicio, fin - inicio).replace("2.", "3."));
    serveContent(masterChanged({}, texto.toUtf8()));
    server().setRoute(nuevos[0], picture(48, 48, "png"));
    server().setRoute(nuevos[1], picture(96, 72, "jpg"));
    server().setRoute(nuevos[2], picture(48, 36, "jpg"));
    server().setRoute(nuevos[3], shipped("sonidos/mitos/sonido1.mp3"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(logLines().count("El nudo xml no existe tengo que poner una fecha anterior"), 4);
    for (const QString &ruta : nuevos) {
        SCOPED_TRACE(ruta.toStdString());
        EXPECT_EQ(server().requestCount(ruta), 1);
        EXPECT_TRUE(QFileInfo::exists(stored(ruta)));
    }
    EXPECT_EQ(server().requestCount("imagenes/mitos/laminas/lamina2.jpg"), 0);
}

TEST_F(Loading, FewerEntriesOnTheServerLeaveTheSurplusFilesStored) {
    QString texto = QString::fromUtf8(shipped(maestro));
    const qsizetype inicio = texto.lastIndexOf("<pregunta>");
    texto.remove(inicio, texto.indexOf("</pregunta>", inicio) + QString("</pregunta>").size() - inicio);
    serveContent(masterChanged({}, texto.toUtf8()));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("Activo sistema de eliminacion de archivos"));
    for (const char *ruta : {"imagenes/mitos/iconos/icono2.png", "imagenes/mitos/laminas/lamina2.jpg",
                             "imagenes/mitos/laminas/peques/lamina2.jpg", "sonidos/mitos/sonido2.mp3"})
        EXPECT_EQ(storedBytes(ruta), shipped(ruta)) << ruta;
    EXPECT_EQ(storedMaster()->select("mitos/preguntas/pregunta").size(), 1);
}

TEST_F(Loading, SwappedReferencesArePairedByPosition) {
    firstStartOffline();
    // The stored plates carry different stamps; the server swaps them, each keeping its own stamp,
    // so a comparison by path would see no change at all.
    const QString antiguo = "2014/5/12 6:03 PM";
    const QString reciente = "2014/5/14 8:00 AM";
    restampStored("mitos/preguntas/pregunta[1]/lamina", reciente);
    serveContent(masterWith([&](Xml &doc) {
        doc.at("idiomas/urlIdioma[0]").setAttribute("fecha", selloNuevo);
        XmlNode primera = doc.at("mitos/preguntas/pregunta[0]/lamina");
        XmlNode segunda = doc.at("mitos/preguntas/pregunta[1]/lamina");
        const QString texto = primera.text();
        primera.setText(segunda.text());
        primera.setAttribute("fecha", reciente);
        segunda.setText(texto);
        segunda.setAttribute("fecha", antiguo);
    }));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(server().requestCount("imagenes/mitos/laminas/lamina2.jpg"), 1)
        << "at position 0 its stamp is later than the old stamp there";
    EXPECT_EQ(server().requestCount("imagenes/mitos/laminas/lamina1.jpg"), 0)
        << "at position 1 its stamp is earlier than the old stamp there";
}

TEST_F(Loading, ALanguageNeverDownloadedIsReadFromTheInstallDirectory) {
    firstStartOffline();
    const QString ingles = "xml/configuracion_en.xml";
    QString texto;
    Main::_funciones->cargoXML(ingles, [&](const QString &t) { texto = t; });
    EXPECT_TRUE(texto.isEmpty()) << "loads complete on a later turn";
    ASSERT_TRUE(pumpUntil([&] { return !texto.isEmpty(); }));
    EXPECT_TRUE(texto.contains("Myths and truths"));
    EXPECT_EQ(loads().last(), contentDir() + "/" + ingles);

    // Once an update has stored it, the stored copy is the one read.
    ASSERT_TRUE(Main::_files->writeFile(
        "configuracion_en.xml", Xml::parse(shipped(ingles).replace("Myths", "Legends")).get(), "xml"));
    texto.clear();
    Main::_funciones->cargoXML(ingles, [&](const QString &t) { texto = t; });
    ASSERT_TRUE(pumpUntil([&] { return !texto.isEmpty(); }));
    EXPECT_TRUE(texto.contains("Legends and truths"));
    EXPECT_EQ(loads().last(), stored(ingles));
}

TEST_F(Loading, ALoadErrorIsLoggedAndRunsTheFailureStep) {
    firstStartOffline();
    bool completo = false, fallo = false;
    Main::_funciones->cargoXML(
        "xml/configuracion_xx.xml", [&](const QString &) { completo = true; }, true,
        [&](const QString &) { fallo = true; });
    ASSERT_TRUE(pumpUntil([&] { return fallo; }));
    EXPECT_FALSE(completo);
    EXPECT_TRUE(logged("Error cargando XML"));
}

namespace {

struct Estropeado {
    const char *nombre;
    QByteArray contenido;
};

void PrintTo(const Estropeado &e, std::ostream *os) {
    *os << e.nombre;
}

class BrokenStoredDocument : public Loading, public ::testing::WithParamInterface<Estropeado> {};

} // namespace

TEST_P(BrokenStoredDocument, HealsFromTheShippedCopy) {
    firstStartOffline();
    {
        QFile file(stored(maestro));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().contenido);
    }
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_GE(logIndex("Documento guardado ilegible, repongo la copia instalada: " + maestro), 0);
    const std::shared_ptr<Xml> sano = storedMaster();
    ASSERT_TRUE(sano) << "the shipped copy is stored again";
    EXPECT_EQ(sano->text("menu/btnMitos/nombre"), "Mitos y verdades");
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos y verdades");
}

INSTANTIATE_TEST_SUITE_P(
    Loading, BrokenStoredDocument,
    ::testing::Values(Estropeado{"garbage", "\x89PNG not a document"},
                      Estropeado{"cut_short", "<configuracion><idiomas><urlIdioma fecha=\"2014/5/12"},
                      Estropeado{"empty", ""},
                      Estropeado{"dtd", "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY a \"aaaaaaaa\">]>"
                                        "<configuracion>&a;</configuracion>"}),
    [](const ::testing::TestParamInfo<Estropeado> &caso) { return std::string(caso.param.nombre); });

namespace {

struct Servidor {
    const char *nombre;
    std::function<TestHttpServer::Route(const QByteArray &)> ruta;
    // What the log line about the server's document says: not loaded, or loaded and unreadable,
    // and why.
    const char *dice;
};

QByteArray conEntrada(const QByteArray &doc, int posicion, const QString &ruta) {
    const std::shared_ptr<Xml> xml = Xml::parse(doc);
    xml->at(QString("idiomas/urlIdioma[%1]").arg(posicion)).setText(ruta);
    return xml->toBytes();
}

const Servidor servidores[] = {
    {"cut short of its length",
     [](const QByteArray &doc) {
         return TestHttpServer::Route{.body = doc, .closeAfterBytes = int(doc.size() / 2)};
     },
     "no cargado: "},
    {"cut short without a length",
     [](const QByteArray &doc) {
         return TestHttpServer::Route{
             .body = doc, .closeAfterBytes = int(doc.size() / 2), .sendContentLength = false};
     },
     "ilegible: "},
    {"an error status",
     [](const QByteArray &) { return TestHttpServer::Route{.body = "oops", .status = 500}; },
     "no cargado: http://127.0.0.1"},
    {"not found", [](const QByteArray &) { return TestHttpServer::Route{.body = "no", .status = 404}; },
     "HTTP status 404: cargo local"},
    {"declares a DTD",
     [](const QByteArray &doc) {
         QByteArray con = doc;
         return TestHttpServer::Route{
             .body = con.replace("<configuracion>", "<!DOCTYPE configuracion><configuracion>")};
     },
     "ilegible: document type declarations are not accepted"},
    {"another document",
     [](const QByteArray &) { return TestHttpServer::Route{.body = "<html><body>Login</body></html>"}; },
     "ilegible: root element html: cargo local"},
    {"not UTF-8",
     [](const QByteArray &doc) {
         QByteArray con = doc;
         return TestHttpServer::Route{.body = con.replace("Mitos y verdades", "Mitos y verdades \xE9")};
     },
     "not valid UTF-8: cargo local"},
    {"over 4 MB",
     [](const QByteArray &doc) {
         QByteArray con = doc;
         return TestHttpServer::Route{
             .body = con.replace("</configuracion>",
                                 "<relleno>" + QByteArray(4 << 20, 'x') + "</relleno></configuracion>")};
     },
     "larger than 4194304 bytes: cargo local"},
    {"trickles", [](const QByteArray &doc) { return TestHttpServer::Route{.body = doc, .trickleMs = 100}; },
     "no cargado: no answer within 500 ms"},
    {"master entry elsewhere",
     [](const QByteArray &doc) {
         return TestHttpServer::Route{.body = conEntrada(doc, 0, "otro/configuracion_es.xml")};
     },
     "ilegible: master entry otro/configuracion_es.xml: cargo local"},
    {"language entry outside storage",
     [](const QByteArray &doc) {
         return TestHttpServer::Route{.body = conEntrada(doc, 1, "xml/../../en.xml")};
     },
     "ilegible: language entry xml/../../en.xml: cargo local"},
};

} // namespace

TEST_F(Loading, AnUnusableServerDocumentTakesTheOfflinePathAndSaysWhy) {
    serveContent(shipped(maestro));
    // The server that trickles would otherwise hold the start for the master document's 20 s.
    Http::setDeadlineCap(500);
    const QByteArray nuevo = masterChanged({"mitos/preguntas/pregunta[0]/lamina"});
    for (const Servidor &s : servidores) {
        SCOPED_TRACE(s.nombre);
        server().setRoute(maestro, s.ruta(nuevo));
        const qsizetype antes = logLines().size();
        startContent();
        ASSERT_TRUE(waitForIntro());
        const QStringList lineas = logLines().mid(antes).filter("Documento del servidor ");
        ASSERT_EQ(lineas.size(), 1) << lineas.join(" | ").toStdString();
        EXPECT_TRUE(lineas[0].contains(s.dice)) << lineas[0].toStdString();
        EXPECT_TRUE(lineas[0].endsWith(": cargo local"));
        EXPECT_FALSE(logged("El CONTENIDO GENERAL ha cambiado"));
        EXPECT_EQ(storedMaster()->text("idiomas/urlIdioma[0]/@fecha"), "2014/5/12 6:03 PM");
        EXPECT_EQ(storedMaster()->text("menu/btnMitos/nombre"), "Mitos y verdades");
        EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos y verdades");
    }
    Http::setDeadlineCap(0);
    EXPECT_EQ(server().requestCount("imagenes/mitos/laminas/lamina1.jpg"), 0);
}
