#include "includes/urlExterna.h"

#include "Main.h"
#include "includes/funciones.h"
#include "platform/anim/Timer.h"
#include "platform/web/PageView.h"

namespace {

constexpr double esperaPaginaMs = 30000; // a page that has drawn nothing by then counts as failed

// The frame's loading text and back control, above the viewer in the page layer.
void muestroDelMarco(const QString &nombre, bool visible) {
    if (const auto control = Main::_urlExterna->getChildByName(nombre)) control->setVisible(visible);
}

void muestroCargando(bool visible) {
    muestroDelMarco(QStringLiteral("txtCargandoExt"), visible);
}

void muestroAtras(bool visible) {
    muestroDelMarco(QStringLiteral("atrasURL"), visible);
}

bool hayVisor() {
    return Main::_urlExterna->numChildren() > 0 &&
           dynamic_cast<VisorUrl *>(Main::_urlExterna->getChildAt(0).get()) != nullptr;
}

} // namespace

void urlExterna::abroPagina(const QString &direccion) {
    if (hayVisor()) return;
    Main::log("URL externa: " + direccion);
    if (!isWebAddress(direccion)) {
        Main::log("URL rechazada: " + direccion);
        return;
    }
    Main::_urlExterna->setVisible(true);
    const double arriba = 109 * Main::factor + Main::margen;
    auto visor = std::make_shared<urlExterna>(direccion, Main::anchoSeccion, Main::alto - arriba);
    visor->setY(arriba);
    Main::_urlExterna->addChildAt(visor, 0);
}

urlExterna::urlExterna(const QString &direccion, double ancho, double alto)
    : direccion_(direccion), ancho_(ancho), alto_(alto) {
    setName(QStringLiteral("visorURL"));
    Main::_pantallaOld = Main::_pantalla;
    Main::_pantalla = QStringLiteral("urlExt");
    alEscenario_ = addEventListener(EventType::AddedToStage, [this](const Event &e) {
        if (e.target != this) return;
        removeEventListener(alEscenario_);
        inicio();
    });
}

// A viewer dropped without being ended still takes its native page with it.
urlExterna::~urlExterna() {
    if (!pagina_ || pagina_->disposed()) return;
    pagina_->dispose();
    Main::uExtActivo = false;
}

void urlExterna::inicio() {
    if (Main::uExtActivo || terminado_) return;
    muestroCargando(true);
    esperoCache_ = true;
    WeakPtr<DisplayObject> yo = weak_from_this();
    WebEngine::instance().prepare([yo] {
        if (auto visor = std::static_pointer_cast<urlExterna>(yo.lock())) visor->cacheLista();
    });
}

void urlExterna::cacheLista() {
    if (!esperoCache_) return;
    esperoCache_ = false;
    pagina_ = PageView::create(ancho_, alto_);
    pagina_->setName(QStringLiteral("web"));
    pagina_->setMuted(!Main::_isSoundGeneral);
    WeakPtr<DisplayObject> yo = weak_from_this();
    pagina_->setOnFinished([yo](bool ok) {
        if (auto visor = std::static_pointer_cast<urlExterna>(yo.lock())) visor->paginaCargada(ok);
    });
    pagina_->setOnRefused([](const QString &direccion) { Main::log("URL rechazada: " + direccion); });
    pagina_->setOnPainted([yo] {
        if (auto visor = std::static_pointer_cast<urlExterna>(yo.lock()); visor && !visor->terminado_)
            visor->paso(Estado::Mostrada);
    });
    pagina_->setOnHistory([yo](bool atras) {
        if (auto visor = yo.lock(); visor && !static_cast<urlExterna &>(*visor).terminado_)
            muestroAtras(atras);
    });
    // Nothing of the page shows before it draws: the loading text stays in view until then.
    pagina_->setVisible(false);
    pagina_->addEventListener(EventType::AddedToStage, [this, yo](const Event &e) {
        if (e.target != pagina_.get()) return;
        if (!pagina_->load(direccion_)) {
            Main::log("URL rechazada: " + direccion_);
            return;
        }
        // A server that never answers would leave the loading text up for good.
        espera_ = Timer::once(esperaPaginaMs, [yo] {
            auto visor = std::static_pointer_cast<urlExterna>(yo.lock());
            if (!visor || visor->terminado_ || visor->estado_ != Estado::Cargando) return;
            Main::log("URL no cargada: " + visor->direccion_);
            visor->paso(Estado::Fallida);
        });
    });
    addChild(pagina_);
    Main::uExtActivo = true;
}

void urlExterna::paginaCargada(bool ok) {
    if (terminado_) return;
    if (!ok) {
        Main::log("URL no cargada: " + direccion_);
        paso(Estado::Fallida);
        return;
    }
    Main::log(QStringLiteral("URL cargada"));
    paso(Estado::Mostrada);
}

void urlExterna::paso(Estado estado) {
    estado_ = estado;
    if (espera_ && estado != Estado::Cargando) espera_->stop();
    muestroCargando(estado == Estado::Cargando);
    if (pagina_) pagina_->setVisible(estado == Estado::Mostrada);
    if (estado == Estado::Fallida && !aviso_) creoAviso();
    if (aviso_) aviso_->setVisible(estado == Estado::Fallida);
}

void urlExterna::creoAviso() {
    const QString ruta = QStringLiteral("otrosTextos.paginanocargada.texto");
    aviso_ = funcionesPanel::creoCajaAviso(Main::_funciones->creoTextoNormal(
        funcionesIdioma::textoActual(ruta), Main::tamTxt, Main::colorTexto, ancho_ / 2 - 2 * Main::margen, 0,
        false, QStringLiteral("left"), QStringLiteral("texto"), false, true, ruta));
    aviso_->setName(QStringLiteral("avisoURL"));
    const QRectF caja = aviso_->contentBounds();
    aviso_->setPosition((ancho_ - caja.width()) / 2, (alto_ - caja.height()) / 2);
    addChild(aviso_);
}

void urlExterna::vuelvoAtras() {
    if (terminado_ || !pagina_) return;
    // The page shows again once it has drawn; until then the loading text.
    if (estado_ == Estado::Fallida) {
        paso(Estado::Cargando);
        if (espera_) espera_->start();
    }
    pagina_->goBack();
}

void urlExterna::destroyUrl() {
    if (terminado_) return;
    terminado_ = true;
    esperoCache_ = false;
    if (espera_) espera_->stop();
    if (pagina_) {
        pagina_->dispose();
        Main::uExtActivo = false;
    }
    muestroAtras(false);
    Main::_urlExterna->setVisible(false);
    Main::_pantalla = Main::_pantallaOld;
}
