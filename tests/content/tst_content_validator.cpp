// Checks the shipped content in assets/ as the app will meet it: the four configuration documents,
// the files they name, the assets that the source code names, the sounds, fonts and library
// pictures, and the size of the whole install folder. What the content claims is checked in
// tst_content_claims, how the sounds play in tst_content_sounds.
#include "support/ContentDocuments.h"
#include "support/DecodedSound.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

using Document = ContentDocument;
using Element = ContentElement;

// The LL suffix makes the product 64-bit from the start. The limit is 62,914,560 bytes, and the
// strict comparison in TotalUnder60MB means a folder of exactly that size fails.
constexpr qint64 maxAssetsBytes = 60LL * 1024 * 1024;

std::string str(const QString &text) {
    return text.toStdString();
}

// Sizes are compared as text so that a failed check prints both in readable form. An invalid QSize
// holds -1 in both fields and comes out as "-1 x -1", which matches no real picture.
std::string sizeText(const QSize &size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

// The order matters to callers: ShareOneStructure and LanguagesNameTheMasterFiles take front() as
// the master that the others are held to, so the list must not be empty.
const std::vector<Document> &documents() {
    return shippedDocuments();
}

// "2014/5/12 6:03 PM": year/month/day h:mm AM|PM, no leading zeros, 12-hour clock, a real date.
bool isStamp(const QString &text) {
    // The three captures are year, month and day, which the calendar check below needs. Minutes
    // need two digits and the hour runs from 1 to 12, so "6:3 PM" and "0:03 AM" both fail here.
    static const QRegularExpression pattern(
        R"(^([1-9]\d{3})/([1-9]|1[0-2])/([1-9]|[12]\d|3[01]) ([1-9]|1[0-2]):[0-5]\d (AM|PM)$)");
    const QRegularExpressionMatch match = pattern.match(text);
    // The pattern allows days up to 31 in any month, so QDate has the last word. "2023/2/29 1:00
    // AM" matches with captures 2023, 2 and 29, then fails because that year has no 29 February;
    // "2024/2/29 1:00 AM" passes.
    return match.hasMatch() &&
           QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()).isValid();
}

// Complete asset paths written as string literals: "sonidos/TEMA_PRINCIPAL.mp3" counts, a prefix
// such as "imgs/btn" that the code completes at run time cannot be checked and does not.
QStringList assetLiterals(const QString &source) {
    // The match begins at the opening quote, so prefixed literals such as u"imgs/btnX.png" are
    // found too. A slash must follow the folder name, which rules out "imgsx/b.png", and the
    // closing quote must follow an extension of two to five characters that starts with a letter,
    // which rules out "imgs/btn" and "sonidos/".
    static const QRegularExpression literal(
        R"re("((?:imgs|imagenes|sonidos)/(?:[A-Za-z0-9_.-]+/)*[A-Za-z0-9_.-]+\.[A-Za-z][A-Za-z0-9]{1,4})")re");
    QStringList found;
    for (const QRegularExpressionMatch &match : literal.globalMatch(source))
        found << match.captured(1);
    return found;
}

// Failures keyed by file: four documents name the same files, and each fault is reported once, at
// its first reference (emplace keeps the first).
void addFailures(const std::map<QString, QString> &reports) {
    // ADD_FAILURE does not end the test, so one run lists every fault, sorted by key because the
    // map is ordered. An empty map leaves the test passing.
    for (const auto &[file, message] : reports)
        ADD_FAILURE() << str(message);
}

// Pins down isAssetPath, which the reference, size and peso tests use to decide whether an
// element's text names a file. If it turned too strict, those tests would skip elements silently.
// Spaces around a path are accepted, while a bare file name, a leading slash or ".." is not.
TEST(ContentRules, AssetPathsAreRelativeFilePaths) {
    const struct {
        const char *text;
        bool path;
    } cases[] = {
        {"imagenes/mitos/laminas/pregunta_01.jpg", true},
        {"sonidos/TEMA_PRINCIPAL.mp3", true},
        {"xml/configuracion_en.xml", true},
        {" imgs/btnX.png ", true},
        {"sonidos/", false},
        {"btnX.png", false},
        {"https://example.org/a/b.png", false},
        {"<p>Hola</p>", false},
        {"Mitos y verdades", false},
        {"/imgs/btnX.png", false},
        {"../imgs/btnX.png", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAssetPath(c.text), c.path) << c.text;
}

// Each rejected case breaks one rule of the format: a leading zero, the 24-hour clock, hour 0, a
// one-digit minute, a missing or lower-case AM/PM, an impossible date or other separators.
TEST(ContentRules, StampsFollowTheDocumentFormat) {
    const struct {
        const char *text;
        bool stamp;
    } cases[] = {
        {"2014/5/12 6:03 PM", true},   {"2026/12/31 12:59 AM", true},
        {"2024/2/29 1:00 AM", true},   {"2014/05/12 6:03 PM", false},
        {"2014/5/12 06:03 PM", false}, {"2014/5/12 13:03 PM", false},
        {"2014/5/12 0:03 AM", false},  {"2014/5/12 6:3 PM", false},
        {"2014/5/12 6:03", false},     {"2014/5/12 6:03 pm", false},
        {"2023/2/29 1:00 AM", false},  {"2014/13/1 1:00 AM", false},
        {"2014-5-12 6:03 PM", false},  {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isStamp(c.text), c.stamp) << '"' << c.text << '"';
}

// The sample is itself a raw string, so its inner quotes reach the scanner just as they would from
// a source file. The expected list also fixes the order, which is that of appearance.
TEST(ContentRules, SourceScanFindsCompleteAssetLiterals) {
    const QString source = R"(play("sonidos/TEMA_PRINCIPAL.mp3"); load(u"imgs/btnX.png");
        load("imgs/btn" + name + ".png"); load("imagenes/mitos/laminas/a.jpg", "imgsx/b.png");
        log("sonidos/"); open("xml/configuracion_es.xml");)";
    const QStringList expected = {"sonidos/TEMA_PRINCIPAL.mp3", "imgs/btnX.png",
                                  "imagenes/mitos/laminas/a.jpg"};
    EXPECT_EQ(assetLiterals(source), expected);
}

TEST(ConfigurationDocuments, Parse) {
    for (const Document &document : documents()) {
        EXPECT_TRUE(document.error.isEmpty()) << str(document.name) << ": " << str(document.error);
        // A document that parses to nothing would let the tests that loop over its elements pass
        // without checking anything.
        EXPECT_FALSE(document.elements.empty()) << str(document.name) << " has no elements";
    }
}

// Walks each document beside the master and compares element paths, not texts, at equal positions.
// Only the first difference is reported, because one extra or missing element shifts all that
// follow it. The master is also compared with itself, which always agrees.
TEST(ConfigurationDocuments, ShareOneStructure) {
    const Document &master = documents().front();
    // Fatal, because comparing against a master that failed to parse would blame every other
    // document for its fault.
    ASSERT_TRUE(master.error.isEmpty()) << str(master.name) << ": " << str(master.error);
    for (const Document &document : documents()) {
        if (!document.error.isEmpty()) continue; // reported by Parse
        // Bounding the walk by the shorter list keeps both index accesses in range.
        const size_t common = std::min(document.elements.size(), master.elements.size());
        size_t at = 0;
        while (at < common && document.elements[at].path == master.elements[at].path)
            ++at;
        // Reaching the end of the common part is not enough, since one document may simply stop
        // early. With 100 elements in the master and 98 matching ones here, the walk ends at 98,
        // the sizes differ, and the failure names element 99.
        if (at == common && document.elements.size() == master.elements.size()) continue;
        // The position may lie past the end of the shorter document, so that case is described as
        // the document ending instead of indexing its elements.
        const auto describe = [&](const Document &d) {
            return at < d.elements.size() ? str(d.where(d.elements[at])) : str(d.name) + " ends";
        };
        ADD_FAILURE() << str(document.name) << " leaves the structure of " << str(master.name)
                      << " at element " << at + 1 << ": " << describe(document) << " where "
                      << describe(master);
    }
}

// Pairs elements by position, so it leans on the shared structure that ShareOneStructure checks.
// Paths must equal a list entry in full and the texts must be identical. A new element whose file
// is to be the same in every language has to be added to the list to be covered.
TEST(ConfigurationDocuments, LanguagesNameTheMasterFiles) {
    // Only the master document's files are copied and updated, so every language names the same.
    const QStringList copied = {
        "configuracion/idiomas/urlIdioma",
        "configuracion/creditos/imagen",
        "configuracion/mitos/preguntas/pregunta/icono",
        "configuracion/mitos/preguntas/pregunta/lamina",
        "configuracion/mitos/preguntas/pregunta/laminaPeq",
        "configuracion/mitos/preguntas/pregunta/sonido",
        "configuracion/dinofinder/sitio/logotipo",
        "configuracion/dinofinder/sitio/imglista",
        "configuracion/dinofinder/sitio/contenido/imagenes/imagen/img1",
        "configuracion/dinofinder/sitio/contenido/imagenes/imagen/img2",
        "configuracion/ajustes/patrocinadores/patrocinador/imagen",
    };
    const Document &master = documents().front();
    for (const Document &document : documents()) {
        // Equal counts keep the index valid in both lists; with different counts, the same
        // position could hold unrelated elements.
        if (document.elements.size() != master.elements.size()) continue; // reported by the structure
        for (size_t at = 0; at < master.elements.size(); ++at) {
            const Element &own = document.elements[at];
            if (copied.contains(own.path) && own.text != master.elements[at].text)
                ADD_FAILURE() << str(document.where(own)) << " names \"" << str(own.text) << "\" where "
                              << str(master.name) << " names \"" << str(master.elements[at].text) << "\"";
        }
    }
}

// Looks at the text of every element and not at a list of known paths, so a newly added element
// that names a file is covered without a change here.
TEST(ConfigurationDocuments, ReferencedFilesExist) {
    std::map<QString, QString> missing;
    for (const Document &document : documents())
        for (const Element &element : document.elements)
            if (isAssetPath(element.text) && !QFileInfo(assetFile(element.text)).isFile())
                missing.emplace(element.text,
                                "missing file \"" + element.text + "\", named by " + document.where(element));
    addFailures(missing);
}

TEST(ConfigurationDocuments, PictureSizesMatchWAndH) {
    std::map<QString, QString> wrong;
    for (const Document &document : documents())
        for (const Element &element : document.elements) {
            // Either attribute is enough to have both compared with the picture.
            if (!(element.has("w") || element.has("h")) || !isAssetPath(element.text)) continue;
            const QString file = assetFile(element.text);
            if (!QFileInfo(file).isFile()) continue; // reported by ReferencedFilesExist
            // QImageReader can usually take the size from the file's header without decoding the
            // pixels. It returns an invalid size when it cannot read one, which is reported
            // separately below.
            const QSize size = QImageReader(file).size();
            // The key includes the claimed size, so the same wrong claim in several documents is
            // reported once while different wrong claims for one picture each get their own
            // report.
            const QString key = element.text + " " + element.attribute("w") + "x" + element.attribute("h");
            if (!size.isValid())
                wrong.emplace(key, "\"" + element.text + "\" is not a readable picture, named by " +
                                       document.where(element));
            else if (element.attribute("w") != QString::number(size.width()) ||
                     element.attribute("h") != QString::number(size.height()))
                wrong.emplace(key, QString("%1 says w=\"%2\" h=\"%3\" but \"%4\" is %5 x %6")
                                       .arg(document.where(element), element.attribute("w"),
                                            element.attribute("h"), element.text)
                                       .arg(size.width())
                                       .arg(size.height()));
        }
    addFailures(wrong);
}

// Compares peso as text with the file's size in bytes, so the number must be written plainly: a
// file of 2048 bytes needs "2048", without separators or leading zeros.
TEST(ConfigurationDocuments, PesoIsTheFileSize) {
    std::map<QString, QString> wrong;
    for (const Document &document : documents())
        for (const Element &element : document.elements) {
            if (!element.has("peso") || !isAssetPath(element.text)) continue;
            // A language document is listed with peso 0: it cannot hold its own size.
            const bool languageEntry = element.path == "configuracion/idiomas/urlIdioma";
            const QFileInfo info(assetFile(element.text));
            // A language entry goes on even without its file, because its expected value is the
            // fixed "0" and the size is never used.
            if (!languageEntry && !info.isFile()) continue; // reported by ReferencedFilesExist
            const QString expected = languageEntry ? "0" : QString::number(info.size());
            if (element.attribute("peso") != expected)
                wrong.emplace(
                    element.text + " " + element.attribute("peso"),
                    QString("%1 says peso=\"%2\" where %3 is expected for \"%4\"")
                        .arg(document.where(element), element.attribute("peso"), expected, element.text));
        }
    addFailures(wrong);
}

TEST(ConfigurationDocuments, FechaStampsParse) {
    for (const Document &document : documents())
        for (const Element &element : document.elements) {
            // A news item's place carries the date shown to the reader, not a version stamp.
            if (!element.has("fecha") || element.path.endsWith("/noticia/lugar")) continue;
            // The check depends on the attribute being present, so an empty fecha fails as well.
            // Failures are not merged by file here: each element with a bad stamp is reported.
            EXPECT_TRUE(isStamp(element.attribute("fecha")))
                << str(document.where(element)) << ": fecha=\"" << str(element.attribute("fecha"))
                << "\" is not like \"2014/5/12 6:03 PM\"";
        }
}

TEST(SourceTree, NamedAssetsExist) {
    const QString srcDir = QDir(assetsDir() + "/../src").absolutePath();
    // Iterating over a missing folder yields no files, so without this check the test would pass
    // having scanned nothing.
    ASSERT_TRUE(QFileInfo(srcDir).isDir()) << "no source tree at " << str(srcDir);
    QDirIterator it(srcDir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(file.fileName());
        // The whole file is scanned as plain text, so a quoted path inside a comment must exist
        // too.
        for (const QString &path : assetLiterals(QString::fromUtf8(file.readAll())))
            EXPECT_TRUE(QFileInfo(assetFile(path)).isFile())
                << str(QDir(srcDir).relativeFilePath(file.fileName())) << " names \"" << str(path)
                << "\", missing from assets/";
    }
}

TEST(Sounds, EveryMp3Decodes) {
    QDirIterator it(assetsDir(), {"*.mp3"}, QDir::Files, QDirIterator::Subdirectories);
    int decoded = 0;
    while (it.hasNext()) {
        const QString mp3 = it.next();
        const DecodedSound sound = decodeMp3(mp3);
        // Success is judged by a positive length; the decoder's error text only explains a
        // failure.
        EXPECT_GT(sound.seconds(), 0.0)
            << str(QDir(assetsDir()).relativeFilePath(mp3)) << ": " << str(sound.error);
        ++decoded;
    }
    // Guards against a wrong folder or a changed extension, where the loop would never run and
    // nothing would fail.
    EXPECT_GT(decoded, 0) << "no MP3 in " << str(assetsDir());
}

TEST(Fonts, EveryClassLoadsWithItsRealFace) {
    const struct {
        const char *className;
        QFont::Weight minWeight;
        QFont::Style style;
        bool latin; // shows the texts of the four languages
    } classes[] = {
        {"fuenteR", QFont::Normal, QFont::StyleNormal, true},
        {"fuenteB", QFont::Bold, QFont::StyleNormal, true},
        {"fuenteSR", QFont::Normal, QFont::StyleNormal, true},
        {"fuenteSB", QFont::Bold, QFont::StyleNormal, true},
        {"fuenteD", QFont::Normal, QFont::StyleNormal, true},
        {"Hand", QFont::Normal, QFont::StyleNormal, true},
        {"fuenteJ", QFont::Normal, QFont::StyleNormal, false},
        {"SensationRegularItalic", QFont::Normal, QFont::StyleItalic, true},
    };
    // Accented letters and signs of Spanish, German and French. Each fits in one QChar, so the
    // loop below can test them one at a time.
    const QString accented = "¿¡ñÑáéíóúüÄÖÜßçàèêœ";
    for (const auto &c : classes) {
        const QString base = assetFile(QString("fonts/") + c.className);
        // The .ttf wins when both exist. When neither does, the .otf name is tried and the invalid
        // font is reported below.
        const QString file = QFileInfo(base + ".ttf").isFile() ? base + ".ttf" : base + ".otf";
        // QRawFont reads this very file, so weight, style and characters are those of the shipped
        // face and not of a system font put in its place.
        const QRawFont font(file, 24);
        if (!font.isValid()) {
            ADD_FAILURE() << "no font " << str(base) << ".ttf or .otf";
            continue;
        }
        const std::string name =
            str(file) + " (" + str(font.familyName()) + " " + str(font.styleName()) + ")";
        // addApplicationFont returns -1 when the file cannot be loaded, which is a separate matter
        // from QRawFont being able to open it.
        EXPECT_NE(QFontDatabase::addApplicationFont(file), -1) << name << " does not register";
        // Weight is a lower bound, so a heavier face passes where Normal is asked for, but a
        // regular face under a bold class fails. Style must match exactly.
        EXPECT_GE(font.weight(), c.minWeight) << name;
        EXPECT_EQ(font.style(), c.style) << name;
        if (!c.latin) continue;
        for (QChar ch : accented)
            EXPECT_TRUE(font.supportsCharacter(ch)) << name << " lacks " << str(QString(ch));
    }
}

TEST(Fonts, JapaneseFontCoversWhatTheAppShowsInJapanese) {
    // The characters that mark a text as Japanese, and the coming-soon word.
    const QString shown =
        "あいうえおはひふへほかきくけこまみむめさしもすせそやゆよたちつてとらりるれろなにぬねのわゐんゑを"
        "語神話と真実恐竜検索最新情報音声近日公開";
    const QRawFont font(assetFile("fonts/fuenteJ.otf"), 24);
    // Fatal, because an invalid font would otherwise add a failure for every character.
    ASSERT_TRUE(font.isValid()) << "fonts/fuenteJ.otf";
    for (QChar ch : shown)
        EXPECT_TRUE(font.supportsCharacter(ch)) << "fuenteJ lacks " << str(QString(ch));
}

TEST(Library, PicturesHaveTheirSizes) {
    const struct {
        const char *name;
        int width, height;
    } pictures[] = {
        {"cargando_logo.png", 386, 240}, {"cargando_fondo.png", 800, 500},    {"flechas.png", 80, 200},
        {"tablero.png", 1400, 1100},     {"tablero_interior.png", 1200, 900},
    };
    for (const auto &p : pictures) {
        // A missing or unreadable picture gives an invalid size, so it fails the same comparison
        // as a picture of the wrong size.
        QImageReader reader(assetFile(QString("lib/") + p.name));
        EXPECT_EQ(sizeText(reader.size()), sizeText(QSize(p.width, p.height)))
            << "lib/" << p.name << ": " << str(reader.errorString());
    }
}

TEST(Assets, TotalUnder60MB) {
    qint64 total = 0;
    QDirIterator it(assetsDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    EXPECT_LT(total, maxAssetsBytes) << str(assetsDir()) << " holds " << total << " bytes";
}

} // namespace
