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

double altoIzquierda() {
    const double m = Main::margen;
    return tamIcono.y() * Main::factor + m / 3 + tamBombilla.y() * Main::factor + m / 3;
}

double anchoTextos() {
    const double m = Main::margen;
    return Main::anchoSeccion - 2 * m - (tamIcono.x() * Main::factor + m / 5) - m;
}

// A row as tall as the taller of its two columns: the picture and bulbs, or the date line and the
// three texts one below the other.
double altoFila(double fecha, double lugar, double titular, double cuerpo, double url) {
    const double m = Main::margen;
    return std::max(altoIzquierda(), m / 4 + std::max(fecha, lugar) + titular + cuerpo + url + m / 4);
}

// The row's texts one below the other by their sizes, and its two columns as tall as the taller.
void colocoNoticia(const Sprite &entrada) {
    const double m = Main::margen;
    const Ptr<Sprite> izquierda = columna(entrada, "izquierda"), derecha = columna(entrada, "derecha");
    const auto imagen = std::static_pointer_cast<CargarImagenURL>(izquierda->getChildAt(0));
    const Ptr<DisplayObject> fecha = hijo(*derecha, "fecha"), lugar = hijo(*derecha, "lugar");
    fecha->setPosition(m / 2, m / 4);
    lugar->setPosition(fecha->x() + fecha->width() + m / 4, m / 4);
    double y = m / 4 + std::max(fecha->height(), lugar->height());
    for (const char *nombre : {"titular", "texto", "url"}) {
        const Ptr<DisplayObject> campo = hijo(*derecha, nombre);
        campo->setY(y);
        y += campo->height();
    }
    const double alto = altoFila(fecha->height(), lugar->height(), hijo(*derecha, "titular")->height(),
                                 hijo(*derecha, "texto")->height(), hijo(*derecha, "url")->height());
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
    filas_.empiezo(listado_, {.separacion = Main::margen / 5,
                              .construye = [this](int indice, int) { return creoNoticia(indice); },
                              .suelta =
                                  [this](int indice, const Ptr<DisplayObject> &fila) {
                                      funcionesFabrica::olvidoTextos(*fila);
                                      std::erase_if(arrayNoticias, [indice](const auto &par) {
                                          return par.first == indice;
                                      });
                                  },
                              .recoloca = {}});
    altos_.assign(valores_.size(), 0);
    medidas_ = 0;
    medicion_.empiezo(numNoticias(), medidasDeInmediato, medidasPorCuadro,
                      [this](int desde, int hasta) { midoNoticias(desde, hasta); });
}

void discovery::midoNoticias(int desde, int hasta) {
    for (int i = desde; i < hasta; ++i)
        altos_[size_t(i)] = altoNoticia(i);
    medidas_ = std::max(medidas_, hasta);
    reordeno();
}

double discovery::altoNoticia(int indice) {
    if (!medidor_) medidor_ = std::make_shared<CampoTexto>();
    CampoTexto &m = *medidor_;
    const double tam = Main::tamTxt, ancho = anchoTextos();
    const QString fecha = valores_[size_t(indice)].fecha;
    const auto campo = [&](const char *nombre) {
        return funcionesIdioma::textoActual(rutaNoticia(indice, nombre));
    };
    return altoFila(
        funcionesFabrica::altoTexto(m, fecha, escalaFecha * tam, -1, false, QStringLiteral("left")),
        funcionesFabrica::altoTexto(m, campo("lugar"), escalaFecha * tam, -1, false, QStringLiteral("left"),
                                    QStringLiteral("texto"), rutaNoticia(indice, "lugar")),
        funcionesFabrica::altoTexto(m, campo("titular"), escalaTitular * tam, ancho, true,
                                    QStringLiteral("left"), QStringLiteral("titular"),
                                    rutaNoticia(indice, "titular")),
        funcionesFabrica::altoTexto(m, campo("texto"), escalaCuerpo * tam, ancho, false,
                                    QStringLiteral("left"), QStringLiteral("texto"),
                                    rutaNoticia(indice, "texto")),
        funcionesFabrica::altoTexto(m, campo("url"), escalaUrl * tam, ancho, false, QStringLiteral("left"),
                                    QStringLiteral("texto"), rutaNoticia(indice, "url")));
}

void discovery::reordeno() {
    std::vector<int> orden;
    std::vector<double> altos;
    for (int i = 0; i < medidas_; ++i) {
        if (filtroAplicado_ && !pasaFiltros(i)) continue;
        orden.push_back(i);
        altos.push_back(altos_[size_t(i)]);
    }
    filas_.ordeno(std::move(orden), std::move(altos));
    ajustoScrollListado();
    veoListado();
}

void discovery::veoListado() {
    const double ventana = hayScrollListado_ ? scrollListado_->windowHeight() : altoDisponible();
    const double desde = hayScrollListado_ ? scrollListado_->position() : 0;
    filas_.veo(desde, desde + ventana, ventana / 2);
}

Ptr<Sprite> discovery::filaDe(int indice) const {
    return std::static_pointer_cast<Sprite>(filas_.fila(indice));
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
    auto fecha = Main::_funciones->creoTextoNormal(valores_[size_t(indice)].fecha, escalaFecha * tam,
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
    // The rows built take their heights from their refilled texts at once; every other height is
    // measured again in the new language, a batch a frame, the list staying where it is meanwhile.
    for (const auto &[indice, entrada] : arrayNoticias) {
        colocoNoticia(*entrada);
        altos_[size_t(indice)] = entrada->height();
    }
    reordeno();
    medicion_.empiezo(numNoticias(), medidasDeInmediato, medidasPorCuadro,
                      [this](int desde, int hasta) { midoNoticias(desde, hasta); });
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

// A list taller than the space below the top bar scrolls, in the list's place in the layers.
void discovery::envuelvoListado() {
    if (filas_.largo() <= altoDisponible()) return;
    const int lugar = Main::_noticias->getChildIndex(listado_.get());
    fondoListado();
    const double y = listado_->y();
    listado_->setY(0);
    scrollListado_ = Main::_funciones->creoScroll(Main::_noticias, listado_, altoDisponible() - Main::margen,
                                                  QPointF(0, y));
    Main::_noticias->setChildIndex(scrollListado_, std::max(0, lugar));
    hayScrollListado_ = true;
    std::weak_ptr<discovery> yo = Main::_discovery;
    scrollListado_->setOnScroll([yo](double) {
        if (auto dis = yo.lock()) dis->veoListado();
    });
}

void discovery::fondoListado() {
    Graphics &g = listado_->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, Main::anchoSeccion, filas_.largo() + Main::margen);
    g.endFill();
}

void discovery::activoPorFiltros() {
    if (hayScrollListado_) {
        listado_->graphics().clear();
        const int lugar = Main::_noticias->getChildIndex(scrollListado_.get());
        Main::_noticias->removeChild(scrollListado_);
        scrollListado_.reset();
        hayScrollListado_ = false;
        Main::_noticias->addChildAt(listado_, std::max(0, lugar));
        listado_->setPosition(Main::margen, yListado());
    }
    reordeno();
    checkPosicionScroll();
}

void discovery::chekeoScroll() {
    envuelvoListado();
    veoListado();
    checkPosicionScroll();
}
