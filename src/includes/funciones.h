#pragma once

#include "includes/funciones_contenido.h"

// The screen factory, content loading, navigation, the myths section, help hints and credits:
// one instance, put together from one part per subsystem (funciones_<subsystem>.h/.cpp).
class funciones : public funcionesContenido {};
