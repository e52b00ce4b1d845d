#include "includes/ajustes.h"

#include "Main.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Shape.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

constexpr double escalaTextoCreditos = 0.9;
constexpr double opacidadFondo = 0.9; // as every panel's
constexpr double esperaMs = 1000;     // the text waits at the bottom before each pass
constexpr double pasadaSegundos = 130;
const QString rutaCreditos = QStringLiteral("ajustes.creditos.texto[0]");

} // namespace

// One pass runs as a linear progress from 0 to 1 that places the text on the eased curve, so a
// pause can stop it and a new tween can go on from the same progress and keep the same curve.
struct ajustes::Rodillo {
    enum class Estado { Parado, Rodando, Pausado };
    WeakPtr<DisplayObject> texto;
    Estado estado = Estado::Parado;
    double desde = 0, hasta = 0; // the text's y at the start and at the end of the pass
    double progreso = 0;
    double espera = 0;    // ms of the still start left to run
    double arrancado = 0; // Ticker time the running tween was made
    std::shared_ptr<Tween> tween;

    void detengo(Estado nuevo) {
        if (estado == Estado::Rodando) {
            espera = std::max(0.0, espera - (Ticker::instance().now() - arrancado));
            if (tween) tween->kill();
            tween.reset();
        }
        estado = nuevo;
    }
};

namespace {

// Runs the pass from where its progress stands; the tween holds the roll and its owner weakly.
void arranco(const std::shared_ptr<ajustes::Rodillo> &rodillo, const std::weak_ptr<ajustes> &dueno) {
    ajustes::Rodillo &r = *rodillo;
    const Ptr<DisplayObject> texto = r.texto.lock();
    if (!texto) return;
    r.estado = ajustes::Rodillo::Estado::Rodando;
    r.arrancado = Ticker::instance().now();
    const std::weak_ptr<ajustes::Rodillo> debil = rodillo;
    TweenProperty progreso{QStringLiteral("rodillo"), 1,
                           [debil] {
                               const auto vivo = debil.lock();
                               return vivo ? vivo->progreso : 1.0;
                           },
                           [debil](double p) {
                               const auto vivo = debil.lock();
                               if (!vivo) return;
                               vivo->progreso = p;
                               if (auto t = vivo->texto.lock())
                                   t->setY(vivo->desde +
                                           (vivo->hasta - vivo->desde) * applyEase(Ease::QuadOut, p));
                           }};
    r.tween = Tween::to(texto, pasadaSegundos * (1 - r.progreso),
                        {.custom = {std::move(progreso)},
                         .ease = Ease::Linear,
                         .delay = r.espera / 1000,
                         .onComplete = [dueno] {
                             if (auto a = dueno.lock()) a->inicioCreditos();
                         }});
}

} // namespace

void ajustes::creoCreditos() {
    const double m = Main::margen;
    const double ancho = anchoContenido_ - 4 * m;
    const double alto = Main::alto - 6 * m;
    auto panel = std::make_shared<Sprite>();
    // The roll takes no taps: the content area's other panels lie beneath it.
    panel->setMouseEnabled(false);
    panel->setMouseChildren(false);
    // The background's bright moon would stand behind the white text: the window is a panel of
    // its own, dark enough for it anywhere.
    auto fondo = std::make_shared<Shape>();
    fondo->setName(QStringLiteral("fondoCreditos"));
    fondo->graphics().lineStyle(1, Main::colorLinea);
    fondo->graphics().beginFill(Main::colorFondo, opacidadFondo);
    fondo->graphics().drawRect(0, 0, ancho, alto);
    fondo->graphics().endFill();
    panel->addChild(fondo);
    textoCreditos_ = Main::_funciones->creoTextoNormal(funcionesIdioma::textoActual(rutaCreditos),
                                                       escalaTextoCreditos * Main::tamTxt, Main::colorTexto,
                                                       ancho - 2 * m, 0, false, QStringLiteral("center"),
                                                       QStringLiteral("texto"), false, true, rutaCreditos);
    textoCreditos_->setName(QStringLiteral("textoCreditos"));
    textoCreditos_->setPosition(m, m);
    panel->addChild(textoCreditos_);

    // The window: only the part of the text inside it shows.
    auto ventana = std::make_shared<Shape>();
    ventana->setName(QStringLiteral("ventanaCreditos"));
    ventana->graphics().beginFill(Main::colorNegro);
    ventana->graphics().drawRect(0, 0, ancho, alto);
    ventana->graphics().endFill();
    panel->addChild(ventana);
    textoCreditos_->setMask(ventana);

    panel->setPosition((anchoContenido_ - ancho) / 2, 3 * m);
    anadoPanel(panel, QStringLiteral("panelCreditos"));
    rodillo_ = std::make_shared<Rodillo>();
    rodillo_->texto = textoCreditos_;
}

void ajustes::inicioCreditos() {
    if (!rodillo_) return;
    Rodillo &r = *rodillo_;
    r.detengo(Rodillo::Estado::Parado);
    r.desde = Main::alto - 6 * Main::margen;
    // The whole text, not the part the window shows.
    r.hasta = -textoCreditos_->localBounds().bottom();
    r.progreso = 0;
    r.espera = esperaMs;
    textoCreditos_->setY(r.desde);
    if (Main::_losajustes->visible())
        arranco(rodillo_, Main::_ajustes);
    else
        r.estado = Rodillo::Estado::Pausado;
}

void ajustes::recolocoCreditos() {
    // A roll under way goes on to the end of the new text.
    if (rodillo_) rodillo_->hasta = -textoCreditos_->localBounds().bottom();
}

void ajustes::paroCreditos() {
    if (rodillo_) rodillo_->detengo(Rodillo::Estado::Parado);
}

void ajustes::muestroAjustes(bool visibles) {
    if (!rodillo_) return;
    Rodillo &r = *rodillo_;
    if (!visibles && r.estado == Rodillo::Estado::Rodando)
        r.detengo(Rodillo::Estado::Pausado);
    else if (visibles && r.estado == Rodillo::Estado::Pausado)
        arranco(rodillo_, Main::_ajustes);
}
