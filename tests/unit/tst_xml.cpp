/*
 * Checks reading, editing and writing of XML through short paths, mostly against one small
 * document. A table of paths with their expected text and number is read from the parsed document
 * and again after an edit, a save and a second parse. Further tests hold the writer to one stable
 * UTF-8 form, make the parser refuse control characters, document types and malformed input with
 * an error that can be shown, and read the rows of a long list out of order.
 */
#include "platform/xml/Xml.h"

#include <QHashSeed>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// Compared byte for byte with the start of what the writer puts out, so quotes and letter case
// matter.
const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
// The list of continents holds two c elements and then a d, so the d has position 2 among all
// children but 0 among those of its name. The tests use that difference.
const QByteArray body = R"(
<configuracion>
  <idiomas>
    <urlIdioma fecha="2014/5/12 6:03 PM" peso="0" nombre="Español" ext="es">xml/configuracion_es.xml</urlIdioma>
    <urlIdioma fecha="2014/5/13 7:00 AM" peso="0" nombre="English" ext="en">xml/configuracion_en.xml</urlIdioma>
  </idiomas>
  <creditos>
    <texto>Créditos</texto>
    <texto><![CDATA[<p>Hecho con <b>cariño</b> & paciencia</p>]]></texto>
    <imagen w="300" h="200.5" peso="1234">imagenes/creditos.jpg</imagen>
  </creditos>
  <mitos><preguntas>
    <pregunta><titular>Uno</titular></pregunta>
    <pregunta><titular>Dos</titular></pregunta>
    <pregunta><titular>Tres <![CDATA[y <i>más</i>]]></titular></pregunta>
  </preguntas></mitos>
  <dinofinder><textos><filtros>
    <continentes nombre="Continentes"><c>Europa</c><c>Asia</c><d>África</d></continentes>
  </filtros></textos></dinofinder>
</configuracion>
)";

// Records a failure with the parser's message but still returns null, so a caller checks the
// result before using it.
std::shared_ptr<Xml> parsed(const QByteArray &data) {
    XmlError error;
    auto xml = Xml::parse(data, &error);
    EXPECT_TRUE(xml) << error.toString().toStdString();
    return xml;
}

// The number is what the same path gives when read as a number. Text that is not a number as a
// whole gives 0: the date starting with 2014 reads as 0, not 2014.
struct PathCase {
    const char *path;
    const char *text;
    double number;
};

// Slashes and dots both separate steps, positions count from 0, @ names an attribute and * matches
// an element of any name. Markup inside CDATA stays text, so the third titular reads as its plain
// part followed by the tags as written.
const PathCase pathCases[] = {
    {"idiomas/urlIdioma[0]/@fecha", "2014/5/12 6:03 PM", 0},
    {"idiomas/urlIdioma[1]/@ext", "en", 0},
    {"idiomas/urlIdioma[1]", "xml/configuracion_en.xml", 0},
    {"idiomas/urlIdioma/@nombre", "Español", 0}, // no position: the first match
    {"idiomas/urlIdioma[1]/@nombre", "English", 0},
    {"creditos/texto[0]", "Créditos", 0},
    {"creditos.texto[1]", "<p>Hecho con <b>cariño</b> & paciencia</p>", 0},
    {"creditos/imagen/@w", "300", 300},
    {"creditos/imagen/@h", "200.5", 200.5},
    {"creditos/imagen/@peso", "1234", 1234},
    {"mitos/preguntas/pregunta[2]/titular", "Tres y <i>más</i>", 0},
    {"mitos.preguntas.pregunta[1].titular", "Dos", 0},
    {"dinofinder/textos/filtros/continentes/*[2]", "África", 0},
    {"dinofinder.textos.filtros.continentes.@nombre", "Continentes", 0},
    {"dinofinder/textos/filtros/continentes/c[1]", "Asia", 0},
    // Missing elements and numbers read as empty text and 0.
    {"creditos/texto[5]", "", 0},
    {"creditos/imagen/@fecha", "", 0},
    {"nada/de/nada", "", 0},
    {"mitos/preguntas/pregunta[3]/titular", "", 0},
    {"creditos/texto[x]", "", 0},
    {"creditos/texto[-1]", "", 0},
    {"creditos/@", "", 0},
};

TEST(Xml, PathsAddressFromTheRoot) {
    // A document without a declaration reads the same as one with it.
    for (const QByteArray &source : {declaration + body, body}) {
        const auto xml = parsed(source);
        ASSERT_TRUE(xml);
        for (const PathCase &c : pathCases) {
            // The std::string on the left makes this compare contents; c.text is a bare pointer.
            EXPECT_EQ(xml->text(c.path).toStdString(), c.text) << c.path;
            EXPECT_EQ(xml->number(c.path), c.number) << c.path;
        }
    }
}

TEST(Xml, ChildrenPositionsAndLists) {
    const auto xml = parsed(body);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->select("mitos/preguntas/pregunta").size(), 3);
    EXPECT_EQ(xml->select("idiomas/urlIdioma/@ext").size(), 2);
    EXPECT_EQ(xml->at("mitos/preguntas/pregunta[2]").position(), 2);
    // Selected as the third child of any name, yet its position is counted among elements called
    // d.
    EXPECT_EQ(xml->at("dinofinder/textos/filtros/continentes/*[2]").position(), 0); // the first <d>

    const XmlNode continentes = xml->at("dinofinder/textos/filtros/continentes");
    EXPECT_EQ(continentes.children().size(), 3);
    EXPECT_EQ(continentes.children("c").size(), 2);
    EXPECT_EQ(continentes.child("*", 2).name(), "d");
    EXPECT_EQ(continentes.child("c", 1).text(), "Asia");
    // There are two c elements, at 0 and 1, so asking for position 2 gives a null node and not the
    // d that follows them.
    EXPECT_TRUE(continentes.child("c", 2).isNull());
    EXPECT_EQ(continentes.attribute("nombre"), "Continentes");
    EXPECT_TRUE(continentes.hasAttribute("nombre"));
    EXPECT_EQ(continentes.child("d").parent().name(), "continentes");

    // A null node still answers: empty text, position -1, no children. Callers can therefore chain
    // steps without testing each one.
    const XmlNode missing = xml->at("no/such");
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.text(), QString());
    EXPECT_EQ(missing.position(), -1);
    EXPECT_TRUE(missing.children().isEmpty());
    EXPECT_EQ(Xml().text("idiomas/urlIdioma[0]"), QString());
}

TEST(Xml, RoundTripIsUtf8WithDeclaration) {
    const auto xml = parsed(body);
    ASSERT_TRUE(xml);
    const QString words = QStringLiteral("Ñandú, pingüino y café");
    xml->at("mitos/preguntas/pregunta[0]/titular").setText(words);
    xml->at("creditos/imagen").setAttribute("fecha", QStringLiteral("2015/1/2 3:04 PM é"));
    // Setting the text of a node reached by an attribute path changes the attribute's value, not
    // the element's text.
    xml->at("idiomas/urlIdioma[1]/@nombre").setText(QStringLiteral("Français"));

    const QByteArray out = xml->toBytes();
    EXPECT_TRUE(out.startsWith(declaration)) << out.left(60).toStdString();
    EXPECT_TRUE(out.contains(words.toUtf8()));
    // The source had no declaration, so the writer must add one, and just one.
    EXPECT_EQ(out.count(declaration), 1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(out);
    EXPECT_FALSE(utf8.hasError());

    const auto again = parsed(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text("mitos/preguntas/pregunta[0]/titular"), words);
    EXPECT_EQ(again->text("creditos/imagen/@fecha"), QStringLiteral("2015/1/2 3:04 PM é"));
    EXPECT_EQ(again->text("idiomas/urlIdioma[1]/@nombre"), QStringLiteral("Français"));
    // Everything not set above reads as before.
    for (const PathCase &c : pathCases) {
        // Wrapped so that the comparisons below look at the characters; two char pointers would
        // compare addresses.
        const QByteArray path(c.path);
        // These two rows were changed above: one had another value, the other was expected to be
        // missing. The edited titular is not in the table and needs no exception.
        if (path != "idiomas/urlIdioma[1]/@nombre" && path != "creditos/imagen/@fecha") {
            EXPECT_EQ(again->text(c.path).toStdString(), c.text) << c.path;
        }
    }
}

// Found by fuzzing: Qt writes a line break after every processing instruction, which became part of
// the text around it, so the text changed a little with every save; and it let control characters
// through that it could not read back once written.
TEST(Xml, WritingBackNeverChangesAText) {
    // A processing instruction in the middle of a word and a comment between two letters must both
    // vanish from the text without leaving a gap or a line break.
    const auto xml =
        parsed("<?x a?><configuracion><t>sul<?x ?>tado</t><u>a<!-- c -->b <b>c</b> d</u></configuracion>");
    ASSERT_TRUE(xml);
    QByteArray out = xml->toBytes();
    for (int save = 0; save < 3; ++save) {
        const auto again = parsed(out);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->text("t"), "sultado");
        EXPECT_EQ(again->text("u"), "ab c d");
        // The first output must already be the final form, so each further save gives the same
        // bytes.
        EXPECT_EQ(again->toBytes(), out);
        out = again->toBytes();
    }
    // The last document needs its length given, 15 + 1 + 16 = 32 bytes, because without it the
    // array would end at the zero byte.
    for (const QByteArray &control :
         {QByteArray("<?x\x01?><configuracion/>"), QByteArray("<configuracion>a\x02</configuracion>"),
          QByteArray("<configuracion>\0</configuracion>", 32)}) {
        XmlError error;
        EXPECT_FALSE(Xml::parse(control, &error)) << control.toStdString();
        EXPECT_TRUE(error.message.startsWith("control character")) << error.toString().toStdString();
    }
}

// Found by fuzzing: Qt wrote an element's attributes in hash order, and the hash is seeded anew in
// every process, so one document was saved differently from run to run.
TEST(Xml, TheSameDocumentIsWrittenTheSameInEveryRun) {
    const QByteArray source = "<configuracion><imagen fecha=\"2026/12/1\" w=\"240\" h=\"160\" peso=\"8169\" "
                              "nombre=\"a\" ext=\"es\" x=\"1\" y=\"2\" z=\"3\" alt=\"&quot;b&amp;\"/><t>u</t>"
                              "</configuracion>";
    // Fixes the hash seed for the reference output. The loop then draws a new seed before each
    // pass, so an order that depended on hashing would soon differ from the reference.
    QHashSeed::setDeterministicGlobalSeed();
    const QByteArray first = parsed(source)->toBytes();
    // The source starts with fecha and has alt last. The output must begin with alt, ext, fecha,
    // sorted by name, with the quote and ampersand escaped again.
    EXPECT_TRUE(first.contains("alt=\"&quot;b&amp;\" ext=\"es\" fecha=")) << first.toStdString();
    for (int run = 0; run < 40; ++run) {
        QHashSeed::resetRandomGlobalSeed();
        EXPECT_EQ(parsed(source)->toBytes(), first);
        // Reading the output back must also give the same bytes, so a second save changes nothing.
        EXPECT_EQ(parsed(first)->toBytes(), first);
    }
}

TEST(Xml, OtherEncodingsAreWrittenBackAsUtf8) {
    // The three accented letters are single bytes here, and in UTF-8 each takes two. The
    // declaration has to be replaced along with the text, or the saved bytes would be read in the
    // wrong encoding.
    const QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>ni\xF1o g\xFC\xE9</t></r>";
    const auto xml = parsed(latin1);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->text("t"), QStringLiteral("niño güé"));
    const QByteArray out = xml->toBytes();
    EXPECT_TRUE(out.startsWith(declaration));
    EXPECT_TRUE(out.contains(QStringLiteral("niño güé").toUtf8()));
    EXPECT_EQ(parsed(out)->text("t"), QStringLiteral("niño güé"));
}

TEST(Xml, RefusesDocumentTypeDeclarations) {
    // The first would expand six times ten letters and the second names an outside file, but the
    // last declares nothing beyond its type. It is refused as well, so the declaration alone is
    // the reason.
    const QByteArray documents[] = {
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE configuracion SYSTEM \"file:///etc/passwd\">\n<configuracion/>",
        "<!DOCTYPE r><r/>",
    };
    for (const QByteArray &document : documents) {
        XmlError error;
        EXPECT_FALSE(Xml::parse(document, &error)) << document.toStdString();
        EXPECT_TRUE(error.message.contains("document type")) << error.message.toStdString();
        EXPECT_GT(error.line, 0);
    }
}

TEST(Xml, MalformedDocumentsSayWhere) {
    const struct {
        QByteArray document;
        int line;
    } cases[] = {
        {"<configuracion>\n  <texto>uno</texto>\n  <texto>dos</configuracion>", 3},
        {"<a>\n\n&undeclared;</a>", 3},
        {"", 1},
        {"not xml at all", 1},
    };
    for (const auto &c : cases) {
        XmlError error;
        EXPECT_FALSE(Xml::parse(c.document, &error)) << c.document.toStdString();
        EXPECT_FALSE(error.message.isEmpty());
        EXPECT_EQ(error.line, c.line) << c.document.toStdString() << " " << error.toString().toStdString();
    }
}

} // namespace

// Rows read in any order (forwards, backwards, jumps, two lists interleaved, after an edit of the
// list) give the rows a walk from the first would.
TEST(XmlRows, AnyOrderOfRowsReadsTheRowsAtTheirPositions) {
    QByteArray doc = "<r><lista>";
    constexpr int filas = 300;
    // The rows alternate, so fila i is child 2 * i of the list and otra i is child 2 * i + 1.
    for (int i = 0; i < filas; ++i)
        doc += "<fila><t>" + QByteArray::number(i) + "</t></fila><otra>x" + QByteArray::number(i) + "</otra>";
    doc += "</lista><b><fila>b0</fila><fila>b1</fila></b></r>";
    const std::shared_ptr<Xml> xml = Xml::parse(doc);
    ASSERT_TRUE(xml);
    // Steps forwards, two rows back from the end, jumps both ways, and 300, one past the last row,
    // which must read as empty.
    const int orden[] = {0, 1, 2, 3, 299, 298, 150, 151, 10, 149, 0, 299, 300, 5};
    for (const int i : orden) {
        SCOPED_TRACE(i);
        const QString esperado = i < filas ? QString::number(i) : QString();
        // The same row is asked for by a path and then by single steps; both must agree.
        EXPECT_EQ(xml->text(QString("lista/fila[%1]/t").arg(i)), esperado);
        EXPECT_EQ(xml->root().child("lista").child("fila", i).text("t"), esperado);
        // For row 5 this is child 11, which holds x5. For 300 it is child 601, beyond the 600
        // there are.
        EXPECT_EQ(xml->text(QString("lista/*[%1]").arg(2 * i + 1)),
                  i < filas ? "x" + QString::number(i) : "");
        // Reads from a second list between two reads of the first, so a place kept for one list
        // must not be used for the other.
        EXPECT_EQ(xml->text(QString("b/fila[%1]").arg(i % 2)), "b" + QString::number(i % 2));
    }
    // Replaces the rows with plain text, so a row found earlier must no longer be returned.
    xml->at("lista").setText("vacía");
    EXPECT_TRUE(xml->at("lista/fila[2]").isNull()) << "an edited list is read afresh";
    EXPECT_EQ(xml->text("lista"), "vacía");
}
