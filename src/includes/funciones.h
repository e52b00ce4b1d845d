#pragma once

#include "includes/funciones_contenido.h"
#include "includes/funciones_creditos.h"
#include "includes/funciones_explicacion_mitos.h"
#include "includes/funciones_fabrica.h"
#include "includes/funciones_idioma.h"
#include "includes/funciones_info.h"
#include "includes/funciones_intro.h"
#include "includes/funciones_lamina.h"
#include "includes/funciones_menu.h"
#include "includes/funciones_mitos.h"
#include "includes/funciones_panel.h"
#include "includes/funciones_puzzle.h"
#include "includes/funciones_resultado.h"
#include "includes/funciones_sonido.h"

#include <memory>

// The screen factory, content loading, navigation, the myths section, help hints and credits:
// one instance, put together from one part per subsystem (funciones_<subsystem>.h/.cpp).
class funciones : public std::enable_shared_from_this<funciones>,
                  public funcionesContenido,
                  public funcionesCreditos,
                  public funcionesFabrica,
                  public funcionesInfo,
                  public funcionesIntro,
                  public funcionesLamina,
                  public funcionesMenu,
                  public funcionesMitos,
                  public funcionesPuzzle,
                  public funcionesResultado,
                  public funcionesSonido {};
