#include "includes/dinofinder.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "includes/funciones_panel.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Shape.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

constexpr double opacidadPanel = 0.98;
constexpr double movimiento = 0.5; // seconds: block moves and drop-down fades
constexpr QPointF tamIconoTitulo(135, 70);
constexpr double ladoIcono = 50;      // design pixels: an entry's icon
constexpr double escalaTitular = 2.2; // text sizes in tamTxt
constexpr double escalaFamilia = 1.2;
constexpr double escalaBuscar = 1.2;
constexpr double anchoBuscar = 0.2;                           // of the inner width
constexpr int textoPistaFamilias = 36, textoPistaBuscar = 37; // hints of otrosTextos/informacion

constexpr const char *pistaBuscar = "btnInfoBuscarDF";

struct DatosFamilia {
    const char *familia;
    const char *nombre;
    int grupo;
};
constexpr std::array<DatosFamilia, 3> datosFamilias{{
    {"continentes", "continentes", 1},
    {"tipos", "tipos", 2},
    {"caracteristicas", "caracteristicas", 3},
}};

// A registered document text in the body font.
Ptr<Sprite> texto(const QString &ruta, double escala, double ancho) {
    return Main::_funciones->creoTextoNormal(
        funcionesIdioma::textoDeRuta(funcionesIdioma::documentoActual(), ruta), escala * Main::tamTxt,
        Main::colorTexto, ancho, 0, false, QStringLiteral("left"), QStringLiteral("texto"), false, true,
        ruta);
}

QString rutaFamilia(const QString &familia) {
    return QStringLiteral("dinofinder.textos.filtros.") + familia;
}

double radioCirculo() {
    return Main::margen / 4;
}

void caja(Sprite &s, double ancho, double alto) {
    s.graphics().lineStyle(1, Main::colorLinea);
    s.graphics().beginFill(Main::colorRelleno);
    s.graphics().drawRect(0, 0, ancho, alto);
    s.graphics().endFill();
}

void muevoY(const Ptr<Sprite> &objeto, double y, double retraso = 0) {
    Tween::to(objeto, movimiento, {.y = y, .ease = Ease::CircOut, .delay = retraso});
}

double anchoInterior() {
    return funcionesPanel::anchoPanel() - 4 * Main::margen;
}

} // namespace

Ptr<BotonFiltro> dinofinder::creoBotonCirculo(int grupo, const QString &codigo) {
    const double r = radioCirculo();
    auto boton = std::make_shared<BotonFiltro>();
    boton->setName(QStringLiteral("btn_%1_%2").arg(grupo).arg(codigo));
    boton->grupo = grupo;
    boton->codigo = codigo;
    auto circulo = std::make_shared<Shape>();
    circulo->graphics().lineStyle(1, Main::colorTexto);
    circulo->graphics().drawCircle(0, 0, r);
    boton->addChild(circulo);
    auto punto = std::make_shared<Shape>();
    punto->setName(QStringLiteral("activo"));
    punto->graphics().beginFill(Main::colorTexto);
    punto->graphics().drawCircle(0, 0, 2 * r / 4);
    punto->graphics().endFill();
    boton->addChild(punto);
    // The touch area: a transparent square 1.5 times the circle's size.
    const double lado = 1.5 * 2 * r;
    boton->graphics().beginFill(0, 0);
    boton->graphics().drawRect(-lado / 2, -lado / 2, lado, lado);
    boton->graphics().endFill();
    boton->setMouseChildren(false);
    if (codigo == u"0") {
        boton->setMouseEnabled(false);
    } else {
        BotonFiltro *b = boton.get();
        boton->addEventListener(EventType::Click, [b](const Event &) { Main::_df->pulsoFiltro(*b); });
    }
    listaDeGrupo(grupo).push_back(boton);
    return boton;
}

void dinofinder::creoSelectorFiltros() {
    const double P = funcionesPanel::anchoPanel(), I = anchoInterior(), H = funcionesPanel::altoPanel();
    const Ptr<Sprite> &panel = Main::_expFiltros;
    panel->setName(QStringLiteral("expFiltros"));
    panel->setVisible(false);
    Main::_dinof->addChild(panel);

    contenidoFiltros_ = std::make_shared<Sprite>();
    contenidoFiltros_->setName(QStringLiteral("losFiltrosContenido"));
    auto titulo = std::make_shared<Sprite>();
    titulo->setName(QStringLiteral("titulo"));
    auto icono = CargarImagenURL::create(QStringLiteral("imgs/icoDF.png"), tamIconoTitulo);
    auto titular = texto(QStringLiteral("dinofinder.textos.titular"), escalaTitular, -1);
    titulo->addChild(icono);
    titulo->addChild(titular);
    contenidoFiltros_->addChild(titulo);

    auto linea = Main::_funciones->nuevaLinea(I, 1, Main::colorLinea, 1);
    linea->setName(QStringLiteral("linea"));
    contenidoFiltros_->addChild(linea);

    for (int i = 0; i < int(familias_.size()); ++i)
        creoBloque(i, QString::fromLatin1(datosFamilias[size_t(i)].familia));
    colocoFiltros();
    funcionesPanel::creoCierrePanel(*contenidoFiltros_, QStringLiteral("cerrarFiltros"),
                                    [](const Event &) { Main::_df->fCerrarFiltros(); });
    panel->addChild(contenidoFiltros_);
    creoBuscar();
    creoPistasFiltros();

    Graphics &g = panel->graphics();
    g.lineStyle(1, Main::colorLinea);
    g.beginFill(Main::colorFondo, opacidadPanel);
    g.drawRect(0, 0, P, H);
    g.endFill();
    panel->setPosition((Main::ancho - Main::posX - P) / 2, (Main::alto - H) / 2);
    montoScrollFiltros(0);
}

void dinofinder::creoBuscar() {
    const Ptr<Sprite> anterior = buscar_;
    buscar_ = Main::_funciones->creoBoton(
        funcionesIdioma::textoDeRuta(funcionesIdioma::documentoActual(),
                                     QStringLiteral("dinofinder.textos.buscar")),
        QStringLiteral("buscar"), escalaBuscar * Main::tamTxt, Main::colorTexto,
        anchoBuscar * anchoInterior(), 0, false, QStringLiteral("center"),
        [](const Event &) {
            if (!Main::_isMouseMoved) Main::_df->aplicarFiltro();
        },
        QStringLiteral("dinofinder.textos.buscar"));
    funcionesPanel::pongoEnBanda(*Main::_expFiltros, buscar_, anterior);
    puntoBuscar = buscar_->y();
}

void dinofinder::creoPistasFiltros() {
    funciones &f = *Main::_funciones;
    const struct {
        const char *nombre;
        int texto;
        Ptr<DisplayObject> objetivo;
        const char *lado;
    } pistas[] = {
        {"btnInfoFamiliasDF", textoPistaFamilias,
         familias_[0].bloque->getChildByName(QStringLiteral("cabecera")), "abajo"},
        {pistaBuscar, textoPistaBuscar, buscar_, "izquierda"},
    };
    for (const auto &p : pistas) {
        const QString nombre = QString::fromLatin1(p.nombre);
        // At the middle of its control, wherever the panel's scroll has taken it.
        const QPointF centro = p.objetivo->localBounds().center();
        f.creoBtnInfo(nombre, QStringLiteral("hand1"), p.texto, centro, QString::fromLatin1(p.lado));
        f.anclaPista(nombre, p.objetivo, centro);
    }
}

void dinofinder::creoBloque(int posicion, const QString &familia) {
    const double m = Main::margen, I = anchoInterior();
    const DatosFamilia &datos = datosFamilias[size_t(posicion)];
    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QString::fromLatin1(datos.nombre));
    bloque->setX(2 * m);

    auto titulo = texto(rutaFamilia(familia) + QStringLiteral(".@nombre"), escalaFamilia, I);
    titulo->setName(QStringLiteral("titulo"));
    bloque->addChild(titulo);

    auto cabecera = std::make_shared<Sprite>();
    cabecera->setName(QStringLiteral("cabecera"));
    const double altoCaja = 2 * m;
    caja(*cabecera, I, altoCaja);
    auto todos = creoBotonCirculo(datos.grupo, QStringLiteral("0"));
    todos->setPosition(m + radioCirculo(), altoCaja / 2);
    cabecera->addChild(todos);
    const QString elemento = funcionesIdioma::documentoActual()
                                 .at(QStringLiteral("dinofinder/textos/filtros/") + familia)
                                 .child(QStringLiteral("*"))
                                 .name();
    auto cabeceraTexto =
        texto(rutaFamilia(familia) + QStringLiteral(".") + elemento + QStringLiteral("[0]"), 1, I);
    cabeceraTexto->setName(QStringLiteral("textoTodos"));
    cabeceraTexto->setX(m + 2 * radioCirculo() + m / 2);
    cabecera->addChild(cabeceraTexto);
    cabecera->addChild(funcionesPanel::creoFlechaFamilia(I, altoCaja));
    WeakPtr<Sprite> debil = bloque;
    cabecera->addEventListener(EventType::Release, [debil](const Event &) {
        if (auto b = debil.lock()) Main::_df->seleccion(b);
    });
    bloque->addChild(cabecera);

    auto desplegable = cargoFiltros(familia);
    desplegable->setVisible(false);
    contenidoFiltros_->addChild(bloque);
    familias_[size_t(posicion)] = {bloque, desplegable, 0};
}

void dinofinder::colocoFiltros() {
    const double m = Main::margen, P = funcionesPanel::anchoPanel();
    const auto titulo =
        std::static_pointer_cast<Container>(contenidoFiltros_->getChildByName(QStringLiteral("titulo")));
    const auto icono = std::static_pointer_cast<CargarImagenURL>(titulo->getChildAt(0));
    const Ptr<DisplayObject> titular = titulo->getChildAt(1);
    titular->setX(icono->ancho + m / 2);
    icono->setY((titular->height() - icono->alto) / 2);
    titulo->setPosition((P - (icono->ancho + titular->width() + m / 2)) / 2, m);
    const Ptr<DisplayObject> linea = contenidoFiltros_->getChildByName(QStringLiteral("linea"));
    linea->setPosition(2 * m, titulo->y() + titulo->localBounds().bottom() + m / 2);

    double y = linea->y() + 1 + m;
    for (Familia &fam : familias_) {
        fam.casa = y;
        y += colocoBloque(fam) + m;
    }
    puntoCon = familias_[0].casa;
    puntoTip = familias_[1].casa;
    puntoCar = familias_[2].casa;
    const double baja = abierto_ < 0 ? 0 : familias_[size_t(abierto_)].desplegable->height() + m / 2;
    for (int i = 0; i < int(familias_.size()); ++i)
        familias_[size_t(i)].bloque->setY(familias_[size_t(i)].casa +
                                          (abierto_ >= 0 && i > abierto_ ? baja : 0));
}

double dinofinder::colocoBloque(const Familia &fam) {
    const double m = Main::margen, altoCaja = 2 * m;
    const Ptr<DisplayObject> titulo = fam.bloque->getChildByName(QStringLiteral("titulo"));
    const auto cabecera =
        std::static_pointer_cast<Container>(fam.bloque->getChildByName(QStringLiteral("cabecera")));
    cabecera->setY(titulo->height() + m / 2);
    const Ptr<DisplayObject> todos = cabecera->getChildByName(QStringLiteral("textoTodos"));
    todos->setY((altoCaja - todos->height()) / 2);
    fam.desplegable->setY(cabecera->y() + altoCaja - 1);
    for (const Ptr<DisplayObject> &fila : fam.desplegable->children()) {
        const auto row = std::static_pointer_cast<Container>(fila);
        const auto icono = std::static_pointer_cast<CargarImagenURL>(row->getChildAt(0));
        const Ptr<DisplayObject> etiqueta = row->getChildByName(QStringLiteral("etiqueta"));
        etiqueta->setY((icono->alto - etiqueta->height()) / 2);
    }
    // The block's height without its drop-down: the header's bottom.
    return cabecera->y() + cabecera->height();
}

void dinofinder::recolocoFiltros() {
    // The button's box is drawn for its text's height: a new one in its place, its hint with it.
    creoBuscar();
    Main::_funciones->anclaPista(QString::fromLatin1(pistaBuscar), buscar_, buscar_->localBounds().center());

    paroAnimacionesPanel();
    for (int i = 0; i < int(familias_.size()); ++i) {
        muestroDesplegable(i, i == abierto_);
        familias_[size_t(i)].desplegable->setAlpha(1);
    }
    colocoFiltros();
    montoScrollFiltros(scrollFiltros_ ? scrollFiltros_->position() : 0);
}

Ptr<Sprite> dinofinder::cargoFiltros(const QString &familia) {
    const double f = Main::factor, m = Main::margen, r = radioCirculo();
    auto desplegable = std::make_shared<Sprite>();
    desplegable->setName(QStringLiteral("filtros"));
    const QList<XmlNode> entradas = funcionesIdioma::documentoActual()
                                        .at(QStringLiteral("dinofinder/textos/filtros/") + familia)
                                        .children();
    int fila = 0;
    for (int k = 1; k < entradas.size(); ++k) {
        const XmlNode &entrada = entradas[k];
        const int grupo = int(entrada.number(QStringLiteral("@n")));
        const QString codigo = entrada.attribute(QStringLiteral("f"));
        if (grupo < 1 || grupo > 5) {
            Main::log(QStringLiteral("Filtro sin grupo valido: %1 %2 (n=\"%3\")")
                          .arg(familia)
                          .arg(k)
                          .arg(entrada.attribute(QStringLiteral("n"))));
            continue;
        }
        auto row = std::make_shared<Sprite>();
        row->setName(QStringLiteral("filtro_%1").arg(k));
        auto icono =
            CargarImagenURL::create(entrada.attribute(QStringLiteral("ico")), QPointF(ladoIcono, ladoIcono));
        auto boton = creoBotonCirculo(grupo, codigo);
        boton->setPosition(r, icono->alto / 2);
        boton->fila = row;
        icono->setX(2 * r + m / 2);
        auto etiqueta = texto(rutaFamilia(familia) + QStringLiteral(".*[%1]").arg(k), 1, -1);
        etiqueta->setName(QStringLiteral("etiqueta"));
        etiqueta->setX(icono->x() + icono->ancho + m / 2);
        row->addChild(icono);
        row->addChild(etiqueta);
        row->addChild(boton);
        row->setPosition(m, (ladoIcono * f + m / 2) * fila + m / 2);
        // The whole row, label included, takes the tap for its circle.
        funcionesPanel::tocaFila(*boton, anchoInterior() - 2 * m, ladoIcono * f + m / 2);
        desplegable->addChild(row);
        ++fila;
    }
    const double altoFilas = fila == 0 ? 0 : (ladoIcono * f + m / 2) * fila;
    caja(*desplegable, anchoInterior(), altoFilas + m);
    return desplegable;
}

void dinofinder::verFiltros() {
    muestroFiltros(!Main::_expFiltros->visible());
}

void dinofinder::fCerrarFiltros() {
    muestroFiltros(false);
}

void dinofinder::muestroFiltros(bool muestro) {
    const bool antes = Main::_expFiltros->visible();
    Main::_expFiltros->setVisible(muestro);
    // The help over the open panel explains the panel, not the finder beneath it.
    if (muestro && !antes)
        Main::_pantalla = QStringLiteral("filtrosDF");
    else if (!muestro && antes && Main::_pantalla == u"filtrosDF")
        Main::_pantalla = QStringLiteral("dfHomeEx");
}

int dinofinder::posicionDe(const Sprite *bloque) const {
    for (int i = 0; i < int(familias_.size()); ++i)
        if (familias_[size_t(i)].bloque.get() == bloque) return i;
    return -1;
}

void dinofinder::muestroDesplegable(int posicion, bool muestro) {
    const Familia &fam = familias_[size_t(posicion)];
    funcionesPanel::muestroLista(*fam.bloque, fam.desplegable, muestro);
}

void dinofinder::paroAnimacionesPanel() {
    for (const Familia &fam : familias_) {
        Tween::killTweensOf(fam.bloque.get());
        Tween::killTweensOf(fam.desplegable.get());
    }
}

void dinofinder::seleccion(const Ptr<Sprite> &bloque) {
    const int posicion = posicionDe(bloque.get());
    // A scroll that starts on a header folds nothing.
    if (posicion < 0 || Main::_isMouseMoved) return;
    // A close still running (its delayed moves, its fade) must not undo the layout chosen now.
    paroAnimacionesPanel();
    contenidoFiltros_->setChildIndex(bloque, contenidoFiltros_->numChildren() - 1);
    // The family chosen last decides, not what shows: a list still fading out counts as closed.
    if (abierto_ == posicion)
        reordenoFiltros(bloque);
    else
        ordenoFiltros(bloque);
    checkPosicionScroll();
}

void dinofinder::ordenoFiltros(const Ptr<Sprite> &bloque) {
    const int posicion = posicionDe(bloque.get());
    if (posicion < 0) return;
    const Familia &abre = familias_[size_t(posicion)];
    const double baja = abre.desplegable->height() + Main::margen / 2;
    for (int i = 0; i < int(familias_.size()); ++i) {
        const Familia &fam = familias_[size_t(i)];
        muevoY(fam.bloque, fam.casa + (i > posicion ? baja : 0));
        if (i != posicion) muestroDesplegable(i, false);
    }
    muestroDesplegable(posicion, true);
    abre.desplegable->setAlpha(0);
    Tween::to(abre.desplegable, movimiento, {.alpha = 1, .delay = movimiento});
    abierto_ = posicion;
}

void dinofinder::reordenoFiltros(const Ptr<Sprite> &bloque) {
    const int posicion = posicionDe(bloque.get());
    if (posicion < 0) return;
    WeakPtr<dinofinder> yo = Main::_df;
    Tween::to(familias_[size_t(posicion)].desplegable, movimiento, {.alpha = 0, .onComplete = [yo, posicion] {
                                                                        if (auto df = yo.lock())
                                                                            df->muestroDesplegable(posicion,
                                                                                                   false);
                                                                    }});
    for (const Familia &fam : familias_)
        muevoY(fam.bloque, fam.casa, movimiento);
    abierto_ = -1;
}

double dinofinder::altoContenidoFiltros() const {
    const double m = Main::margen;
    const double baja = abierto_ < 0 ? 0 : familias_[size_t(abierto_)].desplegable->height() + m / 2;
    const Familia &ultima = familias_.back();
    const double finCabecera =
        ultima.casa + ultima.bloque->getChildByName(QStringLiteral("cabecera"))->y() + 2 * m;
    return finCabecera + baja + m;
}

double dinofinder::altoVentanaFiltros() const {
    // Above the apply button's band: its line stands margen / 2 over the button.
    return puntoBuscar - Main::margen / 2;
}

void dinofinder::checkPosicionScroll() {
    const double ventana = altoVentanaFiltros();
    if (!scrollFiltros_ && altoContenidoFiltros() <= ventana) return;
    const double posicion = scrollFiltros_ ? scrollFiltros_->position() : 0;
    // A content that now ends above the window's bottom goes back to its top first.
    if (scrollFiltros_ && posicion > 0 && altoContenidoFiltros() - posicion < ventana) {
        WeakPtr<TouchScroller> scroll = scrollFiltros_;
        WeakPtr<dinofinder> yo = Main::_df;
        Tween::to(scrollFiltros_, movimiento,
                  {.custom = {{QStringLiteral("posicion"), 0,
                               [scroll] {
                                   auto s = scroll.lock();
                                   return s ? s->position() : 0.0;
                               },
                               [scroll](double p) {
                                   if (auto s = scroll.lock()) s->scrollTo(p);
                               }}},
                   .ease = Ease::CircOut,
                   .onComplete = [yo] {
                       if (auto df = yo.lock()) df->montoScrollFiltros(0);
                   }});
        return;
    }
    montoScrollFiltros(posicion);
}

void dinofinder::montoScrollFiltros(double posicion) {
    const double alto = altoContenidoFiltros(), ventana = altoVentanaFiltros();
    funcionesPanel::quitoVentana(*Main::_expFiltros, contenidoFiltros_, scrollFiltros_);
    // The whole content takes the scroll's drag, gaps between the blocks included.
    contenidoFiltros_->graphics().clear();
    contenidoFiltros_->graphics().beginFill(0, 0);
    contenidoFiltros_->graphics().drawRect(0, 0, funcionesPanel::anchoPanel(), alto);
    contenidoFiltros_->graphics().endFill();
    isScrollF = alto > ventana;
    if (isScrollF)
        scrollFiltros_ =
            funcionesPanel::pongoVentana(Main::_expFiltros, contenidoFiltros_, ventana, posicion);
}
