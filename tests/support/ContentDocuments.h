#pragma once

#include <QDomNamedNodeMap>
#include <QString>
#include <vector>

// The shipped configuration documents, flattened for the content checks.

// One element of a document: its path from the root, its own text (only for elements without child
// elements: text and CDATA, untrimmed) and its attributes.
struct ContentElement {
    QString path;
    QString text;
    QDomNamedNodeMap attributes;
    int line = 0;

    bool has(const QString &name) const { return attributes.contains(name); }
    QString attribute(const QString &name) const { return attributes.namedItem(name).nodeValue(); }
};

struct ContentDocument {
    QString name; // "configuracion_es.xml"
    QString error;
    std::vector<ContentElement> elements;

    QString where(const ContentElement &element) const;
    // The elements at `path` ("configuracion/mitos/preguntas/pregunta/titular"), in document order.
    std::vector<const ContentElement *> all(const QString &path) const;
    // Each element at `path` with everything inside it (the element itself first), in order.
    std::vector<std::vector<const ContentElement *>> each(const QString &path) const;
};

// The four language codes of the shipped documents, the master's first.
const std::vector<QString> &contentLanguages();
// "Parses" means the app's own parser takes it; the flat view comes from a plain DOM of the same
// bytes, which also knows line numbers.
ContentDocument parseContentDocument(const QString &name, const QByteArray &data);
// The shipped documents, in the order of contentLanguages(); read once.
const std::vector<ContentDocument> &shippedDocuments();

// The shipped assets/, or the folder named by DINO_CONTENT_DIR.
QString assetsDir();
QString assetFile(const QString &relativePath);
// The folder of the content sources beside the install folder (tools/content).
QString contentSourcesDir();

// A relative path with at least one folder and an extension: "imagenes/mitos/iconos/a.jpg".
// Addresses ("https://..."), texts and a path with an empty file part ("sonidos/") are not files.
bool isAssetPath(const QString &text);
