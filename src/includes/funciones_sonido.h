#pragma once

#include "components/CargarSonido.h"
#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <memory>
#include <vector>

// Sound of `funciones`: the music and effect players, the memory of the music set aside, and the
// sound panel of the settings screen with the sound switch Main::_isSoundGeneral. Only this part
// holds the players; the other parts and the components ask it through the operations below.
class funcionesSonido : public funcionesParte<funcionesSonido> {
public:
    // The theme tune of the intro, the question list, the discoveries and a site's detail view.
    static constexpr const char *temaPrincipal = "sonidos/TEMA_PRINCIPAL.mp3";

    // Starts `ruta` as the music. The music before it is left as it is: silent, or already fading.
    void empiezoMusica(const QString &ruta);
    // Fades the music out (other sounds go on) and starts `ruta` in its place.
    void cambioMusica(const QString &ruta);
    // Fades the music out; at the end of the fade every other sound stops too.
    void fundoMusica();
    // Fades the music out; other sounds go on.
    void fundoMusicaSola();
    // Stops every sound of the app at once.
    void paroSonidos();
    bool isMusicaSonando() const;
    // The path of the music, playing or not; empty while there has been none.
    QString musicaActual() const;

    // Fades the effect out (other sounds go on) and plays `ruta` in its place, looping unless `unaVez`.
    void tocoEfecto(const QString &ruta, bool unaVez = false);
    // Fades the effect out; other sounds go on.
    void fundoEfecto();

    // Whether music was playing when it was last set aside, and its path.
    bool isSonidoOld = false;
    QString sonidoAnterior;

    // Notes the music before it is set aside (logs "No hay sonido" when there is none).
    void rememberMusic();
    // Starts the noted music again, from its start, when it was playing.
    void restoreMusic();

    // The sound panel, its top left at (0, 0): "sonidoOn" above "sonidoOff" with a line between.
    // The settings screen places it, centred in its content area, and shows it. Built once.
    Ptr<Sprite> creoPanelSonido();
    // A two-picture radio button named `nombre`: `clipA` unselected (named "a"), `clipB` selected
    // (named "b"); selected at first when `estado` is "On". A tap runs fSound.
    Ptr<Sprite> creoBotonSonido(const QString &nombre, const QString &clipA, const QString &clipB,
                                const QString &estado);
    // Selects the button that matches the sound switch.
    void checkSonido();
    // A tap on "sonidoOn" or "sonidoOff": selects it and turns sound on or off.
    void fSound(const Event &e);

private:
    std::shared_ptr<CargarSonido> sonido;
    std::shared_ptr<CargarSonido> sonidoFX;
    std::vector<Ptr<Sprite>> botonesSonido_;
};
