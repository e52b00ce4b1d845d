#include "includes/funciones_info.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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
// The help button's pulse: a ring that grows to this many times the button's size as it fades.
constexpr double crecePulso = 1.6;
constexpr double duracionPulso = 0.8; // seconds
constexpr double grosorPulso = 8;     // design pixels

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
    if (pantalla == u"nivelPuzzle") return {barra, {QStringLiteral("btnFichas")}};
    // A covered plate's back button stands over its strips.
    if (pantalla == u"lamina")
        return {barra, info.grupoInfo(GrupoInfo::Lamina), {QStringLiteral("btnInfoVLista")}};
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

double area(const QRectF &r) {
    return r.isValid() ? r.width() * r.height() : 0;
}

// What a walk of the tree in drawing order meets: the texts on show, with the windows that clip
// them, and the pictures that may cover what was drawn before them.
struct Dibujados {
    QList<QRectF> textos;
    QList<int> ordenTexto;
    QList<QRectF> fotos;
    QList<int> ordenFoto;
    int orden = 0;
};

void recorroDibujo(const DisplayObject &o, const DisplayObject &fuera, QRectF recorte, Dibujados &d) {
    if (&o == &fuera || !o.visible() || o.alpha() <= 0) return;
    const QRectF caja = o.bounds(Main::_stage).intersected(recorte);
    if (dynamic_cast<const TextField *>(&o)) {
        if (area(caja) > 0) {
            d.textos << caja;
            d.ordenTexto << d.orden++;
        }
        return;
    }
    if (dynamic_cast<const Bitmap *>(&o)) {
        d.fotos << caja;
        d.ordenFoto << d.orden++;
        return;
    }
    if (!o.isContainer()) return;
    const auto &c = static_cast<const Container &>(o);
    if (c.clipRect())
        recorte = recorte.intersected(
            QRectF(c.localToGlobal(c.clipRect()->topLeft()), c.localToGlobal(c.clipRect()->bottomRight())));
    for (const Ptr<DisplayObject> &hijo : c.children())
        recorroDibujo(*hijo, fuera, recorte, d);
}

// Whether pictures drawn after position `orden` cover all of `caja` (sampled on a 3 x 3 grid).
bool tapado(const QRectF &caja, int orden, const Dibujados &d) {
    for (const double fx : {0.1, 0.5, 0.9})
        for (const double fy : {0.1, 0.5, 0.9}) {
            const QPointF p(caja.left() + fx * caja.width(), caja.top() + fy * caja.height());
            bool cubierto = false;
            for (qsizetype i = 0; i < d.fotos.size() && !cubierto; ++i)
                cubierto = d.ordenFoto[i] > orden && d.fotos[i].contains(p);
            if (!cubierto) return false;
        }
    return true;
}

// The hand stays whole on the screen: a control at an edge has its hand just inside it.
void enPantallaEntera(Container &pista) {
    const auto *mano = dynamic_cast<const CargarImagenURL *>(pista.getChildAt(0).get());
    if (!mano) return;
    pista.setPosition(std::max(0.0, std::min(pista.x(), Main::ancho - mano->ancho)),
                      std::max(0.0, std::min(pista.y(), Main::alto - mano->alto)));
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

    posTexto_.insert(nombre, pos);
    pista->addEventListener(EventType::Click, weaklyWhole([](funciones &todo, const Event &e) {
                                todo.desactivoTodosInfo();
                                auto &tocada = *static_cast<Container *>(e.currentTarget);
                                muestroTextos(tocada, true);
                                todo.colocoTextos(tocada);
                            }));
    pista->setPosition(punto.x(), punto.y());
    enPantallaEntera(*pista);
    Main::_elementosInformacion->addChild(pista);
    return pista;
}

QList<QRectF> funcionesInfo::textosALaVista() {
    Dibujados d;
    recorroDibujo(*Main::_stage, *Main::_informacion, QRectF(0, 0, Main::ancho, Main::alto), d);
    QList<QRectF> vistos;
    for (qsizetype i = 0; i < d.textos.size(); ++i)
        if (!tapado(d.textos[i], d.ordenTexto[i], d)) vistos << d.textos[i];
    return vistos;
}

void funcionesInfo::colocoTextos(Container &pista) {
    if (pista.numChildren() < 2) return;
    const auto *mano = dynamic_cast<const CargarImagenURL *>(pista.getChildAt(0).get());
    if (!mano) return;
    const Ptr<DisplayObject> texto = pista.getChildAt(1);
    const Ptr<DisplayObject> sub = pista.numChildren() > 2 ? pista.getChildAt(2) : nullptr;
    const double hueco = Main::margen / 2;
    const QSizeF bloque(std::max(texto->width(), sub ? sub->width() : 0.0),
                        texto->height() + (sub ? hueco + sub->height() : 0.0));
    const QSizeF tamMano(mano->ancho, mano->alto);
    const Container &capa = *Main::_elementosInformacion;
    const QPointF origen(pista.x(), pista.y());

    const QList<QRectF> ocupados = textosALaVista();
    QList<QRectF> manosVistas;
    for (const Ptr<DisplayObject> &otra : capa.children())
        if (otra.get() != &pista && otra->visible() && otra->isContainer())
            if (const auto &suMano = static_cast<Container &>(*otra).getChildAt(0))
                manosVistas << suMano->bounds(&capa);

    QList<QPointF> lados{posTexto_.value(pista.name(), QPointF(texto->x(), texto->y()))};
    for (const char *lado : {"abajo", "lado", "izquierda", "arriba", "abajoderecha", "abajoizquierda",
                             "arribaderecha", "arribaizquierda"})
        lados << posicionTexto(QString::fromLatin1(lado), tamMano, bloque);
    // Where no side is free, the free place nearest the hand, on a grid of half margens.
    QList<QPointF> rejilla;
    const double paso = Main::margen / 2;
    for (double y = 0; y + bloque.height() <= Main::alto; y += paso)
        for (double x = 0; x + bloque.width() <= Main::ancho; x += paso)
            rejilla << QPointF(x, y) - origen;
    const QPointF centroMano(tamMano.width() / 2, tamMano.height() / 2);
    const auto lejania = [&](const QPointF &lado) {
        const QPointF d = lado + QPointF(bloque.width(), bloque.height()) / 2 - centroMano;
        return d.x() * d.x() + d.y() * d.y();
    };
    std::stable_sort(rejilla.begin(), rejilla.end(),
                     [&](const QPointF &a, const QPointF &b) { return lejania(a) < lejania(b); });
    lados << rejilla;
    const QRectF pantalla(0, 0, Main::ancho, Main::alto);
    // Overlapping a text costs far more than covering a hand; leaving the screen rules a side out.
    constexpr double pesoTexto = 1000;
    double mejor = std::numeric_limits<double>::infinity();
    QPointF elegido = lados.front();
    for (const QPointF &lado : lados) {
        const QRectF caja(origen + lado, bloque);
        if (!pantalla.contains(caja)) continue;
        double coste = 0;
        for (const QRectF &r : ocupados)
            coste += pesoTexto * area(caja.intersected(r));
        for (const QRectF &r : manosVistas)
            coste += area(caja.intersected(r));
        if (coste < mejor) {
            mejor = coste;
            elegido = lado;
        }
        if (coste == 0) break;
    }
    texto->setPosition(elegido.x(), elegido.y());
    if (sub) sub->setPosition(elegido.x(), elegido.y() + texto->height() + hueco);
}

void funcionesInfo::vigiloPantalla() {
    const QString &pantalla = Main::_pantalla;
    // "defecto" stands only between a section's tap and its own key.
    if (pantalla.isEmpty() || pantalla == u"defecto" || pantallasVistas_.contains(pantalla)) return;
    pantallasVistas_.insert(pantalla);
    const Ptr<DisplayObject> boton = Main::_menu->getChildByName(QStringLiteral("info"));
    if (!boton || Main::_informacion->visible()) return;
    // A ring that grows from the button and fades: the button itself, and what lies around it,
    // stay where they are.
    Ptr<Sprite> anillo =
        std::dynamic_pointer_cast<Sprite>(Main::_menu->getChildByName(QStringLiteral("pulsoAyuda")));
    const QRectF caja = boton->bounds(Main::_menu.get());
    if (!anillo) {
        anillo = std::make_shared<Sprite>();
        anillo->setName(QStringLiteral("pulsoAyuda"));
        anillo->setMouseEnabled(false);
        anillo->graphics().lineStyle(grosorPulso * Main::factor, Main::colorAmarillo);
        anillo->graphics().drawCircle(0, 0, caja.width() / 2);
        anillo->setPosition(caja.center().x(), caja.center().y());
        Main::_menu->addChild(anillo);
    }
    Tween::killTweensOf(anillo.get());
    anillo->setVisible(true);
    anillo->setAlpha(1);
    anillo->setScale(1);
    Tween::to(anillo, duracionPulso,
              {.alpha = 0,
               .scaleX = crecePulso,
               .scaleY = crecePulso,
               .ease = Ease::Linear,
               .onComplete = weakly(anillo, [](Sprite &a) { a.setVisible(false); })});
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
    // A tap anywhere reaches the stage last, once the screen it led to has its key.
    for (const EventType tipo : {EventType::Press, EventType::Click})
        Main::_stage->addEventListener(
            tipo, weaklyWhole([](funciones &todo, const Event &) { todo.vigiloPantalla(); }));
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
            if (pista->isContainer()) enPantallaEntera(static_cast<Container &>(*pista));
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
