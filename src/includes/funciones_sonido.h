#pragma once

#include "components/CargarSonido.h"
#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <memory>
#include <vector>

// Sound of `funciones`: the two player slots, the memory of the music set aside, and the sound
// panel of the settings screen with the sound switch Main::_isSoundGeneral.
class funcionesSonido : public funcionesParte<funcionesSonido> {
public:
    // The music (theme tunes, the current question's sound) and the short effects (countdown,
    // score count). A new player just replaces the slot's reference: stopping the old one is the
    // caller's task.
    std::shared_ptr<CargarSonido> sonido;
    std::shared_ptr<CargarSonido> sonidoFX;
    // Whether music was playing when it was last set aside, and its path.
    bool isSonidoOld = false;
    QString sonidoAnterior;

    // Notes the music in `sonido` before it is set aside (logs "No hay sonido" when there is none).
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
    std::vector<Ptr<Sprite>> botonesSonido_;
};
