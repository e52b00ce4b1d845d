// The update check as a conditional request: the stored master's ETag and Last-Modified go back to
// the server, a 304 counts as the stored copy unchanged, and only a stored copy that stands whole
// for the server's keeps them.
#include "fixtures/content/ContentFixture.h"
#include "platform/store/StoredValidators.h"

namespace {

const QString lamina = "imagenes/mitos/laminas/lamina1.jpg";
// Compared as text with the If-Modified-Since header, so the date has to come back exactly as it
// was sent.
const QByteArray fecha = "Tue, 12 May 2014 18:03:00 GMT";

class ConditionalUpdate : public ContentFixture {
protected:
    // The master document as a static host sends it: with its tag and date.
    void serveMaster(const QByteArray &master, const QByteArray &etag) {
        // Sets up all the content first; the route below then replaces the master's plain answer
        // with one that carries the tag and the date.
        serveContent(master);
        server().setRoute(maestro,
                          {.body = master, .headers = "Last-Modified: " + fecha + "\r\n", .etag = etag});
    }

    // Reads what the app sent with its request for the master; empty when the header was absent.
    QByteArray sentTag() { return server().requestHeader(maestro, "If-None-Match"); }

    void start() {
        startContent();
        ASSERT_TRUE(waitForIntro());
    }
};

} // namespace

TEST_F(ConditionalUpdate, AnUnchangedServerAnswers304AndNothingIsWritten) {
    serveMaster(shipped(maestro), "\"v1\"");
    start();
    EXPECT_TRUE(sentTag().isEmpty()) << "nothing kept before the first answer";
    EXPECT_TRUE(logged("El contenido NO ha cambiado"));
    // Taken after the first start, when the validators are already stored, so the comparison below
    // covers their file too.
    const auto antes = storedTimes();
    const QByteArray guardado = storedBytes(maestro);

    start();
    EXPECT_EQ(sentTag(), "\"v1\"");
    EXPECT_EQ(server().requestHeader(maestro, "If-Modified-Since"), fecha);
    // The unchanged entry was already logged by the first start, so its last occurrence is the one
    // to compare with the 304 entry.
    const qsizetype noModificado =
        logLines().indexOf("Documento del servidor sin cambios (304): " + server().url(maestro).toString());
    ASSERT_GE(noModificado, 0);
    EXPECT_LT(noModificado, logLines().lastIndexOf("El contenido NO ha cambiado"));
    EXPECT_FALSE(logged("El CONTENIDO GENERAL ha cambiado"));
    EXPECT_EQ(storedTimes(), antes) << "a 304 writes nothing, not even the validators again";
    EXPECT_EQ(storedBytes(maestro), guardado);
    // A 304 brings no document, so the texts and the intro must come from the stored copy.
    EXPECT_EQ(Main::XmlExterno->text("menu/btnMitos/nombre"), "Mitos y verdades");
    EXPECT_GT(Main::_intro->numChildren(), 0);
}

TEST_F(ConditionalUpdate, AServerWithoutValidatorsIsAskedAsBefore) {
    serveContent(shipped(maestro));
    start();
    // Validators could be sent at the second start at the earliest, so one start would prove
    // nothing.
    start();
    EXPECT_TRUE(sentTag().isEmpty());
    EXPECT_TRUE(server().requestHeader(maestro, "If-Modified-Since").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stored(maestro) + StoredValidators::suffix));
    EXPECT_EQ(logLines().count("El contenido NO ha cambiado"), 2);
}

TEST_F(ConditionalUpdate, AChangedDocumentUpdatesAsBeforeAndItsOwnTagIsSentNext) {
    serveMaster(shipped(maestro), "\"v1\"");
    start();
    serveMaster(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}), "\"v2\"");
    server().setRoute(lamina, picture(120, 90, "jpg"));
    start();
    // The request still carries the tag of the copy stored at that moment. The server now has
    // another one and answers with the full document.
    EXPECT_EQ(sentTag(), "\"v1\"");
    EXPECT_TRUE(logged("El CONTENIDO GENERAL ha cambiado"));
    EXPECT_EQ(server().requestCount(lamina), 1);
    EXPECT_EQ(storedMaster()->text("idiomas/urlIdioma[0]/@fecha"), selloNuevo);

    start();
    EXPECT_EQ(sentTag(), "\"v2\"") << "the updated copy stands for the server's";
    EXPECT_EQ(server().requestCount(lamina), 1);
    EXPECT_EQ(logLines().count("El CONTENIDO GENERAL ha cambiado"), 1);
}

TEST_F(ConditionalUpdate, AnUpdateCutShortKeepsNoValidatorsSoItRunsAgain) {
    serveMaster(masterChanged({"mitos/preguntas/pregunta[0]/lamina"}), "\"v1\"");
    // The master arrives whole but its plate fails, so the stored copy does not yet stand for the
    // server's.
    server().setRoute(lamina, QByteArray("down"), 500);
    start();
    ASSERT_EQ(server().requestCount(lamina), 1);

    server().setRoute(lamina, picture(120, 90, "jpg"));
    start();
    EXPECT_TRUE(sentTag().isEmpty()) << "a 304 would leave the picture unfetched for good";
    EXPECT_EQ(server().requestCount(lamina), 2);
    EXPECT_EQ(QImage::fromData(storedBytes(lamina)).size(), QSize(120, 90));
    // The second start completed the update, and from then on the tag may be sent.
    start();
    EXPECT_EQ(sentTag(), "\"v1\"");
}

TEST_F(ConditionalUpdate, AStoredMasterWrittenSinceVoidsItsValidators) {
    serveMaster(shipped(maestro), "\"v1\"");
    start();
    ASSERT_TRUE(QFileInfo::exists(stored(maestro) + StoredValidators::suffix));
    // As a repair or an update cut short would leave it: other bytes than the server's copy.
    QFile file(stored(maestro));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A trailing line break leaves the XML and its stamps valid, so the content still counts as
    // unchanged. Only the bytes differ from those the validators were kept for, and that is enough
    // to void them.
    file.write("\n");
    file.close();
    start();
    EXPECT_TRUE(sentTag().isEmpty());
    EXPECT_TRUE(logged("El contenido NO ha cambiado"));
    start();
    EXPECT_EQ(sentTag(), "\"v1\"") << "kept again for the copy as it is now";
}
