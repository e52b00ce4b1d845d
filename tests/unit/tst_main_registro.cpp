// The registry's bookkeeping, read from Main's own sources: every field gets its start value back
// in reset() (tests run many apps in one process), and every container field is in the list that
// creates and drops the containers.
#include "AppConfig.h"
#include "Main.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString fuente(const char *archivo) {
    QFile file(QStringLiteral(DINO_ASSETS_DIR "/../src/") + QLatin1String(archivo));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The body of `Main::<nombre>(...)` in Main.cpp, up to its closing brace at the start of a line.
QString cuerpo(const QString &cpp, const QString &nombre) {
    const qsizetype inicio = cpp.indexOf(QRegularExpression("\\n[^\\n]*Main::" + nombre + "\\("));
    if (inicio < 0) return {};
    const qsizetype fin = cpp.indexOf(QStringLiteral("\n}\n"), inicio);
    return cpp.mid(inicio, fin - inicio);
}

// The names of Main's static data fields whose declared type matches `tipo`.
QSet<QString> campos(const QString &header, const QString &tipo) {
    QSet<QString> nombres;
    const QRegularExpression declaracion("\\n\\s*static (?!constexpr)(" + tipo + ")\\s+([\\w\\s,]+);");
    for (auto m = declaracion.globalMatch(header); m.hasNext();)
        for (const QString &nombre : m.next().captured(2).split(u',', Qt::SkipEmptyParts))
            nombres.insert(nombre.trimmed());
    return nombres;
}

QSet<QString> nombresEn(const QString &texto, const QString &patron) {
    QSet<QString> nombres;
    for (auto m = QRegularExpression(patron).globalMatch(texto); m.hasNext();)
        nombres.insert(m.next().captured(1));
    return nombres;
}

TEST(MainRegistro, EveryContainerFieldIsInTheList) {
    const QString header = fuente("Main.h"), cpp = fuente("Main.cpp");
    ASSERT_FALSE(header.isEmpty());
    const QSet<QString> declarados = campos(header, QStringLiteral("Ptr<Sprite>"));
    const QSet<QString> listados = nombresEn(cuerpo(cpp, "contenedores"), QStringLiteral("&(\\w+)"));
    EXPECT_GT(declarados.size(), 20);
    for (const QString &campo : declarados)
        EXPECT_TRUE(listados.contains(campo)) << campo.toStdString() << " is not in Main::contenedores()";
    for (const QString &campo : listados)
        EXPECT_TRUE(declarados.contains(campo)) << campo.toStdString() << " is listed but not a container";
}

TEST(MainRegistro, ResetPutsBackEveryField) {
    const QString header = fuente("Main.h"), cpp = fuente("Main.cpp");
    ASSERT_FALSE(header.isEmpty());
    // Any type: the declaration's last words before the names.
    const QSet<QString> todos = campos(header, QStringLiteral("[\\w:<>,\\s\\*]+?"));
    const QSet<QString> contenedores = campos(header, QStringLiteral("Ptr<Sprite>"));
    // reset() makes the services and the containers anew through creoServicios() and creoContenedores().
    const QString reset =
        cuerpo(cpp, "reset") + cuerpo(cpp, "creoServicios") + cuerpo(cpp, "creoContenedores");
    ASSERT_TRUE(cuerpo(cpp, "reset").contains(QStringLiteral("creoServicios()")));
    EXPECT_GT(todos.size(), 60);
    // A field is put back when reset() assigns, clears or resets it; the containers are made anew
    // by the container list's loop.
    EXPECT_TRUE(cuerpo(cpp, "reset").contains(QStringLiteral("creoContenedores()")));
    for (const QString &campo : todos) {
        if (contenedores.contains(campo)) continue;
        const QRegularExpression puesto("\\b" + campo + "\\b\\s*(=|\\.clear\\(|\\.reset\\(|\\.assign\\()");
        EXPECT_TRUE(puesto.match(reset).hasMatch())
            << campo.toStdString() << " is not put back by Main::reset()";
    }
}

// Every plain field is given another value, then reset() runs: each holds its start value again, and
// every service and container is made anew, empty.
TEST(MainRegistro, ResetGivesEveryFieldItsStartValue) {
    Main::reset();
    const auto funcionesAntes = Main::_funciones;
    const auto mitosAntes = Main::_mitos;
    Main::_mitos->addChild(std::make_shared<Sprite>());
    Main::XmlExterno = std::make_shared<Xml>();
    Main::url = "otro.xml";
    Main::carpeta = "otra";
    Main::appURL = Main::tileURL = "http://otro/";
    Main::storage = Main::actuCompleta = Main::netInf = true;
    Main::storageUrl = "/otro";
    Main::idioma = 3;
    Main::_idioma = "_fr";
    Main::_arrayRutaXml << "otrosTextos.cargando";
    Main::primeraVez = Main::primeraVezIdi = false;
    Main::myGeo = {1, 2};
    Main::gcCount = 7;
    Main::ancho = Main::alto = Main::factor = Main::tamTxt = Main::margen = Main::posX = Main::anchoSeccion =
        1;
    Main::seccionActual = Main::_pantalla = Main::_pantallaOld = "puzzle";
    Main::uExtActivo = Main::_isMitos = Main::_isFinder = Main::_isNots = Main::isAjustesFirst = true;
    Main::isDFSin = Main::isDesSin = Main::isDesSin2 = Main::_isMouseMoved = Main::_isBest = true;
    Main::_arrPos = {1, 2};
    Main::tipoMitos = "descubre";
    Main::preguntaActual = Main::totalPreguntas = 4;
    Main::arrayLamina << 1;
    Main::_datosPuzzle << 1;
    Main::_numPiezas = 10;
    Main::_puntosBase = Main::_puntActual = Main::_puntMasAltaActual = 5;
    Main::museoActual = Main::altoDF = Main::posYMapa = 1;
    Main::_isSoundGeneral = false;

    Main::reset();

    EXPECT_FALSE(Main::XmlExterno);
    EXPECT_EQ(Main::url, "configuracion_es.xml");
    EXPECT_EQ(Main::carpeta, "xml");
    EXPECT_EQ(Main::appURL, appconfig::appUrl);
    EXPECT_EQ(Main::tileURL, appconfig::tileUrl);
    EXPECT_FALSE(Main::storage || Main::actuCompleta || Main::netInf);
    EXPECT_EQ(Main::storageUrl, "");
    EXPECT_EQ(Main::idioma, 0);
    EXPECT_EQ(Main::_idioma, "_es");
    EXPECT_TRUE(Main::_arrayRutaXml.isEmpty());
    EXPECT_TRUE(Main::primeraVez && Main::primeraVezIdi);
    EXPECT_EQ(Main::myGeo.latitud, 39.7647);
    EXPECT_EQ(Main::myGeo.longitud, 3.1534);
    EXPECT_EQ(Main::gcCount, 0);
    EXPECT_EQ(Main::ancho, 1536);
    EXPECT_EQ(Main::alto, 2048);
    EXPECT_EQ(Main::tamTxt, 21);
    EXPECT_EQ(Main::margen, 30);
    for (const double sinMedir : {Main::factor, Main::posX, Main::anchoSeccion, Main::_puntActual,
                                  Main::_puntMasAltaActual, Main::museoActual, Main::altoDF, Main::posYMapa})
        EXPECT_TRUE(std::isnan(sinMedir)) << "not measured or scored yet";
    EXPECT_EQ(Main::seccionActual, "intro");
    EXPECT_EQ(Main::_pantalla, "");
    EXPECT_EQ(Main::_pantallaOld, "");
    for (const bool bandera :
         {Main::uExtActivo, Main::_isMitos, Main::_isFinder, Main::_isNots, Main::isAjustesFirst,
          Main::isDFSin, Main::isDesSin, Main::isDesSin2, Main::_isMouseMoved, Main::_isBest})
        EXPECT_FALSE(bandera);
    EXPECT_TRUE(Main::_arrPos.empty());
    EXPECT_EQ(Main::tipoMitos, "juega");
    EXPECT_EQ(Main::preguntaActual, 0);
    EXPECT_EQ(Main::totalPreguntas, 0);
    EXPECT_TRUE(Main::arrayLamina.isEmpty());
    EXPECT_TRUE(Main::_datosPuzzle.isEmpty());
    EXPECT_EQ(Main::_numPiezas, 2);
    EXPECT_EQ(Main::_puntosBase, 50);
    EXPECT_TRUE(Main::_isSoundGeneral);
    EXPECT_NE(Main::_funciones, funcionesAntes) << "the services are made anew";
    ASSERT_TRUE(Main::_mitos);
    EXPECT_NE(Main::_mitos, mitosAntes) << "the containers are made anew";
    EXPECT_EQ(Main::_mitos->numChildren(), 0);
}

} // namespace
