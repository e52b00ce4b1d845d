#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/ajustes.h"
#include "includes/discovery.h"
#include "includes/funciones_idioma.h"
#include "platform/scene/Container.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// One text on show: where it hangs in the tree, what it says and its box on the stage.
struct Texto {
    QString camino;
    QString contenido;
    QRectF caja;
};

void recojo(const DisplayObject &objeto, const QString &camino, const Stage &escenario,
            std::vector<Texto> &textos) {
    if (!objeto.visible()) return;
    if (const auto *campo = dynamic_cast<const TextField *>(&objeto)) {
        textos.push_back({camino, campo->plainText(), campo->bounds(&escenario)});
        return;
    }
    if (const auto *foto = dynamic_cast<const CargarImagenURL *>(&objeto))
        textos.push_back({camino, foto->url, foto->bounds(&escenario)});
    if (!objeto.isContainer()) return;
    const auto &hijos = static_cast<const Container &>(objeto).children();
    for (size_t i = 0; i < hijos.size(); ++i)
        recojo(*hijos[i], camino + "/" + hijos[i]->name() + "#" + QString::number(i), escenario, textos);
}

// A screen built before a switch and shown after it: how the test reaches it from the intro the
// first time, the taps that then take the user to their place on it (a "?" component stands for
// a scroll window that may wrap what follows), how it is shown again from the menu, and the part
// of it whose texts are compared.
struct Pantalla {
    const char *nombre;
    const char *desdeIntro;
    std::vector<const char *> pasos;
    const char *desdeMenu;
    std::function<Ptr<DisplayObject>()> raiz;
    // What moves with time on the screen, put back at its start before the texts are taken.
    std::function<void()> aSuInicio = {};
};

// Settings with one of its panels open, reached from the myths section's bar.
// clang-format off
#define AJUSTES(nombre, boton, ...)                                                                     \
    {nombre,                                                                                            \
     "main/intro/menus/mitos",                                                                          \
     {"main/contenedor/menu/ajustes", "main/contenedor/contenido/losajustes/menuAjustes/" boton},       \
     "main/contenedor/menu/ajustes",                                                                    \
     [] { return Main::_losajustes; },                                                                  \
     __VA_ARGS__}

// clang-format on
const Pantalla pantallas[] = {
    {"noticias",
     "main/intro/menus/discovery",
     {},
     "main/contenedor/menu/menuGrl/lasnoticias",
     [] { return std::static_pointer_cast<DisplayObject>(Main::_discovery->listado()); }},
    {"filtrosFinder",
     "main/intro/menus/dinofinder",
     {"main/contenedor/contenido/dinof/expDF/?/contenidoExplicacion/cerrarExplicacionDF",
      "main/contenedor/contenido/dinof/menuDF/btnSelector",
      "main/contenedor/contenido/dinof/expFiltros/?/losFiltrosContenido/tipos/cabecera"},
     "main/contenedor/menu/menuGrl/losfinder",
     [] { return Main::_expFiltros; }},
    {"submenuMitos",
     "main/intro/menus/mitos",
     {},
     "main/contenedor/menu/menuGrl/losmitos",
     [] { return Main::_submenuMitos; }},
    AJUSTES("ajustesIdiomas", "btnidi"),
    AJUSTES("ajustesSonido", "btnsonido"),
    AJUSTES("ajustesPatrocinadores", "btnpatrocinadores"),
    AJUSTES("ajustesColaboradores", "btncolaboradores"),
    AJUSTES("ajustesContacta", "btncontactar"),
    AJUSTES("ajustesCreditos", "btncreditos", [] { Main::_ajustes->inicioCreditos(); }),
    {"filtrosNoticias",
     "main/intro/menus/discovery",
     {"main/contenedor/contenido/noticias/expNoticias/?/contenidoExplicacion/cerrarExplicacionNots",
      "main/contenedor/contenido/noticias/barra/btnFiltros",
      "main/contenedor/contenido/noticias/expFiltrosNews/?/contenidoFiltros/temas/caja"},
     "main/contenedor/menu/menuGrl/lasnoticias",
     [] { return Main::_expFiltrosNews; }},
    {"preguntasMitos",
     "main/intro/menus/mitos",
     {"main/contenedor/contenido/mitos/submenuMitos/expMitos/?/contenidoExplicacion/cerrarExplicacionMitos",
      "main/contenedor/contenido/mitos/submenuMitos/descubreMitos"},
     "main/contenedor/menu/menuGrl/losmitos",
     [] { return Main::_preguntasListado; }},
};

struct Idioma {
    int posicion;
    const char *ext;
};
constexpr Idioma idiomas[] = {{3, "fr"}, {2, "ds"}};

// A screen at a stage size: what wraps differs from one size to another.
using Caso = std::tuple<Pantalla, QSize>;

class LanguageSwitch : public AppFixture, public ::testing::WithParamInterface<Caso> {
protected:
    QSize initialStageSize() const override { return std::get<1>(GetParam()); }
    const Pantalla &pantalla() const { return std::get<0>(GetParam()); }
    // A new run of the app on the same private storage, up to its intro.
    ::testing::AssertionResult reinicio() {
        if (!app) return startToIntro();
        stage()->removeChild(app);
        app.reset();
        Main::shutdown();
        const auto finales = logLines().count("Contenido Final");
        startApp();
        app->setName("main");
        if (!pumpUntil([&] { return logLines().count("Contenido Final") > finales; }))
            return ::testing::AssertionFailure() << "the start never ended";
        return waitForPictures();
    }
    ::testing::AssertionResult cambio(const Idioma &idioma) {
        QFile f(QString(DINO_ASSETS_DIR) + "/xml/configuracion_" + idioma.ext + ".xml");
        if (!f.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "no document";
        Main::idioma = idioma.posicion;
        if (!funcionesIdioma::cambioIdioma(QString::fromUtf8(f.readAll())))
            return ::testing::AssertionFailure() << "not switched";
        frame();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult sigo(const Pantalla &pantalla) {
        for (const QString paso : pantalla.pasos) {
            if (auto r = tap(throughScroll(paso)); !r) return r;
            advance(1100);
        }
        return waitForPictures();
    }
    // Online, as a user with a connection meets the screens (no map tiles are served).
    ::testing::AssertionResult muestro(const char *camino) {
        Main::netInf = true;
        if (auto r = tap(camino); !r) return r;
        advance(3000);
        return waitForPictures();
    }
    std::vector<Texto> textos() const {
        std::vector<Texto> lista;
        if (pantalla().aSuInicio) pantalla().aSuInicio();
        const Ptr<DisplayObject> raiz = pantalla().raiz();
        if (raiz) recojo(*raiz, raiz->name(), *stage(), lista);
        return lista;
    }
};

// A screen visited in Spanish and shown again after a switch to French, then to German, is laid
// out as a start in that language builds it: the same texts in the same boxes.
TEST_P(LanguageSwitch, AScreenShownAgainIsLaidOutAsAFreshStart) {
    const Pantalla &pantalla = this->pantalla();
    std::vector<std::vector<Texto>> nuevas;
    for (const Idioma &idioma : idiomas) {
        ASSERT_TRUE(reinicio());
        ASSERT_TRUE(cambio(idioma));
        ASSERT_TRUE(muestro(pantalla.desdeIntro));
        ASSERT_TRUE(sigo(pantalla));
        nuevas.push_back(textos());
        ASSERT_FALSE(nuevas.back().empty());
    }

    ASSERT_TRUE(reinicio());
    ASSERT_TRUE(muestro(pantalla.desdeIntro));
    ASSERT_TRUE(sigo(pantalla));
    for (size_t k = 0; k < std::size(idiomas); ++k) {
        SCOPED_TRACE(idiomas[k].ext);
        ASSERT_TRUE(muestro("main/contenedor/menu/ajustes"));
        ASSERT_TRUE(cambio(idiomas[k]));
        ASSERT_TRUE(muestro(pantalla.desdeMenu));
        const std::vector<Texto> vistos = textos();
        ASSERT_EQ(vistos.size(), nuevas[k].size());
        int distintas = 0;
        for (size_t i = 0; i < vistos.size(); ++i) {
            const Texto &visto = vistos[i], &nuevo = nuevas[k][i];
            EXPECT_EQ(visto.contenido, nuevo.contenido) << visto.camino.toStdString();
            const QRectF a = visto.caja, b = nuevo.caja;
            const bool igual = std::abs(a.left() - b.left()) < 0.5 && std::abs(a.top() - b.top()) < 0.5 &&
                               std::abs(a.width() - b.width()) < 0.5 &&
                               std::abs(a.height() - b.height()) < 0.5;
            if (!igual && ++distintas <= 5)
                ADD_FAILURE() << visto.camino.toStdString() << " \"" << visto.contenido.left(30).toStdString()
                              << "\" at " << a.left() << "," << a.top() << " " << a.width() << "x"
                              << a.height() << ", a fresh start: " << b.left() << "," << b.top() << " "
                              << b.width() << "x" << b.height();
        }
        EXPECT_EQ(distintas, 0) << "texts out of their fresh boxes";
        shot(QString("cambio_idioma_%1_%2_%3.png")
                 .arg(pantalla.nombre, idiomas[k].ext)
                 .arg(initialStageSize().width()));
    }
}

std::string nombreCaso(const ::testing::TestParamInfo<Caso> &caso) {
    const QSize tam = std::get<1>(caso.param);
    return std::string(std::get<0>(caso.param).nombre) + "_" + std::to_string(tam.width()) + "x" +
           std::to_string(tam.height());
}

// The scroll window of a screen, by where it hangs, at a size where its content outgrows it.
struct Desplazable {
    const char *pantalla;
    const char *scroll;
    QSize tam;
};
const Desplazable desplazables[] = {
    {"preguntasMitos", "main/contenedor/contenido/mitos/preguntas/preguntasListado/elscroll", {1024, 768}},
    {"ajustesColaboradores",
     "main/contenedor/contenido/losajustes/contenidoAjustes/panelColaboradores/elscroll",
     {1024, 768}},
    {"ajustesColaboradores",
     "main/contenedor/contenido/losajustes/contenidoAjustes/panelColaboradores/elscroll",
     {2048, 1536}},
    {"filtrosNoticias", "main/contenedor/contenido/noticias/expFiltrosNews/elscroll", {1024, 768}},
};

class LanguageSwitchScroll : public LanguageSwitch {};

// A window scrolled half way before a switch stands at the same place after it: the layout may
// rebuild the window, never send the user back to its top.
TEST_P(LanguageSwitchScroll, AScrolledWindowStaysWhereTheUserLeftIt) {
    const auto desplazable =
        std::find_if(std::begin(desplazables), std::end(desplazables), [&](const Desplazable &d) {
            return pantalla().nombre == QString(d.pantalla) && initialStageSize() == d.tam;
        });
    ASSERT_NE(desplazable, std::end(desplazables));
    ASSERT_TRUE(reinicio());
    ASSERT_TRUE(muestro(pantalla().desdeIntro));
    ASSERT_TRUE(sigo(pantalla()));
    const auto ventana = [&] { return std::dynamic_pointer_cast<TouchScroller>(find(desplazable->scroll)); };
    ASSERT_TRUE(ventana());
    ASSERT_GT(ventana()->maxPosition(), 0) << "nothing to scroll";
    const double puesto = ventana()->maxPosition() / 2;
    ventana()->scrollTo(puesto);
    for (const Idioma &idioma : idiomas) {
        SCOPED_TRACE(idioma.ext);
        ASSERT_TRUE(cambio(idioma));
        ASSERT_TRUE(ventana());
        EXPECT_NEAR(ventana()->position(), std::min(puesto, ventana()->maxPosition()), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwitchScroll, ::testing::ValuesIn([] {
                             std::vector<Caso> casos;
                             for (const Desplazable &d : desplazables)
                                 for (const Pantalla &p : pantallas)
                                     if (QString(p.nombre) == d.pantalla) casos.emplace_back(p, d.tam);
                             return casos;
                         }()),
                         nombreCaso);

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwitch,
                         ::testing::Combine(::testing::ValuesIn(pantallas),
                                            ::testing::Values(QSize(1024, 768), QSize(2048, 1536))),
                         nombreCaso);

} // namespace

namespace {

// German's "Entdecken" is wider than its picture on a 20:9 screen: the two mode labels keep apart,
// each within its picture's width and half the gap beside it.
// The one text field under a button.
const TextField *etiquetaDe(const DisplayObject &objeto) {
    if (const auto *campo = dynamic_cast<const TextField *>(&objeto)) return campo;
    if (!objeto.isContainer()) return nullptr;
    for (const auto &hijo : static_cast<const Container &>(objeto).children())
        if (const TextField *campo = etiquetaDe(*hijo)) return campo;
    return nullptr;
}

class ModosMitosAncho : public LanguageSwitch {
protected:
    QSize initialStageSize() const override { return {2400, 1080}; }
};

TEST_F(ModosMitosAncho, TheModeLabelsKeepApartInEveryLanguage) {
    for (const Idioma &idioma : idiomas) {
        SCOPED_TRACE(idioma.ext);
        ASSERT_TRUE(reinicio());
        ASSERT_TRUE(cambio(idioma));
        ASSERT_TRUE(muestro("main/intro/menus/mitos"));
        const QString submenu = "main/contenedor/contenido/mitos/submenuMitos/";
        std::vector<QRectF> etiquetas;
        for (const char *modo : {"descubreMitos", "juegaMitos"}) {
            const Ptr<DisplayObject> boton = find(submenu + modo);
            ASSERT_TRUE(boton) << modo;
            const TextField *campo = etiquetaDe(*boton);
            ASSERT_TRUE(campo) << modo;
            EXPECT_FALSE(campo->breaksWords()) << modo;
            EXPECT_LE(campo->textWidth(), campo->fieldWidth() + 0.5) << modo << " runs out of its box";
            etiquetas.push_back(campo->bounds(stage().get()));
        }
        EXPECT_LT(etiquetas[0].right(), etiquetas[1].left()) << "the labels run into each other";
    }
}

} // namespace
