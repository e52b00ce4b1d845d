#include "platform/xml/XmlNode.h"

#include "platform/xml/XmlCursors.h"

#include <QDomElement>

namespace {

struct PathStep {
    QString name; // empty for "*"
    bool attribute = false;
    int position = -1; // -1: every match
};

// "" for "*", so Qt's element walks take any name.
QString tagFilter(const QString &name) {
    return name == QLatin1String("*") ? QString() : name;
}

bool parseStep(QStringView text, PathStep &step) {
    qsizetype end = text.size();
    if (text.endsWith(QLatin1Char(']'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('['));
        bool ok = false;
        step.position = open < 0 ? -1 : text.sliced(open + 1, end - open - 2).toInt(&ok);
        if (!ok || step.position < 0) return false;
        end = open;
    }
    QStringView name = text.first(end);
    if (name.startsWith(QLatin1Char('@'))) {
        step.attribute = true;
        name = name.sliced(1);
    }
    if (name.isEmpty()) return false;
    step.name = tagFilter(name.toString());
    return !(step.attribute && step.name.isEmpty());
}

// The nodes one step selects from `from`; with a position, only the match at that position.
QList<QDomNode> applyStep(const QList<QDomNode> &from, const PathStep &step) {
    QList<QDomNode> matches;
    int seen = 0;
    const auto take = [&](const QDomNode &node) {
        if (step.position < 0) matches.append(node);
        return step.position >= 0 && seen++ == step.position;
    };
    // One parent and a position: a row of a list.
    if (from.size() == 1 && !step.attribute && step.position >= 0) {
        const QDomElement e = xmlCursors::nth(from.first(), step.name, step.position);
        return e.isNull() ? QList<QDomNode>() : QList<QDomNode>{e};
    }
    for (const QDomNode &node : from) {
        if (step.attribute) {
            const QDomAttr attr = node.toElement().attributeNode(step.name);
            if (!attr.isNull() && take(attr)) return {attr};
            continue;
        }
        for (QDomElement e = node.firstChildElement(step.name); !e.isNull();
             e = e.nextSiblingElement(step.name))
            if (take(e)) return {e};
    }
    return matches;
}

} // namespace

QString XmlNode::text() const {
    if (node_.isAttr()) return node_.toAttr().value();
    return node_.toElement().text();
}

double XmlNode::number() const {
    bool ok = false;
    const double value = text().trimmed().toDouble(&ok);
    return ok ? value : 0;
}

XmlNode XmlNode::parent() const {
    if (node_.isAttr()) return XmlNode(node_.toAttr().ownerElement());
    return XmlNode(node_.parentNode());
}

int XmlNode::position() const {
    if (node_.isNull()) return -1;
    if (!node_.isElement()) return 0;
    int position = 0;
    const QString name = node_.nodeName();
    for (QDomElement e = node_.previousSiblingElement(name); !e.isNull(); e = e.previousSiblingElement(name))
        ++position;
    return position;
}

XmlNode XmlNode::child(const QString &name, int position) const {
    if (node_.isNull() || position < 0) return {};
    return XmlNode(xmlCursors::nth(node_, tagFilter(name), position));
}

QList<XmlNode> XmlNode::children(const QString &name) const {
    const QString filter = tagFilter(name);
    QList<XmlNode> list;
    for (QDomElement e = node_.firstChildElement(filter); !e.isNull(); e = e.nextSiblingElement(filter))
        list.append(XmlNode(e));
    return list;
}

QString XmlNode::attribute(const QString &name) const {
    return node_.toElement().attribute(name);
}

bool XmlNode::hasAttribute(const QString &name) const {
    return node_.toElement().hasAttribute(name);
}

QList<XmlNode> XmlNode::select(const QString &path) const {
    if (node_.isNull()) return {};
    QList<QDomNode> current{node_};
    const QStringView all(path);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != QLatin1Char('/') && all[i] != QLatin1Char('.')) continue;
        const QStringView part = all.sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty()) continue;
        PathStep step;
        if (!parseStep(part, step)) return {};
        current = applyStep(current, step);
        if (current.isEmpty()) return {};
    }
    QList<XmlNode> nodes;
    nodes.reserve(current.size());
    for (const QDomNode &node : current)
        nodes.append(XmlNode(node));
    return nodes;
}

XmlNode XmlNode::at(const QString &path) const {
    const QList<XmlNode> nodes = select(path);
    return nodes.isEmpty() ? XmlNode() : nodes.first();
}

void XmlNode::setText(const QString &text) {
    if (node_.isAttr()) {
        node_.toAttr().setValue(text);
        return;
    }
    if (!node_.isElement()) return;
    xmlCursors::invalidate();
    while (node_.hasChildNodes())
        node_.removeChild(node_.firstChild());
    node_.appendChild(node_.ownerDocument().createTextNode(text));
}

void XmlNode::setAttribute(const QString &name, const QString &value) {
    node_.toElement().setAttribute(name, value);
}
