#pragma once

#include "components/CargarSonido.h"

#include <QString>
#include <memory>

// Sound of `funciones`: the two player slots and the memory of the music set aside.
class funcionesSonido {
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
};
