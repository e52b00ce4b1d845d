#include "includes/ajustes.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "includes/urlExterna.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

constexpr double opacidadCaja = 0.9;
constexpr double opacidadUnete = 0.1;
constexpr double escalaColaborador = 0.8; // of the layout factor
// A picture too large for its cell at that scale is drawn smaller, leaving this much of the cell.
constexpr double llenoMaximoCelda = 0.9;
constexpr double escalaTextoContacto = 0.9;
constexpr int huecoUnete = 2; // the sponsors' join-us box stands in the third slot
constexpr int columnasColaboradores = 3;
const QPointF tamUnete(300, 200);
const QPointF tamCajaUnete(455, 287);
const QString nombreUnete = QStringLiteral("imagenUnete");

// A w x h box filled at `opacidad` inside a 1-pixel colorLinea frame (the frame covers the last
// column and row, so the box is exactly w x h).
void pintoCaja(Graphics &g, double w, double h, quint32 relleno, double opacidad) {
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(relleno, opacidad);
    g.drawRect(0, 0, w - 1, h - 1);
    g.endFill();
}

// The join-us picture of the current language, centred in its box; the box leads to the contact.
void pongoUnete(Sprite &caja, double w, double h) {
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
    const double m = Main::margen;
    const double lado = (anchoContenido_ - 4 * m) / columnasColaboradores;
    auto rejilla = std::make_shared<Sprite>();
    rejilla->setName(QStringLiteral("rejillaColaboradores"));
    const QList<XmlNode> lista = funcionesIdioma::documentoActual().select(
        QStringLiteral("ajustes/colaboradores/listado/colaborador"));
    std::vector<Ptr<Sprite>> celdas;
    for (int i = 0; i < lista.size(); ++i) {
        auto celda = creoColaborador(lista[i], lado);
        celda->setName(QStringLiteral("colaborador%1").arg(i));
        celdas.push_back(celda);
    }
    creoExtraCola(lado);
    celdas.push_back(Main::_imgColab);
    for (size_t k = 0; k < celdas.size(); ++k) {
        const int columna = int(k) % columnasColaboradores, fila = int(k) / columnasColaboradores;
        celdas[k]->setPosition((lado + m) * columna, (lado + m) * fila);
        rejilla->addChild(celdas[k]);
    }

    auto panel = std::make_shared<Sprite>();
    const double altoVisible = Main::alto - 4 * m;
    if (rejilla->height() > altoVisible)
        Main::_funciones->creoScroll(panel, rejilla, altoVisible - m / 2, QPointF(0, 0));
    else
        panel->addChild(rejilla);
    centroPanel(*panel, 2 * m);
    anadoPanel(panel, QStringLiteral("panelColaboradores"));
}

Ptr<Sprite> ajustes::creoColaborador(const XmlNode &colaborador, double lado) {
    auto celda = std::make_shared<Sprite>();
    pintoCaja(celda->graphics(), lado, lado, Main::colorNegro, opacidadCaja);
    const XmlNode imagen = colaborador.child(QStringLiteral("imagen"));
    const QPointF tam = tamDe(imagen);
    const double mayor = std::max(tam.x(), tam.y());
    const double escala =
        std::min(escalaColaborador * Main::factor,
                 mayor > 0 ? llenoMaximoCelda * lado / mayor : escalaColaborador * Main::factor);
    auto foto = CargarImagenURL::create(imagen.text().trimmed(), tam, escala);
    foto->setPosition((lado - foto->ancho) / 2, (lado - foto->alto) / 2);
    celda->addChild(foto);
    celda->setMouseChildren(false);
    const QString direccion = colaborador.text(QStringLiteral("url")).trimmed();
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
    const QString centro = QStringLiteral("center"), estilo = QStringLiteral("texto");
    const QString ruta0 = QStringLiteral("ajustes.contactar.texto[0]");
    const QString ruta1 = QStringLiteral("ajustes.contactar.texto[1]");
    auto primero = f.creoTextoNormal(funcionesIdioma::textoActual(ruta0), escalaTextoContacto * Main::tamTxt,
                                     Main::colorTexto, ancho, 0, false, centro, estilo, false, true, ruta0);
    primero->setName(QStringLiteral("textoContacto0"));
    panel->addChild(primero);
    auto linea = f.nuevaLinea(ancho, 1, Main::colorLinea, 1);
    linea->setY(primero->height() + m);
    panel->addChild(linea);
    auto segundo = f.creoTextoNormal(funcionesIdioma::textoActual(ruta1), escalaTextoContacto * Main::tamTxt,
                                     Main::colorTexto, ancho, 0, false, centro, estilo, false, true, ruta1);
    segundo->setName(QStringLiteral("textoContacto1"));
    segundo->setY(linea->y() + 1 + m);
    panel->addChild(segundo);
    centroPanel(*panel);
    anadoPanel(panel, QStringLiteral("panelContacta"));
}
