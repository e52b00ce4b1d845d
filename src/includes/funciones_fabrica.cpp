#include "includes/funciones_fabrica.h"

#include "components/CargarImagenURL.h"
#include "components/StringHelper.h"
#include "includes/LayoutMetrics.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/PointerCapture.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <array>

namespace {

// Not embedded: the system's sans-serif, which has Japanese glyphs.
const QString fuenteDispositivo = QStringLiteral("Arial");
constexpr double margenEtiqueta = 3;      // the label's distance from the button's top (and bottom)
constexpr double anchoEtiquetaMenu = 1.8; // the big button's label width, in picture widths
constexpr double pasosRueda = 2;
constexpr double fundidoSegundos = 0.5;

struct Estilo {
    const char *clave;
    const QString *fuente;
    const QString *negrita; // null: the style has no bold face
    bool cursiva;
};

const std::array<Estilo, 5> estilos{{
    {"texto", &Main::_fuenteR, &Main::_fuenteB, false},
    {"textoCursiva", &Main::_fuenteitalicFont, nullptr, true},
    {"titular", &Main::_fuenteSR, &Main::_fuenteSB, false},
    {"especial", &Main::_fuenteD, nullptr, false},
    {"hand", &Main::_fuenteHand, nullptr, false},
}};

// The style's font in the format; an unknown style word gets the device font.
void aplicoEstilo(TextFormat &formato, const QString &fuente, bool bold) {
    const auto estilo = std::find_if(estilos.begin(), estilos.end(),
                                     [&fuente](const Estilo &e) { return fuente == QLatin1String(e.clave); });
    if (estilo == estilos.end()) {
        formato.family = fuenteDispositivo;
        return;
    }
    const bool negrita = bold && estilo->negrita;
    formato.family = negrita ? *estilo->negrita : *estilo->fuente;
    formato.bold = negrita;
    formato.italic = estilo->cursiva;
}

TextAlign alineacion(const QString &alinear) {
    if (alinear == QLatin1String("center")) return TextAlign::Center;
    if (alinear == QLatin1String("right")) return TextAlign::Right;
    if (alinear == QLatin1String("justify")) return TextAlign::Justify;
    return TextAlign::Left;
}

// A self-sizing field keeps the edge its alignment names; "justify" keeps the left one.
AutoSize anclaje(const QString &alinear) {
    if (alinear == QLatin1String("center")) return AutoSize::Center;
    if (alinear == QLatin1String("right")) return AutoSize::Right;
    return AutoSize::Left;
}

void pintoFondo(Sprite &boton, double ancho, double alto, quint32 relleno, quint32 linea, double esquina) {
    Graphics &g = boton.graphics();
    g.clear();
    g.lineStyle(1, linea);
    g.beginFill(relleno);
    // The 1-pixel outline covers the last column and row, so the button is exactly ancho x alto.
    g.drawRoundRect(0, 0, ancho - 1, alto - 1, esquina);
    g.endFill();
}

void muestroActivo(Container &boton, bool activo) {
    if (auto normal = boton.getChildByName(QStringLiteral("normal"))) normal->setVisible(!activo);
    if (auto pulsado = boton.getChildByName(QStringLiteral("activo"))) pulsado->setVisible(activo);
}

} // namespace

bool funcionesFabrica::isJP(const QString &texto) {
    if (Main::_idioma == QLatin1String("_jp")) {
        Main::log("JP");
        return true;
    }
    static const QString japoneses = QStringLiteral("あいうえおはひふへほかきくけこまみむめさしもすせそやゆよ"
                                                    "たちつてとらりるれろなにぬねのわゐんゑを"
                                                    "語神話と真実恐竜検索最新情報音声");
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return japoneses.contains(c); });
}

QString funcionesFabrica::fuenteSegunTexto(const QString &texto, const QString &fuenteEmbebida,
                                           const QString &strIdi) {
    if (!isJP(texto)) return fuenteEmbebida;
    if (strIdi.contains(QLatin1String("otrosTextos.proximanente"))) {
        Main::log("Es Proximamente");
        return Main::_fuenteJ;
    }
    return fuenteDispositivo;
}

QString funcionesFabrica::textoVisible(const QString &texto) {
    QString error;
    const QString visible = StringHelper::unescapeString(texto, &error);
    if (!error.isEmpty()) Main::log(error);
    return visible;
}

void funcionesFabrica::preparoCampo(CampoTexto &campo, const QString &texto, double tam, quint32 color,
                                    double ancho, double led, bool bold, const QString &alinear,
                                    const QString &fuente, bool sinTam, const QString &strIdi) {
    const bool envuelve = ancho != -1;
    if (envuelve) campo.setFieldWidth(ancho);
    campo.setMultiline(envuelve);
    campo.setWordWrap(envuelve);
    // A word wider than its place is never broken between letters: the text gets smaller.
    campo.setFitWords(envuelve);
    campo.setAutoSize(anclaje(alinear));

    TextFormat formato;
    formato.color = color;
    if (!sinTam) formato.size = tam;
    aplicoEstilo(formato, fuente, bold);
    formato.leading = led;
    formato.align = alineacion(alinear);
    campo.fuenteEmbebida = formato.family;

    const QString visible = textoVisible(texto);
    formato.family = fuenteSegunTexto(visible, campo.fuenteEmbebida, strIdi);
    campo.setFormat(formato);
    campo.setHtmlText(visible);
}

Ptr<Sprite> funcionesFabrica::creoTextoNormal(const QString &texto, double tam, quint32 color, double ancho,
                                              double led, bool bold, const QString &alinear,
                                              const QString &fuente, bool sinTam, bool registrar,
                                              const QString &strIdi) {
    auto campo = std::make_shared<CampoTexto>();
    campo->setName(QStringLiteral("texto"));
    preparoCampo(*campo, texto, tam, color, ancho, led, bold, alinear, fuente, sinTam, strIdi);
    if (registrar) {
        Main::_arrayTextField.push_back(campo);
        Main::_arrayRutaXml.append(strIdi);
    }
    auto caja = std::make_shared<Sprite>();
    caja->setMouseEnabled(false);
    caja->setMouseChildren(false);
    caja->addChild(campo);
    return caja;
}

double funcionesFabrica::altoTexto(CampoTexto &medidor, const QString &texto, double tam, double ancho,
                                   bool bold, const QString &alinear, const QString &fuente,
                                   const QString &strIdi) {
    preparoCampo(medidor, texto, tam, 0, ancho, 0, bold, alinear, fuente, false, strIdi);
    return medidor.height();
}

void funcionesFabrica::amplioToque(Sprite &control, const std::optional<QRectF> &sitio) {
    const double lado = LayoutMetrics::ladoToque(Main::_device.screenDPI);
    const QRectF suyo = control.localBounds();
    const QSizeF tam(std::max(suyo.width(), lado), std::max(suyo.height(), lado));
    QRectF zona(suyo.center() - QPointF(tam.width() / 2, tam.height() / 2), tam);
    if (sitio) {
        // Moved inside the room where it fits, cut where it does not.
        zona.moveLeft(
            std::clamp(zona.left(), sitio->left(), std::max(sitio->left(), sitio->right() - tam.width())));
        zona.moveTop(
            std::clamp(zona.top(), sitio->top(), std::max(sitio->top(), sitio->bottom() - tam.height())));
        zona = zona.intersected(*sitio).united(suyo);
    }
    if (zona == suyo) return;
    control.graphics().beginFill(0, 0);
    control.graphics().drawRect(zona.x(), zona.y(), zona.width(), zona.height());
    control.graphics().endFill();
}

Ptr<Sprite> funcionesFabrica::creoBoton(const QString &texto, const QString &nombre, double tam,
                                        quint32 color, double ancho, double led, bool bold,
                                        const QString &alinear, Listener funcion, const QString &strIdi,
                                        const QString &fuente, quint32 bgcolor, quint32 bgcolor2,
                                        quint32 linColor, double roundRect) {
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    // A button without a text path shows a fixed text: a language switch would blank it.
    auto etiqueta = creoTextoNormal(texto, tam, color, ancho - Main::margen, led, bold, alinear, fuente,
                                    false, !strIdi.isEmpty(), strIdi);
    const double alto = etiqueta->height() + 2 * margenEtiqueta;
    pintoFondo(*boton, ancho, alto, bgcolor, linColor, roundRect);
    etiqueta->setPosition((ancho - etiqueta->width()) / 2, margenEtiqueta);
    boton->addChild(etiqueta);

    Sprite *b = boton.get();
    const auto pinto = [b, ancho, alto, linColor, roundRect](quint32 relleno) {
        pintoFondo(*b, ancho, alto, relleno, linColor, roundRect);
    };
    boton->addEventListener(EventType::Press, [pinto, bgcolor2](const Event &) { pinto(bgcolor2); });
    boton->addEventListener(EventType::Release, [pinto, bgcolor](const Event &) { pinto(bgcolor); });
    boton->addEventListener(EventType::RollOut, [pinto, bgcolor](const Event &) { pinto(bgcolor); });
    if (funcion) boton->addEventListener(EventType::Click, std::move(funcion));
    return boton;
}

Ptr<Sprite> funcionesFabrica::creoBotonMenu(const QString &clipA, const QString &clipB, const QString &nombre,
                                            const QString &texto, Listener funcion, const QString &strIdi,
                                            std::optional<QPointF> pos, QPointF tam) {
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    auto normal = CargarImagenURL::create(clipA, tam);
    normal->setName(QStringLiteral("normal"));
    auto activo = CargarImagenURL::create(clipB, tam);
    activo->setName(QStringLiteral("activo"));
    activo->setVisible(false);
    auto etiqueta = creoTextoNormal(
        texto, Main::tamTxt, Main::colorTexto, tam.x() * Main::factor * anchoEtiquetaMenu, 0, true,
        QStringLiteral("center"), QStringLiteral("titular"), false, !strIdi.isEmpty(), strIdi);
    etiqueta->setPosition(0, tam.y() * Main::factor);
    normal->setX((etiqueta->width() - normal->ancho) / 2);
    activo->setX((etiqueta->width() - activo->ancho) / 2);
    boton->addChild(normal);
    boton->addChild(activo);
    boton->addChild(etiqueta);
    // The touch area spans the label's width from the top to the label's bottom; the pictures and
    // the label are parts of the button, never targets of their own.
    boton->graphics().beginFill(0, 0);
    boton->graphics().drawRect(0, 0, etiqueta->width(), etiqueta->y() + etiqueta->height());
    boton->graphics().endFill();
    boton->setMouseChildren(false);
    if (pos) boton->setPosition(pos->x(), pos->y());

    // Held by the button's own listener: it goes with the button. A lost touch only shows "normal"
    // again, without the action.
    auto espera = std::make_shared<PointerCapture>();
    Sprite *b = boton.get();
    boton->addEventListener(EventType::Press, [b, espera, funcion](const Event &e) {
        if (espera->active()) return;
        const auto suelto = [b, funcion](const Event &ev) {
            muestroActivo(*b, false);
            if (!funcion) return;
            Event accion = ev;
            accion.target = accion.currentTarget = b;
            funcion(accion);
        };
        if (espera->start(*b, e.pointerId, {{}, suelto, [b] { muestroActivo(*b, false); }}))
            muestroActivo(*b, true);
    });
    return boton;
}

Ptr<Shape> funcionesFabrica::nuevaLinea(double ancho, double alto, quint32 color, double alpha) {
    auto linea = std::make_shared<Shape>();
    linea->graphics().beginFill(color, alpha);
    linea->graphics().drawRect(0, 0, ancho, alto);
    linea->graphics().endFill();
    return linea;
}

Ptr<TouchScroller> funcionesFabrica::creoScroll(const Ptr<Container> &contenedor,
                                                const Ptr<DisplayObject> &contenido, double largo,
                                                QPointF posicion, bool horizontal) {
    Main::log("creo scroll");
    Ptr<TouchScroller> scroll;
    if (horizontal) {
        const double yPadre = contenido->parent() ? contenido->parent()->y() : 0;
        const double altoVentana = Main::alto - yPadre + contenido->y();
        Main::log("Alto MAsk: " + QString::number(altoVentana));
        scroll = TouchScroller::create(contenido, largo, TouchScroller::Direction::Horizontal, altoVentana,
                                       pasosRueda);
        contenedor->addChildAt(scroll, 0);
    } else {
        scroll = TouchScroller::create(contenido, largo, TouchScroller::Direction::Vertical, -1, pasosRueda);
        contenedor->addChild(scroll);
    }
    scroll->setName(QStringLiteral("elscroll"));
    scroll->setPosition(posicion.x(), posicion.y());
    // Rows and cells under the finger ignore the taps that end a drag.
    scroll->setOnDragChanged([](bool arrastrando) { Main::_isMouseMoved = arrastrando; });
    return scroll;
}

void funcionesFabrica::vaciar(const Ptr<DisplayObject> &objeto) {
    if (!objeto || !objeto->isContainer()) return;
    auto contenedor = std::static_pointer_cast<Container>(objeto);
    for (int i = contenedor->numChildren() - 1; i >= 0; --i) {
        const Ptr<DisplayObject> hijo = contenedor->getChildAt(i);
        if (auto imagen = std::dynamic_pointer_cast<Bitmap>(hijo);
            imagen && imagen->bitmapData() && !imagen->bitmapData()->disposed()) {
            imagen->bitmapData()->dispose();
            Main::log("disposooo");
        }
        vaciar(hijo);
        contenedor->removeChildAt(i);
    }
}

void funcionesFabrica::sustituyo(Container &padre, const Ptr<DisplayObject> &viejo,
                                 const Ptr<DisplayObject> &nuevo) {
    if (!viejo || viejo->parent() != &padre) {
        padre.addChild(nuevo);
        return;
    }
    const int lugar = padre.getChildIndex(viejo.get());
    olvidoTextos(*viejo);
    padre.removeChild(viejo);
    padre.addChildAt(nuevo, lugar);
}

void funcionesFabrica::olvidoTextos(const DisplayObject &objeto) {
    if (!objeto.isContainer()) return;
    for (const Ptr<DisplayObject> &hijo : static_cast<const Container &>(objeto).children()) {
        olvidoTextos(*hijo);
        const auto it = std::find(Main::_arrayTextField.begin(), Main::_arrayTextField.end(), hijo);
        if (it == Main::_arrayTextField.end()) continue;
        const auto i = it - Main::_arrayTextField.begin();
        Main::_arrayTextField.erase(it);
        if (i < Main::_arrayRutaXml.size()) Main::_arrayRutaXml.removeAt(i);
    }
}

void funcionesFabrica::desvanezco(const Ptr<DisplayObject> &objeto) {
    if (!objeto) return;
    WeakPtr<DisplayObject> debil = objeto;
    Tween::to(objeto, fundidoSegundos, {.alpha = 0, .onComplete = [debil] {
                                            if (auto o = debil.lock()) o->setVisible(false);
                                        }});
}

void funcionesFabrica::fCerrar(const Event &e) {
    struct Cierre {
        const char *nombre;
        Ptr<Sprite> *capa;
        const char *pantalla; // null: the screen key stays
    };
    static const std::array<Cierre, 3> cierres{{
        {"cerrarExplicacionMitos", &Main::_expMitos, "mitosMenu"},
        {"cerrarExplicacionDF", &Main::_expDF, "dfHomeEx"},
        {"cerrarExplicacionNots", &Main::_expNoticias, nullptr},
    }};
    if (!e.currentTarget) return;
    const QString nombre = e.currentTarget->name();
    for (const Cierre &c : cierres) {
        if (nombre != QLatin1String(c.nombre)) continue;
        if (c.pantalla) Main::_pantalla = QString::fromLatin1(c.pantalla);
        desvanezco(*c.capa);
        return;
    }
}
