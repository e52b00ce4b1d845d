#pragma once

#include "includes/funciones_parte.h"

// The credits screen of `funciones`: a panel on the topmost layer, toggled from the left bar's
// logo and its own close button, with the credits music in place of the music that was playing.
class funcionesCreditos : public funcionesParte<funcionesCreditos> {
public:
    // Builds the panel into Main::_creditos, hidden and transparent. Once, when the intro is left.
    void creoCreditos();
    // Shows the credits when hidden, hides them when shown. A tap while the layer fades is ignored:
    // it would start a second fade and a second return of the music.
    void activoCreditos();

private:
    // The fade in or out has ended: the next tap toggles again.
    void finFundido();

    bool fundiendo_ = false;
};
