#include "platform/xml/Xml.h"

#include "platform/xml/XmlCursors.h"

#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// QDomDocument in this Qt has no option to refuse a DTD, and one can only stand before the root
// element: a stream reader looks at the prolog alone.
bool prologRefused(const QByteArray &data, XmlError &error) {
    QXmlStreamReader reader(data);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            error = {QStringLiteral("document type declarations are not accepted"), int(reader.lineNumber()),
                     int(reader.columnNumber())};
            return true;
        }
        if (token == QXmlStreamReader::StartElement) return false;
    }
    return false;
}

// XML allows no control character but tab and line ends, anywhere; Qt's reader lets some through
// (in a processing instruction's name), and what it then writes back it cannot read again.
bool controlRefused(const QByteArray &data, XmlError &error) {
    int line = 1;
    int column = 0;
    for (const char c : data) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        } else if (uchar(c) < 0x20 && c != '\t' && c != '\r') {
            error = {QStringLiteral("control character %1 is not allowed").arg(int(uchar(c))), line, column};
            return true;
        }
    }
    return false;
}

// Processing instructions mean nothing here, and Qt writes each one followed by a line break that
// would become part of the text around it.
void dropInstructions(QDomNode node) {
    for (QDomNode child = node.firstChild(); !child.isNull();) {
        const QDomNode next = child.nextSibling();
        if (child.isProcessingInstruction())
            node.removeChild(child);
        else if (child.isElement())
            dropInstructions(child);
        child = next;
    }
}

// Qt's writer puts an element's attributes in the order of a hash seeded anew in every process, so
// the same document came out differently from one run to the next. Elements are written here with
// their attributes by name; every other node, and each attribute, as Qt writes it.
void write(QTextStream &out, const QDomNode &node) {
    if (!node.isElement()) {
        node.save(out, -1);
        return;
    }
    const QDomNamedNodeMap attributes = node.attributes();
    QList<QDomAttr> sorted;
    for (int i = 0; i < attributes.count(); ++i)
        sorted.append(attributes.item(i).toAttr());
    std::sort(sorted.begin(), sorted.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    out << '<' << node.nodeName();
    for (const QDomAttr &attribute : sorted) {
        out << ' ';
        attribute.save(out, -1);
    }
    if (!node.hasChildNodes()) {
        out << "/>";
        return;
    }
    out << '>';
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        write(out, child);
    out << "</" << node.nodeName() << '>';
}

} // namespace

QString XmlError::toString() const {
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

std::shared_ptr<Xml> Xml::parse(const QByteArray &data, XmlError *error) {
    XmlError found;
    auto xml = std::make_shared<Xml>();
    if (!controlRefused(data, found) && !prologRefused(data, found) &&
        xml->doc_.setContent(data, &found.message, &found.line, &found.column)) {
        // The declaration goes with the other instructions: it is written afresh, always as UTF-8.
        dropInstructions(xml->doc_);
        return xml;
    }
    if (error) *error = found;
    return nullptr;
}

QByteArray Xml::toBytes() const {
    // No indentation: white space written beside a node inside a text would become part of it.
    QByteArray body;
    QTextStream out(&body, QIODevice::WriteOnly);
    for (QDomNode child = doc_.firstChild(); !child.isNull(); child = child.nextSibling())
        write(out, child);
    out.flush();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body;
}

Xml::~Xml() {
    xmlCursors::forget(doc_);
}
