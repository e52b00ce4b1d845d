// Private storage: the first-start copy, the storage flag and the writes, on the content fixture.
#include "includes/files.h"

#include "Main.h"
#include "includes/funciones.h"
#include "platform/store/LocalFiles.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString lamina = "imagenes/mitos/laminas/lamina1.jpg";

class Files : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Main::reset();
        Paths::setInstallDir(contentDir());
    }

    static QString contentDir() { return QString(qgetenv("DINO_FIXTURES_DIR")) + "/content"; }
    static QByteArray readAll(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString stored(const QString &ruta) const { return storageDir() + "/" + ruta; }
    static void put(const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

TEST(ReturnArrayRuta, SplitsAtTheLastSlash) {
    const struct {
        const char *ruta, *carpeta, *nombre;
    } casos[] = {
        {"xml/configuracion_en.xml", "xml", "configuracion_en.xml"},
        {"imagenes/mitos/laminas/peques/NAME.jpg", "imagenes/mitos/laminas/peques", "NAME.jpg"},
        {"imagenes/ajustes/", "imagenes/ajustes", ""},
        {"suelto.jpg", "", "suelto.jpg"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(funcionesContenido::returnArrayRuta(c.ruta), QStringList({c.carpeta, c.nombre}));
    }
}

TEST_F(Files, CopiesByKindAndNeverOverwrites) {
    Main::_files->copiaArchivos("imagenes/mitos/laminas", "lamina1.jpg", "img");
    EXPECT_EQ(readAll(stored(lamina)), readAll(contentDir() + "/" + lamina));

    Main::_files->copiaArchivos("xml", "configuracion_es.xml", "xml");
    const QByteArray documento = readAll(stored("xml/configuracion_es.xml"));
    EXPECT_TRUE(documento.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        << "written back as a document";
    const std::shared_ptr<Xml> copia = Xml::parse(documento);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->text("creditos/texto[1]"), "<p>Una app de <b>prueba</b>.</p>");

    // A whole stored copy (an update's) stays; one cut short, or not a picture, counts as missing.
    QImage otra(30, 20, QImage::Format_RGB32);
    otra.fill(Qt::red);
    QByteArray actualizada;
    QBuffer buffer(&actualizada);
    buffer.open(QIODevice::WriteOnly);
    otra.save(&buffer, "jpg");
    put(stored(lamina), actualizada);
    EXPECT_FALSE(Main::_files->copiaArchivos("imagenes/mitos/laminas", "lamina1.jpg", "img"));
    EXPECT_EQ(readAll(stored(lamina)), actualizada);
    for (const QByteArray &rota : {actualizada.left(actualizada.size() / 2), QByteArray("not a picture")}) {
        put(stored(lamina), rota);
        EXPECT_TRUE(Main::_files->copiaArchivos("imagenes/mitos/laminas", "lamina1.jpg", "img"));
        EXPECT_EQ(readAll(stored(lamina)), readAll(contentDir() + "/" + lamina));
        EXPECT_FALSE(QFileInfo::exists(stored(lamina) + ".part"));
    }
}

TEST_F(Files, ASoundShorterThanItsSizeCountsAsMissing) {
    const QString sonido = "sonidos/mitos/sonido1.mp3";
    const QByteArray instalado = readAll(contentDir() + "/" + sonido);
    put(stored(sonido), instalado.left(100));
    EXPECT_FALSE(Main::_files->copiaArchivos("sonidos/mitos", "sonido1.mp3", "mp3", 100))
        << "long enough for the size its document gives";
    EXPECT_TRUE(Main::_files->copiaArchivos("sonidos/mitos", "sonido1.mp3", "mp3", instalado.size()));
    EXPECT_EQ(readAll(stored(sonido)), instalado);
}

TEST_F(Files, CopyFileUsesTheKindOfTheLastCopy) {
    Main::_files->copiaArchivos("xml", "no_existe.xml", "img");
    EXPECT_FALSE(QFileInfo::exists(stored("xml/no_existe.xml")))
        << "a file the install directory lacks is skipped";
    // Kind "img": the document is copied byte for byte, declaration-less as shipped.
    Main::_files->copyFile("configuracion_es.xml", "xml");
    EXPECT_EQ(readAll(stored("xml/configuracion_es.xml")),
              readAll(contentDir() + "/xml/configuracion_es.xml"));
}

TEST_F(Files, ABrokenShippedDocumentIsNotCopied) {
    QTemporaryDir instalado;
    put(instalado.path() + "/xml/roto.xml", "<configuracion><sin cerrar>");
    Paths::setInstallDir(instalado.path());
    Main::_files->copiaArchivos("xml", "roto.xml", "xml");
    EXPECT_FALSE(QFileInfo::exists(stored("xml/roto.xml")));
    EXPECT_GE(logIndex("Error copiando archivo: xml/roto.xml"), 0);
}

TEST_F(Files, CheckFileFollowsTheStoredDocument) {
    Main::_files->checkFile("xml", "configuracion_es.xml");
    EXPECT_FALSE(Main::storage);
    EXPECT_TRUE(Main::storageUrl.isEmpty());
    Main::_files->copiaArchivos("xml", "configuracion_es.xml", "xml");
    Main::_files->checkFile("xml", "configuracion_es.xml");
    EXPECT_TRUE(Main::storage);
    EXPECT_EQ(Main::storageUrl, storageDir());
    Main::_files->checkFile("xml", "configuracion_en.xml");
    EXPECT_FALSE(Main::storage);
}

TEST_F(Files, WriteFileReplacesByKind) {
    put(stored(lamina), "vieja");
    EXPECT_TRUE(Main::_files->writeFile("lamina1.jpg", nullptr, "imagenes/mitos/laminas", "img", "nueva"));
    EXPECT_EQ(readAll(stored(lamina)), "nueva");
    EXPECT_TRUE(logged("archivo reemplazado: lamina1.jpg"));

    const std::shared_ptr<Xml> doc =
        Xml::parse("<configuracion><otrosTextos><cargando>Ñu</cargando></otrosTextos></configuracion>");
    EXPECT_TRUE(Main::_files->writeFile("configuracion_fr.xml", doc.get(), "xml"));
    EXPECT_EQ(Xml::parse(readAll(stored("xml/configuracion_fr.xml")))->text("otrosTextos/cargando"), "Ñu");
    EXPECT_FALSE(Main::_files->writeFile("vacio.xml", nullptr, "xml")) << "a document kind needs a document";
    EXPECT_FALSE(QFileInfo::exists(stored("xml/vacio.xml")));
    EXPECT_EQ(QDir(stored("imagenes/mitos/laminas")).entryList(QDir::Files), QStringList({"lamina1.jpg"}))
        << "no temporary file is left";
}

TEST_F(Files, PathsThatLeaveStorageAreRefused) {
    const struct {
        const char *carpeta, *nombre;
    } casos[] = {{"../..", "fuera.jpg"},
                 {"/tmp", "absoluta_h4a.jpg"},
                 {"imagenes\\..", "barra.jpg"},
                 {"http://127.0.0.1:9", "remota.jpg"},
                 {"", "suelto.jpg"},
                 {"imagenes/./mitos", "punto.jpg"}};
    for (const auto &c : casos) {
        const QString ruta = QString(c.carpeta) + "/" + c.nombre;
        SCOPED_TRACE(ruta.toStdString());
        EXPECT_FALSE(Main::_files->writeFile(c.nombre, nullptr, c.carpeta, "img", "x"));
        EXPECT_TRUE(logged("Ruta no permitida: " + ruta));
        Main::_files->copiaArchivos(c.carpeta, c.nombre, "img");
        EXPECT_FALSE(QFileInfo::exists(Paths::storagePath(ruta)));
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/absoluta_h4a.jpg"));
    EXPECT_TRUE(QDir(storageDir()).isEmpty()) << "nothing was written anywhere in storage either";
}

TEST(LocalFiles, CopyNewLeavesNoPartialFileBehind) {
    QTemporaryDir dir;
    const QString origen = dir.path() + "/origen.bin", destino = dir.path() + "/a/b/destino.bin";
    {
        QFile file(origen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'z'));
    }
    // What a copy cut short by a crash would have left.
    QDir().mkpath(dir.path() + "/a/b");
    {
        QFile file(destino + ".part");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("medio");
    }
    EXPECT_EQ(LocalFiles::copy(origen, destino), "");
    EXPECT_EQ(QFileInfo(destino).size(), 100000);
    EXPECT_FALSE(QFileInfo::exists(destino + ".part"));
    EXPECT_NE(LocalFiles::copy(dir.path() + "/no_existe.bin", dir.path() + "/otro.bin"), "");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/otro.bin"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/otro.bin.part"));
}

TEST(LocalFiles, CopiesEveryByteWithinAndAcrossFileSystems) {
    QTemporaryDir here;
    QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    const QString onDisk = here.path() + "/origen.bin";
    {
        QFile file(onDisk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // /dev/shm is another file system (memory) where the machine has it.
    QTemporaryDir inMemory(QDir("/dev/shm").exists() ? "/dev/shm/copia-XXXXXX"
                                                     : QDir::tempPath() + "/copia-XXXXXX");
    const QString targets[] = {here.path() + "/junto/copia.bin", inMemory.path() + "/copia.bin"};
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(LocalFiles::copy(onDisk, target), "");
        QFile copied(target);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copied.readAll() == bytes);
    }
    const QString empty = here.path() + "/vacio.bin";
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(LocalFiles::copy(empty, here.path() + "/vacio2.bin"), "");
    EXPECT_EQ(QFileInfo(here.path() + "/vacio2.bin").size(), 0);
}

TEST(LocalFiles, FlushToDiskSaysWhichFolderItCouldNotReach) {
    QTemporaryDir dir;
    EXPECT_EQ(LocalFiles::flushToDisk(dir.path()), "");
    const QString missing = dir.path() + "/no_existe";
    EXPECT_TRUE(LocalFiles::flushToDisk(missing).startsWith(missing));
}
