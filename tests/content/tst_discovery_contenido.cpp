/*
 * Loads the shipped configuration document of each language and checks that no discovery news item
 * is hidden when every filter is switched on. The filter values come from the document itself:
 * each family's entries are turned into numbers, and every item's icono and nivel are converted
 * and tested against both lists with filtroNoticias. A document that cannot be opened comes back
 * as a null pointer, which ends the test before it is used.
 */
#include "includes/filtroNoticias.h"
#include "platform/xml/Xml.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<Xml> documento(const QString &idioma) {
    QFile f(QStringLiteral(DINO_ASSETS_DIR "/xml/configuracion_%1.xml").arg(idioma));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return Xml::parse(f.readAll());
}

QList<double> valoresDe(const XmlNode &familia, const QString &n) {
    QList<double> valores;
    const QList<XmlNode> entradas = familia.children();
    // Starts at 1, so the family's first child is neither checked nor turned into a value. A
    // family with no children gives an empty list.
    for (int k = 1; k < entradas.size(); ++k) {
        EXPECT_EQ(entradas[k].attribute("n"), n) << entradas[k].text().toStdString();
        valores << filtroNoticias::valores(entradas[k].attribute("f"));
    }
    return valores;
}

// A shipped item that a full selection hides could never be found through the filters.
TEST(DiscoveryContent, EveryItemPassesWithEveryFilterOnInEveryLanguage) {
    for (const QString idioma : {"es", "en", "ds", "fr"}) {
        SCOPED_TRACE(idioma.toStdString());
        const auto doc = documento(idioma);
        ASSERT_TRUE(doc);
        const QList<double> temas = valoresDe(doc->at("discovery/textos/filtros/temas"), "1");
        const QList<double> conocimientos = valoresDe(doc->at("discovery/textos/filtros/conocimientos"), "2");
        // Fixing both lists matters because the check on the items below is only as good as the
        // selection handed to it.
        EXPECT_EQ(temas, (QList<double>{1, 2, 3, 4}));
        EXPECT_EQ(conocimientos, (QList<double>{5, 6, 7}));
        const QList<XmlNode> noticias = doc->select("discovery/noticias/noticia");
        // Without a fixed count, a path that selects nothing would leave the loop empty and the
        // test passing.
        EXPECT_EQ(noticias.size(), 16);
        for (const XmlNode &noticia : noticias) {
            const QString titular = noticia.text("titular");
            EXPECT_TRUE(filtroNoticias::pasa(filtroNoticias::valorTema(noticia.text("icono")),
                                             filtroNoticias::valorConocimiento(noticia.text("nivel")), temas,
                                             conocimientos))
                << titular.toStdString();
            EXPECT_TRUE(noticia.text("url").trimmed().startsWith("https://")) << titular.toStdString();
        }
    }
}

} // namespace
