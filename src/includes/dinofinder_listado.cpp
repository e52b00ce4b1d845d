#include "includes/dinofinder.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

constexpr double ladoSelector = 75; // design pixels
constexpr QPointF tamBoton(94, 71);
constexpr QPointF tamEstrella(42, 42);
constexpr double altoBarra = 10; // screen pixels
constexpr double esquinaBarra = 5;
constexpr double escalaPaisEnLinea = 0.6; // text sizes in tamTxt
constexpr double escalaPaisSinConex = 0.7;
constexpr double escalaDistancia = 0.6;
// The online country label overhangs its picture by this much on each side.
constexpr double vueloPais = 5;
constexpr int textoPistaSelector = 24;

QString rutaSitio(int indice) {
    return QStringLiteral("dinofinder.sitio[%1]").arg(indice);
}

Ptr<Sprite> texto(const QString &contenido, double escala, quint32 color, double ancho,
                  bool registrado = false, const QString &ruta = {}) {
    return Main::_funciones->creoTextoNormal(contenido, escala * Main::tamTxt, color, ancho, 0, false,
                                             QStringLiteral("center"), QStringLiteral("titular"), false,
                                             registrado, ruta);
}

// The country's place above an entry's picture holds two lines, so the pictures of a row stand
// level and a name that wraps ("Estados Unidos") pushes nothing below the panel.
double altoHuecoPais(double escala) {
    return texto(QStringLiteral("M\nM"), escala, Main::colorTexto, -1)->height();
}

QPointF tamImagenLista(int indice) {
    const XmlNode img =
        funcionesIdioma::documentoActual().at(rutaSitio(indice) + QStringLiteral(".imglista"));
    return {img.number(QStringLiteral("@w")), img.number(QStringLiteral("@h"))};
}

// The entry's picture: a tap runs `enfoco` (if any); a double tap opens the detail view unless the
// site is a plain listing.
void conectoFoto(Sprite &lugar, int indice, bool listadoSimple, Listener enfoco) {
    const Ptr<DisplayObject> foto = lugar.getChildByName(QStringLiteral("imglista"));
    if (!foto) return;
    if (enfoco) foto->addEventListener(EventType::Click, std::move(enfoco));
    if (listadoSimple) return;
    foto->addEventListener(EventType::DoubleTap, [indice](const Event &) {
        if (Main::_isMouseMoved) return;
        Main::museoActual = indice;
        Main::_df->cargarMuseo(indice);
    });
}

// The entry's texts in the colour of its place among what the list shows: the three nearest
// of a filtered list keep their mark.
void pintoPuesto(Container &lugar, int puesto) {
    for (const char *nombre : {"pais", "distancia"}) {
        const auto caja =
            std::dynamic_pointer_cast<Container>(lugar.getChildByName(QString::fromLatin1(nombre)));
        const auto campo =
            caja ? std::dynamic_pointer_cast<TextField>(caja->getChildByName(QStringLiteral("texto")))
                 : nullptr;
        if (!campo) continue;
        TextFormat formato = campo->format();
        formato.color = marcasSitios::colorSegunPuesto(puesto);
        if (formato.color != campo->format().color) campo->setFormat(formato);
    }
}

// The knob and the bar take touches only while the row scrolls.
void barraActiva(bool activa) {
    Main::_barraDF->setMouseEnabled(activa);
    Main::_barraDF->setMouseChildren(activa);
}

} // namespace

void dinofinder::cargoMenuInferior() {
    const double f = Main::factor, m = Main::margen;
    Main::_listadoDF->setName(QStringLiteral("listadoDF"));
    Main::_listadoSitios->setName(QStringLiteral("listadoSitios"));
    Main::_barraDF->setName(QStringLiteral("barraDF"));
    Main::_dinof->addChild(Main::_listadoDF);
    Main::_listadoDF->addChild(Main::_listadoSitios);
    Main::_listadoDF->addChild(Main::_barraDF);

    auto selector = funcionesMenu::creoBotonImagen(QStringLiteral("imgs/btnSelector.png"),
                                                   QPointF(ladoSelector, ladoSelector),
                                                   QStringLiteral("btnSelector"), [](const Event &) {
                                                       if (!Main::_isMouseMoved) Main::_df->verFiltros();
                                                   });
    selector->setPosition(Main::anchoSeccion - (ladoSelector * f + m / 2), m / 2);
    // In the corner: the touch area grows leftwards, within the band above what the screen shows.
    funcionesFabrica::amplioToque(
        *selector, QRectF(-selector->x(), -m / 2, Main::anchoSeccion - m, ladoSelector * f + m));
    Main::_menuDF->setName(QStringLiteral("menuDF"));
    Main::_menuDF->addChild(selector);
    if (Main::netInf) Main::_dinof->addChild(Main::_menuDF);
    Main::_funciones->creoBtnInfo(QStringLiteral("btnInfoSelectorDF"), QStringLiteral("hand1"),
                                  textoPistaSelector, QPointF(Main::posX + selector->x(), selector->y()),
                                  QStringLiteral("izquierda"));
    cargoListado();
}

void dinofinder::cargoListado() {
    const double f = Main::factor, m = Main::margen;
    barra_ = std::make_shared<Sprite>();
    barra_->setName(QStringLiteral("barra"));
    barra_->graphics().beginFill(Main::colorAzul);
    barra_->graphics().drawRoundRect(0, 0, Main::anchoSeccion - 2 * m, altoBarra, esquinaBarra);
    barra_->graphics().endFill();
    barra_->setY((tamBoton.y() * f - altoBarra) / 2);
    Main::_barraDF->addChild(barra_);

    btnBarra = std::make_shared<Sprite>();
    btnBarra->setName(QStringLiteral("btnBarra"));
    btnBarra->addChild(CargarImagenURL::create(QStringLiteral("imgs/btnSlider.png"), tamBoton));
    btnBarra->setMouseChildren(false);
    funcionesFabrica::amplioToque(*btnBarra);
    btnBarra->addEventListener(EventType::Press, [](const Event &e) { Main::_df->pulsoBarra(e); });
    Main::_barraDF->addChild(btnBarra);
    Main::_barraDF->setX(m);

    Main::_listadoSitios->setPosition(m, tamBoton.y() * f + m / 4);
    const double altoPanel = Main::_listadoSitios->y() + altoEntrada();
    Main::_listadoDF->setY(Main::alto - (altoPanel + m));
    // The map reaches down to the middle of the knob.
    Main::altoDF = Main::_listadoDF->y() + tamBoton.y() * f / 2;
}

double dinofinder::altoEntrada() const {
    // Measured from the design sizes of the first site (the row is laid out before any picture
    // arrives), without making an entry; an empty catalogue measures an empty text and no picture.
    const QString ruta = rutaSitio(0);
    const Xml &doc = funcionesIdioma::documentoActual();
    const double ancho = tamImagenLista(0).x() * Main::factor;
    const auto pais = texto(funcionesIdioma::textoDeRuta(doc, ruta + QStringLiteral(".filtros.pais")),
                            escalaPaisSinConex, Main::colorTexto, std::max(ancho, 1.0));
    const auto distancia = texto(marcasSitios::textoDistancia(0), escalaDistancia, Main::colorTexto, -1);
    return std::max(pais->height(), altoHuecoPais(escalaPaisSinConex)) + Main::margen / 4 +
           tamImagenLista(0).y() * Main::factor + Main::margen / 4 + distancia->height();
}

Ptr<Sprite> dinofinder::creoEntrada(int indice, quint32 color, double tamPais, bool registrado,
                                    double margenPais, const QString &distancia) {
    const double m = Main::margen;
    const QString ruta = rutaSitio(indice);
    const Xml &doc = funcionesIdioma::documentoActual();
    auto lugar = std::make_shared<Sprite>();
    lugar->setName(QStringLiteral("lugar%1").arg(indice));

    // A site without a list picture keeps an empty place: there is nothing to load.
    const QString imagen = doc.text(ruta + QStringLiteral(".imglista"));
    const QPointF tam = tamImagenLista(indice) * Main::factor;
    Ptr<Sprite> foto = imagen.isEmpty() ? std::make_shared<Sprite>()
                                        : CargarImagenURL::create(imagen, tamImagenLista(indice),
                                                                  CargarImagenURL::sinEscala, false, 0, true);
    foto->setName(QStringLiteral("imglista"));
    const QString rutaPais = ruta + QStringLiteral(".filtros.pais");
    auto pais = texto(funcionesIdioma::textoDeRuta(doc, rutaPais), tamPais, color,
                      std::max(tam.x() + 2 * margenPais, 1.0), registrado, rutaPais);
    pais->setName(QStringLiteral("pais"));
    const double hueco = altoHuecoPais(tamPais);
    pais->setPosition(-margenPais, hueco - pais->height());
    lugar->addChild(pais);
    foto->setY(hueco + m / 4);
    lugar->addChild(foto);
    auto km = texto(distancia, escalaDistancia, color, std::max(tam.x(), 1.0));
    km->setName(QStringLiteral("distancia"));
    km->setY(foto->y() + tam.y() + m / 4);
    lugar->addChild(km);
    // The picture takes the taps of the distance below it too (the bar's knob may stand over the
    // country above the first entry).
    funcionesFabrica::amplioToque(*foto, QRectF(0, 0, tam.x(), km->y() + km->height() - foto->y()));

    if (doc.text(ruta + QStringLiteral(".nombre.@patrocinador")) == u"Si") {
        auto estrella =
            CargarImagenURL::create(QStringLiteral("imgs/estrella_patrocinador.png"), tamEstrella);
        estrella->setName(QStringLiteral("estrella"));
        estrella->setPosition(m / 5, foto->y() + m / 5);
        estrella->setMouseEnabled(false);
        estrella->setMouseChildren(false);
        lugar->addChild(estrella);
    }
    return lugar;
}

void dinofinder::recolocoEntrada(Container &lugar) {
    const double m = Main::margen;
    const auto pais = lugar.getChildByName(QStringLiteral("pais"));
    const auto foto = lugar.getChildByName(QStringLiteral("imglista"));
    if (!pais || !foto) return;
    // The country's name stands on its picture however many lines it takes now.
    pais->setY(foto->y() - m / 4 - pais->height());
}

void dinofinder::creoLugares(std::vector<RegistroSitio> registros, bool enLinea) {
    losLugaresObjetos = std::move(registros);
    lugaresEnLinea_ = enLinea;
    lugares_.empiezo(
        Main::_listadoSitios,
        {.horizontal = true,
         .separacion = Main::margen / 2,
         .construye = [this](int puesto, int rango) { return creoLugar(puesto, rango); },
         .suelta = [](int, const Ptr<DisplayObject> &lugar) { funcionesFabrica::olvidoTextos(*lugar); },
         .recoloca = [](int, int rango,
                        DisplayObject &lugar) { pintoPuesto(static_cast<Container &>(lugar), rango); }});
    losLugaresActivosPorFiltro.clear();
    const filtroSitios::Seleccion seleccion{filtrosContinente, filtrosTipo, filtrosCar, filtrosCar2,
                                            filtrosCar3};
    for (int puesto = 0; puesto < int(losLugaresObjetos.size()); ++puesto)
        if (!filtroAplicado_ || filtroSitios::pasa(losLugaresObjetos[size_t(puesto)].filtros, seleccion))
            losLugaresActivosPorFiltro.push_back(puesto);
    ordenoLugares();
    dsplzListado();
}

void dinofinder::ordenoLugares() {
    // Each entry stands at its rank times its own width (and the gap): entries line up as long as
    // the list pictures share one design size.
    const double vuelo = vueloLugar();
    std::vector<int> orden;
    std::vector<double> derechas, lugares;
    for (int puesto : losLugaresActivosPorFiltro) {
        const double ancho = anchoLugar(puesto);
        lugares.push_back(double(orden.size()) * (ancho + Main::margen / 2));
        derechas.push_back(ancho - vuelo);
        orden.push_back(puesto);
    }
    lugares_.ordeno(std::move(orden), std::move(derechas), std::move(lugares));
}

double dinofinder::vueloLugar() const {
    return lugaresEnLinea_ ? vueloPais : 0;
}

double dinofinder::anchoLugar(int puesto) const {
    // As creoEntrada lays the entry out: the country name from -vuelo, the picture and the
    // distance from 0, a sponsor's star near the picture's corner.
    const int indice = losLugaresObjetos[size_t(puesto)].numero;
    const double vuelo = vueloLugar(), foto = tamImagenLista(indice).x() * Main::factor;
    double derecha = std::max(-vuelo + std::max(foto + 2 * vuelo, 1.0), std::max(foto, 1.0));
    if (funcionesIdioma::documentoActual().text(rutaSitio(indice) +
                                                QStringLiteral(".nombre.@patrocinador")) == u"Si")
        derecha = std::max(derecha, Main::margen / 5 + tamEstrella.x() * Main::factor);
    return derecha + vuelo;
}

Ptr<Sprite> dinofinder::lugarDe(int puesto) const {
    return std::static_pointer_cast<Sprite>(lugares_.fila(puesto));
}

void dinofinder::veoLugares() {
    const double ventana = scrollListado_ ? scrollListado_->windowWidth() : Main::anchoSeccion;
    const double desde = scrollListado_ ? scrollListado_->position() : 0;
    lugares_.veo(desde, desde + ventana, ventana / 2);
}

Ptr<Sprite> dinofinder::creoLugar(int puesto, int rango) {
    const RegistroSitio &registro = losLugaresObjetos[size_t(puesto)];
    const quint32 color = marcasSitios::colorSegunPuesto(rango);
    if (!lugaresEnLinea_) {
        auto lugar = creoEntrada(registro.numero, color, escalaPaisSinConex, true, 0,
                                 marcasSitios::textoDistancia(registro.distancia));
        conectoFoto(*lugar, registro.numero, registro.esListadoSimple(), {});
        return lugar;
    }
    auto lugar = creoEntrada(registro.numero, color, escalaPaisEnLinea, true, vueloPais,
                             marcasSitios::textoDistancia(registro.distancia));
    conectoFoto(*lugar, registro.numero, registro.esListadoSimple(), [puesto](const Event &) {
        if (!Main::_isMouseMoved) Main::_df->enfocoSitio(puesto);
    });
    return lugar;
}

void dinofinder::quitoScrollListado() {
    const Ptr<Sprite> &fila = Main::_listadoSitios;
    if (scrollListado_) {
        Main::_listadoDF->addChildAt(fila, 0);
        Main::_listadoDF->removeChild(scrollListado_);
        scrollListado_.reset();
    }
    fila->graphics().clear();
    fila->setPosition(Main::margen, tamBoton.y() * Main::factor + Main::margen / 4);
}

void dinofinder::creoScrollListado() {
    const double m = Main::margen;
    const Ptr<Sprite> &fila = Main::_listadoSitios;
    fondoListado();
    const QPointF lugar(fila->x(), fila->y());
    fila->setPosition(0, 0);
    scrollListado_ =
        Main::_funciones->creoScroll(Main::_listadoDF, fila, Main::anchoSeccion - 2 * m, lugar, true);
    std::weak_ptr<dinofinder> yo = Main::_df;
    scrollListado_->setOnScroll([yo](double) {
        if (auto df = yo.lock()) {
            df->veoLugares();
            df->muevoBarraDesplazamiento();
        }
    });
}

void dinofinder::fondoListado() {
    Graphics &g = Main::_listadoSitios->graphics();
    g.clear();
    const QRectF caja = Main::_listadoSitios->localBounds();
    // From the first entry's left edge; the extra width lets the last entry stop short of the
    // window's right edge.
    g.beginFill(0, 0);
    g.drawRect(-vueloLugar(), 0, lugares_.largo() + vueloLugar() + 2 * Main::margen, caja.bottom());
    g.endFill();
}

void dinofinder::dsplzListado() {
    quitoScrollListado();
    const double anchoFila = lugares_.orden().empty() ? 0 : lugares_.largo() + vueloLugar();
    isScroll = anchoFila > Main::anchoSeccion;
    if (isScroll) creoScrollListado();
    veoLugares();
    if (isScroll) fondoListado();
    // Every layout starts the row at its beginning, and the knob with it.
    btnBarra->setX(0);
    btnBarra->setAlpha(isScroll ? 1 : 0);
    barraActiva(isScroll);
}

void dinofinder::chekeoScroll() {
    dsplzListado();
    checkPosicionScroll();
}

double dinofinder::recorridoBarra() const {
    return barra_->width() - btnBarra->width();
}

double dinofinder::excesoListado() const {
    return Main::_listadoSitios->width() - (Main::anchoSeccion - 2 * Main::margen);
}

void dinofinder::muevoBarraDesplazamiento() {
    if (!scrollListado_ || excesoListado() <= 0) return;
    btnBarra->setX(
        std::clamp(scrollListado_->position() * recorridoBarra() / excesoListado(), 0.0, recorridoBarra()));
}

void dinofinder::muevoListadoSegunBarra() {
    if (!scrollListado_ || recorridoBarra() <= 0) return;
    scrollListado_->scrollTo(btnBarra->x() * excesoListado() / recorridoBarra());
}

void dinofinder::pulsoBarra(const Event &e) {
    Stage *escenario = btnBarra->stage();
    if (!scrollListado_ || !escenario || arrastreBarra_.active()) return;
    agarreBarra_ = Main::_barraDF->globalToLocal(e.stagePos).x() - btnBarra->x();
    // A finger lost without a release (a cancelled touch) ends the drag as well: a later pointer
    // that only hovers must not move the row.
    arrastreBarra_.start(*btnBarra, e.pointerId,
                         {[this](const Event &ev) {
                              const double x = Main::_barraDF->globalToLocal(ev.stagePos).x() - agarreBarra_;
                              btnBarra->setX(std::clamp(x, 0.0, recorridoBarra()));
                              muevoListadoSegunBarra();
                          },
                          {},
                          {}});
}
