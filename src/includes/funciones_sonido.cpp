#include "includes/funciones_sonido.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/media/AudioEngine.h"

namespace {

constexpr double ladoBoton = 209;

void muestroSeleccion(const Ptr<Sprite> &boton, bool seleccionado) {
    boton->getChildByName("a")->setVisible(!seleccionado);
    boton->getChildByName("b")->setVisible(seleccionado);
}

} // namespace

void funcionesSonido::empiezoMusica(const QString &ruta) {
    sonido = CargarSonido::crear(ruta);
}

void funcionesSonido::cambioMusica(const QString &ruta) {
    fundoMusicaSola();
    empiezoMusica(ruta);
}

void funcionesSonido::fundoMusica() {
    if (sonido) sonido->fuarasonido();
}

void funcionesSonido::fundoMusicaSola() {
    if (sonido) sonido->fuarasonido(true);
}

void funcionesSonido::paroSonidos() {
    if (sonido)
        sonido->fuarasonidototal();
    else
        AudioEngine::instance().stopAll();
}

bool funcionesSonido::isMusicaSonando() const {
    return sonido && sonido->isPlayingSound();
}

QString funcionesSonido::musicaActual() const {
    return sonido ? sonido->nombreSonidoAnterior() : QString();
}

void funcionesSonido::tocoEfecto(const QString &ruta, bool unaVez) {
    fundoEfecto();
    sonidoFX = CargarSonido::crear(ruta, unaVez);
}

void funcionesSonido::fundoEfecto() {
    // The fade holds the player to its end; a faded player has nothing left to give.
    if (sonidoFX) std::exchange(sonidoFX, nullptr)->fuarasonido(true);
}

void funcionesSonido::rememberMusic() {
    if (sonido) {
        isSonidoOld = sonido->isPlayingSound();
        sonidoAnterior = sonido->nombreSonidoAnterior();
    } else {
        Main::log("No hay sonido");
        isSonidoOld = false;
    }
}

void funcionesSonido::restoreMusic() {
    if (isSonidoOld) empiezoMusica(sonidoAnterior);
}

Ptr<Sprite> funcionesSonido::creoPanelSonido() {
    auto panel = std::make_shared<Sprite>();
    const auto on = creoBotonSonido("sonidoOn", "imgs/sonidoOnOff.png", "imgs/sonidoOnOn.png", "On");
    const auto off = creoBotonSonido("sonidoOff", "imgs/sonidoOffOff.png", "imgs/sonidoOffOn.png", "Off");
    const auto linea = whole().nuevaLinea(on->width(), 1, Main::colorLinea, 1);
    linea->setY(on->height() + Main::margen);
    off->setY(linea->y() + linea->height() + Main::margen);
    for (const auto &boton : {on, off})
        funcionesFabrica::amplioToque(
            *boton, QRectF(-Main::ancho, -Main::margen, 2 * Main::ancho, boton->height() + 2 * Main::margen));
    panel->addChild(on);
    panel->addChild(linea);
    panel->addChild(off);
    botonesSonido_ = {on, off};
    checkSonido();
    return panel;
}

Ptr<Sprite> funcionesSonido::creoBotonSonido(const QString &nombre, const QString &clipA,
                                             const QString &clipB, const QString &estado) {
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    const QPointF tam(ladoBoton, ladoBoton);
    const auto a = CargarImagenURL::create(clipA, tam);
    a->setName("a");
    const auto b = CargarImagenURL::create(clipB, tam);
    b->setName("b");
    boton->addChild(a);
    boton->addChild(b);
    muestroSeleccion(boton, estado == QLatin1String("On"));
    boton->addEventListener(EventType::Click, [this](const Event &e) { fSound(e); });
    return boton;
}

void funcionesSonido::checkSonido() {
    for (const auto &boton : botonesSonido_)
        muestroSeleccion(boton, (boton->name() == QLatin1String("sonidoOn")) == Main::_isSoundGeneral);
}

void funcionesSonido::fSound(const Event &e) {
    for (const auto &boton : botonesSonido_)
        muestroSeleccion(boton, boton.get() == e.currentTarget);
    const bool enciendo = e.currentTarget->name() == QLatin1String("sonidoOn");
    // A tap on the state already chosen changes nothing: a second "sonidoOn" would start a second
    // copy of the remembered music, a second "sonidoOff" would forget it.
    if (enciendo != Main::_isSoundGeneral) {
        Main::_isSoundGeneral = enciendo;
        if (enciendo) {
            restoreMusic();
        } else {
            rememberMusic();
            AudioEngine::instance().stopAll();
        }
    }
    Main::log(QStringLiteral("Sonido Activo: ") + (Main::_isSoundGeneral ? "true" : "false"));
}
