#include "includes/ajustes.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/LayoutMetrics.h"
#include "includes/funciones.h"
#include "includes/urlExterna.h"
#include "platform/scene/Shape.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr double opacidadCaja = 0.9;
constexpr double opacidadUnete = 0.1;
// A card's name and its other texts, of tamTxt; never below the smallest step's body size.
constexpr double escalaNombreColaborador = 0.8;
constexpr double escalaLineaColaborador = 0.7;
constexpr double escalaTextoContacto = 0.9;
constexpr int huecoUnete = 2;            // the sponsors' join-us box stands in the third slot
constexpr int columnasColaboradores = 3; // at most: fewer, wider cells where a card's texts need them
const QPointF tamUnete(300, 200);
const QPointF tamCajaUnete(455, 287);
const QString nombreUnete = QStringLiteral("imagenUnete");

// A w x h box filled at `opacidad` inside a 1-pixel colorLinea frame (the frame covers the last
// column and row, so the box is exactly w x h).
void pintoCaja(Graphics &g, double w, double h, quint32 relleno, double opacidad) {
    g.clear();
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(relleno, opacidad);
    g.drawRect(0, 0, w - 1, h - 1);
    g.endFill();
}

// The join-us picture of the current language, centred in its box; the box leads to the contact.
void pongoUnete(Sprite &caja, double w, double h) {
    if (const Ptr<DisplayObject> vieja = caja.getChildByName(nombreUnete)) caja.removeChild(vieja);
    auto unete = CargarImagenURL::create("imgs/unete" + Main::_idioma + ".png", tamUnete);
    unete->setName(nombreUnete);
    unete->setPosition((w - unete->ancho) / 2, (h - unete->alto) / 2);
    caja.addChild(unete);
    caja.setMouseChildren(false);
    caja.removeEventListeners(EventType::Click);
    caja.addEventListener(EventType::Click, [](const Event &) {
        // The release that ends a drag of the collaborators' grid is no tap.
        if (!Main::_isMouseMoved) Main::_ajustes->abroPanel(ajustes::panelContacta);
    });
}

// The address a card shows: its link without the scheme and a closing slash. A line may end after
// a dot or a slash (a zero-width space), so a long address wraps instead of being set smaller.
QString direccionVisible(QString url) {
    static const QRegularExpression esquema(QStringLiteral("^[a-z]+://"));
    url.remove(esquema);
    if (url.endsWith(u'/')) url.chop(1);
    const QChar corte(0x200B);
    url.replace(u'.', QString(u'.') + corte);
    url.replace(u'/', QString(u'/') + corte);
    return url;
}

double tamTextoColaborador(double escala) {
    return std::max(LayoutMetrics::tamTxtMinimo, escala * Main::tamTxt);
}

QPointF tamDe(const XmlNode &imagen) {
    return {imagen.attribute(QStringLiteral("w")).toDouble(),
            imagen.attribute(QStringLiteral("h")).toDouble()};
}

} // namespace

void ajustes::creoPatrocinadores() {
    auto panel = std::make_shared<Sprite>();
    const QList<XmlNode> lista =
        funcionesIdioma::documentoActual().select(QStringLiteral("ajustes/patrocinadores/patrocinador"));
    for (int i = 0; i < lista.size(); ++i)
        panel->addChild(creoPatrocinador(lista[i], i));
    if (lista.size() <= huecoUnete) creoExtra(*panel);
    centroPanel(*panel);
    anadoPanel(panel, QStringLiteral("panelPatrocinadores"));
}

Ptr<Sprite> ajustes::creoPatrocinador(const XmlNode &patrocinador, int indice) {
    const XmlNode imagen = patrocinador.child(QStringLiteral("imagen"));
    auto foto = CargarImagenURL::create(imagen.text().trimmed(), tamDe(imagen), CargarImagenURL::sinEscala,
                                        false, 0, true);
    auto boton = std::make_shared<Sprite>();
    boton->setName(QStringLiteral("patrocinador%1").arg(indice));
    pintoCaja(boton->graphics(), foto->ancho, foto->alto, Main::colorTextoGris, opacidadCaja);
    boton->addChild(foto);
    boton->setY((foto->alto + Main::margen) * indice);
    boton->setMouseChildren(false);
    const QString direccion = patrocinador.text(QStringLiteral("url")).trimmed();
    // A sponsor opens at once, without the drag test.
    boton->addEventListener(EventType::Click,
                            [direccion](const Event &) { urlExterna::abroPagina(direccion); });
    return boton;
}

void ajustes::creoExtra(Sprite &panel) {
    const Ptr<Sprite> &caja = Main::_imgPatro;
    caja->setName(QStringLiteral("unetePatrocinadores"));
    const double w = tamCajaUnete.x() * Main::factor, h = tamCajaUnete.y() * Main::factor;
    pintoCaja(caja->graphics(), w, h, Main::colorTexto, opacidadUnete);
    pongoUnete(*caja, w, h);
    caja->setY(huecoUnete * (h + Main::margen));
    panel.addChild(caja);
}

void ajustes::creoColaboradores() {
    auto panel = std::make_shared<Sprite>();
    llenoColaboradores(*panel);
    anadoPanel(panel, QStringLiteral("panelColaboradores"));
}

void ajustes::llenoColaboradores(Sprite &panel) {
    const double m = Main::margen;
    // Filled again after a language switch: the old cards' texts leave the registry, the grid's
    // scroll stays where the user left it.
    const auto viejo =
        std::dynamic_pointer_cast<TouchScroller>(panel.getChildByName(QStringLiteral("elscroll")));
    const double posicion = viejo ? viejo->position() : 0;
    funcionesFabrica::olvidoTextos(panel);
    panel.removeChildren();
    const QList<XmlNode> lista = funcionesIdioma::documentoActual().select(
        QStringLiteral("ajustes/colaboradores/listado/colaborador"));
    // The most columns whose cells hold every card's texts at their size, words unbroken.
    int columnas = columnasColaboradores;
    const auto ladoDe = [this, m](int n) { return (anchoContenido_ - (n + 1) * m) / n; };
    const auto caben = [&lista, this](double lado) {
        for (int i = 0; i < lista.size(); ++i)
            if (!creoColaborador(lista[i], i, lado, false)) return false;
        return true;
    };
    while (columnas > 1 && !caben(ladoDe(columnas)))
        --columnas;
    const double lado = ladoDe(columnas);

    auto rejilla = std::make_shared<Sprite>();
    rejilla->setName(QStringLiteral("rejillaColaboradores"));
    std::vector<Ptr<Sprite>> celdas;
    for (int i = 0; i < lista.size(); ++i)
        celdas.push_back(creoColaborador(lista[i], i, lado, true));
    creoExtraCola(lado);
    celdas.push_back(Main::_imgColab);
    for (size_t k = 0; k < celdas.size(); ++k) {
        const int columna = int(k) % columnas, fila = int(k) / columnas;
        celdas[k]->setPosition((lado + m) * columna, (lado + m) * fila);
        rejilla->addChild(celdas[k]);
    }

    const double altoVisible = Main::alto - 4 * m;
    if (rejilla->height() > altoVisible)
        Main::_funciones
            ->creoScroll(std::static_pointer_cast<Container>(panel.shared_from_this()), rejilla,
                         altoVisible - m / 2, QPointF(0, 0))
            ->scrollTo(posicion);
    else
        panel.addChild(rejilla);
    centroPanel(panel, 2 * m);
}

Ptr<Sprite> ajustes::creoColaborador(const XmlNode &colaborador, int indice, double lado, bool definitiva) {
    funciones &f = *Main::_funciones;
    const double m = Main::margen, ancho = lado - m;
    const QString ruta = QStringLiteral("ajustes.colaboradores.listado.colaborador[%1].").arg(indice);
    const QString centro = QStringLiteral("center"), estilo = QStringLiteral("texto");
    struct Texto {
        QString nombre, texto, ruta;
        double tam;
        quint32 color;
        bool bold;
    };
    std::vector<Texto> textos{{QStringLiteral("nombreColaborador"),
                               colaborador.text(QStringLiteral("nombre")), ruta + "nombre",
                               tamTextoColaborador(escalaNombreColaborador), Main::colorTexto, true}};
    const QString linea = colaborador.text(QStringLiteral("linea"));
    if (!linea.trimmed().isEmpty())
        textos.push_back({QStringLiteral("lineaColaborador"), linea, ruta + "linea",
                          tamTextoColaborador(escalaLineaColaborador), Main::colorTextoGris, false});
    const QString direccion = colaborador.text(QStringLiteral("url")).trimmed();
    textos.push_back({QStringLiteral("direccionColaborador"),
                      direccionVisible(direccion),
                      {},
                      tamTextoColaborador(escalaLineaColaborador),
                      Main::colorAzulC,
                      false});

    auto celda = std::make_shared<Sprite>();
    celda->setName(QStringLiteral("colaborador%1").arg(indice));
    pintoCaja(celda->graphics(), lado, lado, Main::colorNegro, opacidadCaja);
    std::vector<Ptr<Sprite>> campos;
    double y = 0;
    for (const Texto &t : textos) {
        const bool registrar = definitiva && !t.ruta.isEmpty();
        auto campo = f.creoTextoNormal(t.texto, t.tam, t.color, ancho, 0, t.bold, centro, estilo, false,
                                       registrar, t.ruta);
        campo->setName(t.nombre);
        const auto *texto = static_cast<const TextField *>(campo->getChildAt(0).get());
        // A word wider than the cell would be set smaller than its size.
        if (!definitiva && texto->shownSize() < t.tam) return nullptr;
        campo->setPosition(m / 2, y);
        y += campo->height() + m / 4;
        campos.push_back(campo);
    }
    const double alto = y - m / 4;
    if (!definitiva && alto > lado - m) return nullptr;
    for (const Ptr<Sprite> &campo : campos) {
        campo->setY(campo->y() + (lado - alto) / 2);
        celda->addChild(campo);
    }
    celda->setMouseChildren(false);
    celda->addEventListener(EventType::Click, [direccion](const Event &) {
        // The release that ends a drag of the grid is no tap.
        if (!Main::_isMouseMoved) urlExterna::abroPagina(direccion);
    });
    return celda;
}

void ajustes::creoExtraCola(double lado) {
    const Ptr<Sprite> &celda = Main::_imgColab;
    celda->setName(QStringLiteral("uneteColaboradores"));
    pintoCaja(celda->graphics(), lado, lado, Main::colorTexto, opacidadUnete);
    pongoUnete(*celda, lado, lado);
}

void ajustes::creoContacta() {
    funciones &f = *Main::_funciones;
    const double m = Main::margen, ancho = anchoContenido_ - 3 * m;
    auto panel = std::make_shared<Sprite>();
    // Nothing in the panel reacts to taps.
    panel->setMouseEnabled(false);
    panel->setMouseChildren(false);
    // On a wide screen the background's bright moon stands behind the texts: they stand on a
    // panel of their own, dark enough for white text anywhere.
    auto fondo = std::make_shared<Shape>();
    fondo->setName(QStringLiteral("fondoContacto"));
    panel->addChild(fondo);
    const QString centro = QStringLiteral("center"), estilo = QStringLiteral("texto");
    const QString ruta0 = QStringLiteral("ajustes.contactar.texto[0]");
    const QString ruta1 = QStringLiteral("ajustes.contactar.texto[1]");
    auto primero = f.creoTextoNormal(funcionesIdioma::textoActual(ruta0), escalaTextoContacto * Main::tamTxt,
                                     Main::colorTexto, ancho, 0, false, centro, estilo, false, true, ruta0);
    primero->setName(QStringLiteral("textoContacto0"));
    panel->addChild(primero);
    auto linea = f.nuevaLinea(ancho, 1, Main::colorLinea, 1);
    linea->setName(QStringLiteral("lineaContacto"));
    panel->addChild(linea);
    auto segundo = f.creoTextoNormal(funcionesIdioma::textoActual(ruta1), escalaTextoContacto * Main::tamTxt,
                                     Main::colorTexto, ancho, 0, false, centro, estilo, false, true, ruta1);
    segundo->setName(QStringLiteral("textoContacto1"));
    panel->addChild(segundo);
    colocoContacta(*panel);
    anadoPanel(panel, QStringLiteral("panelContacta"));
}

void ajustes::colocoContacta(Sprite &panel) {
    const double m = Main::margen;
    const Ptr<DisplayObject> linea = panel.getChildByName(QStringLiteral("lineaContacto"));
    linea->setY(panel.getChildByName(QStringLiteral("textoContacto0"))->height() + m);
    const Ptr<DisplayObject> segundo = panel.getChildByName(QStringLiteral("textoContacto1"));
    segundo->setY(linea->y() + 1 + m);
    const auto fondo = std::static_pointer_cast<Shape>(panel.getChildByName(QStringLiteral("fondoContacto")));
    pintoCaja(fondo->graphics(), linea->width() + m, segundo->y() + segundo->height() + m, Main::colorFondo,
              opacidadCaja);
    fondo->setPosition(-m / 2, -m / 2);
    centroPanel(panel);
}
