#include "includes/funciones_contenido.h"

#include "Main.h"

void funcionesContenido::cargoXML(const QString &ruta, std::function<void(const QString &)> completo, bool desdeStore) {
    Main::log("cargoXML " + ruta);
    (void)completo;
    (void)desdeStore;
}

void funcionesContenido::xmlCompleto(const QString &) {}
