#include "includes/urlExterna.h"

#include "Main.h"
#include "platform/web/PageView.h"

namespace {

// The frame's loading text, above the viewer in the page layer.
void muestroCargando(bool visible) {
    if (const auto texto = Main::_urlExterna->getChildByName(QStringLiteral("txtCargandoExt")))
        texto->setVisible(visible);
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
    pagina_->addEventListener(EventType::AddedToStage, [this](const Event &e) {
        if (e.target == pagina_.get() && !pagina_->load(direccion_))
            Main::log("URL rechazada: " + direccion_);
    });
    addChild(pagina_);
    Main::uExtActivo = true;
}

// Only a page that loaded hides the loading text; a failed one shows the engine's error page.
void urlExterna::paginaCargada(bool ok) {
    if (terminado_) return;
    if (!ok) {
        Main::log("URL no cargada: " + direccion_);
        return;
    }
    muestroCargando(false);
    Main::log(QStringLiteral("URL cargada"));
}

void urlExterna::destroyUrl() {
    if (terminado_) return;
    terminado_ = true;
    esperoCache_ = false;
    if (pagina_) {
        pagina_->dispose();
        Main::uExtActivo = false;
    }
    Main::_urlExterna->setVisible(false);
    Main::_pantalla = Main::_pantallaOld;
}
