#pragma once

#include <QString>
#include <functional>

// Content loading of `funciones`: the start's loading chain, the update check and the language
// switch.
class funcionesContenido {
public:
    // Loads a configuration document asynchronously and hands its text to the completion.
    void cargoXML(const QString &ruta, std::function<void(const QString &)> completo, bool desdeStore = true);
    // The first completion of the start: the shipped master document has been read.
    void xmlCompleto(const QString &texto);
};
