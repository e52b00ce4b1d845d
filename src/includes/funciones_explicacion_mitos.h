#pragma once

#include "platform/scene/Sprite.h"

// The explanation panel of the myths section, Main::_expMitos: a title, an introduction, one block
// for each mode headed by its button's picture, and a line that points at the help button. Shown
// once per run over the submenu; its close button "cerrarExplicacionMitos" runs fCerrar.
namespace funcionesExplicacionMitos {
// Builds the panel on top of `contenedor` and shows it.
void creoExplicacionMitos(const Ptr<Sprite> &contenedor);
// Empties the panel and fills it from the current document, where it stands.
void llenoExplicacionMitos();
} // namespace funcionesExplicacionMitos
