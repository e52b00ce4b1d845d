#pragma once

#include <QDomNode>
#include <QList>
#include <QString>

// An element or an attribute of a parsed document (a cheap handle; copies share the node). A null
// node stands for something missing: it reads as empty text and as the number 0.
//
// Paths address nodes below this one, components separated by "/" or ".": an element name, "*"
// (every child element) or "@name" (an attribute), each optionally followed by "[n]". A component
// selects from every node the previous one selected, and "[n]" keeps the n-th match counting from
// 0; under a single parent that is the position among same-named siblings. Examples:
// "mitos/preguntas/pregunta[2]/titular", "idiomas/urlIdioma[0]/@fecha", "filtros.continentes.*[3]".
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const QDomNode &node) : node_(node) {}

    bool isNull() const { return node_.isNull(); }
    QString name() const { return node_.nodeName(); }
    // An element's whole text content, CDATA included; an attribute's value.
    QString text() const;
    // The text as a number; 0 when missing or not a number.
    double number() const;
    XmlNode parent() const;
    // Position among the parent's children of the same name, from 0; -1 for a null node.
    int position() const;

    // The child element of that name ("*": any name) at a position among those matches.
    XmlNode child(const QString &name, int position = 0) const;
    QList<XmlNode> children(const QString &name = QStringLiteral("*")) const;
    QString attribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;

    QList<XmlNode> select(const QString &path) const;
    // The first node a path selects (null when none).
    XmlNode at(const QString &path) const;
    QString text(const QString &path) const { return at(path).text(); }
    double number(const QString &path) const { return at(path).number(); }

    // Replaces the element's content with this text (an attribute's value, for an attribute).
    void setText(const QString &text);
    void setAttribute(const QString &name, const QString &value);

private:
    QDomNode node_;
};
