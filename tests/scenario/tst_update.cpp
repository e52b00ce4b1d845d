// The update's download queue on a small content tree: the loading screen's download look, the
// saving by kind and its order, and the files that must not be saved.
#include "components/CargarImagenCola.h"
#include "fixtures/content/ContentFixture.h"
#include "platform/net/Http.h"
#include "platform/scene/TextField.h"

#include <QImage>

namespace {

// These paths are relative and name the same file in three places: the route on the test server,
// the copy in storage and the file in the shipped content. That lets one constant serve setRoute,
// storedBytes and shipped.
const QString icono = "imagenes/mitos/iconos/icono1.png";
const QString lamina = "imagenes/mitos/laminas/lamina1.jpg";
const QString sonido = "sonidos/mitos/sonido1.mp3";

// Reads the loading screen's parts by child name from Main::_cargando, looking them up again at
// each call, so a test can hold no stale part after the screen is rebuilt.
class Update : public ContentFixture {
protected:
    Ptr<TextField> aviso() const { return std::dynamic_pointer_cast<TextField>(part("avisador")); }
    Ptr<TextField> porcentaje() const { return std::dynamic_pointer_cast<TextField>(part("porcentaje")); }
    Ptr<DisplayObject> part(const QString &name) const { return Main::_cargando->getChildByName(name); }

    // The update of the icon, the plate and the sound of the first question, each with content of
    // its own on the server.
    void serveThreeChanges() {
        serveContent(masterChanged({"mitos/preguntas/pregunta[0]/icono", "mitos/preguntas/pregunta[0]/lamina",
                                    "mitos/preguntas/pregunta[0]/sonido"}));
        server().setRoute(icono, picture(50, 50, "png"));
        server().setRoute(lamina, picture(120, 90, "jpg"));
        // The first sound is served with the bytes of the second one, so a stored copy that equals
        // sonido2.mp3 proves the replacement, and one that still equals the shipped sonido1.mp3
        // proves that nothing was written yet.
        server().setRoute(sonido, shipped("sonidos/mitos/sonido2.mp3"));
    }

    // Returns at the end of the queue and before the saving starts. The tests rely on that gap:
    // they note file times or step the clock from this point.
    bool waitForDownloads() {
        return pumpUntil([this] { return logged("todo cargado"); }, 10000);
    }
};

} // namespace

TEST_F(Update, OnlyTheMasterChangedSavesNothingElseAndGoesOnToTheIntro) {
    serveContent(masterChanged());
    startContent();
    ASSERT_TRUE(waitForMonitor());
    ASSERT_TRUE(waitForDownloads());
    // Noted after the queue has ended, when the new master is already in storage, so a later write
    // to any stored file shows up as a difference.
    const auto antes = storedTimes();
    // Goes past the 1000 ms pause that precedes the saving, so the notice with its count is in
    // place. The count is 0 because the master's own change is no picture.
    advance(1100);
    EXPECT_EQ(aviso()->htmlText(), "Guardando contenido...\n ( 0 imágenes nuevas )");
    ASSERT_TRUE(waitForIntro());
    EXPECT_TRUE(Main::_actualizacion.empty());
    EXPECT_EQ(storedTimes(), antes) << "nothing is written after the master document";
    EXPECT_EQ(storedMaster()->text("idiomas/urlIdioma[0]/@fecha"), selloNuevo);
    EXPECT_FALSE(Main::_cargando->visible());
    EXPECT_LT(logIndex("UNLOAD Que"), logIndex("POST SAVE "));
    EXPECT_LT(logIndex("POST SAVE "), logIndex("Contenido Final"));
}

TEST_F(Update, SavesThePngAndTheSoundFirstThenTheJpegAtQuality90) {
    serveThreeChanges();
    startContent();
    ASSERT_TRUE(waitForMonitor());
    ASSERT_TRUE(waitForDownloads());
    advance(1100);
    EXPECT_EQ(aviso()->htmlText(), "Guardando contenido...\n ( 3 imágenes nuevas )");
    ASSERT_TRUE(waitForIntro());

    // Each kind leaves its own trace in the log, and the positions give the order: PNG, sound, the
    // JPEG counter, the JPEG itself, then the closing entry.
    const int png = logIndex("archivo reemplazado: icono1.png"),
              mp3 = logIndex("archivo reemplazado: sonido1.mp3"), foto = logIndex("Imagen Numero: 1 de 1"),
              jpg = logIndex("archivo reemplazado: lamina1.jpg"),
              fin = logIndex("Carga Fotos Grandes Terminada");
    // A missing entry has a negative position, which would pass as the smaller side of a
    // comparison. Checking the first one is enough: each later position must exceed the one before
    // it, so it cannot be negative either.
    ASSERT_GE(png, 0);
    EXPECT_LT(png, mp3);
    EXPECT_LT(mp3, foto);
    EXPECT_LT(foto, jpg);
    EXPECT_LT(jpg, fin);
    EXPECT_FALSE(Main::_cargando->visible());

    // Each picture is decoded and encoded again: the PNG keeps its pixels, the JPEG its size.
    const QByteArray servida = picture(120, 90, "jpg");
    // The served and the stored JPEG are compared in three ways: different bytes show that it was
    // encoded again, the same 120 by 90 size shows that it is the same picture, and 95 against 90
    // shows that the quality was set by the saving.
    const QByteArray guardada = storedBytes(lamina);
    EXPECT_NE(guardada, servida);
    EXPECT_EQ(QImage::fromData(guardada).size(), QSize(120, 90));
    EXPECT_EQ(jpegQuality(guardada), 90);
    EXPECT_EQ(jpegQuality(servida), 95) << "the check reads the quality back";
    // Both sides are brought to one pixel format first, because image equality also depends on the
    // format and the newly encoded file may decode to another one than the served file.
    EXPECT_EQ(QImage::fromData(storedBytes(icono)).convertToFormat(QImage::Format_RGB32),
              QImage::fromData(picture(50, 50, "png")).convertToFormat(QImage::Format_RGB32));
    // A sound is stored byte for byte, unlike the pictures, which pass through a decoder and an
    // encoder.
    EXPECT_EQ(storedBytes(sonido), shipped("sonidos/mitos/sonido2.mp3"));

    // The list keeps the order of the queue, not that of the saving: the plate is at index 1 and
    // the sound at index 2, although the sound is written to storage before the plate.
    ASSERT_EQ(Main::_actualizacion.size(), 3u);
    // The key holds the whole relative path followed by the stamp's digits. The path is what keeps
    // two files apart that share a name and a stamp in different folders.
    EXPECT_EQ(Main::_actualizacion[0].clave, "imagenes/mitos/iconos/icono1.png_2014512604");
    EXPECT_EQ(Main::_actualizacion[1].tipo, "img");
    EXPECT_EQ(Main::_actualizacion[2].carpeta, "sonidos/mitos");
    EXPECT_TRUE(logged("IMG LOADER: " + server().url(icono).toString()));
    EXPECT_TRUE(logged("MP3 LOADER: " + server().url(sonido).toString()));
    // Read from storage again, so this checks the stamps that the next start will compare, not
    // those in memory.
    const std::shared_ptr<Xml> maestro2 = storedMaster();
    for (const char *ruta : {"mitos/preguntas/pregunta[0]/icono/@fecha",
                             "mitos/preguntas/pregunta[0]/lamina/@fecha", "idiomas/urlIdioma[0]/@fecha"})
        EXPECT_EQ(maestro2->text(ruta), selloNuevo) << ruta;
}

TEST_F(Update, DownloadLookThenProgressOnTheBarAndThePercentage) {
    serveContent(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}));
    // Held back so that the look plays before any progress arrives.
    server().setRoute(lamina, {.body = picture(120, 90, "jpg"), .delayMs = 1500});
    startContent();
    ASSERT_TRUE(pumpUntil([this] { return logged("Inicio cola de archivos carga"); }));
    advance(1200);
    // The bar is scaled from 0 to 1. With the answer held back for 1500 ms it must still be empty
    // after 1200 ms, while the logo, the notice and the percentage have already reached their
    // places.
    EXPECT_DOUBLE_EQ(part("franja")->scaleY(), 0);
    EXPECT_DOUBLE_EQ(part("logQVCargando")->x(), 85);
    EXPECT_TRUE(porcentaje()->visible());
    EXPECT_DOUBLE_EQ(porcentaje()->x(), 335);
    EXPECT_DOUBLE_EQ(aviso()->x(), 84);
    EXPECT_EQ(aviso()->plainText(), "Descargando actualización...");
    shot("update_downloading.png");
    EXPECT_TRUE(onScreen(aviso(), "avisador"));
    EXPECT_TRUE(onScreen(part("logQVCargando"), "logQVCargando"));

    ASSERT_TRUE(waitForDownloads());
    // A single file makes up the whole queue here, so its end has to bring the bar to full scale
    // and the text to 100%.
    EXPECT_DOUBLE_EQ(part("franja")->scaleY(), 1);
    EXPECT_EQ(porcentaje()->plainText(), "100%");
    EXPECT_TRUE(logged("Carga en proceso:  1"));
}

TEST_F(Update, TheSavingNoticeComesAfterTheLastDownloadAndTheSavingAfter1000Ms) {
    serveThreeChanges();
    startContent();
    ASSERT_TRUE(waitForMonitor());
    ASSERT_TRUE(waitForDownloads());
    // The steps add up from the end of the queue: 400, 600, 980 and 1020 ms. The notice must
    // therefore change between 400 and 600 ms, and the saving must start between 980 and 1020 ms.
    // Changing one step moves all later ones.
    advance(400);
    EXPECT_FALSE(aviso()->plainText().startsWith("Guardando contenido...")) << "still sliding out";
    advance(200);
    EXPECT_TRUE(aviso()->plainText().startsWith("Guardando contenido..."));
    EXPECT_FALSE(porcentaje()->visible());
    advance(380);
    EXPECT_FALSE(logged("archivo reemplazado: icono1.png")) << "nothing is saved before 1000 ms";
    EXPECT_EQ(storedBytes(sonido), shipped(sonido));
    advance(40);
    // This entry marks the start of the PNG step. The file itself is written later, when the
    // worker is done, which is why the next check pumps instead of advancing by a fixed time.
    EXPECT_TRUE(logged("PNG")) << "the saving starts at 1000 ms";
    // Each picture is decoded when its turn comes, on a worker.
    EXPECT_TRUE(pumpUntil([this] { return logged("archivo reemplazado: icono1.png"); }));
    // Leaves time for the notice and the logo to come to rest, as the positions below are compared
    // exactly.
    advance(100);
    EXPECT_DOUBLE_EQ(aviso()->x(), 206);
    EXPECT_DOUBLE_EQ(part("logQVCargando")->x(), 207);
    shot("update_saving.png");
    EXPECT_TRUE(onScreen(aviso(), "avisador"));
    EXPECT_TRUE(onScreen(part("logQVCargando"), "logQVCargando"));
    ASSERT_TRUE(waitForIntro());
}

TEST_F(Update, UpperCaseAndUnknownPictureFormatsAreDownloadedButNotSaved) {
    const QString mayusculas = "imagenes/mitos/laminas/PHOTO.JPG";
    const QString gif = "imagenes/creditos/creditos.gif";
    serveContent(masterWith([&](Xml &doc) {
        // The language's stamp has to change as well: it is what leads the app to compare the
        // lists of files. With the old stamp the two edited references below would go unnoticed.
        doc.at("idiomas/urlIdioma[0]").setAttribute("fecha", selloNuevo);
        for (const auto &[ruta, archivo] : {std::pair{"mitos/preguntas/pregunta[1]/lamina", mayusculas},
                                            std::pair{"creditos/imagen", gif}}) {
            // A node is a handle on the document, so edits through this local variable reach the
            // document that is served.
            XmlNode n = doc.at(ruta);
            n.setText(archivo);
            n.setAttribute("fecha", selloNuevo);
        }
    }));
    // The content is a genuine JPEG, so the refusal to save it comes from the spelling of its
    // extension and not from its bytes.
    server().setRoute(mayusculas, picture(40, 30, "jpg"));
    server().setRoute(gif,
                      QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
    startContent();
    ASSERT_TRUE(waitForIntro());
    for (const QString &ruta : {mayusculas, gif}) {
        SCOPED_TRACE(ruta.toStdString());
        // One request each shows that both files went through the queue and were dropped at the
        // saving step, not before.
        EXPECT_EQ(server().requestCount(ruta), 1);
        EXPECT_FALSE(QFileInfo::exists(stored(ruta)));
    }
    EXPECT_TRUE(logged("Formato de imagen no guardado: PHOTO.JPG"));
    // This can hold beside the entry above, whose text ends in JPG, because logged() compares
    // whole entries and does not search inside them.
    EXPECT_FALSE(logged("JPG")) << "an upper-case extension is not a JPEG to the saving step";
    const std::shared_ptr<Xml> guardado = storedMaster();
    for (const char *ruta : {"mitos/preguntas/pregunta[1]/lamina/@fecha", "creditos/imagen/@fecha"})
        EXPECT_NE(guardado->text(ruta), selloNuevo) << ruta << ": not saved, so not new";
}

TEST_F(Update, AtMostFourDownloadsRunAndSavingFollowsQueueOrder) {
    const QStringList cambiadas = {
        "mitos/preguntas/pregunta[0]/icono",     "mitos/preguntas/pregunta[1]/icono",
        "mitos/preguntas/pregunta[0]/lamina",    "mitos/preguntas/pregunta[1]/lamina",
        "mitos/preguntas/pregunta[0]/laminaPeq", "mitos/preguntas/pregunta[1]/laminaPeq",
        "mitos/preguntas/pregunta[0]/sonido",    "mitos/preguntas/pregunta[1]/sonido"};
    serveContent(masterChanged(cambiadas));
    // The first file answers last; laminas/lamina1.jpg and laminas/peques/lamina1.jpg share a
    // name and a stamp, and differ in size.
    const std::shared_ptr<Xml> doc = Xml::parse(shipped(maestro));
    // The delay is 900 ms for the first file and 200 ms for the rest. With four downloads at a
    // time, the other seven share three places and need about three rounds, 600 ms, so icono1.png
    // arrives last. It must still be the first to be saved.
    int retraso = 900;
    for (const QString &ref : cambiadas) {
        const XmlNode n = doc->at(ref);
        const QString ruta = n.text();
        // Pictures are made in the size that the master gives for each reference, which is how the
        // two files named lamina1.jpg can be told apart in storage.
        QByteArray cuerpo = ruta.endsWith(".png")   ? picture(int(n.number("@w")), int(n.number("@h")), "png")
                            : ruta.endsWith(".jpg") ? picture(int(n.number("@w")), int(n.number("@h")), "jpg")
                                                    : shipped(ruta);
        server().setRoute(ruta, {.body = cuerpo, .delayMs = retraso});
        retraso = 200;
    }
    startContent();
    ASSERT_TRUE(waitForIntro(20000));
    // Four is the limit. The lower bound of 2 makes sure that downloads do overlap, since a queue
    // that ran one at a time would also pass the first check.
    EXPECT_LE(server().peakInFlight(), 4);
    EXPECT_GE(server().peakInFlight(), 2);

    QStringList claves;
    for (const EntradaActualizacion &e : Main::_actualizacion)
        claves << e.clave;
    // Eight references must give eight different keys. If the key were built from name and stamp
    // alone, the large and the small plates would fall together and the set would be smaller.
    EXPECT_EQ(QSet<QString>(claves.begin(), claves.end()).size(), 8) << claves.join(", ").toStdString();
    EXPECT_EQ(QImage::fromData(storedBytes("imagenes/mitos/laminas/lamina1.jpg")).size(), QSize(96, 72));
    EXPECT_EQ(QImage::fromData(storedBytes("imagenes/mitos/laminas/peques/lamina1.jpg")).size(),
              QSize(48, 36));

    // The log gives bare file names, so each plate name appears twice: first the large ones, then
    // the small ones, as queued. The master document is written before the first file and again
    // after the last.
    QStringList escritos;
    for (const QString &line : logLines().filter("archivo reemplazado: "))
        escritos << line.mid(QString("archivo reemplazado: ").size());
    EXPECT_EQ(escritos, QStringList({"configuracion_es.xml", "icono1.png", "icono2.png", "sonido1.mp3",
                                     "sonido2.mp3", "lamina1.jpg", "lamina2.jpg", "lamina1.jpg",
                                     "lamina2.jpg", "configuracion_es.xml"}));
}

TEST_F(Update, ReferencesLeavingStorageAreSkipped) {
    // Each entry is a different spelling to refuse: parent folders, an absolute path, backslashes,
    // a full address, percent-encoded dots, a control character and a query. The last two do not
    // leave the folder and are refused all the same.
    const QStringList malas = {"../../fuera.jpg",
                               "/tmp/absoluta.jpg",
                               "imagenes\\..\\..\\barra.jpg",
                               "http://127.0.0.1:9/remota.jpg",
                               "%2e%2e/%2e%2e/escapada.jpg",
                               "imagenes/mitos/con\ttab.jpg",
                               "imagenes/mitos/foto.jpg?v=2"};
    serveContent(masterWith([&](Xml &doc) {
        doc.at("idiomas/urlIdioma[0]").setAttribute("fecha", selloNuevo);
        QList<XmlNode> referencias;
        for (const char *lista : {"icono", "lamina", "laminaPeq", "sonido"})
            referencias += doc.select(QString("mitos/preguntas/pregunta/") + lista);
        // Each bad path takes over one existing reference, so there must be at least as many
        // references as paths for the indexing below to stay in range.
        ASSERT_GE(referencias.size(), malas.size());
        for (int i = 0; i < malas.size(); ++i) {
            XmlNode n = referencias[i];
            n.setText(malas[i]);
            n.setAttribute("fecha", selloNuevo);
        }
    }));
    startContent();
    ASSERT_TRUE(waitForIntro());
    for (const QString &mala : malas)
        EXPECT_TRUE(logged("Ruta no permitida: " + mala)) << mala.toStdString();
    EXPECT_FALSE(logged("Archivo en cola: fuera.jpg"));
    // The requests that belong to the start itself account for the whole total, so no bad
    // reference reached the server under any spelling, not even one that this test does not list.
    EXPECT_EQ(server().totalRequests(), server().requestCount("") + server().requestCount(maestro));
    EXPECT_FALSE(QFileInfo::exists(storageDir() + "/../../fuera.jpg"));
    EXPECT_FALSE(QFileInfo::exists("/tmp/absoluta.jpg"));
}

namespace {

struct Fallo {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores,
    // and it must differ from the other cases.
    const char *nombre;
    // A function and not a finished route, so that the picture inside is made when the test calls
    // it.
    std::function<TestHttpServer::Route()> ruta;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Fallo. It prints
// the case by its name when a test fails.
void PrintTo(const Fallo &f, std::ostream *os) {
    *os << f.nombre;
}

class FailedFile : public Update, public ::testing::WithParamInterface<Fallo> {};

} // namespace

TEST_P(FailedFile, IsNotSavedKeepsItsOldStampAndIsFetchedAtTheNextStart) {
    // The server that trickles would otherwise hold the queue for a file's 60 s.
    Http::setDeadlineCap(1500);
    serveThreeChanges();
    // Must follow serveThreeChanges, which sets a good answer for the same path; the later route
    // replaces it.
    server().setRoute(lamina, GetParam().ruta());
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(storedBytes(lamina), shipped(lamina)) << "the earlier copy stays in use";
    EXPECT_EQ(QImage::fromData(storedBytes(icono)).size(), QSize(50, 50)) << "the others are saved";
    std::shared_ptr<Xml> guardado = storedMaster();
    EXPECT_EQ(guardado->text("mitos/preguntas/pregunta[0]/lamina/@fecha"), "2014/5/12 6:03 PM");
    EXPECT_EQ(guardado->text("mitos/preguntas/pregunta[0]/icono/@fecha"), selloNuevo);
    EXPECT_EQ(guardado->text("idiomas/urlIdioma[0]/@fecha"), "2014/5/12 6:03 PM")
        << "so that the next start compares the lists again";

    server().setRoute(lamina, picture(120, 90, "jpg"));
    // Request counts run on across starts, so both are noted first. The second start must add
    // nothing for the icon, whose new stamp was stored, and exactly one request for the plate,
    // whose old stamp was kept.
    const int iconos = server().requestCount(icono), laminas = server().requestCount(lamina);
    startContent();
    ASSERT_TRUE(waitForIntro());
    EXPECT_EQ(server().requestCount(icono), iconos);
    EXPECT_EQ(server().requestCount(lamina), laminas + 1);
    EXPECT_EQ(QImage::fromData(storedBytes(lamina)).size(), QSize(120, 90));
    guardado = storedMaster();
    EXPECT_EQ(guardado->text("mitos/preguntas/pregunta[0]/lamina/@fecha"), selloNuevo);
    EXPECT_EQ(guardado->text("idiomas/urlIdioma[0]/@fecha"), selloNuevo);
    // The cap is set through a static call and would outlast this test, so it goes back to 0.
    Http::setDeadlineCap(0);
}

// Made when the test runs: pictures need the application object.
INSTANTIATE_TEST_SUITE_P(
    Update, FailedFile,
    ::testing::Values(Fallo{"error_status",
                            [] { return TestHttpServer::Route{.body = "no", .status = 500}; }},
                      Fallo{"cut_short_of_its_length",
                            [] {
                                // The answer announces its full length and then stops after 600
                                // bytes, so the missing part can be seen from the transfer alone.
                                return TestHttpServer::Route{.body = ContentFixture::picture(120, 90, "jpg"),
                                                             .closeAfterBytes = 600};
                            }},
                      Fallo{"cut_short_without_a_length",
                            [] {
                                // Without an announced length, closing the connection is also the
                                // normal end of an HTTP body. The transfer looks complete, and the
                                // cut has to be noticed in the picture.
                                return TestHttpServer::Route{.body = ContentFixture::picture(120, 90, "jpg"),
                                                             .closeAfterBytes = 600,
                                                             .sendContentLength = false};
                            }},
                      // Decodes without an error, its lower half grey: only the decoder's warning tells.
                      Fallo{"cut_in_half_with_an_end_marker",
                            [] {
                                const QByteArray jpg = ContentFixture::picture(120, 90, "jpg");
                                return TestHttpServer::Route{.body = jpg.left(jpg.size() / 2) + "\xFF\xD9"};
                            }},
                      Fallo{"trickles",
                            [] {
                                // Data keeps coming, so the server never falls silent; what ends
                                // this case is the deadline for the whole file, capped at 1500 ms
                                // in the test.
                                return TestHttpServer::Route{.body = ContentFixture::picture(120, 90, "jpg"),
                                                             .trickleMs = 100};
                            }},
                      // A whole picture followed by padding, over the 20 MB a file may have.
                      Fallo{"over_20_MB",
                            [] {
                                // The padding alone is 20 << 20 = 20,971,520 bytes, so together
                                // with the picture the body exceeds the limit. The picture comes
                                // first and is whole, which leaves the size as the reason to
                                // refuse it.
                                return TestHttpServer::Route{.body = ContentFixture::picture(120, 90, "jpg") +
                                                                     QByteArray(20 << 20, '\0')};
                            }}),
    [](const ::testing::TestParamInfo<Fallo> &caso) { return std::string(caso.param.nombre); });
