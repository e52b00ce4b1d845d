#include "includes/funciones.h"

#include "Main.h"

void funciones::cargoXML(const QString &ruta, std::function<void(const QString &)> completo, bool desdeStore) {
    Main::log("cargoXML " + ruta);
    (void)completo;
    (void)desdeStore;
}

void funciones::xmlCompleto(const QString &) {}
