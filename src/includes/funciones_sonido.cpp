#include "includes/funciones_sonido.h"

#include "Main.h"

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
    if (isSonidoOld) sonido = CargarSonido::crear(sonidoAnterior);
}
