#pragma once

#include <QString>
#include <functional>

// The screen factory, content loading, navigation, the myths section, help hints and credits.
// One instance; its operations are spread over funciones_<subsystem>.cpp.
class funciones {
public:
    // Content loading (funciones_contenido.cpp): loads a configuration document asynchronously and
    // hands its text to the completion.
    void cargoXML(const QString &ruta, std::function<void(const QString &)> completo, bool desdeStore = true);
    // The first completion of the start: the shipped master document has been read.
    void xmlCompleto(const QString &texto);
};
