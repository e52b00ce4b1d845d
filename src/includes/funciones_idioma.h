#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Xml;

// The language switch of `funciones`: a language document replaces the one in use and every
// registered text is refilled in place from its text path.
namespace funcionesIdioma {
struct ComponenteRuta {
    QString nombre; // an element name, "*" or "@" and an attribute name
    int posicion;   // -1: every match
};

// Completion of a language document's load (`idioma` of Main already holds its position).
// False when the text is no document: then nothing has changed.
bool cambioIdioma(const QString &texto);
// "texto[1]" gives texto and 1; "cargando" gives cargando and -1.
QList<ComponenteRuta> checkXMLListadoIdioma(const QStringList &componentes);
// The text a dotted text path names in a document; empty when it names nothing.
QString textoDeRuta(const Xml &documento, const QString &ruta);
// The document in use: an empty one, where every query reads as missing, before any is loaded.
const Xml &documentoActual();
// The text a dotted text path names in the document in use.
QString textoActual(const QString &ruta);
// Renews the join-us pictures of the settings screen for the language suffix.
void cambioImgIdiomaAjustes();
} // namespace funcionesIdioma
