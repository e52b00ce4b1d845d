#include "components/CargarSonido.h"

#include "Main.h"
#include "platform/anim/Tween.h"
#include "platform/store/LocalFiles.h"
#include "platform/store/Paths.h"

#include <utility>

namespace {

constexpr double fadeSeconds = 0.5;
constexpr double halfVolume = 0.5;
constexpr double fullVolume = 1.0;

// The file a player path names, or empty. Paths come from content documents too, so only
// relative paths inside the install directory or private storage are followed.
QString resolve(const QString &ruta) {
    const QString storagePrefix = Main::storageUrl + QLatin1Char('/');
    if (!Main::storageUrl.isEmpty() && ruta.startsWith(storagePrefix))
        return isSafeRelativePath(ruta.mid(storagePrefix.size())) ? ruta : QString();
    return isSafeRelativePath(ruta) ? Paths::installPath(ruta) : QString();
}

} // namespace

std::shared_ptr<CargarSonido> CargarSonido::crear(const QString &ruta, bool once) {
    auto player = std::make_shared<CargarSonido>(Clave{}, ruta, once);
    player->start();
    return player;
}

CargarSonido::CargarSonido(Clave, const QString &ruta, bool once)
    : nombreSonido(ruta), silent_(!Main::_isSoundGeneral), listening_(!once) {}

void CargarSonido::start() {
    Main::log("cargar Sonido:" + nombreSonido);
    file_ = resolve(nombreSonido);
    if (file_.isEmpty())
        Main::log("Sonido no válido: " + nombreSonido);
    else if (!LocalFiles::exists(file_)) {
        Main::log("Sonido no encontrado: " + nombreSonido);
        file_.clear();
    }
    if (!silent_) {
        playFromStart(0);
        isSoundPlaying = true;
    }
    setVolume(0);
    fadeTo(halfVolume);
    isSoundFX = true;
}

void CargarSonido::playFromStart(double volume) {
    stopChannel();
    volume_ = volume;
    if (file_.isEmpty()) return;
    const std::shared_ptr<CargarSonido> self = shared_from_this();
    channel_ = AudioEngine::instance().play(
        file_, volume, [self] { self->ended(); }, [self](const QString &reason) { self->failed(reason); });
}

void CargarSonido::failed(const QString &reason) {
    Main::log("Sonido no reproducible: " + reason);
    channel_ = 0;
    listening_ = false;
    isSoundPlaying = false;
}

void CargarSonido::ended() {
    channel_ = 0;
    if (!listening_ || !Main::_isSoundGeneral) return;
    playFromStart(halfVolume);
    isSoundPlaying = true;
}

void CargarSonido::sonidoPause(bool resume) {
    if (!Main::_isSoundGeneral || !isSoundFX || silent_) return;
    if (resume) {
        listening_ = false;
        playFromStart(fullVolume);
        isSoundPlaying = true;
    } else {
        isSoundPlaying = false;
        stopChannel();
    }
}

void CargarSonido::fuarasonido(bool keepOthers) {
    if (!Main::_isSoundGeneral) return;
    // The completion holds the player, so a fade outlives the slot that dropped it.
    fadeTo(0, [self = shared_from_this(), keepOthers] {
        if (!keepOthers) AudioEngine::instance().stopAll();
        self->isSoundPlaying = false;
        self->isSoundFX = false;
        self->listening_ = false;
        self->stopChannel();
    });
}

void CargarSonido::fuarasonidototal() {
    AudioEngine::instance().stopAll();
    channel_ = 0;
    isSoundPlaying = false;
}

void CargarSonido::fadeTo(double volume, std::function<void()> done) {
    // A new fade takes the volume over from the one running.
    Tween::to(shared_from_this(), fadeSeconds,
              {.custom = {{"volume", volume, [this] { return volume_; }, [this](double v) { setVolume(v); }}},
               .onComplete = std::move(done)});
}

void CargarSonido::setVolume(double volume) {
    volume_ = volume;
    if (channel_) AudioEngine::instance().setVolume(channel_, volume);
}

void CargarSonido::stopChannel() {
    if (!channel_) return;
    // Cleared first: stopping drops the channel's hold on this player.
    const AudioEngine::Channel channel = std::exchange(channel_, 0);
    AudioEngine::instance().stop(channel);
}
