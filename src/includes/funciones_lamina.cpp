#include "includes/funciones_lamina.h"

#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "components/CargarImagenURL.h"
#include "includes/ParEscenarios.h"
#include "includes/elementos.h"
#include "includes/funciones.h"
#include "includes/funciones_pagina.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Tween.h"
#include "platform/scene/TextField.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

constexpr double fundidoGrande = 1.0;   // seconds: the large picture fades in and out
constexpr double desvioManoTercio = 45; // screen pixels: a strip's hand stands left of its centre
// and below it by a margen, so it never covers the strip's middle
// A page button's hand stands above the button, this far (screen pixels) over its top.
constexpr double holguraManoBoton = 4;
constexpr QPointF tamMano1(114, 82); // design pixels of "hand1"

double bajo(const DisplayObject &o) {
    return o.y() + o.height();
}

} // namespace

void funcionesLamina::cargoLamina(int pregunta, int numLamina) {
    const ParEscenarios par = ParEscenarios::laminas();
    const int cual = ParEscenarios::cualDeCodigo(numLamina);
    const Ptr<Sprite> &destino = par.escenario(cual);
    const Ptr<Sprite> pag = ParEscenarios::pagina(destino);
    const Ptr<Sprite> holder = ParEscenarios::soporte(destino);
    Q_ASSERT(pag && holder); // the list's stages are prepared before any plate opens
    ocupada_ = true;
    if (numLamina == desdeLista) par.aEncima();
    vacioLamina(cual);
    // A stage without a plate would draw only its opaque backing, under the one on show.
    destino->setVisible(true);
    const Ptr<Sprite> &otro = par.escenario(3 - cual);
    if (const Ptr<Sprite> paginaOtra = ParEscenarios::pagina(otro);
        !paginaOtra || paginaOtra->numChildren() == 0)
        otro->setVisible(false);
    holder->setMouseEnabled(false);

    const QString ruta = QStringLiteral("mitos.preguntas.pregunta[%1].").arg(pregunta);
    const Ptr<CargarImagenURL> peq = creoPagina(pag, ruta);
    // The strips cover the page's buttons: its back-to-list button stands over them too, in the
    // same place, so a plate is never a dead end.
    if (!destino->getChildByName(QStringLiteral("volverSobreTiras"))) {
        auto volver = funcionesPagina::creoBotonPagina(
            funcionesPagina::volverListaPagina, weaklyWhole([](funcionesLamina &visor, const Event &e) {
                if (!visor.laminaOcupada()) visor.volverLista(e);
            }));
        volver->setName(QStringLiteral("volverSobreTiras"));
        destino->addChild(volver);
    }

    const CargarImagenLamina::Avisos avisos{
        .cortada = weaklyWhole([](funciones &f, CargarImagenLamina &lamina) { f.laminaCortada(lamina); }),
        .fallida = weaklyWhole([](funciones &f) { f.laminaFallida(); })};
    holder->addChild(CargarImagenLamina::create(ParEscenarios::textoXml(ruta + "lamina"),
                                                ParEscenarios::tamXml(ruta + "lamina"), numLamina,
                                                ParEscenarios::escalaCubierta(), avisos));
    _laminaDescubierta = false;

    whole().cambioMusica(Main::storageUrl + "/" + ParEscenarios::textoXml(ruta + "sonido"));

    creoPistasLamina(pag, peq);
    Main::_pantalla = QStringLiteral("lamina");
}

Ptr<CargarImagenURL> funcionesLamina::creoPagina(const Ptr<Sprite> &pag, const QString &ruta) {
    funciones &fn = whole();
    const double W = Main::anchoSeccion, m = Main::margen, t = Main::tamTxt;
    auto contenido = std::make_shared<Sprite>();

    const Ptr<CargarImagenURL> peq = creoTextosPregunta(contenido, ruta);
    const DisplayObject &pie = *contenido->getChildAt(contenido->numChildren() - 1);

    auto resultado = fn.creoTextoNormal(ParEscenarios::textoXml(ruta + "resultado"), t * 1.6,
                                        Main::colorAmarillo, W - 2 * m, 0, false, QStringLiteral("center"),
                                        QStringLiteral("especial"), false, true, ruta + "resultado");
    resultado->setName(QStringLiteral("resultado"));
    resultado->setPosition((W - resultado->width()) / 2, bajo(pie) + 2 * m);
    resultado->setAlpha(0);
    contenido->addChild(resultado);
    claimActual = resultado;

    // Taps that land while a plate loads or a stage slides would step from a half-built screen.
    const auto guardada = [this](void (funcionesLamina::*op)(const Event &)) {
        return weaklyWhole([op](funcionesLamina &visor, const Event &e) {
            if (!visor.laminaOcupada()) (visor.*op)(e);
        });
    };
    funcionesPagina::montoPagina(
        pag, contenido,
        funcionesPagina::creoBotonesPagina(
            {guardada(&funcionesLamina::volverLista), guardada(&funcionesLamina::volverAJugarLamina),
             guardada(&funcionesLamina::laminaAnterior), guardada(&funcionesLamina::laminaSiguiente)}));
    creoLaminaGrande(pag, peq, ruta + "lamina", ParEscenarios::escalaCubierta(), [visor = weakWhole()] {
        const auto lamina = visor.lock();
        return lamina && lamina->_laminaDescubierta;
    });
    return peq;
}

Ptr<CargarImagenURL> funcionesLamina::creoTextosPregunta(const Ptr<Sprite> &contenido, const QString &ruta) {
    funciones &fn = whole();
    const double W = Main::anchoSeccion, m = Main::margen, t = Main::tamTxt;
    auto peq = CargarImagenURL::create(ParEscenarios::textoXml(ruta + "laminaPeq"),
                                       ParEscenarios::tamXml(ruta + "laminaPeq"), CargarImagenURL::sinEscala,
                                       false, 0, true);
    peq->setName(QStringLiteral("imgLaminaPeq"));
    peq->setPosition((W - peq->ancho) / 2, m);
    contenido->addChild(peq);

    auto titular = fn.creoTextoNormal(ParEscenarios::textoXml(ruta + "titular"), t * 1.5, Main::colorTexto,
                                      W - 2 * m, 0, false, QStringLiteral("center"), QStringLiteral("texto"),
                                      false, true, ruta + "titular");
    titular->setPosition((W - titular->width()) / 2, peq->y() + peq->alto + m);
    contenido->addChild(titular);

    auto texto = fn.creoTextoNormal(ParEscenarios::textoXml(ruta + "texto"), t * 1.2, Main::colorTextoGris,
                                    W - 8 * m, 2, false, QStringLiteral("justify"), QStringLiteral("texto"),
                                    false, true, ruta + "texto");
    texto->setPosition((W - texto->width()) / 2, bajo(*titular) + m);
    contenido->addChild(texto);

    // The caption starts at the explanation's left edge, so it wraps at the explanation's width
    // too: a section-wide box from there would run past the screen's right edge.
    auto pie = fn.creoTextoNormal(ParEscenarios::textoXml(ruta + "piefoto"), t, Main::colorAzulSobreOscuro,
                                  W - 8 * m, 0, false, QStringLiteral("left"), QStringLiteral("textoCursiva"),
                                  false, true, ruta + "piefoto");
    pie->setPosition(texto->x(), bajo(*texto) + m);
    contenido->addChild(pie);
    return peq;
}

void funcionesLamina::creoLaminaGrande(const Ptr<Sprite> &pag, const Ptr<CargarImagenURL> &peq,
                                       const QString &ruta, double escala, std::function<bool()> abre) {
    // Decoded on the first tap: two pages stand side by side while a plate slides in, and a large
    // picture nobody opens would hold a screenful of pixels for each.
    auto grande =
        CargarImagenURL::reserva(ParEscenarios::textoXml(ruta), ParEscenarios::tamXml(ruta), escala, true);
    grande->setName(QStringLiteral("imgLaminaGrande"));
    grande->setVisible(false);
    grande->setMouseEnabled(false);
    grande->setMouseChildren(false);
    pag->addChild(grande);

    // The small plate's listener outlives no picture: it holds the page weakly.
    const std::weak_ptr<Sprite> pagina = pag;
    peq->setMouseChildren(false);
    peq->addEventListener(EventType::Click, [pagina, abre](const Event &) {
        const Ptr<Sprite> p = pagina.lock();
        const Ptr<DisplayObject> g = p ? p->getChildByName(QStringLiteral("imgLaminaGrande")) : nullptr;
        if (!g || !abre() || g->visible() || Main::_isMouseMoved) return;
        alternoLaminaGrande(p);
    });
    grande->addEventListener(EventType::Click, [pagina](const Event &) {
        if (const Ptr<Sprite> p = pagina.lock()) alternoLaminaGrande(p);
    });
}

void funcionesLamina::alternoLaminaGrande(const Ptr<Sprite> &pagina) {
    const auto g =
        std::dynamic_pointer_cast<CargarImagenURL>(pagina->getChildByName(QStringLiteral("imgLaminaGrande")));
    if (!g) return;
    if (g->visible() && g->mouseEnabled()) {
        g->setMouseEnabled(false);
        Tween::to(g, fundidoGrande,
                  {.alpha = 0, .onComplete = weakly(g, [](CargarImagenURL &l) { l.setVisible(false); })});
        return;
    }
    if (g->visible()) return; // fading in or out
    g->cargoSiFalta();
    g->setVisible(true);
    g->setAlpha(0);
    Tween::to(g, fundidoGrande,
              {.alpha = 1, .onComplete = weakly(g, [](CargarImagenURL &l) { l.setMouseEnabled(true); })});
}

void funcionesLamina::creoPistasLamina(const Ptr<Sprite> &pag, const Ptr<CargarImagenURL> &peq) {
    const double w = Main::anchoSeccion / 3;
    for (int k = 0; k < 3; ++k)
        whole().creoBtnInfo(
            QStringLiteral("btnLamina%1").arg(k + 1), QStringLiteral("hand3"), 13,
            QPointF(Main::posX + w / 2 + k * w - desvioManoTercio, Main::alto / 2 + Main::margen),
            QStringLiteral("abajo"), -1, Main::anchoSeccion / 4, {GrupoInfo::Lamina});

    creoPistasNavegacion(pag, peq);
}

void funcionesLamina::creoPistasNavegacion(const Ptr<Sprite> &pag, const Ptr<CargarImagenURL> &peq) {
    funciones &fn = whole();
    // The hints of the revealed page, shared with the solved puzzle: whichever screen comes first
    // makes them. They point where the controls stand on a page as high as the screen; anchors are
    // screen points, so the left bar's width is added.
    struct Pista {
        const char *nombre;
        int texto;
        int boton; // a BotonPagina; -1: the small plate's centre
        const char *lado;
    };
    static const std::array<Pista, 5> pistas{{
        {"btnInfoImgA", 18, -1, "abajo"},
        {"btnInfoVLista", 14, funcionesPagina::volverListaPagina, "arribaderecha"},
        {"btnInfoVJugar", 15, funcionesPagina::volverJugarPagina, "lado"},
        {"btnInfoAnterior", 16, funcionesPagina::anteriorPagina, "izquierda"},
        {"btnInfoSiguiente", 17, funcionesPagina::siguientePagina, "arribaizquierda"},
    }};
    for (const Pista &p : pistas) {
        // The small plate's hand points at its lower right corner; a button's stands above it.
        QPointF punto = peq->bounds(pag.get()).bottomRight();
        if (p.boton >= 0)
            punto = funcionesPagina::puntoBotonPagina(funcionesPagina::BotonPagina(p.boton)) -
                    QPointF(tamMano1.x() * Main::factor / 2, tamMano1.y() * Main::factor + holguraManoBoton);
        fn.creoBtnInfo(QString::fromLatin1(p.nombre), QStringLiteral("hand1"), p.texto,
                       punto + QPointF(Main::posX, 0), QString::fromLatin1(p.lado), -1, -1,
                       {GrupoInfo::Revelada});
    }
    // The small plate scrolls with the texts; the buttons stay put.
    fn.anclaPista(QStringLiteral("btnInfoImgA"), peq, QPointF(peq->ancho, peq->alto));
}

void funcionesLamina::vacioLamina(int cual) {
    ParEscenarios::laminas().vacio(cual, [](DisplayObject &hijo) {
        if (auto *lamina = dynamic_cast<CargarImagenLamina *>(&hijo)) lamina->disposeBM();
    });
    // The strips of the plate last loaded go with their stage.
    if (!Main::arrayLamina.isEmpty()) {
        const auto tercio = Main::arrayLamina.first().value<Ptr<Sprite>>();
        if (!tercio || !tercio->stage()) Main::arrayLamina.clear();
    }
    Main::_elementos->garbageC();
}
