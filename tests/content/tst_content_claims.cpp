// What the shipped content claims and shows: every news item survives a full filter selection, no
// placeholder addresses, the pictures named at run time from a language code exist, sponsors only
// by agreement, and the reviewed wordings, captions and finder advice stay as reviewed.
#include "support/ContentDocuments.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Group = std::vector<const ContentElement *>;

std::string str(const QString &text) {
    return text.toStdString();
}

const ContentElement *child(const Group &group, const QString &relativePath) {
    const QString path = group.front()->path + "/" + relativePath;
    for (const ContentElement *element : group)
        if (element->path == path) return element;
    return nullptr;
}

QString childText(const Group &group, const QString &relativePath) {
    const ContentElement *element = child(group, relativePath);
    return element ? element->text.trimmed() : QString();
}

ContentDocument fixture(const char *xml) {
    const ContentDocument document = parseContentDocument("fixture.xml", QByteArray(xml));
    EXPECT_TRUE(document.error.isEmpty()) << str(document.error);
    return document;
}

// --- News items under a full filter selection -------------------------------------------------

// The values of every filter entry of one family number ("1" themes, "2" knowledge levels), as the
// discoveries collect them: every child after the first of either family element, by its `n`.
QSet<double> fullSelection(const ContentDocument &document, const QString &family) {
    QSet<double> values;
    for (const QString &list : {QString("temas/tema"), QString("conocimientos/conocimiento")}) {
        const auto entries = document.all("configuracion/discovery/textos/filtros/" + list);
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i]->attribute("n") == family) values.insert(entries[i]->attribute("f").toDouble());
    }
    return values;
}

double themeValue(const QString &icono) {
    static const QHash<QString, double> themes = {{"imgs/icoHuellaNot.png", 1},
                                                  {"imgs/icoFosil.png", 2},
                                                  {"imgs/icoDinEmplumados.png", 3},
                                                  {"imgs/icoDinPeli.png", 4}};
    return themes.value(icono, qQNaN());
}

double knowledgeValue(const QString &nivel) {
    static const QHash<QString, double> levels = {{"1", 5}, {"2", 6}, {"3", 7}};
    return levels.value(nivel, qQNaN());
}

// The headlines of the items that an apply with every entry on would hide.
QStringList hiddenByFullSelection(const ContentDocument &document) {
    const QSet<double> themes = fullSelection(document, "1");
    const QSet<double> levels = fullSelection(document, "2");
    QStringList hidden;
    for (const Group &item : document.each("configuracion/discovery/noticias/noticia")) {
        const double theme = themeValue(childText(item, "icono"));
        const double level = knowledgeValue(childText(item, "nivel"));
        if (!themes.contains(theme) || !levels.contains(level)) hidden << childText(item, "titular");
    }
    return hidden;
}

TEST(NewsFilter, FullSelectionHidesItemsOutsideTheTables) {
    const ContentDocument document = fixture(R"(<configuracion><discovery>
        <textos><filtros>
          <temas nombre="T"><tema>all</tema><tema n="1" f="1">a</tema><tema n="1" f="02">b</tema></temas>
          <conocimientos nombre="K"><conocimiento>all</conocimiento><conocimiento n="2" f="5">x</conocimiento>
            <conocimiento n="2" f="6">y</conocimiento></conocimientos>
        </filtros></textos>
        <noticias>
          <noticia><icono>imgs/icoFosil.png</icono><nivel>2</nivel><titular>shown</titular></noticia>
          <noticia><icono>imgs/icoFosil.png</icono><nivel>0</nivel><titular>level 0</titular></noticia>
          <noticia><icono>imgs/icoHuevosNot.png</icono><nivel>1</nivel><titular>no theme</titular></noticia>
          <noticia><icono>imgs/icoDinPeli.png</icono><nivel>1</nivel><titular>theme not offered</titular></noticia>
          <noticia><icono>imgs/icoHuellaNot.png</icono><nivel>3</nivel><titular>level not offered</titular></noticia>
        </noticias></discovery></configuracion>)");
    EXPECT_EQ(hiddenByFullSelection(document),
              QStringList({"level 0", "no theme", "theme not offered", "level not offered"}));
}

TEST(NewsFilter, EveryShippedItemShowsUnderAFullSelection) {
    for (const ContentDocument &document : shippedDocuments()) {
        EXPECT_FALSE(document.each("configuracion/discovery/noticias/noticia").empty()) << str(document.name);
        for (const QString &headline : hiddenByFullSelection(document))
            ADD_FAILURE() << str(document.name) << ": \"" << str(headline)
                          << "\" vanishes after an apply with every filter on";
    }
}

// --- Placeholder addresses --------------------------------------------------------------------

bool namesReservedExample(const QString &text) {
    static const QRegularExpression reserved(R"((^|[^A-Za-z0-9-])example\.(org|com|net)\b)",
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(text).hasMatch();
}

TEST(Addresses, ReservedExampleDomainsAreFound) {
    EXPECT_TRUE(namesReservedExample("https://example.org/taller"));
    EXPECT_TRUE(namesReservedExample("<b>hola@EXAMPLE.ORG</b>"));
    EXPECT_TRUE(namesReservedExample("www.example.com"));
    EXPECT_FALSE(namesReservedExample("https://www.nhm.ac.uk"));
    EXPECT_FALSE(namesReservedExample("counterexample.organ"));
}

TEST(Addresses, NoExampleDomainInShippedOrSourceContent) {
    const QStringList textKinds = {"*.xml", "*.md", "*.txt", "*.tsv", "*.html", "*.json"};
    for (const QString &root : {assetsDir(), contentSourcesDir()}) {
        QDirIterator it(root, textKinds, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(file.fileName());
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (int i = 0; i < lines.size(); ++i)
                if (namesReservedExample(lines[i]))
                    ADD_FAILURE() << str(file.fileName()) << " line " << i + 1 << ": "
                                  << str(lines[i].trimmed());
        }
    }
}

// --- Pictures named at run time from the language code ------------------------------------------

// The strip icons of the site detail, by code 0 to 20.
const QStringList stripIcons = {"ico_superficie", "info_reconstruccion", "info_animatronic",
                                "info_fosiles",   "info_espectaculos",   "info_cine3D",
                                "info_RA",        "icoHuellas2",         "icoHuesos2",
                                "icoCoordenadas", "icoPoblacion",        "icoAutor",
                                "suaropodo",      "desconocido",         "tireoforos",
                                "ceratopsios",    "paquicefa",           "hornitopodos",
                                "tereopodos",     "icoEntreNosotros2",   "icoOtros2"};

QString stripIconPath(const QString &icon, const QString &code) {
    return "imgs/_" + code + "/" + icon + "_" + code + ".png";
}

QString joinUsPath(const QString &code) {
    return "imgs/unete_" + code + ".png";
}

TEST(LanguagePictures, NamesFollowTheLanguageSuffix) {
    EXPECT_EQ(stripIconPath("info_fosiles", "es"), "imgs/_es/info_fosiles_es.png");
    EXPECT_EQ(joinUsPath("ds"), "imgs/unete_ds.png");
    EXPECT_EQ(stripIcons.size(), 21);
}

TEST(LanguagePictures, ExistForEveryLanguageOfTheMaster) {
    const ContentDocument &master = shippedDocuments().front();
    ASSERT_TRUE(master.error.isEmpty()) << str(master.error);
    QStringList codes;
    for (const ContentElement *entry : master.all("configuracion/idiomas/urlIdioma"))
        codes << entry->attribute("ext");
    EXPECT_EQ(codes, QStringList({"es", "en", "ds", "fr"}));
    for (const QString &code : codes) {
        QStringList wanted = {joinUsPath(code)};
        for (const QString &icon : stripIcons)
            wanted << stripIconPath(icon, code);
        for (const QString &path : wanted)
            EXPECT_TRUE(QFileInfo(assetFile(path)).isFile()) << "missing " << str(path);
    }
}

// --- Sponsors ---------------------------------------------------------------------------------

QStringList approvedSponsors() {
    QFile file(contentSourcesDir() + "/approved_sponsors.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << str(file.fileName());
    QStringList names;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) names << line.trimmed();
    return names;
}

// The sponsors of a document that no approved name or address covers.
QStringList unapprovedSponsors(const ContentDocument &document, const QStringList &approved) {
    QStringList found;
    for (const Group &site : document.each("configuracion/dinofinder/sitio")) {
        const ContentElement *name = child(site, "nombre");
        if (!name || name->attribute("patrocinador") != "Si") continue;
        if (!approved.contains(name->text.trimmed()) && !approved.contains(childText(site, "contenido/www")))
            found << "site \"" + name->text.trimmed() + "\"";
    }
    for (const Group &sponsor : document.each("configuracion/ajustes/patrocinadores/patrocinador"))
        if (!approved.contains(childText(sponsor, "url")))
            found << "settings sponsor " + childText(sponsor, "url");
    return found;
}

TEST(Sponsors, OnlyApprovedNamesMayBeSponsors) {
    const ContentDocument document = fixture(R"(<configuracion>
        <dinofinder><sitio><nombre patrocinador="Si">Museo A</nombre><contenido><www>https://a.test</www></contenido></sitio>
          <sitio><nombre patrocinador="No">Museo B</nombre></sitio>
          <sitio><nombre patrocinador="Si">Museo C</nombre><contenido><www>https://c.test</www></contenido></sitio></dinofinder>
        <ajustes><patrocinadores><patrocinador><imagen>imagenes/p.png</imagen><url>https://p.test</url></patrocinador>
        </patrocinadores></ajustes></configuracion>)");
    EXPECT_EQ(unapprovedSponsors(document, {}),
              QStringList({"site \"Museo A\"", "site \"Museo C\"", "settings sponsor https://p.test"}));
    EXPECT_EQ(unapprovedSponsors(document, {"Museo A", "https://c.test", "https://p.test"}), QStringList());
}

TEST(Sponsors, ShippedSponsorsAreApproved) {
    const QStringList approved = approvedSponsors();
    for (const ContentDocument &document : shippedDocuments())
        for (const QString &sponsor : unapprovedSponsors(document, approved))
            ADD_FAILURE() << str(document.name) << ": " << str(sponsor)
                          << " is not in tools/content/approved_sponsors.txt";
}

// --- Captions of the site detail ---------------------------------------------------------------

// A floor-area caption is an area ("4.400 m²", "About 2,500 m²") or nothing.
bool isAreaOrEmpty(const QString &caption) {
    static const QRegularExpression area(R"(^\D*\d[\d.,\x{00A0}\x{202F} ]*\x{00A0}?\s?(m²|km²|ha)$)");
    return caption.trimmed().isEmpty() || area.match(caption.trimmed()).hasMatch();
}

TEST(SiteCaptions, FloorAreaCaptionIsAnArea) {
    EXPECT_TRUE(isAreaOrEmpty(""));
    EXPECT_TRUE(isAreaOrEmpty("4.400\u00A0m²"));
    EXPECT_TRUE(isAreaOrEmpty("About 2,500 m²"));
    EXPECT_FALSE(isAreaOrEmpty("Since 1771"));
    EXPECT_FALSE(isAreaOrEmpty("A 207\u00A0m front"));
    EXPECT_FALSE(isAreaOrEmpty("Two fossil rooms"));
}

TEST(SiteCaptions, ShippedCaptionsAreTrue) {
    for (const ContentDocument &document : shippedDocuments())
        for (const Group &site : document.each("configuracion/dinofinder/sitio")) {
            const ContentElement *first = child(site, "contenido/imagenes/imagen");
            if (!first) continue;
            const QString name = childText(site, "nombre");
            // No checked source gives a museum's floor area: the caption stays empty.
            EXPECT_EQ(first->attribute("superficie"), QString())
                << str(document.name) << " " << str(name) << ": unsourced floor area";
            EXPECT_TRUE(isAreaOrEmpty(first->attribute("superficie"))) << str(document.where(*first));
            // The coordinates icon shows only where its coordinates are given.
            const QStringList codes = first->attribute("numIcos").split(',');
            const bool coordinates = !childText(site, "contenido/imagenes/imagen/img1/longitud").isEmpty() &&
                                     !childText(site, "contenido/imagenes/imagen/img1/latitud").isEmpty();
            if (codes.contains("9") && !coordinates)
                ADD_FAILURE() << str(document.name) << " " << str(name)
                              << ": coordinates icon without coordinates";
        }
}

// --- Apostrophes ------------------------------------------------------------------------------

// How many texts of a document write the apostrophe straight (') and how many curly (’).
std::pair<int, int> apostropheStyles(const ContentDocument &document) {
    static const QRegularExpression straight(R"(\w'\w)", QRegularExpression::UseUnicodePropertiesOption);
    int straightTexts = 0, curlyTexts = 0;
    for (const ContentElement &element : document.elements) {
        QStringList texts = {element.text};
        for (int i = 0; i < element.attributes.count(); ++i)
            texts << element.attributes.item(i).nodeValue();
        for (const QString &text : texts) {
            straightTexts += straight.match(text).hasMatch();
            curlyTexts += text.contains(QChar(0x2019));
        }
    }
    return {straightTexts, curlyTexts};
}

TEST(Apostrophes, OneStyleInEachLanguage) {
    const ContentDocument mixed = fixture(R"(<configuracion><a>l'air</a><b x="d’eau"/></configuracion>)");
    EXPECT_EQ(apostropheStyles(mixed), std::make_pair(1, 1));
    for (const ContentDocument &document : shippedDocuments()) {
        const auto [straight, curly] = apostropheStyles(document);
        EXPECT_TRUE(straight == 0 || curly == 0)
            << str(document.name) << ": " << straight << " texts with ' and " << curly << " with ’";
    }
}

// --- Reviewed wordings ------------------------------------------------------------------------

const ContentDocument &shipped(const QString &language) {
    const auto &codes = contentLanguages();
    return shippedDocuments()[size_t(std::find(codes.begin(), codes.end(), language) - codes.begin())];
}

// The text at `path`, the `index`-th of its name (from 0).
QString textAt(const QString &language, const QString &path, int index) {
    const auto found = shipped(language).all("configuracion/" + path);
    return index < int(found.size()) ? found[size_t(index)]->text : QString();
}

TEST(ReviewedWordings, StayAsReviewed) {
    const struct {
        const char *language, *path;
        int index;
        const char *says;
    } cases[] = {
        // The impact's hedge, as the checked table has it.
        {"es", "mitos/preguntas/pregunta/texto", 5, "La mayoría de los científicos"},
        {"en", "mitos/preguntas/pregunta/texto", 5, "Most scientists"},
        {"ds", "mitos/preguntas/pregunta/texto", 5, "Die meisten Forschenden"},
        {"fr", "mitos/preguntas/pregunta/texto", 5, "La plupart des scientifiques"},
        {"es", "mitos/preguntas/pregunta/resultado", 5, "mayoría"},
        {"en", "mitos/preguntas/pregunta/resultado", 5, "Most scientists"},
        {"ds", "mitos/preguntas/pregunta/resultado", 5, "meisten"},
        {"fr", "mitos/preguntas/pregunta/resultado", 5, "plupart"},
        // Birds are dinosaurs, so only non-bird dinosaurs never lived fully in the sea.
        {"es", "mitos/preguntas/pregunta/texto", 9, "dinosaurio no aviano"},
        {"en", "mitos/preguntas/pregunta/texto", 9, "non-bird dinosaur"},
        {"ds", "mitos/preguntas/pregunta/texto", 9, "Nicht-Vogel-Dinosaurier"},
        {"fr", "mitos/preguntas/pregunta/texto", 9, "dinosaure non aviaire"},
        {"fr", "mitos/preguntas/pregunta/titular", 7, "œufs"},
        {"ds", "mitos/preguntas/pregunta/piefoto", 9, "Ammoniten"},
        // Names.
        {"es", "dinofinder/sitio/nombre", 17, "Parque Provincial de los Dinosaurios"},
        {"ds", "dinofinder/sitio/nombre", 3, "Royal Tyrrell Museum of Palaeontology"},
        {"ds", "dinofinder/sitio/nombre", 12, "Jurassic Museum of Asturias (MUJA)"},
        {"ds", "dinofinder/sitio/filtros/pais", 0, "Vereinigtes Königreich"},
        {"fr", "menu/btnFinder/nombre", 0, "Carte des sites"},
        {"fr", "dinofinder/explicacion/texto", 0, "Carte des sites"},
        // The settings' collaborators are the app's sources and thanks.
        {"es", "ajustes/colaboradores/nombre", 0, "Fuentes y agradecimientos"},
        {"en", "ajustes/colaboradores/nombre", 0, "Sources and thanks"},
        {"ds", "ajustes/colaboradores/nombre", 0, "Quellen und Dank"},
        {"fr", "ajustes/colaboradores/nombre", 0, "Sources et remerciements"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(textAt(c.language, c.path, c.index).contains(QString::fromUtf8(c.says)))
            << c.language << " " << c.path << "[" << c.index << "] = \""
            << str(textAt(c.language, c.path, c.index)) << "\" lacks \"" << c.says << "\"";
}

TEST(ReviewedWordings, NoInventedMakersOrUncheckedClaims) {
    const struct {
        const char *language, *text;
    } banned[] = {
        {"es", "Estudio Huella Fósil"},
        {"en", "Estudio Huella Fósil"},
        {"ds", "Estudio Huella Fósil"},
        {"fr", "Estudio Huella Fósil"},
        {"es", "Cada dato se ha comprobado"},
        {"en", "Every fact has been checked"},
        {"ds", "Jede Angabe wurde"},
        {"fr", "Chaque information a été vérifiée"},
        {"ds", "Großbritannien"},
        {"ds", "Tyrrell Museum für"},
        {"ds", "Jura-Museum"},
        {"fr", "Chercheur"},
        {"es", "Parque Provincial Dinosaurio<"},
    };
    for (const auto &b : banned) {
        QFile file(assetFile(QString("xml/configuracion_%1.xml").arg(b.language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains(QString::fromUtf8(b.text)))
            << b.language << " still says \"" << b.text << "\"";
    }
}

// The finder's explanation shows texts 0 to 6, 9, 10 and 14 to 18; advice elsewhere is never read.
TEST(ReviewedWordings, FinderAdviceStandsInShownTexts) {
    const QList<int> shown = {0, 1, 2, 3, 4, 5, 6, 9, 10, 14, 15, 16, 17, 18};
    const struct {
        const char *language, *says;
    } advice[] = {
        {"es", "línea recta"},   {"es", "horarios"},       {"es", "no se recogen"},
        {"en", "straight line"}, {"en", "opening times"},  {"en", "never take the fossils"},
        {"ds", "Luftlinie"},     {"ds", "Öffnungszeiten"}, {"ds", "nicht mitnehmen"},
        {"fr", "vol d’oiseau"},  {"fr", "horaires"},       {"fr", "on ne les emporte pas"},
    };
    for (const auto &a : advice) {
        bool found = false;
        for (int index : shown)
            found =
                found ||
                textAt(a.language, "dinofinder/explicacion/texto", index).contains(QString::fromUtf8(a.says));
        EXPECT_TRUE(found) << a.language << ": no shown explanation text says \"" << a.says << "\"";
    }
}

TEST(ReviewedWordings, SiteWithoutPublicAccessSaysSo) {
    // Las Hoyas, index 21: the checked table gives it no public access.
    const struct {
        const char *language, *says;
    } notes[] = {{"es", "No se puede visitar"},
                 {"en", "Not open to visitors"},
                 {"ds", "Nicht zu besichtigen"},
                 {"fr", "Fermé au public"}};
    for (const auto &n : notes) {
        const auto sites = shipped(n.language).each("configuracion/dinofinder/sitio");
        ASSERT_GT(sites.size(), 21u);
        const ContentElement *first = child(sites[21], "contenido/imagenes/imagen");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->attribute("localidad").contains(QString::fromUtf8(n.says)))
            << n.language << ": \"" << str(first->attribute("localidad")) << "\"";
    }
}

} // namespace
