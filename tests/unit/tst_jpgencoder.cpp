// The photo list of an update and the picture codec under it.
#include "components/CargarImagenCola.h"
#include "components/JPGEncoderAsync.h"
#include "fixtures/content/ContentFixture.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/store/PictureCodec.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class PhotoList : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Main::reset();
        Paths::setInstallDir(contentDir());
        // The end of the photo list goes on to the intro, which hides the loading screen.
        Main::_cargando = AssetLibrary::clip("cargando");
        Main::colaArchivos = std::make_shared<CargarImagenCola>();
    }
    JPGEncoderAsync &lista() { return *Main::colaArchivos->_newFotAsync; }
    static QImage noise(int w, int h) { return QImage::fromData(picture(w, h, "png")); }
};

class Codec : public StageFixture {
protected:
    QImage decoded(const QByteArray &bytes) {
        std::optional<DecodedPicture> result;
        PictureCodec::decode(bytes, [&](const DecodedPicture &p) { result = p; });
        EXPECT_FALSE(result) << "decoding reports on a later turn";
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result && result->ok() ? result->image : QImage();
    }
};

} // namespace

TEST_F(Codec, EncodesJpegAtTheGivenQualityAndSize) {
    const QImage image = QImage::fromData(ContentFixture::picture(300, 200, "png"));
    QByteArray bytes;
    PictureCodec::encodeJpeg(image, 90, [&](const QByteArray &b) { bytes = b; });
    ASSERT_TRUE(pumpUntil([&] { return !bytes.isEmpty(); }));
    EXPECT_EQ(jpegQuality(bytes), 90);
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(300, 200));
}

TEST_F(Codec, FastPngKeepsEveryPixel) {
    const QImage image = QImage::fromData(ContentFixture::picture(64, 48, "png"));
    const QByteArray bytes = PictureCodec::encodePngFast(image);
    EXPECT_EQ(QImage::fromData(bytes).convertToFormat(image.format()), image);
}

// The check every start makes of every stored picture, which reads only the file's ends.
TEST_F(Codec, AStoredPictureLooksWholeByItsHeaderAndItsEnd) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto looksWhole = [&](const QByteArray &bytes) {
        const QString path = folder.filePath("foto");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return PictureCodec::fileLooksWhole(path);
    };
    for (const char *format : {"jpg", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray small = ContentFixture::picture(16, 12, format);
        const QByteArray large = ContentFixture::picture(240, 180, format);
        ASSERT_LT(small.size(), 4096);
        ASSERT_GT(large.size(), 3 * 4096) << "past the ends the check reads";
        for (const QByteArray &whole : {small, large}) {
            SCOPED_TRACE(whole.size());
            EXPECT_TRUE(looksWhole(whole));
            EXPECT_FALSE(looksWhole(whole.first(whole.size() * 2 / 3)));
            EXPECT_FALSE(looksWhole(whole.first(whole.size() - 2))) << "only the end marker missing";
            EXPECT_FALSE(looksWhole(whole + "trailing")) << "something after the end marker";
        }
        EXPECT_FALSE(looksWhole(large.first(large.size() / 2) + QByteArray(6000, 'x')))
            << "a cut filled up to size";
    }
    const QByteArray jpeg = ContentFixture::picture(240, 180, "jpg");
    EXPECT_TRUE(looksWhole(jpeg + QByteArray(10, '\0'))) << "padding after the marker is fine";
    EXPECT_TRUE(looksWhole(jpeg + QByteArray(9000, '\0'))) << "however long";
    EXPECT_FALSE(looksWhole(jpeg.first(jpeg.size() / 2) + QByteArray(9000, '\0')));
    EXPECT_FALSE(looksWhole("not a picture"));
    EXPECT_FALSE(looksWhole(QByteArray(9000, '\0'))) << "what a power cut can leave";
    EXPECT_TRUE(looksWhole(ContentFixture::picture(16, 12, "bmp"))) << "another format: by its reader";
    EXPECT_FALSE(looksWhole(QByteArray("\xFF\xD8\xFF", 3) + "x")) << "a JPEG cut after its signature";
}

// JPEG and PNG are read by the handler their signature names; any other format is recognised by
// the reader as before.
TEST_F(Codec, ReadsEachFormatAtTheScaleAsked) {
    for (const char *format : {"jpg", "png", "bmp", "ppm"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = ContentFixture::picture(120, 90, format);
        ASSERT_FALSE(bytes.isEmpty());
        QSize natural;
        QString error;
        EXPECT_EQ(PictureCodec::readScaled(bytes, 0.5, &natural, &error).size(), QSize(60, 45))
            << error.toStdString();
        EXPECT_EQ(natural, QSize(120, 90));
        EXPECT_EQ(decoded(bytes).size(), QSize(120, 90));
    }
    QString error;
    EXPECT_TRUE(
        PictureCodec::readScaled(QByteArray("\x89PNG\r\n\x1A\nnot really", 18), 1, nullptr, &error).isNull());
    EXPECT_FALSE(error.isEmpty()) << "a PNG signature over other bytes says why it cannot be read";
}

TEST_F(Codec, PicturesThatEndEarlyDoNotDecode) {
    for (const char *format : {"jpg", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray whole = ContentFixture::picture(120, 90, format);
        EXPECT_EQ(decoded(whole).size(), QSize(120, 90));
        EXPECT_TRUE(decoded(whole.first(whole.size() * 2 / 3)).isNull());
        EXPECT_TRUE(decoded(whole.first(whole.size() - 2)).isNull()) << "only the end marker missing";
    }
    EXPECT_TRUE(decoded("not a picture").isNull());
    QByteArray padded = ContentFixture::picture(40, 30, "jpg");
    EXPECT_EQ(decoded(padded.append("\0\0\n", 3)).size(), QSize(40, 30))
        << "padding after the marker is fine";
}

TEST_F(PhotoList, SavesInListOrderWhicheverEncodingEndsFirst) {
    // The first photo takes longest to encode.
    const QSize sizes[] = {{1600, 1200}, {40, 30}, {60, 40}};
    const char *names[] = {"grande.jpg", "chica.jpg", "media.jpg"};
    for (int i = 0; i < 3; ++i)
        lista().pushArray(names[i], "imagenes/fotos", noise(sizes[i].width(), sizes[i].height()));
    lista().igualoArrayDatos({"configuracion_es.xml", nullptr, "xml"});
    lista().iniciarSyncFotosGrandes();
    EXPECT_TRUE(lista().arrayImgs[1].imagen.isNull()) << "the pixels are handed to the encoder";
    ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 10000));

    QStringList escritos = logLines().filter("archivo reemplazado: ");
    EXPECT_EQ(escritos, QStringList({"archivo reemplazado: grande.jpg", "archivo reemplazado: chica.jpg",
                                     "archivo reemplazado: media.jpg"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const QByteArray bytes = readAll(stored(QString("imagenes/fotos/") + names[i]));
        EXPECT_EQ(QImage::fromData(bytes).size(), sizes[i]);
        EXPECT_EQ(jpegQuality(bytes), 90);
        EXPECT_LT(logIndex(QString("Imagen Numero: %1 de 3").arg(i + 1)), logIndex(escritos[i]));
    }
    EXPECT_EQ(lista().numF, 3);
    EXPECT_LT(logIndex("Carga Fotos Grandes Terminada"), logIndex("POST SAVE "));
    EXPECT_TRUE(Main::colaArchivos->noGuardados().isEmpty());
}

// A large update holds a few photos at a time, never all of them: each photo's bytes are asked
// for when its turn is near.
TEST_F(PhotoList, DownloadedPhotosAreReadAndDecodedAFewAheadOfTheWrites) {
    constexpr int fotos = 8;
    std::vector<int> pedidas;
    int maximoAdelanto = 0;
    for (int i = 0; i < fotos; ++i)
        lista().pushDescarga(QString("foto%1.jpg").arg(i), "imagenes/fotos", [&, i] {
            pedidas.push_back(i);
            maximoAdelanto = std::max(maximoAdelanto, i - lista().numF);
            return std::optional<QByteArray>(picture(64, 48, "jpg"));
        });
    lista().igualoArrayDatos({"configuracion_es.xml", nullptr, "xml"});
    lista().iniciarSyncFotosGrandes();
    EXPECT_EQ(pedidas.size(), size_t(JPGEncoderAsync::enCurso));
    ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 10000));
    EXPECT_EQ(pedidas.size(), size_t(fotos));
    EXPECT_LT(maximoAdelanto, JPGEncoderAsync::enCurso);
    EXPECT_EQ(logLines().filter("archivo reemplazado: foto").size(), fotos);
    EXPECT_EQ(jpegQuality(readAll(stored("imagenes/fotos/foto7.jpg"))), 90);
    EXPECT_TRUE(Main::colaArchivos->noGuardados().isEmpty());
}

TEST_F(PhotoList, APhotoThatCannotBeWrittenIsReportedAndTheOthersGoOn) {
    // A folder where the file should go: the write fails.
    QDir().mkpath(stored("imagenes/fotos/bloqueada.jpg"));
    lista().pushArray("bloqueada.jpg", "imagenes/fotos", noise(40, 30));
    lista().pushArray("libre.jpg", "imagenes/fotos", noise(40, 30));
    lista().igualoArrayDatos({"configuracion_es.xml", nullptr, "xml"});
    lista().iniciarSyncFotosGrandes();
    ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 10000));
    EXPECT_EQ(Main::colaArchivos->noGuardados(), QSet<QString>({"imagenes/fotos/bloqueada.jpg"}));
    EXPECT_TRUE(QFileInfo(stored("imagenes/fotos/libre.jpg")).isFile());
    EXPECT_GE(logIndex("Error guardando archivo: "), 0);
}

TEST_F(PhotoList, AnEmptyListEndsTheUpdateAtOnce) {
    lista().igualoArrayDatos({"configuracion_es.xml", nullptr, "xml"});
    lista().iniciarSyncFotosGrandes();
    EXPECT_TRUE(logged("Carga Fotos Grandes Terminada"));
    EXPECT_TRUE(logged("POST SAVE "));
    EXPECT_TRUE(Main::actuCompleta);
}
