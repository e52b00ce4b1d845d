#pragma once

#include "Main.h"
#include "platform/xml/Xml.h"

#include <QDomDocument>
#include <functional>

// Lets a test change the myths questions of the document in use before the section reads them.
// False when the document in use does not parse as DOM.
inline bool editoPreguntas(const std::function<void(QDomElement preguntas)> &edito) {
    QDomDocument doc;
    if (!doc.setContent(Main::XmlExterno->toBytes())) return false;
    edito(doc.documentElement().firstChildElement("mitos").firstChildElement("preguntas"));
    Main::XmlExterno = Xml::parse(doc.toByteArray());
    return true;
}
