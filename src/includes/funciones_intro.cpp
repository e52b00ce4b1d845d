#include "includes/funciones_intro.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

const QString prefijoIdioma = QStringLiteral("idioma_");
constexpr double deslizoSegundos = 1.0;
// Until a language is chosen the section row shows only its top 85 %.
constexpr double parteVisibleFila = 0.85;
// After the choice the logo stands at 60 % of the screen's height, the row below it.
constexpr double alturaLogoFinal = 0.6;

struct BotonSeccion {
    const char *normal;
    const char *pulsado;
    const char *nombre;
    const char *ruta; // text path of the label
};

const std::array<BotonSeccion, 3> botonesSeccion{{
    {"imgs/btnMitosOffOK.jpg", "imgs/btnMitosOnOK.jpg", "mitos", "menu.btnMitos.nombre"},
    {"imgs/btnFinderOffOK2.jpg", "imgs/btnFinderOnOk2.jpg", "dinofinder", "menu.btnFinder.nombre"},
    {"imgs/btnNotsOffOk.jpg", "imgs/btnNotsOnOk.jpg", "discovery", "menu.btnNoticias.nombre"},
}};

bool fotoEnCamino(const DisplayObject &o) {
    if (const auto *foto = dynamic_cast<const CargarImagenURL *>(&o); foto && foto->enCamino()) return true;
    if (!o.isContainer()) return false;
    const auto &hijos = static_cast<const Container &>(o).children();
    return std::any_of(hijos.begin(), hijos.end(), [](const auto &h) { return fotoEnCamino(*h); });
}

// Making the theme's player starts the media framework, which holds the GUI thread for tens of
// milliseconds: the theme waits until the intro's pictures have arrived and the intro has been
// drawn with them, so that it shows whole first.
void trasIntroCompleta(std::function<void()> fn) {
    if (!Main::_stage || !Main::_stage->shownInWindow()) {
        fn();
        return;
    }
    Ticker::instance().addFrameTask([fn = std::move(fn)](double) {
        if (Main::_intro && fotoEnCamino(*Main::_intro)) return true;
        if (Main::_stage)
            Main::_stage->afterNextDrawing(fn);
        else
            fn();
        return false;
    });
}

} // namespace

void funcionesIntro::creoIntro() {
    funciones &f = whole();
    Main::_intro->setName(QStringLiteral("intro"));

    imgFondo = CargarImagenURL::create(QStringLiteral("imgs/fondoIntro.jpg"), QPointF(2048, 1536),
                                       Main::ancho / 2048);
    imgFondo->setY(-200);
    imgLogo = CargarImagenURL::create(QStringLiteral("imgs/logo1Entero.png"), QPointF(563, 159));
    imgLogo->setX((Main::ancho - 563 * Main::factor) / 2);

    menus = std::make_shared<Sprite>();
    menus->setName(QStringLiteral("menus"));
    double x = 0;
    for (const BotonSeccion &b : botonesSeccion) {
        const QString ruta = QString::fromLatin1(b.ruta);
        auto boton = f.creoBotonMenu(QString::fromLatin1(b.normal), QString::fromLatin1(b.pulsado),
                                     QString::fromLatin1(b.nombre), funcionesIdioma::textoActual(ruta),
                                     weaklyWhole([](funciones &todo, const Event &e) { todo.fMenu(e); }),
                                     ruta, QPointF(x, 0), QPointF(235, 236));
        menus->addChild(boton);
        x += boton->width() + Main::margen;
    }
    menus->setPosition((Main::ancho - menus->width()) / 2, Main::alto - menus->height() * parteVisibleFila);
    imgLogo->setY(menus->y() - (imgLogo->alto + Main::margen / 2));

    Main::_intro->addChild(imgFondo);
    Main::_intro->addChild(imgLogo);
    Main::_intro->addChild(menus);

    creoIdiomas();
    // The theme waits for the intro's first whole picture, and does not start once the intro has
    // been left or other music has started.
    const auto startTheme = weaklyWhole([](funciones &fn) {
        if (fn.musicaActual().isEmpty() && Main::_intro && Main::_intro->mouseEnabled())
            fn.empiezoMusica(funcionesSonido::temaPrincipal);
    });
    trasIntroCompleta(startTheme);
}

void funcionesIntro::creoIdiomas() {
    funciones &f = whole();
    const double m = Main::margen;
    Main::_cargando->setVisible(false);

    const Ptr<Sprite> &panel = Main::_menuIdiomas;
    panel->setName(QStringLiteral("menuIdiomas"));
    Main::_intro->addChild(panel);
    const double w = Main::ancho / 2;

    auto logo = CargarImagenURL::create(QStringLiteral("imgs/logoQV.png"), QPointF(150, 86));
    logo->setPosition((w - 150 * Main::factor) / 2, m);
    panel->addChild(logo);

    auto linea = f.nuevaLinea(w - 4 * m, 1, Main::colorLinea, 1);
    linea->setPosition(2 * m, logo->y() + 86 * Main::factor + m);
    panel->addChild(linea);

    listaIdiomas_ = std::make_shared<Sprite>();
    listaIdiomas_->setName(QStringLiteral("listaIdiomas"));
    const QList<XmlNode> entradas =
        funcionesIdioma::documentoActual().select(QStringLiteral("idiomas/urlIdioma"));
    for (int i = 0; i < entradas.size(); ++i) {
        auto boton =
            f.creoBoton(entradas[i].attribute(QStringLiteral("nombre")), prefijoIdioma + QString::number(i),
                        Main::tamTxt * 2, Main::colorTexto, w - 4 * m, 0, false, QStringLiteral("center"),
                        weaklyWhole([](funciones &todo, const Event &e) { todo.cIdioma(e); }),
                        QStringLiteral("idiomas.urlIdioma[%1].@nombre").arg(i));
        boton->setY(i == 0 ? 0 : listaIdiomas_->height() + m / 2);
        funcionesFabrica::amplioToque(*boton, QRectF(0, -m / 4, boton->width(), boton->height() + m / 2));
        listaIdiomas_->addChild(boton);
    }
    listaIdiomas_->setPosition(2 * m, linea->y() + linea->height() + m);
    panel->addChild(listaIdiomas_);

    // The content starts `margen` down, so this leaves `margen` below the last button too.
    const double alto = panel->height() + 2 * m;
    Graphics &g = panel->graphics();
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(Main::colorFondo, 0.9);
    g.drawRect(0, 0, w, alto);
    g.endFill();
    panel->setPosition((Main::ancho - w) / 2, (Main::alto - panel->height()) / 2);
}

void funcionesIntro::cIdioma(const Event &e) {
    if (!e.currentTarget) return;
    listaIdiomas_->setMouseChildren(false);
    cierroPatrocinioIdiomas();
    Main::idioma = e.currentTarget->name().mid(prefijoIdioma.size()).toInt();
    const QString ruta =
        funcionesIdioma::textoActual(QStringLiteral("idiomas.urlIdioma[%1]").arg(int(Main::idioma)));
    whole().cargoXML(ruta, [](const QString &texto) { funcionesIdioma::cambioIdioma(texto); });
    menus->setMouseChildren(true);
}

void funcionesIntro::cierroPatrocinioIdiomas() {
    const double altoFondo = 1536 * Main::ancho / 2048;
    Tween::to(imgFondo, deslizoSegundos, {.y = (Main::alto - altoFondo) / 2});
    Tween::to(menus, deslizoSegundos,
              {.y = Main::alto * alturaLogoFinal + 159 * Main::factor + Main::margen});
    Tween::to(imgLogo, deslizoSegundos, {.y = Main::alto * alturaLogoFinal});
}
