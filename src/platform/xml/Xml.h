#pragma once

#include "platform/xml/XmlNode.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <memory>

struct XmlError {
    QString message;
    int line = 0;
    int column = 0;
    QString toString() const;
};

// A parsed document. Paths (see XmlNode) start below the root element, without its name.
class Xml {
public:
    // An empty document: every query reads as missing.
    Xml() = default;
    ~Xml();
    Xml(const Xml &) = delete;
    Xml &operator=(const Xml &) = delete;

    // Null on failure, with the reason and where it was found. Documents with a document type
    // declaration are refused: their entities could expand without bound or name outside files.
    static std::shared_ptr<Xml> parse(const QByteArray &data, XmlError *error = nullptr);

    XmlNode root() const { return XmlNode(doc_.documentElement()); }
    QList<XmlNode> select(const QString &path) const { return root().select(path); }
    XmlNode at(const QString &path) const { return root().at(path); }
    QString text(const QString &path) const { return root().text(path); }
    double number(const QString &path) const { return root().number(path); }

    // UTF-8 text with an XML declaration, whatever the source had.
    QByteArray toBytes() const;

private:
    QDomDocument doc_;
};
