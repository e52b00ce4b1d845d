#include "includes/funciones_creditos.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Tween.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

namespace {

const QString musicaCreditos = QStringLiteral("sonidos/CREDITOS.mp3");
constexpr double fundidoSegundos = 0.5;
constexpr double escalaTitulo = 2.2;
const QString panelCreditos = QStringLiteral("panelCreditos");

} // namespace

void funcionesCreditos::creoCreditos() {
    funciones &f = whole();
    const double m = Main::margen;
    const double anchoPanel = funcionesPanel::anchoPanel();
    const double anchoTexto = anchoPanel - 4 * m;

    auto contenido = std::make_shared<Sprite>();
    contenido->setName(QStringLiteral("contenidoCreditos"));

    const QString rutaTitulo = QStringLiteral("creditos.texto[0]");
    auto titulo = f.creoTextoNormal(funcionesIdioma::textoActual(rutaTitulo), escalaTitulo * Main::tamTxt,
                                    Main::colorTexto, -1, 0, false, QStringLiteral("left"),
                                    QStringLiteral("texto"), false, true, rutaTitulo);
    titulo->setPosition((anchoPanel - (titulo->width() + m / 2)) / 2, m);
    contenido->addChild(titulo);

    auto linea = f.nuevaLinea(anchoTexto, 1, Main::colorLinea, 1);
    linea->setPosition(2 * m, titulo->y() + titulo->height() + m / 2);
    contenido->addChild(linea);

    const QString rutaCuerpo = QStringLiteral("creditos.texto[1]");
    auto cuerpo = f.creoTextoNormal(funcionesIdioma::textoActual(rutaCuerpo), Main::tamTxt, Main::colorTexto,
                                    anchoTexto, 0, false, QStringLiteral("justify"), QStringLiteral("texto"),
                                    false, true, rutaCuerpo);
    cuerpo->setPosition(2 * m, linea->y() + linea->height() + m / 2);
    contenido->addChild(cuerpo);

    const XmlNode imagen = funcionesIdioma::documentoActual().at(QStringLiteral("creditos/imagen"));
    const QPointF tamImagen(imagen.attribute(QStringLiteral("w")).toDouble(),
                            imagen.attribute(QStringLiteral("h")).toDouble());
    auto foto = CargarImagenURL::create(imagen.text(), tamImagen, CargarImagenURL::sinEscala, false, 0, true);
    foto->setName(QStringLiteral("imagenCreditos"));
    foto->setPosition((anchoPanel - (foto->ancho + m / 2)) / 2, cuerpo->y() + cuerpo->height() + 2 * m);
    contenido->addChild(foto);

    funcionesPanel::creoCierrePanel(*contenido, QStringLiteral("cerrarCreditos"),
                                    weaklyWhole([](funciones &todo, const Event &e) { todo.fMenu(e); }));

    auto panel = std::make_shared<Sprite>();
    panel->setName(panelCreditos);
    funcionesPanel::montoPanel(panel, contenido);

    const Ptr<Sprite> &capa = Main::_creditos;
    capa->setName(QStringLiteral("creditos"));
    capa->addChild(panel);
    capa->setX(Main::posX);
    capa->setAlpha(0);
    capa->setVisible(false);
}

void funcionesCreditos::activoCreditos() {
    if (fundiendo_) return;
    fundiendo_ = true;
    funciones &f = whole();
    const Ptr<Sprite> &capa = Main::_creditos;
    if (!capa->visible()) {
        f.apartoCuenta();
        f.rememberMusic();
        f.cambioMusica(musicaCreditos);
        // Each opening starts at the top, where the close control stands.
        if (const auto panel = std::dynamic_pointer_cast<Container>(capa->getChildByName(panelCreditos)))
            if (auto ventana = std::dynamic_pointer_cast<TouchScroller>(
                    panel->getChildByName(QStringLiteral("elscroll"))))
                ventana->scrollToStart(false);
        capa->setVisible(true);
        Tween::to(capa, fundidoSegundos,
                  {.alpha = 1, .onComplete = weaklyWhole([](funciones &fn) { fn.finFundido(); })});
        return;
    }
    f.fundoMusicaSola();
    WeakPtr<DisplayObject> debil = capa;
    Tween::to(capa, fundidoSegundos, {.alpha = 0, .onComplete = weaklyWhole([debil](funciones &fn) {
                                                      if (auto c = debil.lock()) c->setVisible(false);
                                                      fn.finFundido();
                                                      fn.restoreMusic();
                                                      fn.retomoCuenta();
                                                  })});
}

void funcionesCreditos::finFundido() {
    fundiendo_ = false;
}
