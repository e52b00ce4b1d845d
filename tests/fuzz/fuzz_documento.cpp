// The configuration document parser with its element addressing. Input: an element path, a NUL
// byte, then the document's bytes (without a NUL the whole input is the document).
#include "platform/xml/Xml.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QString path =
        cut < 0 ? QStringLiteral("idiomas/urlIdioma[0]/@fecha") : QString::fromUtf8(input.left(cut));
    const QByteArray document = cut < 0 ? input : input.mid(cut + 1);

    XmlError error;
    const std::shared_ptr<Xml> xml = Xml::parse(document, &error);
    if (!xml) {
        (void)error.toString();
        return 0;
    }
    for (const XmlNode &node : xml->select(path)) {
        (void)node.text();
        (void)node.number();
        (void)node.position();
        (void)node.parent().name();
        (void)node.children().size();
    }
    (void)xml->text(QStringLiteral("mitos.preguntas.pregunta[1].*[2]"));
    (void)xml->number(QStringLiteral("creditos/imagen/@w"));
    // What is written back must read back as the same document.
    const QByteArray written = xml->toBytes();
    const std::shared_ptr<Xml> again = Xml::parse(written);
    if (!again || again->toBytes() != written) std::abort();
    return 0;
}
