#include "includes/discovery.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "includes/funciones_panel.h"
#include "platform/anim/Tween.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

namespace {

constexpr double opacidadPanel = 0.98;
constexpr double segundosPliegue = 0.5; // every fold and unfold move, fade and delay
const QPointF tamIconoDF(135, 70);
constexpr double ladoIconoFiltro = 50; // design pixels
constexpr double escalaTitulo = 2.2;   // text sizes in tamTxt
constexpr double escalaFamilia = 1.2;
constexpr double escalaBuscar = 1.2;

const QString rutaFiltros = QStringLiteral("discovery.textos.filtros.");

struct Familia {
    const char *nombre;    // the block's name and the family element's
    const char *indicador; // the all-on mark's toggle
};
const Familia familias[] = {{"temas", "btn_1_0"}, {"conocimientos", "btn_2_0"}};

void alFrente(const Ptr<DisplayObject> &objeto) {
    if (auto *padre = objeto->parent()) padre->setChildIndex(objeto, padre->numChildren() - 1);
}

} // namespace

Ptr<Sprite> discovery::creoCaja(quint32 relleno, quint32 linea, double ancho, double alto) {
    auto caja = std::make_shared<Sprite>();
    Graphics &g = caja->graphics();
    g.lineStyle(1, linea);
    g.beginFill(relleno);
    g.drawRect(0, 0, ancho, alto);
    g.endFill();
    return caja;
}

void discovery::creoSelectorFiltros() {
    funciones &fn = *Main::_funciones;
    const double m = Main::margen;
    const double W = funcionesPanel::anchoPanel(), Wi = W - 4 * m, H = funcionesPanel::altoPanel();
    const Ptr<Sprite> &panel = Main::_expFiltrosNews;
    panel->setName(QStringLiteral("expFiltrosNews"));
    Main::_noticias->addChild(panel);
    panel->setVisible(false);

    contenidoFiltros_ = std::make_shared<Sprite>();
    contenidoFiltros_->setName(QStringLiteral("contenidoFiltros"));

    auto titulo =
        texto(QStringLiteral("discovery.textos.titular"), escalaTitulo * Main::tamTxt, Main::colorTexto, -1);
    titulo->setName(QStringLiteral("titulo"));
    auto icono = CargarImagenURL::create(QStringLiteral("imgs/icoDF.png"), tamIconoDF);
    icono->setName(QStringLiteral("icono"));
    contenidoFiltros_->addChild(icono);
    contenidoFiltros_->addChild(titulo);

    auto linea = fn.nuevaLinea(Wi, 1, Main::colorLinea, 1);
    linea->setName(QStringLiteral("linea"));
    contenidoFiltros_->addChild(linea);

    temas_ = creoBloqueFamilia(QString::fromLatin1(familias[0].nombre),
                               QString::fromLatin1(familias[0].indicador), 1);
    conocimientos_ = creoBloqueFamilia(QString::fromLatin1(familias[1].nombre),
                                       QString::fromLatin1(familias[1].indicador), 2);
    contenidoFiltros_->addChild(temas_);
    contenidoFiltros_->addChild(conocimientos_);
    funcionesPanel::creoCierrePanel(*contenidoFiltros_, QStringLiteral("cerrarFiltros"),
                                    [](const Event &e) { Main::_discovery->fCerrarFiltros(e); });
    panel->addChild(contenidoFiltros_);
    creoBuscar();
    colocoFiltros();
    montoScrollFiltros(0);
    hayScrollFiltros_ = true;

    Graphics &g = panel->graphics();
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(Main::colorFondo, opacidadPanel);
    g.drawRect(0, 0, W, H);
    g.endFill();
    panel->setPosition((Main::ancho - Main::posX - W) / 2, (Main::alto - H) / 2);
}

void discovery::creoBuscar() {
    const double Wi = funcionesPanel::anchoPanel() - 4 * Main::margen;
    const Ptr<Sprite> anterior = buscar_;
    buscar_ = Main::_funciones->creoBoton(
        funcionesIdioma::textoActual(QStringLiteral("dinofinder.textos.buscar")), QStringLiteral("buscar"),
        escalaBuscar * Main::tamTxt, Main::colorTexto, Wi / 5, 0, false, QStringLiteral("center"),
        [](const Event &e) { Main::_discovery->aplicarFiltro(e); },
        QStringLiteral("dinofinder.textos.buscar"));
    altoVentanaFiltros_ = funcionesPanel::pongoEnBanda(*Main::_expFiltrosNews, buscar_, anterior);
}

void discovery::montoScrollFiltros(double posicion) {
    const Ptr<Sprite> &panel = Main::_expFiltrosNews;
    funcionesPanel::quitoVentana(*panel, contenidoFiltros_, scrollFiltros_);
    scrollFiltros_ = funcionesPanel::pongoVentana(panel, contenidoFiltros_, altoVentanaFiltros_, posicion);
}

void discovery::colocoFiltros() {
    const double f = Main::factor, m = Main::margen, W = funcionesPanel::anchoPanel(), altoCaja = 2 * m;
    const auto icono =
        std::static_pointer_cast<CargarImagenURL>(contenidoFiltros_->getChildByName(QStringLiteral("icono")));
    const Ptr<DisplayObject> titulo = contenidoFiltros_->getChildByName(QStringLiteral("titulo"));
    const double altoFila = std::max(icono->alto, titulo->height());
    const double anchoFila = tamIconoDF.x() * f + m / 2 + titulo->width();
    const double xFila = (W - anchoFila) / 2;
    icono->setPosition(xFila, m + (altoFila - icono->alto) / 2);
    titulo->setPosition(xFila + tamIconoDF.x() * f + m / 2, m + (altoFila - titulo->height()) / 2);
    const Ptr<DisplayObject> linea = contenidoFiltros_->getChildByName(QStringLiteral("linea"));
    linea->setPosition(2 * m, m + altoFila + m / 2);

    for (int familia = 1; familia <= 2; ++familia)
        colocoBloque(*bloqueDe(familia), *listaDe(familia));
    temas_->setPosition(2 * m, linea->y() + m);
    const auto tituloConocimientos = conocimientos_->getChildByName(QStringLiteral("titulo"));
    casaConocimientos_ = temas_->y() + tituloConocimientos->height() + altoCaja + m;
    // An open theme family keeps the knowledge block lowered by its list.
    conocimientos_->setPosition(2 * m, casaConocimientos_ + (desplegada_ == 1 ? bajada(1) : 0));
    fondoFiltros();
}

double discovery::bajada(int familia) const {
    return listaDe(familia)->height() + Main::margen / 2;
}

void discovery::fondoFiltros() {
    const double m = Main::margen, altoCaja = 2 * m;
    const auto caja = conocimientos_->getChildByName(QStringLiteral("caja"));
    double fin = casaConocimientos_ + caja->y() + altoCaja;
    if (desplegada_ == 1) fin += bajada(1);
    if (desplegada_ == 2) fin = casaConocimientos_ + listaDe(2)->y() + listaDe(2)->height();
    Graphics &fondo = contenidoFiltros_->graphics();
    fondo.clear();
    fondo.beginFill(0, 0);
    fondo.drawRect(0, 0, funcionesPanel::anchoPanel(), fin + m);
    fondo.endFill();
}

void discovery::colocoBloque(Sprite &bloque, Sprite &lista) {
    const double m = Main::margen, altoCaja = 2 * m;
    const Ptr<DisplayObject> titulo = bloque.getChildByName(QStringLiteral("titulo"));
    const auto caja = std::static_pointer_cast<Container>(bloque.getChildByName(QStringLiteral("caja")));
    caja->setY(titulo->height() + m / 2);
    const Ptr<DisplayObject> todos = caja->getChildByName(QStringLiteral("textoTodos"));
    todos->setY((altoCaja - todos->height()) / 2);
    // On the box's bottom line: the box as drawn, not its label, which may stand out of it.
    lista.setY(caja->y() + altoCaja - 1);
    for (const Ptr<DisplayObject> &hijo : lista.children()) {
        const auto fila = std::static_pointer_cast<Container>(hijo);
        const auto icono = std::static_pointer_cast<CargarImagenURL>(fila->getChildAt(0));
        const Ptr<DisplayObject> etiqueta = fila->getChildByName(QStringLiteral("etiqueta"));
        etiqueta->setY((icono->alto - etiqueta->height()) / 2);
    }
}

void discovery::recolocoFiltros() {
    // The button's box is drawn for its text's height: a new one in its place, the families'
    // window as tall as the band leaves.
    creoBuscar();
    // A fold under way ends where it was going.
    paroAnimaciones();
    for (int familia = 1; familia <= 2; ++familia) {
        funcionesPanel::muestroLista(*bloqueDe(familia), listaDe(familia), familia == desplegada_);
        listaDe(familia)->setAlpha(1);
    }
    const double posicion = scrollFiltros_->position();
    colocoFiltros();
    montoScrollFiltros(posicion);
}

Ptr<Sprite> discovery::creoBloqueFamilia(const QString &nombre, const QString &indicador, int numero) {
    const double m = Main::margen, Wi = funcionesPanel::anchoPanel() - 4 * Main::margen;
    const QString ruta = rutaFiltros + nombre;
    auto bloque = std::make_shared<Sprite>();
    bloque->setName(nombre);

    auto titulo =
        texto(ruta + QStringLiteral(".@nombre"), escalaFamilia * Main::tamTxt, Main::colorTexto, Wi);
    titulo->setName(QStringLiteral("titulo"));
    bloque->addChild(titulo);

    auto caja = creoCaja(Main::colorRelleno, Main::colorLinea, Wi, 2 * m);
    caja->setName(QStringLiteral("caja"));
    const double altoCaja = 2 * m;
    auto todos = creoBtnCirculo(true, indicador);
    todos->setPosition(m, altoCaja / 2 - m / 4); // the circle's centre on the box's middle
    caja->addChild(todos);
    auto etiqueta = texto(ruta + QStringLiteral(".*[0]"), Main::tamTxt, Main::colorTexto, -1);
    etiqueta->setName(QStringLiteral("textoTodos"));
    etiqueta->setX(todos->x() + m / 2 + m / 2);
    caja->addChild(etiqueta);
    caja->addChild(funcionesPanel::creoFlechaFamilia(Wi, altoCaja));
    caja->setMouseChildren(false);
    caja->addEventListener(EventType::Release, [](const Event &e) { Main::_discovery->seleccion(e); });
    bloque->addChild(caja);

    const XmlNode familia = funcionesIdioma::documentoActual().at(QString(ruta).replace(u'.', u'/'));
    auto lista = cargoFiltros(familia, ruta, numero);
    lista->setVisible(false);
    listas_[size_t(numero - 1)] = lista;
    return bloque;
}

Ptr<Sprite> discovery::cargoFiltros(const XmlNode &familia, const QString &ruta, int numero) {
    const double m = Main::margen, Wi = funcionesPanel::anchoPanel() - 4 * Main::margen;
    const QList<XmlNode> entradas = familia.children();
    const int n = int(entradas.size());
    // The knowledge icons show rows of bulbs: their boxes are wider.
    const QPointF tamIcono(numero == 2 ? ladoIconoFiltro * n : ladoIconoFiltro, ladoIconoFiltro);
    auto lista = std::make_shared<Sprite>();
    lista->setName(QStringLiteral("filtros"));
    double fondo = 0;
    for (int k = 1; k < n; ++k) {
        const XmlNode &entrada = entradas[k];
        auto fila = std::make_shared<Sprite>();
        fila->setName(QStringLiteral("filtro_%1").arg(k));
        auto icono = CargarImagenURL::create(entrada.attribute(QStringLiteral("ico")), tamIcono);
        auto boton = creoBtnCirculo(
            true, QStringLiteral("btn_%1_%2")
                      .arg(entrada.attribute(QStringLiteral("n")), entrada.attribute(QStringLiteral("f"))));
        boton->setPosition(0, icono->alto / 2 - m / 4);
        icono->setX(m / 2 + m / 2);
        auto etiqueta = texto(ruta + QStringLiteral(".*[%1]").arg(k), Main::tamTxt, Main::colorTexto, -1);
        etiqueta->setName(QStringLiteral("etiqueta"));
        etiqueta->setX(icono->x() + icono->ancho + m / 2);
        fila->addChild(icono);
        fila->addChild(etiqueta);
        fila->addChild(boton);
        fila->setPosition(m, (icono->alto + m / 2) * (k - 1) + m / 2);
        // The whole row, label included, takes the tap for its circle.
        funcionesPanel::tocaFila(*boton, Wi - 2 * m, icono->alto + m / 2);
        lista->addChild(fila);
        fondo = fila->y() + icono->alto;
    }
    Graphics &g = lista->graphics();
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(Main::colorRelleno);
    g.drawRect(0, 0, Wi, fondo + m);
    g.endFill();
    return lista;
}

void discovery::verFiltros(const Event &) {
    Main::_expFiltrosNews->setVisible(!Main::_expFiltrosNews->visible());
}

void discovery::fCerrarFiltros(const Event &) {
    Main::_expFiltrosNews->setVisible(false);
}

const Ptr<Sprite> &discovery::listaDe(int familia) const {
    return listas_[size_t(familia - 1)];
}

const Ptr<Sprite> &discovery::bloqueDe(int familia) const {
    return familia == 1 ? temas_ : conocimientos_;
}

void discovery::seleccion(const Event &e) {
    const auto *caja = e.currentTarget;
    if (!Main::_isMouseMoved && caja && caja->parent()) {
        const int familia = caja->parent() == temas_.get() ? 1 : 2;
        alFrente(familia == 1 ? temas_ : conocimientos_);
        if (desplegada_ == familia)
            reordenoFiltros(familia);
        else
            ordenoFiltros(familia);
    }
    checkPosicionScroll();
}

// Quick taps must end in a consistent layout: each action starts from the moves of none before.
void discovery::paroAnimaciones() {
    for (const Ptr<DisplayObject> &o :
         std::initializer_list<Ptr<DisplayObject>>{listaDe(1), listaDe(2), conocimientos_})
        Tween::killTweensOf(o.get());
}

void discovery::muevo(const Ptr<DisplayObject> &objeto, double y, double retraso) {
    Tween::to(objeto, segundosPliegue, {.y = y, .ease = Ease::CircOut, .delay = retraso});
}

void discovery::ordenoFiltros(int familia) {
    paroAnimaciones();
    const int otra = familia == 1 ? 2 : 1;
    const Ptr<Sprite> &lista = listaDe(familia);
    muevo(conocimientos_, familia == 1 ? casaConocimientos_ + bajada(1) : casaConocimientos_);
    funcionesPanel::muestroLista(*bloqueDe(otra), listaDe(otra), false);
    listaDe(otra)->setAlpha(1);
    funcionesPanel::muestroLista(*bloqueDe(familia), lista, true);
    lista->setAlpha(0);
    Tween::to(lista, segundosPliegue, {.alpha = 1, .delay = segundosPliegue});
    desplegada_ = familia;
    fondoFiltros();
}

void discovery::reordenoFiltros(int familia) {
    paroAnimaciones();
    muevo(conocimientos_, casaConocimientos_, segundosPliegue);
    const int otra = familia == 1 ? 2 : 1;
    funcionesPanel::muestroLista(*bloqueDe(otra), listaDe(otra), false);
    const Ptr<Sprite> &lista = listaDe(familia);
    WeakPtr<Sprite> debil = lista;
    WeakPtr<Sprite> bloque = bloqueDe(familia);
    Tween::to(lista, segundosPliegue, {.alpha = 0, .onComplete = [debil, bloque] {
                                           auto l = debil.lock();
                                           auto b = bloque.lock();
                                           if (!l || !b) return;
                                           funcionesPanel::muestroLista(*b, l, false);
                                           l->setAlpha(1);
                                       }});
    desplegada_ = 0;
    fondoFiltros();
}

// An eased scroll back to the top on the same scroller: a new scroller would drop a drag under way.
void discovery::checkPosicionScroll() {
    if (!hayScrollFiltros_ || !scrollFiltros_) return;
    scrollFiltros_->scrollToStart(true, segundosPliegue, Ease::CircOut);
}
