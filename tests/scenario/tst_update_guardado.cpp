// The update against what private storage holds: copies put back from the install directory,
// copies cut short, a master document that cannot be stored or names another path, and servers
// that redirect elsewhere.
#include "fixtures/content/ContentFixture.h"

#include <QImage>

namespace {

// A picture with a shipped copy, so it can be compared with shipped(lamina). The same relative
// path serves as its route on the server and its place in storage.
const QString lamina = "imagenes/mitos/laminas/lamina1.jpg";
// The stamp a picture's entry must still carry when its download was refused.
const QString selloInstalado = "2014/5/12 6:03 PM";

class StoredUpdate : public ContentFixture {
protected:
    // Nothing is served before this start, so storage ends up holding the shipped copies. The
    // ASSERT ends only this helper, not the test that called it.
    void firstStartOffline() {
        startContent();
        ASSERT_TRUE(waitForIntro());
    }

    // Creates the parent folders first, since QFile does not make them. WriteOnly empties an
    // existing file, so afterwards it holds exactly these bytes, and the file closes on return,
    // before the next start reads it.
    void writeStored(const QString &ruta, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(stored(ruta)).absolutePath());
        QFile file(stored(ruta));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Needs a master that an earlier start has already stored. The edit changes a parsed copy, and
    // the app meets it only at the next startContent().
    void editStoredMaster(const std::function<void(Xml &)> &edit) {
        const std::shared_ptr<Xml> doc = storedMaster();
        edit(*doc);
        writeStored(maestro, doc->toBytes());
    }

    // Tells the served 120x90 picture from the shipped one. Bytes that do not decode give a null
    // image, whose size is 0x0.
    QSize storedSize(const QString &ruta) const { return QImage::fromData(storedBytes(ruta)).size(); }
};

} // namespace

TEST_F(StoredUpdate, AFileRestoredFromTheShippedCopyTakesItsStampAndIsFetchedAgain) {
    serveContent(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}));
    server().setRoute(lamina, picture(120, 90, "jpg"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    ASSERT_EQ(storedSize(lamina), QSize(120, 90));

    // Only the file goes: the stored master still gives it the new stamp. Unless putting the
    // shipped copy back also puts back its older stamp, the next start would take the old picture
    // for the current one.
    QFile::remove(stored(lamina));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("Archivo repuesto desde la copia instalada: " + lamina));
    // One request from each of the two starts.
    EXPECT_EQ(server().requestCount(lamina), 2) << "the restored shipped copy is older than the server's";
    EXPECT_EQ(storedSize(lamina), QSize(120, 90));
    const std::shared_ptr<Xml> guardado = storedMaster();
    EXPECT_EQ(guardado->text("mitos/preguntas/pregunta[0]/lamina/@fecha"), selloNuevo);
    EXPECT_EQ(guardado->text("idiomas/urlIdioma[0]/@fecha"), selloNuevo);
}

TEST_F(StoredUpdate, ACopyCutShortIsFetchedAgainUnderItsUnchangedStamp) {
    // A file only the server has (no shipped copy to put back).
    const QString nueva = "imagenes/mitos/laminas/nueva.jpg";
    // The document's stamp is a parameter while the picture's is fixed, so a second version can
    // look changed without its picture looking changed.
    const auto conNueva = [&](const QString &selloMaestro) {
        return masterWith([&](Xml &doc) {
            doc.at("idiomas/urlIdioma[0]").setAttribute("fecha", selloMaestro);
            XmlNode n = doc.at("mitos/preguntas/pregunta[1]/lamina");
            n.setText(nueva);
            n.setAttribute("fecha", selloNuevo);
        });
    };
    serveContent(conNueva(selloNuevo));
    server().setRoute(nueva, picture(120, 90, "jpg"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    const QByteArray entera = storedBytes(nueva);
    ASSERT_EQ(storedSize(nueva), QSize(120, 90));

    // The file still exists and still begins like the picture, so checking that it is there would
    // not reveal the damage.
    writeStored(nueva, entera.left(entera.size() / 2));
    // The document now carries 6:05 PM but the picture's entry keeps selloNuevo, so a second
    // request can only come from noticing the incomplete file.
    server().setRoute(maestro, conNueva("2014/5/12 6:05 PM"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("Archivo guardado incompleto, lo pido de nuevo: " + nueva));
    EXPECT_EQ(server().requestCount(nueva), 2);
    EXPECT_EQ(storedSize(nueva), QSize(120, 90));
}

TEST_F(StoredUpdate, AMasterDocumentThatCannotBeStoredDownloadsNothing) {
    firstStartOffline();
    // The file has to go first, because mkpath cannot make a folder where a file has the same
    // name. The folder then blocks the write of the server's document.
    QFile::remove(stored(maestro));
    ASSERT_TRUE(QDir().mkpath(stored(maestro))) << "a folder where the document belongs";
    // The server does offer a changed picture, so zero requests below means the app held back, not
    // that it had nothing to fetch.
    serveContent(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}));
    server().setRoute(lamina, picture(120, 90, "jpg"));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("Documento del servidor no guardado: no descargo archivos: cargo local"));
    EXPECT_EQ(server().requestCount(lamina), 0);
    // Pictures fetched without their document would no longer match the stamps kept in storage, so
    // the shipped bytes must stay.
    EXPECT_EQ(storedBytes(lamina), shipped(lamina));
    EXPECT_GT(Main::_intro->numChildren(), 0);
}

TEST_F(StoredUpdate, AStoredMasterIsReadFromItsFixedPathWhateverItsEntrySays) {
    firstStartOffline();
    editStoredMaster([](Xml &doc) {
        // The document's own entry now names a path where nothing was written.
        doc.at("idiomas/urlIdioma[0]").setText("otro/configuracion_es.xml");
        // A text that only the stored copy has: finding it after the start proves that this copy
        // was read and not the shipped one.
        doc.at("menu/btnMitos/nombre").setText("Mitos guardados");
    });
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos guardados");
    EXPECT_FALSE(logged("Cargo XML: " + stored("otro/configuracion_es.xml")));
}

TEST_F(StoredUpdate, RedirectsToAnotherServerAreRefused) {
    TestHttpServer otro;
    const QByteArray nuevo = masterChanged({"mitos/preguntas/pregunta[0]/lamina"});
    otro.setRoute(maestro, nuevo);
    otro.setRoute(lamina, picture(120, 90, "jpg"));
    // Answers with a 302 whose Location is the same path on the other server, where the content
    // really exists, so following it would succeed and show up in the checks.
    const auto aOtro = [&](const QString &ruta) {
        return TestHttpServer::Route{.status = 302,
                                     .headers = "Location: " + otro.url(ruta).toEncoded() + "\r\n"};
    };

    serveContent(nuevo);
    // First round: the document itself is redirected, so the app must not even see that the
    // content changed.
    server().setRoute(maestro, aOtro(maestro));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logIndex("Documento del servidor no cargado: ") >= 0);
    EXPECT_TRUE(
        logLines().filter("redirect to another server refused: " + otro.url(maestro).toString()).size() >= 1);
    EXPECT_FALSE(logged("El CONTENIDO GENERAL ha cambiado"));

    // Second round: the document comes straight from its own server, so the start gets as far as
    // the picture, and only that is redirected.
    server().setRoute(maestro, nuevo);
    server().setRoute(lamina, aOtro(lamina));
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("El CONTENIDO GENERAL ha cambiado"));
    EXPECT_EQ(storedBytes(lamina), shipped(lamina));
    // The old stamp stays with the old bytes. Storing the new one would mark a picture that never
    // arrived as up to date.
    EXPECT_EQ(storedMaster()->text("mitos/preguntas/pregunta[0]/lamina/@fecha"), selloInstalado);
    // Covers both rounds: the redirect is refused before the other server is contacted, not after
    // its answer is read.
    EXPECT_EQ(otro.totalRequests(), 0);
}

TEST_F(StoredUpdate, PartFilesLeftByARunCutShortAreRemovedAtTheNextStart) {
    firstStartOffline();
    // One leftover in a nested folder and one beside the master, which make the 2 in the log line
    // below.
    writeStored(lamina + ".part", "half a picture");
    writeStored(maestro + ".part", "<configuracion>");
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(logged("Restos de escrituras interrumpidas borrados: 2"));
    QStringList restos;
    // Searches all of storage and not just the two seeded paths, so a part file left by this start
    // would fail too.
    for (const QFileInfo &info : allFiles(storageDir()))
        if (info.fileName().endsWith(".part")) restos << info.filePath();
    EXPECT_TRUE(restos.isEmpty()) << restos.join(", ").toStdString();
    EXPECT_EQ(storedBytes(lamina), shipped(lamina));
}
