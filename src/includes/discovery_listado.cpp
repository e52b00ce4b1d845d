#include "includes/discovery.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/filtroNoticias.h"
#include "includes/funciones.h"
#include "includes/urlExterna.h"
#include "platform/xml/Xml.h"

namespace {

constexpr double ladoSelector = 75; // design pixels
const QPointF tamIcono(222, 166);
const QPointF tamBombilla(29, 40);
constexpr double escalaFecha = 0.8; // text sizes in tamTxt
constexpr double escalaTitular = 0.9;
constexpr double escalaCuerpo = 0.9;
constexpr double escalaUrl = 0.8;

QString rutaNoticia(int indice, const QString &campo) {
    return QStringLiteral("discovery.noticias.noticia[%1].%2").arg(indice).arg(campo);
}

// The list's home: one margin below the filter button's reserved height.
double yListado() {
    return ladoSelector * Main::factor + Main::margen;
}

double altoDisponible() {
    return Main::alto - yListado();
}

// A text of the document of the language on show now.
QString campoDocumento(const QString &ruta) {
    return funcionesIdioma::documentoActual().text(ruta).trimmed();
}

Ptr<DisplayObject> hijo(const Container &padre, const char *nombre) {
    return padre.getChildByName(QString::fromLatin1(nombre));
}

Ptr<Sprite> columna(const Container &entrada, const char *nombre) {
    return std::static_pointer_cast<Sprite>(hijo(entrada, nombre));
}

// The row's texts one below the other by their sizes, and its two columns as tall as the taller.
void colocoNoticia(const Sprite &entrada) {
    const double m = Main::margen;
    const Ptr<Sprite> izquierda = columna(entrada, "izquierda"), derecha = columna(entrada, "derecha");
    const auto imagen = std::static_pointer_cast<CargarImagenURL>(izquierda->getChildAt(0));
    const double altoIzquierda = imagen->alto + m / 3 + tamBombilla.y() * Main::factor + m / 3;
    const Ptr<DisplayObject> fecha = hijo(*derecha, "fecha"), lugar = hijo(*derecha, "lugar");
    fecha->setPosition(m / 2, m / 4);
    lugar->setPosition(fecha->x() + fecha->width() + m / 4, m / 4);
    double y = m / 4 + std::max(fecha->height(), lugar->height());
    for (const char *nombre : {"titular", "texto", "url"}) {
        const Ptr<DisplayObject> campo = hijo(*derecha, nombre);
        campo->setY(y);
        y += campo->height();
    }
    const double alto = std::max(altoIzquierda, y + m / 4);
    const double anchoDerecha = Main::anchoSeccion - 2 * m - derecha->x();
    for (const auto &[fondo, ancho] :
         {std::pair{izquierda, imagen->ancho}, std::pair{derecha, anchoDerecha}}) {
        Graphics &g = fondo->graphics();
        g.clear();
        g.beginFill(Main::colorRelleno);
        g.drawRect(0, 0, ancho, alto);
        g.endFill();
    }
}

} // namespace

void discovery::cargoMenuSuperior() {
    const double f = Main::factor, m = Main::margen;
    auto selector = funcionesMenu::creoBotonImagen(
        QStringLiteral("imgs/btnSelector.png"), QPointF(ladoSelector, ladoSelector),
        QStringLiteral("btnFiltros"), [](const Event &e) { Main::_discovery->verFiltros(e); });
    selector->setPosition(Main::anchoSeccion - (ladoSelector * f + m / 2), m / 2);
    // In the corner: the touch area grows leftwards, within the band above what the screen shows.
    funcionesFabrica::amplioToque(
        *selector, QRectF(-selector->x(), -m / 2, Main::anchoSeccion - m, ladoSelector * f + m));
    barra_->addChild(selector);
    Main::_funciones->creoBtnInfo(QStringLiteral("btnInfoSelectorDF"), QStringLiteral("hand1"), 24,
                                  QPointF(Main::posX + selector->x(), selector->y()),
                                  QStringLiteral("izquierda"));
    creoExplicacionInfoNot();
}

void discovery::creoNoticias() {
    arrayNoticias.clear();
    listado_->setPosition(Main::margen, yListado());
    filas_.empiezo(int(valores_.size()), filasDeInmediato, filasPorCuadro,
                   [this](int desde, int hasta) { anadoNoticias(desde, hasta); });
}

void discovery::anadoNoticias(int desde, int hasta) {
    const std::vector<Ptr<DisplayObject>> &filas = listado_->children();
    double y = filas.empty() ? 0 : filas.back()->y() + filas.back()->height() + Main::margen / 5;
    for (int i = desde; i < hasta; ++i) {
        const Ptr<Sprite> entrada = creoNoticia(i);
        if (filtroAplicado_) {
            if (!pasaFiltros(i)) continue;
            arrayNoticiasActivas.push_back(entrada);
        }
        entrada->setY(y);
        listado_->addChild(entrada);
        y += entrada->height() + Main::margen / 5;
    }
    ajustoScrollListado();
}

bool discovery::pasaFiltros(int indice) const {
    return filtroNoticias::pasa(checkFiltro(indice), checkFiltro(indice, false),
                                filtroNoticias::valores(filtrosTemas), filtroNoticias::valores(filtrosCono));
}

Ptr<Sprite> discovery::creoNoticia(int indice) {
    const double m = Main::margen, tam = Main::tamTxt;
    const double ancho = Main::anchoSeccion - 2 * m;
    auto entrada = std::make_shared<Sprite>();
    entrada->setName(QStringLiteral("noticia_%1").arg(indice));

    const QString icono = campoDocumento(rutaNoticia(indice, QStringLiteral("icono")));
    auto izquierda = std::make_shared<Sprite>();
    izquierda->setName(QStringLiteral("izquierda"));
    auto imagen = CargarImagenURL::create(icono, tamIcono);
    izquierda->addChild(imagen);
    auto bombillas = cargoNivelNoticia(campoDocumento(rutaNoticia(indice, QStringLiteral("nivel"))));
    bombillas->setPosition((imagen->ancho - bombillas->width()) / 2, imagen->alto + m / 3);
    izquierda->addChild(bombillas);

    const double xDerecha = imagen->ancho + m / 5, anchoDerecha = ancho - xDerecha;
    auto derecha = std::make_shared<Sprite>();
    derecha->setName(QStringLiteral("derecha"));
    derecha->setX(xDerecha);
    // The date is not registered: it stays in the language the list was built in.
    auto fecha = Main::_funciones->creoTextoNormal(
        campoDocumento(rutaNoticia(indice, QStringLiteral("lugar.@fecha"))), escalaFecha * tam,
        Main::colorAmarillo, -1, 0, false, QStringLiteral("left"));
    fecha->setName(QStringLiteral("fecha"));
    derecha->addChild(fecha);
    auto lugar = texto(rutaNoticia(indice, "lugar"), escalaFecha * tam, Main::colorAmarillo, -1);
    lugar->setName(QStringLiteral("lugar"));
    derecha->addChild(lugar);
    struct Bloque {
        const char *campo;
        double escala;
        quint32 color;
        bool negrita;
        const char *fuente;
    };
    const Bloque bloques[] = {
        {"titular", escalaTitular, Main::colorAmarillo, true, "titular"},
        {"texto", escalaCuerpo, Main::colorTexto, false, "texto"},
        {"url", escalaUrl, Main::colorTexto, false, "texto"},
    };
    for (const Bloque &b : bloques) {
        auto campo = texto(rutaNoticia(indice, QString::fromLatin1(b.campo)), b.escala * tam, b.color,
                           anchoDerecha - m, b.negrita, QString::fromLatin1(b.fuente));
        campo->setName(QString::fromLatin1(b.campo));
        campo->setX(m / 2);
        derecha->addChild(campo);
    }
    entrada->addChild(izquierda);
    entrada->addChild(derecha);
    colocoNoticia(*entrada);
    entrada->setMouseChildren(false);
    entrada->addEventListener(EventType::Click, [indice](const Event &) {
        if (Main::_isMouseMoved) return;
        // The address of the language on show at the time of the tap.
        urlExterna::abroPagina(campoDocumento(rutaNoticia(indice, QStringLiteral("url"))));
    });
    arrayNoticias.emplace_back(indice, entrada);
    return entrada;
}

Ptr<Sprite> discovery::cargoNivelNoticia(const QString &nivel) {
    auto fila = std::make_shared<Sprite>();
    fila->setName(QStringLiteral("bombillas"));
    const int cuantas = nivel == u"1" ? 1 : nivel == u"2" ? 2 : nivel == u"3" ? 3 : 0;
    for (int i = 0; i < cuantas; ++i) {
        auto bombilla = CargarImagenURL::create(QStringLiteral("imgs/icoBombilla.png"), tamBombilla);
        bombilla->setX(i * (bombilla->ancho + Main::margen / 5));
        fila->addChild(bombilla);
    }
    return fila;
}

void discovery::recolocoListado() {
    for (const auto &[indice, entrada] : arrayNoticias)
        colocoNoticia(*entrada);
    double y = 0;
    for (const Ptr<DisplayObject> &fila : listado_->children()) {
        fila->setY(y);
        y += fila->height() + Main::margen / 5;
    }
    ajustoScrollListado();
}

// The scroll follows the list's new height; a list grown past the screen starts scrolling.
void discovery::ajustoScrollListado() {
    if (hayScrollListado_) {
        fondoListado();
        scrollListado_->updateContent();
    } else {
        envuelvoListado();
    }
}

// Rows one after the other, margen / 5 apart: a row never reaches into the next.
void discovery::apilo(const std::vector<Ptr<Sprite>> &entradas) {
    double y = 0;
    for (const Ptr<Sprite> &entrada : entradas) {
        entrada->setVisible(true);
        entrada->setY(y);
        listado_->addChild(entrada);
        y += entrada->height() + Main::margen / 5;
    }
}

// A list taller than the space below the top bar scrolls, in the list's place in the layers.
void discovery::envuelvoListado() {
    if (listado_->height() <= altoDisponible()) return;
    const int lugar = Main::_noticias->getChildIndex(listado_.get());
    fondoListado();
    const double y = listado_->y();
    listado_->setY(0);
    scrollListado_ = Main::_funciones->creoScroll(Main::_noticias, listado_, altoDisponible() - Main::margen,
                                                  QPointF(0, y));
    Main::_noticias->setChildIndex(scrollListado_, std::max(0, lugar));
    hayScrollListado_ = true;
}

void discovery::fondoListado() {
    Graphics &g = listado_->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, Main::anchoSeccion, listado_->height() + Main::margen);
    g.endFill();
}

void discovery::activoPorFiltros() {
    listado_->removeChildren();
    if (hayScrollListado_) {
        listado_->graphics().clear();
        const int lugar = Main::_noticias->getChildIndex(scrollListado_.get());
        Main::_noticias->removeChild(scrollListado_);
        scrollListado_.reset();
        hayScrollListado_ = false;
        Main::_noticias->addChildAt(listado_, std::max(0, lugar));
        listado_->setPosition(Main::margen, yListado());
    }
    apilo(arrayNoticiasActivas);
    chekeoScroll();
}

void discovery::chekeoScroll() {
    envuelvoListado();
    checkPosicionScroll();
}
