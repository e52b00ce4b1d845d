#include "includes/mapasMM.h"

#include "components/CargarImagenURL.h"
#include "includes/dinofinder.h"
#include "includes/funciones.h"
#include "includes/urlExterna.h"
#include "platform/xml/Xml.h"

#include <QUrl>

namespace {

// Marker icons are screen pixels, whatever the layout factor.
constexpr QPointF tamIcono(64, 63);
constexpr QPointF tamVer(45, 45);
constexpr QPointF tamWeb(66, 46);
constexpr QPointF tamPosicion(91, 136); // design pixels
constexpr double opacidadBurbuja = 0.95;
constexpr double separacionCajas = 3;
constexpr double alturaListado = -50; // a plain listing's name box stands higher
constexpr double holguraPosicion = 20;
constexpr double escalaNombre = 0.8, escalaDistancia = 0.7, escalaCuenta = 1.0, escalaPosicion = 0.8;

QString rutaSitio(int indice) {
    return QStringLiteral("dinofinder.sitio[%1]").arg(indice);
}

QString iconoDeTipo(int tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("imgs/btnMarcaMuseo.png");
    case 2:
        return QStringLiteral("imgs/btnMarcaYacimiento.png");
    default:
        return QStringLiteral("imgs/btnMarcaCuriosidades.png");
    }
}

// A picture button of a fixed screen size.
Ptr<Sprite> botonPantalla(const QString &ruta, QPointF tam, const QString &nombre, Listener accion) {
    auto boton = funcionesMenu::creoBotonImagen(ruta, tam, nombre, std::move(accion), std::nullopt, 1);
    funcionesFabrica::amplioToque(*boton);
    return boton;
}

// The bubble style: `contenido` inset margen / 4 in a box with a 1-pixel frame.
Ptr<Sprite> caja(const Ptr<DisplayObject> &contenido, double ancho, double alto) {
    auto c = std::make_shared<Sprite>();
    c->graphics().lineStyle(1, Main::colorLinea);
    c->graphics().beginFill(Main::colorFondo, opacidadBurbuja);
    c->graphics().drawRect(0, 0, ancho, alto);
    c->graphics().endFill();
    contenido->setPosition(Main::margen / 4, Main::margen / 4);
    c->addChild(contenido);
    return c;
}

Ptr<Sprite> cajaBoton(const Ptr<Sprite> &boton, QPointF tam) {
    return caja(boton, tam.x() + Main::margen / 2, tam.y() + Main::margen / 2);
}

bool esDireccionWeb(const QString &direccion) {
    const QUrl url(direccion.trimmed());
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

Ptr<Sprite> mapasMM::creoMarcaSitio(int puesto, const RegistroSitio &registro) {
    auto marca = std::make_shared<Sprite>();
    marca->setName(QStringLiteral("marca_%1").arg(puesto));
    // The click that completes a double tap is no tap of its own.
    auto dobleToque = std::make_shared<bool>(false);
    auto icono = botonPantalla(iconoDeTipo(registro.tipo), tamIcono, QStringLiteral("icono"),
                               [this, puesto, dobleToque](const Event &) {
                                   if (Main::_isMouseMoved || *dobleToque) return;
                                   despliegoLeyenda(puesto);
                               });
    icono->setPosition(-tamIcono.x() / 2, -tamIcono.y() / 2);
    icono->addEventListener(EventType::Press, [dobleToque](const Event &) { *dobleToque = false; });
    icono->addEventListener(EventType::DoubleTap, [this, registro, dobleToque](const Event &) {
        *dobleToque = true;
        if (!registro.esListadoSimple() && !Main::_isMouseMoved) abroSitio(registro);
    });
    marca->addChild(icono);
    return marca;
}

void mapasMM::abroBurbuja(const Ptr<Sprite> &marca, const RegistroSitio &registro) {
    Ptr<Sprite> burbuja = sobremarca(marca);
    if (!burbuja) {
        burbuja = creoSobremarcaSitio(registro);
        marca->addChild(burbuja);
    }
    burbuja->setVisible(true);
}

Ptr<Sprite> mapasMM::creoSobremarcaSitio(const RegistroSitio &registro) {
    const double m = Main::margen;
    const Xml &doc = funcionesIdioma::documentoActual();
    const QString ruta = rutaSitio(registro.numero);
    auto burbuja = std::make_shared<Sprite>();
    burbuja->setName(QStringLiteral("sobremarca"));

    auto textos = std::make_shared<Sprite>();
    const QString rutaNombre = ruta + QStringLiteral(".nombre");
    auto nombre = Main::_funciones->creoTextoNormal(
        funcionesIdioma::textoDeRuta(doc, rutaNombre), escalaNombre * Main::tamTxt, Main::colorTexto, -1, 0,
        false, QStringLiteral("left"), QStringLiteral("texto"), false, true, rutaNombre);
    nombre->setName(QStringLiteral("nombre"));
    textos->addChild(nombre);
    auto km = Main::_funciones->creoTextoNormal(
        marcasSitios::textoDistancia(registro.distancia), escalaDistancia * Main::tamTxt, Main::colorNaranja,
        nombre->width(), 0, false, QStringLiteral("center"), QStringLiteral("titular"));
    km->setName(QStringLiteral("distancia"));
    km->setY(nombre->height());
    textos->addChild(km);
    auto cajaNombre = caja(textos, nombre->width() + m / 2, textos->height() + m / 2);
    cajaNombre->setName(QStringLiteral("cajaNombre"));
    burbuja->addChild(cajaNombre);

    if (registro.esListadoSimple()) {
        cajaNombre->setY(alturaListado);
    } else {
        auto ver =
            cajaBoton(botonPantalla(QStringLiteral("imgs/icoVer2.png"), tamVer, QStringLiteral("btnVer"),
                                    [this, registro](const Event &) {
                                        if (!Main::_isMouseMoved) abroSitio(registro);
                                    }),
                      tamVer);
        ver->setName(QStringLiteral("cajaVer"));
        ver->setY(-(ver->height() + separacionCajas));
        burbuja->addChild(ver);
        // Only a museum with a web address has the web button; anything else would open nothing.
        const QString www = doc.text(ruta + QStringLiteral(".contenido.www"));
        if (registro.tipo == 1 && esDireccionWeb(www)) {
            auto web = cajaBoton(botonPantalla(QStringLiteral("imgs/icoWWWMapa.png"), tamWeb,
                                               QStringLiteral("btnWeb"),
                                               [www](const Event &) {
                                                   if (!Main::_isMouseMoved)
                                                       urlExterna::abroPagina(www.trimmed());
                                               }),
                                 tamWeb);
            web->setName(QStringLiteral("cajaWeb"));
            web->setY(cajaNombre->height() + separacionCajas);
            burbuja->addChild(web);
        }
    }
    burbuja->setPosition(-tamIcono.x() / 2, -(burbuja->height() - m / 2));
    return burbuja;
}

void mapasMM::abroSitio(const RegistroSitio &registro) {
    Main::museoActual = registro.numero;
    Main::_df->cargarMuseo(registro.numero);
}

double mapasMM::ladoMarca() {
    return std::max(tamIcono.x(), tamIcono.y());
}

Ptr<Sprite> mapasMM::creoMarcaPais(int grupo) {
    auto marca = std::make_shared<Sprite>();
    marca->setName(QStringLiteral("marca_%1").arg(grupo));
    auto icono = botonPantalla(QStringLiteral("imgs/btnMarca.png"), tamIcono, QStringLiteral("icono"),
                               [this, grupo](const Event &) { pulsoMarcaPais(grupo); });
    icono->setPosition(-tamIcono.x() / 2, -tamIcono.y() / 2);
    marca->addChild(icono);
    const quint32 color = grupo == 0 ? Main::colorNaranja : Main::colorAzulC;
    auto cuenta = Main::_funciones->creoTextoNormal(
        funcionesIdioma::documentoActual().text(QStringLiteral("otrosTextos.numIniMarcas")),
        escalaCuenta * Main::tamTxt, color, tamIcono.x(), 0, false, QStringLiteral("center"),
        QStringLiteral("titular"));
    cuenta->setName(QStringLiteral("cuenta"));
    if (auto campo = std::dynamic_pointer_cast<TextField>(cuenta->getChildByName(QStringLiteral("texto"))))
        campo->setText(QString::number(_marcasMapaGralCuenta[size_t(grupo)].numero));
    cuenta->setPosition(-tamIcono.x() / 2, -tamIcono.y() / 2 + (tamIcono.y() - cuenta->height()) / 2);
    marca->addChild(cuenta);
    return marca;
}

Ptr<Sprite> mapasMM::creoPosicion() {
    const double f = Main::factor, m = Main::margen;
    auto marca = std::make_shared<Sprite>();
    marca->setName(QStringLiteral("posicion"));
    auto pin =
        funcionesMenu::creoBotonImagen(QStringLiteral("imgs/position.png"), tamPosicion,
                                       QStringLiteral("icono"), [marca = marca.get()](const Event &) {
                                           if (Main::_isMouseMoved) return;
                                           if (auto b = marca->getChildByName(QStringLiteral("sobremarca")))
                                               b->setVisible(!b->visible());
                                       });
    // The middle of the picture's bottom edge stands on the position.
    pin->setPosition(-tamPosicion.x() * f / 2, -tamPosicion.y() * f);
    marca->addChild(pin);
    const QString ruta = QStringLiteral("otrosTextos.yourposition");
    auto texto = Main::_funciones->creoTextoNormal(
        funcionesIdioma::documentoActual().text(ruta), escalaPosicion * Main::tamTxt, Main::colorTexto, -1, 0,
        false, QStringLiteral("left"), QStringLiteral("texto"), false, true, ruta);
    auto burbuja = caja(texto, texto->width() + m / 2, texto->height() + m / 2);
    burbuja->setName(QStringLiteral("sobremarca"));
    // Over the picture, clear of its head.
    burbuja->setPosition(-burbuja->width() / 2, pin->y() - (burbuja->height() + m + holguraPosicion));
    burbuja->setMouseChildren(false);
    marca->addChild(burbuja);
    return marca;
}
