#include "includes/funciones_info.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

struct Mano {
    const char *nombre;
    QPointF tam; // design pixels
};

const std::array<Mano, 5> manos{{
    {"hand1", {114, 82}},
    {"hand2", {72, 153}},
    {"hand3", {182, 286}},
    {"hand4", {118, 138}},
    {"hand5", {182, 286}},
}};

constexpr double separacion = 5; // screen pixels between the hand and a text beside it
constexpr double escalaTexto = 0.9;
constexpr double escalaSubtexto = 0.7;
constexpr double anchoSubtexto = 200; // screen pixels
constexpr double opacidadVelo = 0.75;

QString rutaTexto(int posicion) {
    return QStringLiteral("otrosTextos.informacion.hand[%1]").arg(posicion);
}

Ptr<Sprite> creoTextoMano(funcionesFabrica &fabrica, int posicion, double escala, double ancho) {
    const QString ruta = rutaTexto(posicion);
    const QString texto = funcionesIdioma::textoActual(ruta);
    return fabrica.creoTextoNormal(texto, escala * Main::tamTxt, Main::colorTexto, ancho, 0, true,
                                   QStringLiteral("left"), QStringLiteral("hand"), false, true, ruta);
}

// Where a text of size `texto` goes beside a hand of size `mano`, by the side word.
QPointF posicionTexto(const QString &lado, QSizeF mano, QSizeF texto) {
    const double hw = mano.width(), hh = mano.height(), tw = texto.width(), th = texto.height();
    const double centradoX = (hw - tw) / 2;
    const double alLadoY = (hh - th) / 2 + separacion;
    const double debajoY = hh + Main::margen / 2;
    const double encimaY = -(hh + Main::margen / 2);
    if (lado == u"abajo") return {centradoX, debajoY};
    if (lado == u"arriba") return {centradoX, encimaY};
    if (lado == u"arribaderecha") return {0, encimaY};
    if (lado == u"arribaizquierda") return {-tw, encimaY};
    if (lado == u"abajoderecha") return {hw + separacion, debajoY};
    if (lado == u"abajoizquierda") return {-(tw + separacion), debajoY};
    if (lado == u"izquierda") return {-(tw + separacion), alLadoY};
    return {hw + separacion, alLadoY};
}

// The groups and single hints each screen key shows.
QList<QStringList> pistasDePantalla(const funcionesInfo &info, const QString &pantalla) {
    const QStringList &barra = info.grupoInfo(GrupoInfo::Barra);
    const QStringList &barraPuzzle = info.grupoInfo(GrupoInfo::BarraPuzzle);
    if (pantalla == u"menu") return {barra, {QStringLiteral("btnInfoCerrarExpl")}};
    if (pantalla == u"mitosMenu") return {barra, info.grupoInfo(GrupoInfo::MitosMenu)};
    if (pantalla == u"preguntas") return {barra, info.grupoInfo(GrupoInfo::Preguntas)};
    if (pantalla == u"lamina") return {barra, info.grupoInfo(GrupoInfo::Lamina)};
    if (pantalla == u"laminaDescubierta") return {barra, info.grupoInfo(GrupoInfo::Revelada)};
    if (pantalla == u"puzzle") return {barraPuzzle, {QStringLiteral("expPuzzle")}};
    if (pantalla == u"puzzleDescubierto") return {barraPuzzle, info.grupoInfo(GrupoInfo::Revelada)};
    if (pantalla == u"inicioDF" || pantalla == u"defecto") return {barra};
    if (pantalla == u"dfHomeEx")
        return {barra, {QStringLiteral("expMapa"), QStringLiteral("btnInfoSelectorDF")}};
    if (pantalla == u"museoDF")
        return {barra, {QStringLiteral("btnInfoCerrarDF"), QStringLiteral("btnInfoImgDF")}};
    if (pantalla == u"museoDF2")
        return {barra,
                {QStringLiteral("btnInfoCerrarDF"), QStringLiteral("btnInfoVer"),
                 QStringLiteral("btnInfoImgDF")}};
    if (pantalla == u"filtrosDF")
        return {barra,
                {QStringLiteral("btnInfoCerrarExpl"), QStringLiteral("btnInfoFamiliasDF"),
                 QStringLiteral("btnInfoBuscarDF")}};
    if (pantalla == u"inicioDis")
        return {barra, {QStringLiteral("btnInfoSelectorDF"), QStringLiteral("expNot")}};
    if (pantalla == u"urlExt") return {barra, {QStringLiteral("btnCerrarURL")}};
    if (pantalla == u"ajustes") return {barra, info.grupoInfo(GrupoInfo::Ajustes)};
    return {};
}

// Whether `o` and every container around it are shown.
bool enPantalla(const DisplayObject &o) {
    for (const DisplayObject *d = &o; d; d = d->parent())
        if (!d->visible() || d->alpha() <= 0) return false;
    return o.stage() != nullptr;
}

// Whether the centre of `o` shows: on the screen and inside every clip rectangle around it.
bool centroEnVista(const DisplayObject &o) {
    const QPointF centro = o.localToGlobal(o.localBounds().center());
    if (!QRectF(0, 0, Main::ancho, Main::alto).contains(centro)) return false;
    for (const Container *c = o.parent(); c; c = c->parent())
        if (c->clipRect() && !c->clipRect()->contains(c->globalToLocal(centro))) return false;
    return true;
}

void muestroTextos(Container &pista, bool visibles) {
    for (int i = 1; i < pista.numChildren(); ++i)
        pista.getChildAt(i)->setVisible(visibles);
}

} // namespace

Ptr<Sprite> funcionesInfo::creoBtnInfo(const QString &nombre, const QString &hand, int texto, QPointF punto,
                                       const QString &lado, int subtexto, double anchoTexto,
                                       const QList<GrupoInfo> &grupos) {
    auto pista = std::dynamic_pointer_cast<Sprite>(pistaExistente(nombre));
    if (!pista) pista = nuevaPista(nombre, hand, texto, punto, lado, subtexto, anchoTexto);
    for (const GrupoInfo g : grupos)
        if (!grupo(g).contains(nombre)) grupo(g).append(nombre);
    return pista;
}

template <class Info> auto &funcionesInfo::grupoDe(Info &info, GrupoInfo g) {
    switch (g) {
    case GrupoInfo::Barra:
        return info.arrayInfo1;
    case GrupoInfo::MitosMenu:
        return info.arrayInfo2;
    case GrupoInfo::Preguntas:
        return info.arrayInfo3;
    case GrupoInfo::Lamina:
        return info.arrayInfo4;
    case GrupoInfo::Revelada:
        return info.arrayInfo5;
    case GrupoInfo::BarraPuzzle:
        return info.arrayInfo6;
    case GrupoInfo::Ajustes:
        return info.arrayInfo11;
    }
    Q_UNREACHABLE();
}

const QStringList &funcionesInfo::grupoInfo(GrupoInfo g) const {
    return grupoDe(*this, g);
}

QStringList &funcionesInfo::grupo(GrupoInfo g) {
    return grupoDe(*this, g);
}

Ptr<DisplayObject> funcionesInfo::pistaExistente(const QString &nombre) {
    return Main::_elementosInformacion->getChildByName(nombre);
}

Ptr<Sprite> funcionesInfo::nuevaPista(const QString &nombre, const QString &hand, int texto, QPointF punto,
                                      const QString &lado, int subtexto, double anchoTexto) {
    const auto mano = std::find_if(manos.begin(), manos.end(),
                                   [&hand](const Mano &m) { return hand == QLatin1String(m.nombre); });
    Q_ASSERT_X(mano != manos.end(), "nuevaPista", qPrintable(hand));
    const QPointF tamMano = mano != manos.end() ? mano->tam : manos.front().tam;

    auto pista = std::make_shared<Sprite>();
    pista->setName(nombre);
    auto imagen = CargarImagenURL::create("imgs/" + hand + ".png", tamMano);
    pista->addChild(imagen);
    const QSizeF reservado(imagen->ancho, imagen->alto);

    auto textoMano = creoTextoMano(whole(), texto, escalaTexto, anchoTexto);
    QPointF pos = posicionTexto(lado, reservado, QSizeF(textoMano->width(), textoMano->height()));
    // A text of fixed width is centred under or over its hand whatever side it was given.
    if (anchoTexto != -1) pos.setX((reservado.width() - textoMano->width()) / 2);
    textoMano->setPosition(pos.x(), pos.y());
    pista->addChild(textoMano);

    if (subtexto != -1) {
        auto sub = creoTextoMano(whole(), subtexto, escalaSubtexto, anchoSubtexto);
        sub->setPosition(pos.x(), pos.y() + textoMano->height() + Main::margen / 2);
        pista->addChild(sub);
    }
    muestroTextos(*pista, false);

    pista->addEventListener(EventType::Click, weaklyWhole([](funciones &todo, const Event &e) {
                                todo.desactivoTodosInfo();
                                muestroTextos(*static_cast<Container *>(e.currentTarget), true);
                            }));
    // The hand stays whole on the screen: a control at an edge has its hand just inside it.
    pista->setPosition(std::max(0.0, std::min(punto.x(), Main::ancho - reservado.width())),
                       std::max(0.0, std::min(punto.y(), Main::alto - reservado.height())));
    Main::_elementosInformacion->addChild(pista);
    return pista;
}

void funcionesInfo::creoInformacion() {
    auto base = std::make_shared<Sprite>();
    base->setName(QStringLiteral("baseInformacion"));
    base->graphics().beginFill(Main::colorFondo, 0);
    base->graphics().drawRect(0, 0, Main::ancho, Main::alto);
    base->graphics().endFill();

    auto velo = std::make_shared<Sprite>();
    velo->setName(QStringLiteral("veloInformacion"));
    velo->graphics().beginFill(Main::colorFondo, opacidadVelo);
    velo->graphics().drawRect(0, 0, Main::ancho, Main::alto);
    velo->graphics().endFill();
    velo->addEventListener(EventType::Click,
                           weaklyWhole([](funciones &todo, const Event &e) { todo.fInfo(e); }));

    Main::_informacion->addChildAt(base, 0);
    Main::_informacion->addChildAt(velo, 1);
    // The hint layer may already hold hints; it stays on top, at the screen's origin.
    Main::_informacion->addChild(Main::_elementosInformacion);
    Main::_elementosInformacion->setPosition(0, 0);
    Main::_informacion->setVisible(false);
}

void funcionesInfo::fInfo(const Event &) {
    checkInfo();
    Main::_informacion->setVisible(!Main::_informacion->visible());
}

void funcionesInfo::checkInfo() {
    for (const Ptr<DisplayObject> &hijo : Main::_elementosInformacion->children()) {
        hijo->setVisible(false);
        if (hijo->isContainer()) muestroTextos(static_cast<Container &>(*hijo), false);
    }
    activoInfoSeccion(pistasDePantalla(*this, Main::_pantalla));
    colocoPistasAncladas();
}

void funcionesInfo::anclaPista(const QString &nombre, const Ptr<DisplayObject> &objetivo, QPointF punto,
                               bool soloConObjetivo) {
    if (soloConObjetivo) soloConObjetivo_.insert(nombre);
    QList<Ancla> &lista = anclas_[nombre];
    lista.removeIf([&objetivo](const Ancla &a) {
        const Ptr<DisplayObject> o = a.objetivo.lock();
        return !o || o == objetivo;
    });
    lista.append({objetivo, punto});
    if (const Ptr<DisplayObject> pista = pistaExistente(nombre); pista && !origenes_.contains(nombre))
        origenes_.insert(nombre, QPointF(pista->x(), pista->y()));
}

void funcionesInfo::colocoPistasAncladas() {
    for (auto it = anclas_.cbegin(); it != anclas_.cend(); ++it) {
        const Ptr<DisplayObject> pista = pistaExistente(it.key());
        if (!pista || !pista->visible()) continue;
        const QPointF origen = origenes_.value(it.key(), QPointF(pista->x(), pista->y()));
        pista->setPosition(origen.x(), origen.y());
        if (soloConObjetivo_.contains(it.key())) pista->setVisible(false);
        for (auto a = it->crbegin(); a != it->crend(); ++a) {
            const Ptr<DisplayObject> objetivo = a->objetivo.lock();
            if (!objetivo || !enPantalla(*objetivo)) continue;
            const QPointF punto =
                Main::_elementosInformacion->globalToLocal(objetivo->localToGlobal(a->punto));
            pista->setPosition(punto.x(), punto.y());
            pista->setVisible(centroEnVista(*objetivo));
            break;
        }
    }
}

void funcionesInfo::activoInfoSeccion(const QList<QStringList> &grupos) {
    for (const QStringList &grupo : grupos)
        for (const QString &nombre : grupo)
            if (const Ptr<DisplayObject> pista = pistaExistente(nombre)) pista->setVisible(true);
}

void funcionesInfo::desactivoTodosInfo() {
    for (const Ptr<DisplayObject> &hijo : Main::_elementosInformacion->children())
        if (hijo->isContainer()) muestroTextos(static_cast<Container &>(*hijo), false);
}
