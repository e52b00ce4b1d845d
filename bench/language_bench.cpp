// The language switch with 1000 registered texts: parsing the new document and refilling every
// text in place. Run from the build directory:
//   bench/language_bench        (the median of 5 repetitions; --benchmark_repetitions=N for more)
// Goal: BM_LanguageSwitch <= 20 ms.
#include "Main.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"
#include "support/BenchApp.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Lists of the size the screens build (questions, sites, news), each entry with a title and a body.
constexpr int sectionCount = 25;
constexpr int entryCount = 20;

const QString words[2] = {
    QStringLiteral("Los dinosaurios vivieron durante el Mesozoico y dejaron huellas fósiles en todos los "
                   "continentes"),
    QStringLiteral("Dinosaurs lived during the Mesozoic and left fossil tracks on every continent of the "
                   "planet"),
};

QString document(int language) {
    QStringList xml;
    xml << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><configuracion><idiomas>"
                          "<urlIdioma ext=\"es\">xml/configuracion_es.xml</urlIdioma>"
                          "<urlIdioma ext=\"en\">xml/configuracion_en.xml</urlIdioma></idiomas><secciones>");
    for (int s = 0; s < sectionCount; ++s) {
        xml << QStringLiteral("<seccion>");
        for (int e = 0; e < entryCount; ++e)
            xml << QStringLiteral("<entrada><titular>%1 %2</titular><texto><![CDATA[<b>%3</b> %4]]></texto>"
                                  "</entrada>")
                       .arg(e)
                       .arg(words[language].section(u' ', 0, 2), words[language].section(u' ', 3, 3),
                            words[language]);
        xml << QStringLiteral("</seccion>");
    }
    xml << QStringLiteral("</secciones></configuracion>");
    return xml.join(QString());
}

void BM_LanguageSwitch(benchmark::State &state) {
    Main::reset();
    Main::primeraVezIdi = false;
    const QString documents[2] = {document(0), document(1)};
    Main::XmlExterno = Xml::parse(documents[0].toUtf8());
    std::vector<Ptr<Sprite>> screen;
    for (int s = 0; s < sectionCount; ++s)
        for (int e = 0; e < entryCount; ++e)
            for (const char *field : {"titular", "texto"}) {
                const QString path =
                    QStringLiteral("secciones.seccion[%1].entrada[%2].%3").arg(s).arg(e).arg(field);
                screen.push_back(Main::_funciones->creoTextoNormal(Main::XmlExterno->text(path), 21, 0xFFFFFF,
                                                                   field[1] == 'i' ? -1 : 600, 0, false,
                                                                   "left", "texto", false, true, path));
            }
    int language = 0;
    for (auto _ : state) {
        language = 1 - language;
        Main::idioma = language;
        funcionesIdioma::cambioIdioma(documents[language]);
    }
    state.counters["texts"] = double(Main::_arrayTextField.size());
    Main::shutdown();
}

// The floor under the switch: the same 1000 fields given their new texts directly, without the
// document (the platform's text layout alone).
void BM_TextLayoutOnly(benchmark::State &state) {
    Main::reset();
    const QString documents[2] = {document(0), document(1)};
    const std::shared_ptr<Xml> parsed[2] = {Xml::parse(documents[0].toUtf8()),
                                            Xml::parse(documents[1].toUtf8())};
    std::vector<std::pair<Ptr<TextField>, QString>> fields;
    QStringList paths;
    for (int s = 0; s < sectionCount; ++s)
        for (int e = 0; e < entryCount; ++e)
            for (const char *field : {"titular", "texto"})
                paths << QStringLiteral("secciones.seccion[%1].entrada[%2].%3").arg(s).arg(e).arg(field);
    std::vector<Ptr<Sprite>> screen;
    for (const QString &path : paths)
        screen.push_back(Main::_funciones->creoTextoNormal(
            parsed[0]->text(path), 21, 0xFFFFFF, path.endsWith("titular") ? -1 : 600, 0, false, "left"));
    int language = 0;
    for (auto _ : state) {
        language = 1 - language;
        for (size_t i = 0; i < screen.size(); ++i)
            std::static_pointer_cast<TextField>(screen[i]->getChildAt(0))
                ->setHtmlText(parsed[language]->text(paths[qsizetype(i)]));
    }
    Main::shutdown();
}

DINO_BENCHMARK(BM_LanguageSwitch, benchmark::kMillisecond);

DINO_BENCHMARK(BM_TextLayoutOnly, benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
