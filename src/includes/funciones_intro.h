#pragma once

#include "components/CargarImagenURL.h"
#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

// The intro screen of `funciones`: background, logo, the three section buttons, the theme music
// and the language panel over them. Built once, when the start has read its last document.
class funcionesIntro : public funcionesParte<funcionesIntro> {
public:
    Ptr<CargarImagenURL> imgFondo;
    Ptr<CargarImagenURL> imgLogo;
    // The row of section buttons "mitos", "dinofinder" and "discovery".
    Ptr<Sprite> menus;

    // Builds the intro into Main::_intro, puts the language panel over it and starts the theme.
    void creoIntro();
    // Builds the language panel Main::_menuIdiomas (one button per idiomas/urlIdioma entry) and
    // hides the loading screen.
    void creoIdiomas();
    // A language button: takes one choice only, slides the pictures to their places and loads the
    // chosen language's document.
    void cIdioma(const Event &e);
    // Slides the background, the section row and the logo to their final places over 1 s.
    void cierroPatrocinioIdiomas();

private:
    // The language buttons, untouchable once one has been chosen.
    Ptr<Sprite> listaIdiomas_;
};
