#include "platform/xml/Xml.h"

#include <QXmlStreamReader>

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

} // namespace

QString XmlError::toString() const {
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

std::shared_ptr<Xml> Xml::parse(const QByteArray &data, XmlError *error) {
    XmlError found;
    auto xml = std::make_shared<Xml>();
    if (!prologRefused(data, found) &&
        xml->doc_.setContent(data, &found.message, &found.line, &found.column)) {
        // The declaration is written afresh on output, always as UTF-8.
        const QDomNode first = xml->doc_.firstChild();
        if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
            xml->doc_.removeChild(first);
        return xml;
    }
    if (error) *error = found;
    return nullptr;
}

QByteArray Xml::toBytes() const {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + doc_.toByteArray(1);
}
